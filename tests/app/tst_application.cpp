#define QTEST_QPA_MOUSE_HANDLING
#include "app/application.h"
#include "app/mainwindow.h"
#include "platform/scriptedmessageboxes.h"
#include "ui/bdbutton.h"
#include "ui/staticpart.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "gamedata.h"
#include "patience.h"
#include "recordingsoundplayer.h"

// The whole start-up in one process: the play field shows a question of the catalog, and the close
// box asks before the game locks its files and ends.
class TestApplication : public QObject
{
    Q_OBJECT

private:
    struct Game
    {
        QTemporaryDir dir;
        GameState state;
        ScriptedMessageBoxes boxes;
        RecordingSoundPlayer sounds;
        QList<int> exits;
        std::unique_ptr<Application> app;

        explicit Game(QList<int> answers = {}, int questions = 3)
            : boxes(std::move(answers))
        {
            GameData::createMainFiles(dir.path(), questions);
            app = std::make_unique<Application>(state, boxes, sounds, [this](int status) { exits << status; },
                                                Application::Environment{dir.path(), QString(), QString()});
            app->start();
        }

        BDbutton* button(int name) { return findButton(app->mainWindow()->clientArea(), name); }
        int firstByte(const char* file) { return GameData::firstByte(dir.filePath(QLatin1String(file))); }
    };

private slots:
    void theFirstQuestionOfTheCatalogIsShown()
    {
        Game game;
        QVERIFY(game.exits.isEmpty());
        QCOMPARE(game.app->mainWindow()->windowTitle(), QStringLiteral("Brimora 2.0"));
        QCOMPARE(game.state.anzfra, 3);
        QCOMPARE(game.state.anzgeb, 1);
        QCOMPARE(game.state.round.askedQuestions().size(), 1);
        QCOMPARE(game.app->database().selected(), 1);
        const int recno = game.state.round.askedQuestions().last();
        QCOMPARE(game.app->database().current().recNo(), recno);
        QVERIFY(game.button(555)->oStatic->text().startsWith(QStringLiteral("Frage %1?").arg(recno)));
        QVERIFY(game.button(666)->oStatic->text().startsWith(QStringLiteral("richtig")));
        QCOMPARE(game.state.oLogo->parentWidget(), game.app->mainWindow()->clientArea());
        for (const char* file : {"QUIZ.QUZ", "GEBIET.QUZ", "HIGHSCOR.QUZ"})
            QVERIFY(game.app->database().findAlias(QFileInfo(QLatin1String(file)).baseName()));
    }

    // A catalog without questions shows the introduction, but there is nothing to answer: the
    // answers and jokers count nothing and open nothing, and the question field says why.
    void anEmptyCatalogCountsNoAnswer()
    {
        Game game({}, 0);
        QCOMPARE(game.state.anzfra, 0);
        QVERIFY2(game.button(555)->oStatic->text().contains(QStringLiteral("keine Fragen")),
                 qPrintable(game.button(555)->oStatic->text()));
        QStringList opened;
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&opened] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened << modal->windowTitle();
                modal->close();
            }
        });
        closer.start(10);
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
        answer->setFocusPolicy(Qt::StrongFocus);
        answer->setFocus();
        QCOMPARE(QApplication::focusWidget(), answer);
        game.app->mainWindow()->close();
        QCOMPARE(game.boxes.shown(), QStringList{QStringLiteral("Ende: Programm jetzt beenden ?")});
        QVERIFY(game.exits.isEmpty());
        QVERIFY(game.app->database().isOpen(1));
        QCOMPARE(QApplication::focusWidget(), answer);
        QCOMPARE(game.firstByte("QUIZ.QUZ"), 0x83);
    }

    void confirmedQuitClosesTheTablesAndLocksTheFiles()
    {
        Game game({MessageBoxes::Yes});
        game.app->mainWindow()->close();
        QCOMPARE(game.exits, QList<int>{0});
        QVERIFY(!game.app->database().isOpen(1) && !game.app->database().isOpen(2) && !game.app->database().isOpen(5));
        QCOMPARE(game.firstByte("QUIZ.QUZ"), 0x1A);
        QCOMPARE(game.firstByte("GEBIET.QUZ"), 0x1A);
        QCOMPARE(game.firstByte("HIGHSCOR.QUZ"), 0x1A);
        QVERIFY(!QFile::exists(game.dir.filePath(QStringLiteral(".brimora.lock"))));
    }
};

QTEST_MAIN(TestApplication)
#include "tst_application.moc"
