#pragma once

#include <QtGlobal>

#include <time.h>

// The last digit of the seconds of the local time of day, as QTime::currentTime().second() % 10
// gives it, read cheaply enough for every attempt of the question selection: the local time is
// only worked out when the clock has passed into a new second. Within one second the digit comes
// from one read of the system clock and a comparison.
//
// The digit is computed for the whole second of the local time from the system's time zone rules,
// so a change of daylight saving time, of the zone, or an offset that is not whole minutes takes
// effect with the next second, as with QTime::currentTime().
class LocalSecondsDigit
{
public:
    // Whole seconds since 1970-01-01 00:00 UTC, rounded down; none for the system clock.
    using UtcClock = qint64 (*)();

    explicit LocalSecondsDigit(UtcClock secondsSinceEpoch = nullptr)
        : m_clock(secondsSinceEpoch)
    {
    }

    int operator()()
    {
        const qint64 utcSecond = m_clock ? m_clock() : systemSeconds();
        if (utcSecond != m_cachedUtcSecond) [[unlikely]] {
            m_cachedDigit = digitAt(utcSecond);
            m_cachedUtcSecond = utcSecond;
        }
        return m_cachedDigit;
    }

    // The system clock (the one QTime::currentTime() reads), without any time zone work.
    static qint64 systemSeconds()
    {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        return now.tv_sec;
    }
    // The local seconds digit of a second, worked out from scratch.
    static int digitAt(qint64 secondsSinceEpoch);

private:
    UtcClock m_clock;
    qint64 m_cachedUtcSecond = -1; // before any second the clock gives
    int m_cachedDigit = 0;
};
