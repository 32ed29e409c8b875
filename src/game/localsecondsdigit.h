#pragma once

#include <QtGlobal>

#include <limits>

#include <time.h>

// The last digit of the seconds of the local time of day, as QTime::currentTime().second() % 10
// gives it, read cheaply enough for every attempt of the question selection.
//
// The local time is only worked out when the clock has passed into a new second. Within a second
// most reads take only the coarse clock, the time of the kernel's last timer tick, which costs a
// memory read where the exact clock costs a read of the hardware counter and some arithmetic. The
// coarse clock is never ahead of the exact one and lags it by a tick (a few milliseconds), so while
// it shows a moment well before the end of the second the digit is known for, the exact clock is in
// that second too. Near the end of a second, or once the coarse clock shows a new second, the exact
// clock decides. The digit is therefore always the exact clock's digit.
//
// The digit is computed for the whole second of the local time from the system's time zone rules,
// so a change of daylight saving time, of the zone, or an offset that is not whole minutes takes
// effect with the next second, as with QTime::currentTime().
class LocalSecondsDigit
{
public:
    // Nanoseconds since 1970-01-01 00:00 UTC.
    using UtcClock = qint64 (*)();

    // How far the coarse clock may lag behind the exact one and still be trusted: a few dozen timer
    // ticks, far more than it lags even when a tick comes late.
    static constexpr qint64 coarseClockLagNs = 100'000'000;

    // The exact clock is the one the digit is for; the coarse clock must never be ahead of it and
    // lag it by less than coarseClockLagNs.
    explicit LocalSecondsDigit(UtcClock exactClock = exactSystemClock, UtcClock coarseClock = coarseSystemClock)
        : m_exactClock(exactClock)
        , m_coarseClock(coarseClock)
    {
    }

    int operator()()
    {
        const qint64 coarse = m_coarseClock();
        if (secondOf(coarse) == m_cachedUtcSecond && coarse - m_cachedUtcSecond * nsPerSecond < lastTrustedNs)
            [[likely]]
            return m_cachedDigit;
        const qint64 utcSecond = secondOf(m_exactClock());
        if (utcSecond != m_cachedUtcSecond) {
            m_cachedDigit = digitAt(utcSecond);
            m_cachedUtcSecond = utcSecond;
        }
        return m_cachedDigit;
    }

    // The system clock QTime::currentTime() reads, and its coarse twin.
    static qint64 exactSystemClock() { return read(CLOCK_REALTIME); }
    static qint64 coarseSystemClock() { return read(CLOCK_REALTIME_COARSE); }

    // The local seconds digit of a second, worked out from scratch.
    static int digitAt(qint64 secondsSinceEpoch);

private:
    static constexpr qint64 nsPerSecond = 1'000'000'000;
    // A coarse moment before this point of the second proves the exact clock is still in it.
    static constexpr qint64 lastTrustedNs = nsPerSecond - coarseClockLagNs;

    static qint64 secondOf(qint64 nanoseconds)
    {
        return nanoseconds >= 0 ? nanoseconds / nsPerSecond : (nanoseconds + 1) / nsPerSecond - 1;
    }

    static qint64 read(clockid_t clock)
    {
        timespec now{};
        ::clock_gettime(clock, &now);
        return qint64(now.tv_sec) * nsPerSecond + now.tv_nsec;
    }

    UtcClock m_exactClock;
    UtcClock m_coarseClock;
    qint64 m_cachedUtcSecond = std::numeric_limits<qint64>::min(); // no second read yet
    int m_cachedDigit = 0;
};
