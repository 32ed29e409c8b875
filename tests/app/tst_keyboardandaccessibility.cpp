/*
 * Starts one Application on a generated catalog in a temporary folder, with the Qt message boxes
 * and a sound recorder, and keeps it for every slot. The slots therefore build on each other in
 * order. First they read each control's role, name and state. Then they press Tab and the key 1
 * over several questions, answer once with the right letter, and finally use the 50/50 joker by
 * key. Boxes that appear are answered by a ModalScript that clicks the expected button. The
 * helpers find controls by their numeric object name and turn a control's screen place into the
 * key that chooses it.
 */
#include "app/application.h"
#include "app/mainwindow.h"
#include "platform/dbf/database.h"
#include "platform/qtmessageboxes.h"
#include "ui/bdbutton.h"
#include "ui/bdbuttonaccessible.h"
#include "ui/bdbuttonfunctions.h"
#include "view/playfield.h"

#include <QAccessible>
#include <QTemporaryDir>
#include <QtTest>

#include "gamedata.h"
#include "modalscript.h"
#include "patience.h"
#include "recordingsoundplayer.h"

// The play field for a player without a mouse, and for a screen reader: the real game on a small
// catalog, its controls read through Qt's accessibility interfaces and played with key events.
// (The events a screen reader hears are checked from outside, in the end-to-end tests.)
class TestKeyboardAndAccessibility : public QObject
{
    Q_OBJECT

private:
    // The data folder stays alive for the whole test case, because the running game reads its
    // tables from it.
    QTemporaryDir m_dir;
    GameState m_state;
    QtMessageBoxes m_boxes;
    RecordingSoundPlayer m_sounds;
    // Each exit status the game reports is appended here by the callback given to the Application,
    // so the test process itself never exits.
    QList<int> m_exits;
    // Held by pointer so that it is built only in initTestCase, after the data files exist, and so
    // that cleanupTestCase can destroy it explicitly.
    std::unique_ptr<Application> m_app;

    BDbutton* button(int name) { return findButton(m_app->mainWindow()->clientArea(), name); }

    QAccessibleInterface* accessible(int name) { return QAccessible::queryAccessibleInterface(button(name)); }

    // Reads the named field from database area 1 as text. The expected accessible names are built
    // from these values, so they match whichever question is current.
    QString field(const char* name) { return m_app->database().area(1).fieldGet(QLatin1String(name)).toString(); }

    // The outer trim drops the joining space when one line is empty: "Frage" and "" give "Frage",
    // not "Frage ".
    QString twoLines(const char* first, const char* second)
    {
        return (field(first).trimmed() + QLatin1Char(' ') + field(second).trimmed()).trimmed();
    }

    // Returns the screen place of a control at the current window scale. The Tab test shows that
    // place 0 is reached first and the key test adds it to A, so places run from 0 to 3.
    int placeOf(int name) { return PlayField::screenPlace(*button(name), m_state.windowScale); }

    // A box closed just before gives the window its activation back a moment later, so the key is
    // sent only once the window is active again. It then polls until the script is done or has
    // failed, and reports the script's own failure text.
    void pressKey(Qt::Key key, ModalScript& script)
    {
        QVERIFY(QTest::qWaitForWindowActive(m_app->mainWindow(), Patience::limitMs));
        QTest::keyClick(QApplication::focusWidget(), key);
        QTRY_VERIFY_WITH_TIMEOUT(script.done() || !script.failure().isEmpty(), Patience::limitMs);
        QVERIFY2(script.failure().isEmpty(), qPrintable(script.failure()));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The catalog holds 30 questions: the slots play several questions in a row on the same
        // game.
        GameData::createMainFiles(m_dir.path(), 30);
        m_app = std::make_unique<Application>(
            m_state, m_boxes, m_sounds, [this](int status) { m_exits << status; },
            Application::Environment{m_dir.path(), QString(), QString()});
        // The key events below only reach the window once it is both exposed and active, so the
        // test waits for both.
        m_app->start();
        QVERIFY(QTest::qWaitForWindowExposed(m_app->mainWindow(), Patience::limitMs));
        m_app->mainWindow()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_app->mainWindow(), Patience::limitMs));
    }

    void everyControlHasTheRoleNameAndStateAPlayerReads()
    {
        struct Expected
        {
            int name;
            QAccessible::Role role;
            QString spoken;
            bool focusable;
        };
        // For each control: its object number, its accessible role, the name a screen reader
        // speaks, and whether it takes focus. Only the two counters are not focusable; the
        // question, at 555, is.
        const QList<Expected> controls{
            {111, QAccessible::StaticText, QStringLiteral("falsche Antworten: 0"), false},
            {112, QAccessible::StaticText, QStringLiteral("richtige Antworten: 0"), false},
            {222, QAccessible::Button, QStringLiteral("Joker Tausch"), true},
            {333, QAccessible::Button, QStringLiteral("Joker 50/50"), true},
            {555, QAccessible::StaticText, twoLines("fr1", "fr2"), true},
        };
        for (const Expected& control : controls) {
            QAccessibleInterface* face = accessible(control.name);
            QVERIFY(face);
            QCOMPARE(face->role(), control.role);
            QCOMPARE(face->text(QAccessible::Name), control.spoken);
            QCOMPARE(face->state().focusable, control.focusable);
            QVERIFY(!face->state().disabled);
            // Each control is a single accessible object with no children, so the reader speaks
            // the whole name at once.
            QCOMPARE(face->childCount(), 0);
        }
        // The field names are used as they stand: the first answer reads ar11 and ar12, the others
        // af.. pairs.
        const char* answerFields[4][2] = {{"ar11", "ar12"}, {"af21", "af22"}, {"af31", "af32"}, {"af41", "af42"}};
        QSet<int> places;
        for (int i = 0; i < 4; ++i) {
            const int name = PlayField::objectNumber(PlayField::answers[i]);
            QAccessibleInterface* face = accessible(name);
            QCOMPARE(face->role(), QAccessible::Button);
            // The letter follows the screen place, not the answer's number: place 0 gives "Antwort
            // A", place 3 gives "Antwort D".
            const QChar letter(u'A' + placeOf(name));
            QCOMPARE(face->text(QAccessible::Name),
                     QStringLiteral("Antwort ") + letter + QStringLiteral(": ")
                         + twoLines(answerFields[i][0], answerFields[i][1]));
            QVERIFY(face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
            places << placeOf(name);
        }
        // Four distinct places prove that no two answers share a position.
        QCOMPARE(places.size(), 4);
        QCOMPARE(QAccessible::queryAccessibleInterface(m_app->playField().logoArea().logo())->text(QAccessible::Name),
                 QStringLiteral("Brimora 2.0"));
        // The focus starts on the question, never on an answer.
        QCOMPARE(QApplication::focusWidget(), button(555));
        QVERIFY(accessible(555)->state().focused);
    }

    void tabFromTheQuestionGoesOverTheAnswersInScreenOrderAndRevealsNothing()
    {
        // Over several questions: the answer Tab reaches first is the one at the top left, wherever
        // the right answer stands.
        for (int question = 0; question < 4; ++question) {
            // A closed box gives the window its activation back a moment later.
            QVERIFY(QTest::qWaitForWindowActive(m_app->mainWindow(), Patience::limitMs));
            // Each round starts again from the question, so the Tab order is measured from the
            // same point every time.
            button(555)->setFocus(Qt::OtherFocusReason);
            QList<int> order;
            // Six Tabs: four answers, then the two jokers, 333 before 222.
            for (int step = 0; step < 6; ++step) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                order << QApplication::focusWidget()->objectName().toInt();
            }
            QCOMPARE(order.mid(4), (QList<int>{333, 222}));
            // The i-th Tab reaches place i, so the order follows the screen and never shows which
            // answer is right.
            for (int place = 0; place < 4; ++place)
                QCOMPARE(placeOf(order.at(place)), place);
            QVERIFY(BDbutton::keysInUse());
            if (m_state.round.wrongAnswers() == 2)
                break; // one more wrong answer would end the game
            ModalScript script;
            // Key 1 chooses the answer at place 0, top left. The script clicks the second button
            // of the box that follows, so play goes on to the next question.
            script.expect("alertBox", ModalScript::click("alertButton2"));
            QTest::keyClick(button(555), Qt::Key_1);
            QTRY_VERIFY_WITH_TIMEOUT(script.done() || !script.failure().isEmpty(), Patience::limitMs);
            QVERIFY2(script.failure().isEmpty(), qPrintable(script.failure()));
        }
    }

    void anAnswerByKeyCountsAndBringsTheNextQuestionWithTheFocusOnIt()
    {
        QVERIFY(QTest::qWaitForWindowActive(m_app->mainWindow(), Patience::limitMs));
        button(555)->setFocus(Qt::OtherFocusReason);
        const int rightBefore = m_state.round.rightAnswers();
        // Answer 666 is the one the right-answer count rewards. Its place picks the letter key:
        // place 2 gives Key_C.
        const int place = placeOf(666);
        ModalScript script;
        script.expect("alertBox", ModalScript::click("alertButton2"));
        pressKey(Qt::Key(Qt::Key_A + place), script);
        QCOMPARE(m_state.round.rightAnswers(), rightBefore + 1);
        // Only the last two sound events are compared, since earlier slots left their own events
        // in the list.
        QCOMPARE(m_sounds.events.mid(m_sounds.events.size() - 2), (QStringList{"stop", "play ja.wav"}));
        QCOMPARE(accessible(112)->text(QAccessible::Name),
                 QStringLiteral("richtige Antworten: %1").arg(m_state.round.rightAnswers()));
        // The next question is read out with its own text, and the focus is back on it.
        QCOMPARE(accessible(555)->text(QAccessible::Name), twoLines("fr1", "fr2"));
        // The focus returns only after the box has closed and the next question is shown, so the
        // test polls for it.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), button(555), Patience::limitMs);
    }

    void aJokerByKeySaysItIsUsed()
    {
        ModalScript script;
        // The J key asks a yes/no question before using the joker, and the script answers yes.
        script.expect("yesNoBox", ModalScript::click("yes"));
        pressKey(Qt::Key_J, script);
        QCOMPARE(accessible(333)->text(QAccessible::Name), QStringLiteral("Joker 50/50, schon verbraucht"));
        // The 50/50 joker hides answers 777 and 999. Their accessible state says so, so a reader
        // skips them.
        QVERIFY(accessible(777)->state().invisible && accessible(999)->state().invisible);
        // The keys of the hidden answers' places do nothing: no box comes.
        for (int name : {777, 999}) {
            // The digit key for a hidden answer's place is sent to the main window; no modal box
            // may appear.
            QTest::keyClick(m_app->mainWindow(), Qt::Key(Qt::Key_1 + placeOf(name)));
            QVERIFY(!QApplication::activeModalWidget());
        }
    }

    void cleanupTestCase() { m_app.reset(); }
};

QTEST_MAIN(TestKeyboardAndAccessibility)
#include "tst_keyboardandaccessibility.moc"
