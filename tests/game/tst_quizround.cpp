#include "game/quizround.h"

#include <QSignalSpy>
#include <QtTest>

// The rules of a round, without a window.
class TestQuizRound : public QObject
{
    Q_OBJECT

    using Outcome = QuizRound::Outcome;
    using Joker = QuizRound::Joker;

private slots:
    void answerLayouts_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("letters");
        const QStringList rows = {"ABCD", "ABDC", "ACBD", "ACDB", "ADBC", "ADCB", "BACD", "BADC",
                                  "BCAD", "BCDA", "BDAC", "BDCA", "CABD", "CADB", "CBAD", "CBDA",
                                  "CDAB", "CDBA", "DABC", "DACB", "DBAC", "DBCA", "DCAB", "DCBA"};
        for (int i = 0; i < rows.size(); ++i)
            QTest::addRow("row %d %s", i + 1, qPrintable(rows[i])) << i + 1 << rows[i];
    }

    // The rows are the permutations of the places A to D in lexicographic order.
    void answerLayouts()
    {
        QFETCH(int, row);
        QFETCH(QString, letters);
        const QMap<QChar, QPair<int, int>> places = {{'A', {4, 4}}, {'B', {396, 4}}, {'C', {4, 54}}, {'D', {396, 54}}};
        QuizRound round;
        round.setLayoutRow(row);
        for (int answer = 0; answer < 4; ++answer) {
            QCOMPARE(round.layout()[2 * answer], places[letters[answer]].first);
            QCOMPARE(round.layout()[2 * answer + 1], places[letters[answer]].second);
        }
    }

    // Right answers count on without end; the third wrong one ends the game, whatever came between.
    void theThirdWrongAnswerEndsTheGame()
    {
        QuizRound round;
        QSignalSpy counters(&round, &QuizRound::countersChanged);
        QCOMPARE(round.answer(true), Outcome::Right);
        QCOMPARE(round.answer(false), Outcome::Wrong);
        QCOMPARE(round.answer(true), Outcome::Right);
        QCOMPARE(round.answer(false), Outcome::Wrong);
        QCOMPARE(round.answer(true), Outcome::Right);
        QCOMPARE(round.answer(false), Outcome::GameOver);
        QCOMPARE(round.rightAnswers(), 3);
        QCOMPARE(round.wrongAnswers(), 3);
        QCOMPARE(counters.count(), 6);
    }

    // The banner comes once the first wrong answer was read and goes with the second; right answers
    // in between leave it where it is.
    void theBannerComesWithTheFirstWrongAnswerAndGoesWithTheSecond()
    {
        QuizRound round;
        QSignalSpy banner(&round, &QuizRound::bannerChanged);
        round.answer(true);
        round.settleBanner();
        QVERIFY(!round.bannerShown());
        round.answer(false);
        QVERIFY2(!round.bannerShown(), "not before the player has read the result");
        round.settleBanner();
        QVERIFY(round.bannerShown());
        round.answer(true);
        round.settleBanner();
        QVERIFY(round.bannerShown());
        round.answer(false);
        round.settleBanner();
        QVERIFY(!round.bannerShown());
        QCOMPARE(banner.count(), 2);
        QCOMPARE(banner.at(0).at(0).toBool(), true);
        QCOMPARE(banner.at(1).at(0).toBool(), false);
    }

    // Each joker serves once a game, independently of the other; a new game gives both back.
    void eachJokerServesOnceAGame()
    {
        QuizRound round;
        QSignalSpy jokers(&round, &QuizRound::jokersChanged);
        QVERIFY(round.useJoker(Joker::FiftyFifty));
        QVERIFY(!round.jokerAvailable(Joker::FiftyFifty));
        QVERIFY(round.jokerAvailable(Joker::Swap));
        QVERIFY(!round.useJoker(Joker::FiftyFifty));
        QVERIFY(round.useJoker(Joker::Swap));
        QVERIFY(!round.useJoker(Joker::Swap));
        QCOMPARE(jokers.count(), 2);

        round.newGame();
        QVERIFY(round.jokerAvailable(Joker::FiftyFifty));
        QVERIFY(round.jokerAvailable(Joker::Swap));
    }

    // A new game starts the counts at zero but keeps the questions of this run asked; another
    // catalog forgets them, and the banner of the game before.
    void aNewGameKeepsTheAskedQuestionsAnotherCatalogForgetsThem()
    {
        QuizRound round;
        round.askedQuestions().append(7);
        round.answer(true);
        round.answer(false);
        round.settleBanner();
        round.useJoker(Joker::Swap);

        round.newGame();
        QCOMPARE(round.rightAnswers(), 0);
        QCOMPARE(round.wrongAnswers(), 0);
        QVERIFY(round.askedQuestions().contains(7));

        round.answer(false);
        round.settleBanner();
        QSignalSpy banner(&round, &QuizRound::bannerChanged);
        round.newCatalog();
        QVERIFY(round.askedQuestions().isEmpty());
        QVERIFY(!round.bannerShown());
        QCOMPARE(banner.count(), 1);
        QCOMPARE(round.wrongAnswers(), 0);
    }

    // The list keeps its last slot blank: a result must beat the score above it to get in.
    void aResultMustBeatTheScoreAboveTheSpareSlot_data()
    {
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("above");
        QTest::addColumn<bool>("entersTheList");
        QTest::newRow("more") << 3 << 2 << true;
        QTest::newRow("equal") << 2 << 2 << false;
        QTest::newRow("less") << 1 << 2 << false;
        QTest::newRow("nothing against an empty list") << 0 << 0 << false;
    }

    void aResultMustBeatTheScoreAboveTheSpareSlot()
    {
        QFETCH(int, right);
        QFETCH(int, above);
        QFETCH(bool, entersTheList);
        QuizRound round;
        for (int i = 0; i < right; ++i)
            round.answer(true);
        QCOMPARE(round.beats(above), entersTheList);
    }
};

QTEST_APPLESS_MAIN(TestQuizRound)
#include "tst_quizround.moc"
