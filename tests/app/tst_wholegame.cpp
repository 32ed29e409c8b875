/*
 * Plays one game through the real main window of an Application, as a player would: clicks on
 * answer and joker buttons, with the alert boxes, yes/no boxes and name dialog answered by a
 * ModalScript. Qt Test runs the private slots in the order they are declared, and they all share
 * one Application, GameState and sound recorder, so each slot starts from the state the previous
 * one left. The game runs through a right answer, a wrong one with its extra information, the
 * fifty-fifty joker, a second wrong answer, the swap joker and a third wrong answer, which ends
 * the game. After that the name is entered and a new game is started. Both the game's own score
 * text and a separate DBF reader must then agree on the high score entry. Every answer goes
 * through play(), which clicks and then requires that the script met each expected box in order.
 * The define has to come before QtTest is included, because it changes how QTest delivers mouse
 * events.
 */
#define QTEST_QPA_MOUSE_HANDLING
#include "app/application.h"
#include "app/mainwindow.h"
#include "highscore/highscorelist.h"
#include "platform/qtmessageboxes.h"
#include "ui/bdbutton.h"
#include "ui/staticpart.h"
#include "view/playfield.h"

#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "dbfpeer.h"
#include "gamedata.h"
#include "modalscript.h"
#include "patience.h"
#include "recordingsoundplayer.h"

// A whole game played as a player plays it: clicks on the play field, the real alert boxes, the
// real yes/no boxes and the real name dialog.
class TestWholeGame : public QObject
{
    Q_OBJECT

private:
    // Holds the game's data files from initTestCase on, and is removed when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    GameState m_state;
    QtMessageBoxes m_boxes;
    RecordingSoundPlayer m_sounds;
    // Collects every status the application passes to its exit callback; it stays empty as long as
    // the game never asks to quit.
    QList<int> m_exits;
    // Built only in initTestCase, once the data files exist. Because it is declared last it is
    // destroyed first, before the state, boxes and sound recorder that were handed to it.
    std::unique_ptr<Application> m_app;

    // Looks up a play field button by its numeric name inside the main window's client area, so
    // every lookup sees the current window contents.
    BDbutton* button(int name) { return findButton(m_app->mainWindow()->clientArea(), name); }

    // Counts clicks so that click() can alternate the spot it hits.
    int m_clicks = 0;

    // Moves the pointer onto the button and clicks it near its middle, each time at another spot
    // (two quick clicks on one spot would make a double click).
    void click(int name)
    {
        BDbutton* b = button(name);
        // The offset alternates with each click. The first click lands 6 px left of the centre,
        // the second 6 px right and the third 6 px left again, so two clicks in a row are always
        // 12 px apart.
        const QPoint middle = b->rect().center() + QPoint((m_clicks++ % 2) * 12 - 6, 0);
        // Off whatever button holds the pointer, then onto this one.
        QTest::mouseMove(m_app->mainWindow()->clientArea(), QPoint(2, 2));
        QTest::mouseMove(b, middle);
        // Press and release go to the same point the pointer was just moved to, so both land
        // inside the button.
        QTest::mouseClick(b, Qt::LeftButton, {}, middle);
    }

    // Clicks a button, which opens modal boxes that the script answers while the click is being
    // handled, and then checks what the script saw.
    void play(int name, ModalScript& script)
    {
        click(name);
        // A failure the script recorded is reported first, together with every box seen so far,
        // joined by " | ".
        QVERIFY2(script.failure().isEmpty(), qPrintable(script.failure() + " after " + script.seen().join(" | ")));
        // done() must be true, which means no expected box was left waiting.
        QVERIFY2(script.done(), qPrintable(script.seen().join(" | ")));
    }

private slots:
    void initTestCase()
    {
        // isValid() is false if the temporary directory could not be created; nothing after this
        // line would work without it.
        QVERIFY(m_dir.isValid());
        GameData::createMainFiles(m_dir.path(), 30);
        // The exit callback only records the status, so a request to quit never ends the test
        // process.
        m_app = std::make_unique<Application>(
            m_state, m_boxes, m_sounds, [this](int status) { m_exits << status; },
            Application::Environment{m_dir.path(), QString(), QString()});
        m_app->start();
        // Clicks need a window that is shown on screen. This waits for that, up to the common
        // limit in Patience.
        QVERIFY(QTest::qWaitForWindowExposed(m_app->mainWindow(), Patience::limitMs));
    }

    void aRightAnswer()
    {
        ModalScript script;
        script.expect("alertBox", ModalScript::click("alertButton2")); // "weiter"
        play(666, script);
        // Each entry of seen() is the box name, a colon and the box text.
        QCOMPARE(script.seen(), QStringList{"alertBox:   1. richtige Antwort"});
        QCOMPARE(m_state.round.rightAnswers(), 1);
        // The recorder is never cleared and this is the first slot, so these two events are
        // everything played since start.
        QCOMPARE(m_sounds.events, (QStringList{"stop", "play ja.wav"}));
    }

    void aWrongAnswerWithItsInformationBringsTheBanner()
    {
        ModalScript script;
        script.expect("alertBox", ModalScript::click("alertButton1")); // "Zusatzinfo"
        script.expect("alertBox", ModalScript::click("alertButton1")); // "zur nächsten Frage"
        play(777, script);
        QCOMPARE(script.seen().size(), 2);
        QVERIFY(script.seen()[1].startsWith("alertBox: Zusatzinfo  ("));
        QCOMPARE(m_state.round.wrongAnswers(), 1);
        // The pointer is checked before isVisible() is called, because after a second wrong answer
        // the button no longer exists at all.
        QVERIFY(m_app->playField().logoArea().websiteButton()
                && m_app->playField().logoArea().websiteButton()->isVisible());
    }

    void theFiftyFiftyJoker()
    {
        ModalScript script;
        script.expect("yesNoBox", ModalScript::click("yes"));
        play(333, script);
        // The joker hides two answers, here 777 and 999, and leaves 666 and 888 for the player.
        QVERIFY(button(777)->isHidden() && button(999)->isHidden());
        QVERIFY(!button(666)->isHidden() && !button(888)->isHidden());
    }

    void aSecondWrongAnswerTakesTheBannerAway()
    {
        ModalScript script;
        script.expect("alertBox", ModalScript::click("alertButton2"));
        play(888, script);
        QCOMPARE(m_state.round.wrongAnswers(), 2);
        // websiteButton() now returns null, which means the banner is gone and not merely hidden.
        QVERIFY(!m_app->playField().logoArea().websiteButton());
        // A new question shows all four answers again, including the one the joker hid.
        QVERIFY(!button(777)->isHidden());
    }

    void theSwapJoker()
    {
        // The record number of the current question in work area 1, kept so that the swap can be
        // shown to have moved to another record.
        const int question = m_app->database().area(1).recNo();
        ModalScript script;
        script.expect("yesNoBox", ModalScript::click("yes"));
        script.expect("alertBox", ModalScript::click("alertButton2"));
        play(222, script);
        QVERIFY(m_app->database().area(1).recNo() != question);
        // Swapping counts as neither a right nor a wrong answer.
        QCOMPARE(m_state.round.rightAnswers(), 1);
        QCOMPARE(m_state.round.wrongAnswers(), 2);

        ModalScript gone; // a used joker only says so
        // The notice box is closed directly rather than through one of its buttons.
        gone.expect("noticeBox", [](QWidget* box) { box->close(); });
        play(222, gone);
    }

    void theThirdWrongAnswerEndsTheGameAndTheNameGoesIntoTheList()
    {
        {
            // The block ends this script before the next one is built, so the two scripts never
            // overlap.
            ModalScript right;
            right.expect("alertBox", ModalScript::click("alertButton2"));
            play(666, right);
            QCOMPARE(m_state.round.rightAnswers(), 2);
        }

        ModalScript script;
        script.expect("alertBox", ModalScript::click("alertButton2")); // the end of the game
        // Types the name in three steps. The umlaut goes as its own key event carrying both its
        // key code and its text.
        script.expect("scoreNameDialog", [](QWidget* dialog) {
            auto* edit = dialog->findChild<QLineEdit*>("nameEdit");
            QTest::keyClicks(edit, QStringLiteral("J"));
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_Odiaeresis, QStringLiteral("ö"), Qt::NoModifier);
            QTest::keyClicks(edit, QStringLiteral("rg Spieler"));
            dialog->findChild<QPushButton*>("okButton")->click();
        });
        script.expect("yesNoBox", ModalScript::click("yes")); // another game
        play(999, script);
        // Answering yes to another game keeps the application running, so no exit status arrives.
        QVERIFY(m_exits.isEmpty());

        // A new game: counters at 0, both jokers usable again.
        QCOMPARE(m_state.round.wrongAnswers(), 0);
        QCOMPARE(m_state.round.rightAnswers(), 0);
        // The counters show right-aligned in three places, so zero reads "  0".
        QCOMPARE(button(111)->oStatic->text(), QStringLiteral("  0"));
        QCOMPARE(button(112)->oStatic->text(), QStringLiteral("  0"));
        // Background colour 5 is what both jokers show once the new game has reset them.
        QCOMPARE(button(222)->colorBG(), std::optional<int>(5));
        QCOMPARE(button(333)->colorBG(), std::optional<int>(5));
        ModalScript joker;
        // Answering no leaves the joker unused. The box appearing at all shows that the joker can
        // be used again.
        joker.expect("yesNoBox", ModalScript::click("no"));
        play(333, joker);
    }

    void theListShowsTheNameAtPlaceOneAndAnotherReaderAgrees()
    {
        // Builds the high score text from work area 2 the way the game shows it.
        const QString list = HighScoreList::scoreText(m_app->database().area(2));
        // The third ';'-separated piece is taken as the first row of the list.
        const QString firstRow = list.split(';').at(2);
        QVERIFY2(firstRow.contains("Jörg Spieler") && firstRow.contains(QDate::currentDate().toString("dd.MM.yyyy")),
                 qPrintable(firstRow));
        // The rank is right-aligned in four places.
        QVERIFY(firstRow.startsWith("   1"));

        QList<QJsonObject> records;
        QString error;
        // DbfPeer reads the high score file on its own, apart from the game's database code, and
        // returns each record as JSON with a "fields" object.
        QVERIFY2(DbfPeer::read(m_dir.filePath("HIGHSCOR.QUZ"), &records, &error), qPrintable(error));
        int entries = 0;
        for (const QJsonObject& record : records) {
            const QJsonObject fields = record["fields"].toObject();
            // Records without a name are skipped, so only filled entries are counted.
            if (fields["NAME"].toString().isEmpty())
                continue;
            ++entries;
            QCOMPARE(fields["NAME"].toString(), QStringLiteral("Jörg Spieler"));
            QCOMPARE(fields["RICHTIGE"].toInt(), 2);
            // The file stores the date in ISO form, while the list shows it as dd.MM.yyyy.
            QCOMPARE(fields["DATUM"].toString(), QDate::currentDate().toString(Qt::ISODate));
        }
        // Exactly one filled entry: the game that was just finished.
        QCOMPARE(entries, 1);
    }
};

QTEST_MAIN(TestWholeGame)
#include "tst_wholegame.moc"
