#include "game/localsecondsdigit.h"

#include <QDateTime>
#include <QTime>
#include <QtTest>

#include <ctime>

namespace {

// The moment the fake exact clock shows, in milliseconds since 1970, and how far the fake coarse
// clock lags behind it.
qint64 fakeMoment = 0;
qint64 coarseLagNs = 0;
int exactReads = 0;

qint64 fakeExactClock()
{
    ++exactReads;
    return fakeMoment * 1'000'000;
}

qint64 fakeCoarseClock()
{
    return fakeMoment * 1'000'000 - coarseLagNs;
}

} // namespace

// The selection's clock: the last digit of the local seconds, the same digit QTime::currentTime()
// gives at that moment, whatever the zone's offset and however the clock moves.
class TestLocalSecondsDigit : public QObject
{
    Q_OBJECT

private:
    QByteArray m_zoneBefore;
    bool m_hadZone = false;

    static void useZone(const QByteArray& zone)
    {
        qputenv("TZ", zone);
        ::tzset();
    }

private slots:
    void initTestCase()
    {
        m_hadZone = qEnvironmentVariableIsSet("TZ");
        m_zoneBefore = qgetenv("TZ");
    }

    void cleanup()
    {
        if (m_hadZone)
            useZone(m_zoneBefore);
        else {
            qunsetenv("TZ");
            ::tzset();
        }
    }

    void theDigitIsTheLocalSecondsDigitAtEveryMoment_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<qint64>("aroundUtcMs");
        QTest::addColumn<int>("offsetSeconds"); // local minus UTC, in this stretch of time
        QTest::addColumn<qint64>("lagNs");      // of the coarse clock behind the exact one
        const qint64 springForward = QDateTime(QDate(2024, 3, 31), QTime(1, 0), Qt::UTC).toMSecsSinceEpoch();
        const qint64 autumnBack = QDateTime(QDate(2024, 10, 27), QTime(1, 0), Qt::UTC).toMSecsSinceEpoch();
        QTest::newRow("UTC") << QByteArray("UTC0") << springForward << 0 << qint64(0);
        // Zones whose offset is not whole minutes: the digit is not the UTC one.
        QTest::newRow("17 s east of UTC") << QByteArray("ODD-0:00:17") << springForward << 17 << qint64(4'000'000);
        QTest::newRow("43 s west of UTC")
            << QByteArray("ODD+0:00:43") << autumnBack << -43 << LocalSecondsDigit::coarseClockLagNs - 1;
        // Daylight saving time begins and ends: the hour jumps, the seconds run on.
        QTest::newRow("Berlin, summer time begins")
            << QByteArray("Europe/Berlin") << springForward << 3600 << qint64(4'000'000);
        QTest::newRow("Berlin, summer time ends") << QByteArray("Europe/Berlin") << autumnBack << 7200 << qint64(0);
    }

    void theDigitIsTheLocalSecondsDigitAtEveryMoment()
    {
        QFETCH(QByteArray, zone);
        QFETCH(qint64, aroundUtcMs);
        QFETCH(int, offsetSeconds);
        QFETCH(qint64, lagNs);
        useZone(zone);
        coarseLagNs = lagNs;

        // Forward in uneven steps over several seconds, then the clock set back and on again.
        QList<qint64> moments;
        for (qint64 ms = aroundUtcMs - 3'000; ms <= aroundUtcMs + 3'000; ms += 37)
            moments << ms;
        moments << aroundUtcMs + 3'999 << aroundUtcMs + 4'000 << aroundUtcMs - 10'001 << aroundUtcMs - 10'000
                << aroundUtcMs - 10'000 << aroundUtcMs + 61'500;

        LocalSecondsDigit digit(fakeExactClock, fakeCoarseClock);
        for (qint64 moment : moments) {
            fakeMoment = moment;
            const qint64 localSecond = moment / 1000 + offsetSeconds;
            const int expected = int(((localSecond % 60) + 60) % 60 % 10);
            QCOMPARE(digit(), expected);
            QCOMPARE(QDateTime::fromMSecsSinceEpoch(moment).time().second() % 10, expected);
        }
    }

    // The point of the coarse clock: within a second the exact clock is read only near its end.
    void mostReadsWithinASecondNeedNoExactClock()
    {
        const qint64 lagMs = 4;
        coarseLagNs = lagMs * 1'000'000;
        exactReads = 0;
        LocalSecondsDigit digit(fakeExactClock, fakeCoarseClock);
        const qint64 secondStart = QDateTime(QDate(2026, 12, 13), QTime(20, 0, 7), Qt::UTC).toMSecsSinceEpoch();
        for (qint64 ms = secondStart + 10; ms < secondStart + 1'000; ++ms) {
            fakeMoment = ms;
            QCOMPARE(digit(), 7);
        }
        // The first read, then every read from the point where the coarse clock is no longer trusted.
        const qint64 trustedUntilMs = 1'000 - LocalSecondsDigit::coarseClockLagNs / 1'000'000 + lagMs;
        QCOMPARE(exactReads, 1 + int(1'000 - trustedUntilMs));
    }

    void theRealClockGivesTheDigitOfQTime()
    {
        LocalSecondsDigit digit;
        for (int reading = 0; reading < 2'000; ++reading) {
            const int before = QTime::currentTime().second() % 10;
            const int read = digit();
            const int after = QTime::currentTime().second() % 10;
            QVERIFY2(read == before || read == after,
                     qPrintable(QStringLiteral("%1 between %2 and %3").arg(read).arg(before).arg(after)));
        }
    }
};

QTEST_GUILESS_MAIN(TestLocalSecondsDigit)
#include "tst_localsecondsdigit.moc"
