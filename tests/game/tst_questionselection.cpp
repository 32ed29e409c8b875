/*
 * Runs QuestionSelection against a real Database that GameData fills with a given number of
 * questions, a PlayField on a bare client widget, scripted message boxes and a seconds digit fixed
 * by the test. Each test builds a Game, calls wahl and sometimes frageNeu, then checks which
 * record the database is on and the asked list in state.round. It also checks the messages the
 * boxes recorded and the buttons named 555 to 999 that PlayField created under the client widget.
 */
#include "game/gamestate.h"
#include "game/questionselection.h"
#include "game/random.h"
#include "platform/bottomleft.h"
#include "platform/dbf/database.h"
#include "platform/namedvariables.h"
#include "platform/scriptedmessageboxes.h"
#include "ui/bdbutton.h"
#include "ui/staticpart.h"
#include "view/playfield.h"

#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include "gamedata.h"
#include "recordingsoundplayer.h"

// Picking the next question and showing it: every question once per cycle, the message when all
// were asked, the answer layouts, and a catalog without questions.
class TestQuestionSelection : public QObject
{
    Q_OBJECT

private:
    // A play field over a catalog of the given size, with a fixed clock.
    struct Game
    {
        QTemporaryDir dir;
        GameState state;
        Database database;
        NamedVariables variables;
        ScriptedMessageBoxes boxes;
        RecordingSoundPlayer sounds;
        QWidget client;
        // The boxes, sounds and client it points at are declared above it, so they already exist
        // when this member is initialized.
        ButtonContext buttons{&boxes, &sounds, &client};
        // A constant source in place of the real one; Random itself still moves on from draw to
        // draw, as everyLayoutComesUp shows.
        Random random{[] { return 45296.789; }};
        // Handed to QuestionSelection through a lambda that reads it on every call, so a test may
        // change it after construction, as everyQuestionComesOncePerCycle does.
        int digit = 7;
        // Declared last so they are destroyed first, before the state, database, random and
        // buttons they were built over.
        std::unique_ptr<PlayField> field;
        std::unique_ptr<QuestionSelection> selection;

        explicit Game(int questions)
        {
            GameData::createMainFiles(dir.path(), questions);
            database.setDataDirectory(dir.path());
            database.setDefaultExtensions(QStringLiteral("QUZ"), QStringLiteral("QUI"));
            // The directory and default extensions are set before use opens area 1 as "quiz".
            database.use(1, QStringLiteral("quiz"));
            state.dataDirectory = dir.path();
            state.questionCount = questions;
            client.resize(1035, 731);
            field = std::make_unique<PlayField>(state, variables, random, buttons, PlayField::Actions{});
            // The captions the play field shows at this point are what
            // anEmptyCatalogLeavesThePlayFieldAsItIs expects to stay untouched.
            field->zeige1();
            field->zeige2(1);
            // Both lambdas capture this, so the Game must stay where it was built for as long as
            // the selection lives.
            selection = std::make_unique<QuestionSelection>(
                state, database, random, boxes, [this](const QuestionTexts& texts) { field->showQuestion(texts); },
                [this] { return digit; });
        }

        // Returns 0 when wahl picks nothing; a successful pick always gives a record number of at
        // least 1, so 0 cannot be mistaken for a question.
        int pick()
        {
            if (!selection->wahl())
                return 0;
            return database.current().recNo();
        }

        QString shownCaption(int name) const
        {
            // findButton takes a non-const widget, hence the cast in this const helper.
            return findButton(const_cast<QWidget*>(&client), name)->oStatic->text();
        }
    };

    static const QString allAsked;

private slots:
    void aCatalogOfOneQuestionAsksItAgainAfterTheMessage()
    {
        Game game(1);
        // The first pick asks the only question; the second finds it asked, shows the message, and
        // starts the list again with the same question.
        QCOMPARE(game.pick(), 1);
        QVERIFY(game.boxes.shown().isEmpty());
        QCOMPARE(game.pick(), 1);
        QCOMPARE(game.boxes.shown(), QStringList{allAsked});
        QCOMPARE(game.state.round.askedQuestions().list(), QList<int>{1});
    }

    void everyQuestionComesOncePerCycle_data()
    {
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("digit");
        QTest::newRow("3 questions") << 3 << 7;
        QTest::newRow("200 questions") << 200 << 3;
        // An attempt with the digit 0 would draw nothing: it must still come to an end.
        QTest::newRow("seconds digit 0") << 50 << 0;
    }

    void everyQuestionComesOncePerCycle()
    {
        QFETCH(int, questions);
        QFETCH(int, digit);
        Game game(questions);
        game.digit = digit;
        QSet<int> picked;
        for (int i = 0; i < questions; ++i) {
            const int recno = game.pick();
            QVERIFY(recno >= 1 && recno <= questions);
            QVERIFY2(!picked.contains(recno), qPrintable(QString::number(recno)));
            picked.insert(recno);
            QCOMPARE(game.state.round.askedQuestions().last(), recno);
        }
        QVERIFY(game.boxes.shown().isEmpty());
        game.pick();
        QCOMPARE(game.boxes.shown(), QStringList{allAsked});
        QCOMPARE(game.state.round.askedQuestions().size(), 1);
    }

    void anEmptyCatalogLeavesThePlayFieldAsItIs()
    {
        Game game(0);
        const QString intro = game.shownCaption(666);
        // With no questions wahl fails without a message and without touching the asked list or
        // the captions.
        QVERIFY(!game.selection->wahl());
        QVERIFY(game.boxes.shown().isEmpty());
        QVERIFY(game.state.round.askedQuestions().isEmpty());
        QCOMPARE(game.shownCaption(666), intro);
    }

    void theQuestionAndItsAnswersGoToTheLayoutPlaces_data()
    {
        QTest::addColumn<double>("F");
        QTest::newRow("F = 1") << 1.0;
        QTest::newRow("F = 1.3") << 1.3;
    }

    void theQuestionAndItsAnswersGoToTheLayoutPlaces()
    {
        QFETCH(double, F);
        Game game(5);
        game.state.windowScale = F;
        for (int round = 0; round < 5; ++round) {
            QVERIFY(game.selection->wahl());
            QVERIFY(game.selection->frageNeu());
            const int recno = game.database.current().recNo();
            QVERIFY(game.state.round.layoutRow() >= 1 && game.state.round.layoutRow() <= 24);
            const QuizRound::Layout& p = game.state.round.layout();
            const int names[4] = {666, 777, 888, 999};
            for (int i = 0; i < 4; ++i) {
                BDbutton* answer = findButton(&game.client, names[i]);
                // p holds x,y pairs in the order right, falsch 1, falsch 2, falsch 3, scaled by
                // the window factor; with F = 1.3 the place 396,54 lands at 514.8,70.2.
                QCOMPARE(answer->position(), QPointF(p[2 * i] * F, p[2 * i + 1] * F));
                // The client is never shown, so isVisible stays false; isHidden checks the
                // button's own flag instead.
                QVERIFY(answer->isVisible() || !game.client.isVisible());
                QVERIFY(!answer->isHidden());
                QCOMPARE(answer->colorBG(), std::optional<int>(15));
            }
            const QString right = game.shownCaption(666);
            QVERIFY2(right.startsWith(QStringLiteral("richtig")), qPrintable(right));
            QVERIFY(right.contains(QLatin1Char('\n')));
            QVERIFY(game.shownCaption(777).startsWith(QStringLiteral("falsch 1")));
            QVERIFY(game.shownCaption(999).startsWith(QStringLiteral("falsch 3")));
            QVERIFY(game.shownCaption(555).startsWith(QStringLiteral("Frage %1?").arg(recno)));
            QCOMPARE(findButton(&game.client, 555)->colorBG(), std::optional<int>(15));
        }
    }

    void aNewQuestionShowsAnswersTheJokerHid()
    {
        Game game(3);
        // Hiding two wrong answers stands for what the joker does; frageNeu must show them again.
        findButton(&game.client, 777)->hide();
        findButton(&game.client, 999)->hide();
        QVERIFY(game.selection->wahl());
        QVERIFY(game.selection->frageNeu());
        QVERIFY(!findButton(&game.client, 777)->isHidden());
        QVERIFY(!findButton(&game.client, 999)->isHidden());
    }

    void everyLayoutComesUp()
    {
        Random random([] { return 1234.5; });
        QSet<int> layouts;
        for (int i = 0; i < 2000; ++i) {
            // 2000 draws from a constant source must reach every one of the 24 rows.
            const int Platz = QuestionSelection::drawLayout(random);
            QVERIFY(Platz >= 1 && Platz <= 24);
            layouts.insert(Platz);
        }
        QCOMPARE(layouts.size(), 24);
    }
};

// Compared word for word with what the scripted boxes recorded.
const QString TestQuestionSelection::allAsked = QStringLiteral(
    "Info: Es wurden alle Fragen bereits gestellt\nJetzt beginnt es wieder von vorne !");

QTEST_MAIN(TestQuestionSelection)
#include "tst_questionselection.moc"
