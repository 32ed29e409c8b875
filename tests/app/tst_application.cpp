/*
 * Runs the whole application in one process on temporary catalog files, with scripted message
 * boxes and recorded sounds. Each test builds a Game, which creates the files and starts the
 * application, then drives the play field by the buttons' numeric names or closes the main window.
 * The checks cover what is shown, which boxes appeared, the exit status and the files' first bytes
 * and contents. Two tests start a second Application on the same directory to show that the files
 * left behind still open.
 */
#define QTEST_QPA_MOUSE_HANDLING
#include "app/application.h"
#include "app/mainwindow.h"
#include "highscore/highscorelist.h"
#include "platform/scriptedmessageboxes.h"
#include "ui/bdbutton.h"
#include "ui/staticpart.h"
#include "view/playfield.h"

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "gamedata.h"
#include "germantext.h"
#include "modalscript.h"
#include "patience.h"
#include "recordingsoundplayer.h"
#include "roundscore.h"
#include "testfiles.h"

// The whole start-up in one process: the play field shows a question of the catalog, and the close
// box asks before the game locks its files and ends.
class TestApplication : public QObject
{
    Q_OBJECT

private:
    // app is declared last, so it is destroyed first, while the directory, state, boxes and sounds
    // it uses still exist.
    struct Game
    {
        QTemporaryDir dir;
        GameState state;
        ScriptedMessageBoxes boxes;
        RecordingSoundPlayer sounds;
        QList<int> exits;
        std::unique_ptr<Application> app;

        // answers are the scripted replies to message boxes in order; questions sets how many
        // records the catalog gets.
        explicit Game(QList<int> answers = {}, int questions = 3)
            : boxes(std::move(answers))
        {
            GameData::createMainFiles(dir.path(), questions);
            app = std::make_unique<Application>(
                state, boxes, sounds, [this](int status) { exits << status; },
                Application::Environment{dir.path(), QString(), QString()});
            app->start();
        }

        // Finds a play-field button by its numeric object name, for example 555 for the question
        // field and 666 for the right answer.
        BDbutton* button(int name) { return findButton(app->mainWindow()->clientArea(), name); }
        int firstByte(const char* file) { return GameData::firstByte(dir.filePath(QLatin1String(file))); }

        // A result of richtig answers entered under the name, as the player types it.
        bool enterScore(const QString& name, int richtig)
        {
            // The script fills nameEdit and clicks OK when the name dialog opens; the result
            // counts only if that dialog appeared and nothing failed.
            ModalScript script;
            script.expect(QStringLiteral("scoreNameDialog"), [name](QWidget* dialog) {
                dialog->findChild<QLineEdit*>(QStringLiteral("nameEdit"))->setText(name);
                ModalScript::click(QStringLiteral("okButton"))(dialog);
            });
            reachScore(state.round, richtig);
            app->highScores().scoreName();
            return script.done() && script.failure().isEmpty();
        }
    };

private slots:
    void theFirstQuestionOfTheCatalogIsShown()
    {
        Game game;
        QVERIFY(game.exits.isEmpty());
        QCOMPARE(game.app->mainWindow()->windowTitle(), QStringLiteral("Brimora 2.0"));
        QCOMPARE(game.state.questionCount, 3);
        QCOMPARE(game.state.topicCount, 1);
        QCOMPARE(game.state.round.askedQuestions().size(), 1);
        QCOMPARE(game.app->database().selected(), 1);
        const int recno = game.state.round.askedQuestions().last();
        QCOMPARE(game.app->database().current().recNo(), recno);
        // The generated catalog's question captions begin with "Frage" and the record number,
        // which ties the shown text to the asked record.
        QVERIFY(game.button(555)->oStatic->text().startsWith(QStringLiteral("Frage %1?").arg(recno)));
        QVERIFY(game.button(666)->oStatic->text().startsWith(QStringLiteral("richtig")));
        QCOMPARE(game.app->playField().logoArea().logo()->parentWidget(), game.app->mainWindow()->clientArea());
        for (const char* file : {"QUIZ.QUZ", "GEBIET.QUZ", "HIGHSCOR.QUZ"})
            QVERIFY(game.app->database().findAlias(QFileInfo(QLatin1String(file)).baseName()));
    }

    // A catalog without questions shows the introduction, but there is nothing to answer: the
    // answers and jokers count nothing and open nothing, and the question field says why.
    void anEmptyCatalogCountsNoAnswer()
    {
        // Zero questions: the start-up runs, but the question field shows the no-questions text.
        Game game({}, 0);
        QCOMPARE(game.state.questionCount, 0);
        QVERIFY2(game.button(555)->oStatic->text().contains(QStringLiteral("keine Fragen")),
                 qPrintable(game.button(555)->oStatic->text()));
        QStringList opened;
        // Polls every 10 ms and closes any modal window, recording its title, so a wrongly opened
        // dialog cannot block the test and still makes it fail.
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&opened] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened << modal->windowTitle();
                modal->close();
            }
        });
        closer.start(10);
        // The four answers (666 to 999) and both jokers (222, 333) are each triggered once through
        // their action.
        for (int name : {666, 777, 888, 999, 222, 333}) {
            BDbutton* control = game.button(name);
            control->activateAction(QVariant(), QVariant(), control);
        }
        QCOMPARE(opened, QStringList());
        QCOMPARE(game.boxes.shown(), QStringList());
        QCOMPARE(game.state.round.rightAnswers(), 0);
        QCOMPARE(game.state.round.wrongAnswers(), 0);
        QVERIFY(game.state.round.askedQuestions().isEmpty());
        QVERIFY(game.exits.isEmpty());
    }

    void declinedQuitKeepsPlayingAndGivesTheFocusBack()
    {
        Game game({MessageBoxes::No});
        BDbutton* answer = game.button(777);
        game.app->mainWindow()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(game.app->mainWindow(), Patience::limitMs));
        // StrongFocus lets the answer take focus here, so the test can check that the focus
        // returns to it after the declined quit.
        answer->setFocusPolicy(Qt::StrongFocus);
        answer->setFocus();
        QCOMPARE(QApplication::focusWidget(), answer);
        game.app->mainWindow()->close();
        QCOMPARE(game.boxes.shown(), QStringList{QStringLiteral("Ende: Programm jetzt beenden ?")});
        QVERIFY(game.exits.isEmpty());
        QVERIFY(game.app->database().isOpen(1));
        QCOMPARE(QApplication::focusWidget(), answer);
        // With the quit declined, the catalog keeps the first byte it has while the game runs, not
        // the one a confirmed quit writes.
        QCOMPARE(game.firstByte("QUIZ.QUZ"), 0x83);
    }

    void confirmedQuitClosesTheTablesAndLocksTheFiles()
    {
        Game game({MessageBoxes::Yes});
        game.app->mainWindow()->close();
        QCOMPARE(game.exits, QList<int>{0});
        QVERIFY(!game.app->database().isOpen(1) && !game.app->database().isOpen(2) && !game.app->database().isOpen(5));
        // After a confirmed quit, all three table files start with 0x1A and the lock file is gone.
        QCOMPARE(game.firstByte("QUIZ.QUZ"), 0x1A);
        QCOMPARE(game.firstByte("GEBIET.QUZ"), 0x1A);
        QCOMPARE(game.firstByte("HIGHSCOR.QUZ"), 0x1A);
        QVERIFY(!QFile::exists(game.dir.filePath(QStringLiteral(".brimora.lock"))));
    }

    void aTableTheGameOnlyReadsDeletedWhilePlayingIsBackAfterQuitting_data()
    {
        QTest::addColumn<QStringList>("deleted");
        QTest::newRow("the catalog") << QStringList{QStringLiteral("QUIZ.QUZ")};
        QTest::newRow("its memo file") << QStringList{QStringLiteral("QUIZ.DBT")};
        QTest::newRow("the topics") << QStringList{QStringLiteral("GEBIET.QUZ")};
        QTest::newRow("catalog and memo file") << QStringList{QStringLiteral("QUIZ.QUZ"), QStringLiteral("QUIZ.DBT")};
    }

    // The game still has the files open: quitting writes them back with every byte, locked as ever,
    // says so, and the next game starts on them.
    void aTableTheGameOnlyReadsDeletedWhilePlayingIsBackAfterQuitting()
    {
        QFETCH(QStringList, deleted);
        // Two scripted Yes answers cover the quit question and the box that follows it.
        Game game({MessageBoxes::Yes, MessageBoxes::Yes});
        QMap<QString, QByteArray> before;
        for (const QString& name : deleted) {
            before[name] = TestFiles::read(game.dir.filePath(name));
            QVERIFY(QFile::remove(game.dir.filePath(name)));
        }
        game.app->mainWindow()->close();
        QCOMPARE(game.exits, QList<int>{0});
        for (const QString& name : deleted) {
            QByteArray now = TestFiles::read(game.dir.filePath(name));
            QVERIFY2(!now.isEmpty(), qPrintable(name));
            // Quitting rewrites a .QUZ file's first byte, so that byte is checked on its own and
            // then copied back before the whole file is compared; memo files must match byte for
            // byte.
            if (name.endsWith(QStringLiteral(".QUZ"))) {
                QCOMPARE(quint8(now[0]), quint8(0x1A));
                now[0] = before[name][0];
            }
            QVERIFY2(now == before[name], qPrintable(name));
        }
        const QString message = game.boxes.shown().last();
        QVERIFY2(message.contains(deleted.first()) && message.contains(QStringLiteral("beim Beenden")),
                 qPrintable(message));

        // A second game on the same directory must start without a box and without exiting, which
        // shows the written-back files are usable.
        GameState state;
        ScriptedMessageBoxes boxes;
        RecordingSoundPlayer sounds;
        QList<int> exits;
        Application next(
            state, boxes, sounds, [&](int status) { exits << status; },
            Application::Environment{game.dir.path(), QString(), QString()});
        next.start();
        QCOMPARE(exits, QList<int>());
        QCOMPARE(boxes.shown(), QStringList());
    }

    void aHighScoreListDeletedWhilePlayingIsWrittenBack_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("listedAfterwards");
        QTest::newRow("a result entered")
            << QStringLiteral("entry") << QStringList{QStringLiteral("Vorher"), QStringLiteral("Erika")};
        QTest::newRow("the list reset") << QStringLiteral("reset") << QStringList();
    }

    // Someone deletes HIGHSCOR.QUZ while the game runs. Its next write puts the file back, the player
    // is told, and the change is still there after quitting, when the next game starts.
    void aHighScoreListDeletedWhilePlayingIsWrittenBack()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, listedAfterwards);
        // Yes to the reset, where there is one, and to quitting.
        Game game(change == QLatin1String("reset") ? QList<int>{MessageBoxes::Yes, MessageBoxes::Yes}
                                                   : QList<int>{MessageBoxes::Yes});
        // The first score is written before deletion, so the list has an entry that the later
        // change keeps or resets.
        QVERIFY(game.enterScore(QStringLiteral("Vorher"), 5));
        QVERIFY(QFile::remove(game.dir.filePath(QStringLiteral("HIGHSCOR.QUZ"))));

        if (change == QLatin1String("entry"))
            QVERIFY(game.enterScore(QStringLiteral("Erika"), 17));
        else
            game.app->highScores().nullSc();
        // Reset questions are filtered out, so exactly one box remains, and it must report the
        // deleted file in German.
        QStringList messages;
        for (const QString& shown : game.boxes.shown()) {
            if (!shown.endsWith(QStringLiteral("Highscoreliste zurücksetzen ?")))
                messages << shown;
        }
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().contains(QStringLiteral("HIGHSCOR.QUZ"))
                     && messages.first().contains(QStringLiteral("gelöscht"))
                     && GermanText::looksGerman(messages.first()),
                 qPrintable(messages.first()));

        game.app->mainWindow()->close();
        QCOMPARE(game.exits, QList<int>{0});
        QCOMPARE(game.firstByte("HIGHSCOR.QUZ"), 0x1A);

        GameState state;
        ScriptedMessageBoxes boxes;
        RecordingSoundPlayer sounds;
        QList<int> exits;
        Application next(
            state, boxes, sounds, [&](int status) { exits << status; },
            Application::Environment{game.dir.path(), QString(), QString()});
        next.start();
        QCOMPARE(exits, QList<int>());
        QCOMPARE(boxes.shown(), QStringList());
        // Only the two test names are looked for; the reset row expects neither of them, not even
        // the earlier "Vorher".
        const QString list = HighScoreList::scoreText(next.database().area(2));
        QStringList listed;
        for (const QString& name : {QStringLiteral("Erika"), QStringLiteral("Vorher")}) {
            if (list.contains(name))
                listed << name;
        }
        // Both lists are sorted, so the order in the high score list does not matter.
        listed.sort();
        listedAfterwards.sort();
        QCOMPARE(listed, listedAfterwards);
    }
};

// QTEST_MAIN supplies main(), and the moc include is needed because TestApplication is a Q_OBJECT
// defined in this .cpp file.
QTEST_MAIN(TestApplication)
#include "tst_application.moc"
