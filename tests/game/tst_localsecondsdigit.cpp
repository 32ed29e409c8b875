#include "game/localsecondsdigit.h"

#include <QDateTime>
#include <QTime>
#include <QtTest>

#include <ctime>

namespace {

// The moment the fake clock shows, in milliseconds since 1970.
qint64 fakeMoment = 0;

qint64 fakeSeconds()
{
    return fakeMoment >= 0 ? fakeMoment / 1000 : (fakeMoment - 999) / 1000;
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
        const qint64 springForward = QDateTime(QDate(2024, 3, 31), QTime(1, 0), Qt::UTC).toMSecsSinceEpoch();
        const qint64 autumnBack = QDateTime(QDate(2024, 10, 27), QTime(1, 0), Qt::UTC).toMSecsSinceEpoch();
        QTest::newRow("UTC") << QByteArray("UTC0") << springForward << 0;
        // Zones whose offset is not whole minutes: the digit is not the UTC one.
        QTest::newRow("17 s east of UTC") << QByteArray("ODD-0:00:17") << springForward << 17;
        QTest::newRow("43 s west of UTC") << QByteArray("ODD+0:00:43") << autumnBack << -43;
        // Daylight saving time begins and ends: the hour jumps, the seconds run on.
        QTest::newRow("Berlin, summer time begins") << QByteArray("Europe/Berlin") << springForward << 3600;
        QTest::newRow("Berlin, summer time ends") << QByteArray("Europe/Berlin") << autumnBack << 7200;
    }

    void theDigitIsTheLocalSecondsDigitAtEveryMoment()
    {
        QFETCH(QByteArray, zone);
        QFETCH(qint64, aroundUtcMs);
        QFETCH(int, offsetSeconds);
        useZone(zone);

        // Forward in uneven steps over several seconds, then the clock set back and on again.
        QList<qint64> moments;
        for (qint64 ms = aroundUtcMs - 3'000; ms <= aroundUtcMs + 3'000; ms += 137)
            moments << ms;
        moments << aroundUtcMs + 3'999 << aroundUtcMs + 4'000 << aroundUtcMs - 10'001 << aroundUtcMs - 10'000
                << aroundUtcMs - 10'000 << aroundUtcMs + 61'500;

        LocalSecondsDigit digit(fakeSeconds);
        for (qint64 moment : moments) {
            fakeMoment = moment;
            const qint64 localSecond = moment / 1000 + offsetSeconds;
            const int expected = int(((localSecond % 60) + 60) % 60 % 10);
            QCOMPARE(digit(), expected);
            QCOMPARE(QDateTime::fromMSecsSinceEpoch(moment).time().second() % 10, expected);
        }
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
