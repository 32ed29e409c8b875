/*
 * Tests QtMessageBoxes::yesNo on real dialogs. ModalScript registers a handler for the box named
 * yesNoBox, which acts on the box while yesNo waits for an answer. The test then checks the answer
 * yesNo returned and that the script finished without failure. QTEST_QPA_MOUSE_HANDLING is defined
 * before <QtTest> so that the header sees it.
 */
#define QTEST_QPA_MOUSE_HANDLING
#include <QtTest>

#include "platform/qtmessageboxes.h"

#include "modalscript.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <functional>

// The real message boxes of the game, answered as a player would.
class TestQtMessageBoxes : public QObject
{
    Q_OBJECT

private slots:
    void escAndTheCloseBoxDoNotAnswerAYesNoQuestion_data()
    {
        QTest::addColumn<std::function<void(QWidget*)>>("attempt");
        QTest::newRow("Esc") << std::function<void(QWidget*)>(
            [](QWidget* box) { QTest::keyClick(box->windowHandle(), Qt::Key_Escape); });
        // What the window system sends when the player clicks the close box of the title bar.
        QTest::newRow("close box") << std::function<void(QWidget*)>([](QWidget* box) {
            // A plain close event sent to the box's window, as the window system delivers one.
            QCloseEvent close;
            QCoreApplication::sendEvent(box->windowHandle(), &close);
        });
    }

    // "Nein" on "neuer Versuch ?" ends the game: only the player's answer may do that.
    void escAndTheCloseBoxDoNotAnswerAYesNoQuestion()
    {
        QFETCH(std::function<void(QWidget*)>, attempt);
        QtMessageBoxes boxes;
        bool openAfterAttempt = false;
        ModalScript script;
        script.expect(QStringLiteral("yesNoBox"), [&](QWidget* box) {
            attempt(box);
            // Lets the key or close event be handled before checking that the box is still shown.
            // Clicking the button named yes then answers it so that yesNo can return.
            QCoreApplication::processEvents();
            openAfterAttempt = box->isVisible();
            box->findChild<QPushButton*>(QStringLiteral("yes"))->click();
        });

        const int answer = boxes.yesNo(nullptr, QStringLiteral("noch einen Versuch wagen ?"),
                                       QStringLiteral("neuer Versuch ?"), 131104);

        QVERIFY2(script.done() && script.failure().isEmpty(), qPrintable(script.failure()));
        QVERIFY(openAfterAttempt);
        // Yes comes back, so neither Esc nor the close box answered the question.
        QCOMPARE(answer, int(MessageBoxes::Yes));
    }

    void enterTakesTheDefaultAnswer_data()
    {
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<int>("answer");
        QTest::newRow("yes first") << 0 << int(MessageBoxes::Yes);
        // With 0 Yes is the default, and with DefaultSecond No is the default. Return must pick
        // whichever is the default.
        QTest::newRow("no first") << int(MessageBoxes::DefaultSecond) << int(MessageBoxes::No);
    }

    void enterTakesTheDefaultAnswer()
    {
        QFETCH(int, defaultButton);
        QFETCH(int, answer);
        QtMessageBoxes boxes;
        ModalScript script;
        script.expect(QStringLiteral("yesNoBox"),
                      [](QWidget* box) { QTest::keyClick(box->windowHandle(), Qt::Key_Return); });

        QCOMPARE(boxes.yesNo(nullptr, QStringLiteral("Quiz neu starten?"), QString(), 131104, defaultButton), answer);
        QVERIFY2(script.done() && script.failure().isEmpty(), qPrintable(script.failure()));
    }
};

QTEST_MAIN(TestQtMessageBoxes)
#include "tst_qtmessageboxes.moc"
