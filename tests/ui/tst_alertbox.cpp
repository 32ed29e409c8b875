/*
 * Opens the real alert box through QtAlertBoxes and checks what a player meets: the number each
 * click, key or close box gives back, mnemonics from "~", modality and title, where the box sits
 * over its owner, its size against sizes measured here in the dialog and message fonts, the text
 * picture it records, and where focus goes afterwards. Each test passes a callback to run, which
 * opens the box with a ModalScript waiting for the window named alertBox and returns the box's
 * result or -1. init shows a fresh 560 by 351 main window before each test and cleanup deletes it,
 * so every test starts from the same owner.
 */
#define QTEST_QPA_MOUSE_HANDLING
#include <QtTest>

#include "game/zusatzinfotext.h"
#include "platform/palette.h"
#include "ui/alertbox.h"
#include "ui/qtalertboxes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <cmath>
#include <functional>

#include "modalscript.h"
#include "patience.h"

namespace {

// Pieces are split at ";"; the second piece is two blanks and becomes one blank line, and trailing
// blanks of the other pieces stay, as the line list in boxIsSizedToTextButtonsAndIcon expects.
const QString rightAnswer = QStringLiteral(
    "deine Antwort war richtig !;  ;Zusatzinfos anzeigen oder  ;weiter zur n\u00e4chsten Frage ? ");

// Buttons are found by object name, alertButton1 upwards; findChild gives nullptr when no such
// button exists, which fiveCaptionsGiveFourButtons relies on for number 5.
QPushButton* button(AlertBox* box, int number)
{
    return box->findChild<QPushButton*>(QStringLiteral("alertButton%1").arg(number));
}

// The key goes to the box's window handle rather than to a widget, so the box's own focus handling
// decides which widget receives it.
void press(AlertBox* box, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(box->windowHandle(), key, modifiers);
}

// Where a window sits on the desktop, bottom-left, y upwards.
QPointF bottomLeftOnDesktop(const QRect& frame, const QRect& desktop)
{
    // For example a frame at y 100 and 400 high on a desktop at y 0 and 1080 high has its bottom
    // edge 1080 - 100 - 400 = 580 above the desktop's bottom; x is just the offset from the
    // desktop's left edge.
    return QPointF(frame.x() - desktop.x(), desktop.height() - (frame.y() - desktop.y()) - frame.height());
}

// Half the extra width the frame adds over the client area, halved again; a frame 570 wide around
// a client 560 wide gives 2.5.
double frameQuarter(const QWidget* window)
{
    return (window->frameGeometry().width() - window->width()) / 4.0;
}

} // namespace

// Each private slot is one Qt Test case; a slot ending in _data fills the rows that the slot of
// the same name without it is run once for.
class TestAlertBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void clickedButtonGivesItsNumber_data();
    void clickedButtonGivesItsNumber();
    void fiveCaptionsGiveFourButtons();
    void escOnAnyButtonGivesZero_data();
    void escOnAnyButtonGivesZero();
    void closeBoxGivesZero();
    void enterRightAfterOpeningChoosesButtonOne();
    void enterChoosesTheFocusedButton_data();
    void enterChoosesTheFocusedButton();
    void tildeMarksTheMnemonic();
    void boxIsApplicationModalWithItsTitle();
    void boxIsCentredOverItsOwner_data();
    void boxIsCentredOverItsOwner();
    void boxIsSizedToTextButtonsAndIcon();
    void linesAreCentredWithoutIcon();
    void textIsRecordedOnceAndReplayed();
    void focusGoesBackAfterTheBox();
    void theLongestInformationFitsAScreen600PixelsHigh();

private:
    // The defaults give one "~Ok" button, no icon and a one-blank title, which
    // boxIsApplicationModalWithItsTitle reads back as the default title.
    int run(const std::function<void(AlertBox*)>& act, QWidget* owner, const QString& text,
            const QStringList& captions = {QStringLiteral("~Ok")}, std::optional<int> icon = {},
            const QString& title = QStringLiteral(" "));

    // Owned by the test and rebuilt in init; it is the main window given to QtAlertBoxes and so
    // the owner whenever run gets nullptr.
    QWidget* mainWindow = nullptr;
};

void TestAlertBox::initTestCase()
{
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
}

void TestAlertBox::init()
{
    mainWindow = new QWidget;
    mainWindow->setObjectName(QStringLiteral("mainWindow"));
    // The height 351 is also the first row of boxIsCentredOverItsOwner, which resizes this window
    // to its own height.
    mainWindow->setGeometry(100, 100, 560, 351);
    mainWindow->show();
    // The box's placement and activation are measured against this window, so the test fails here
    // if it is not mapped within Patience::limitMs.
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow, Patience::limitMs));
}

void TestAlertBox::cleanup()
{
    // Deleting the parent also deletes its child widgets, such as the line edit that
    // focusGoesBackAfterTheBox adds.
    delete mainWindow;
    mainWindow = nullptr;
}

int TestAlertBox::run(const std::function<void(AlertBox*)>& act, QWidget* owner, const QString& text,
                      const QStringList& captions, std::optional<int> icon, const QString& title)
{
    // Built per call over mainWindow, which is where the box is placed when owner is nullptr.
    QtAlertBoxes boxes(mainWindow);
    // The box is handed to act once it is the active window, as a player meets it: keys, mnemonics
    // and the application's focus widget belong to the active window. A box that does not come, or
    // that act leaves open, is closed at the deadline and the result is -1.
    ModalScript player;
    // The expectation is matched by object name; qobject_cast keeps act from being called with a
    // window of that name that is not an AlertBox.
    player.expect(QStringLiteral("alertBox"), [&act](QWidget* box) {
        if (auto* alertBox = qobject_cast<AlertBox*>(box))
            act(alertBox);
    });
    // Returns only after the box has been closed, by act or at the deadline.
    const int result = boxes.alertBox(owner, text, captions, icon, title);
    // The failure is logged so that a -1 result, which no test expects, comes with its reason.
    if (!player.failure().isEmpty())
        qWarning("%s", qPrintable(player.failure()));
    return player.done() && player.failure().isEmpty() ? result : -1;
}

void TestAlertBox::clickedButtonGivesItsNumber_data()
{
    QTest::addColumn<int>("number");
    // Rows for button 1 to 4, the most buttons a box shows.
    for (int j = 1; j <= 4; ++j)
        QTest::addRow("button %d", j) << j;
}

void TestAlertBox::clickedButtonGivesItsNumber()
{
    QFETCH(int, number);
    const int result = run(
        [number](AlertBox* box) { QTest::mouseClick(button(box, number), Qt::LeftButton); }, nullptr,
        QStringLiteral("W\u00e4hle;eine Zahl"),
        {QStringLiteral("eins"), QStringLiteral("zwei"), QStringLiteral("drei"), QStringLiteral("vier")});
    QCOMPARE(result, number);
}

void TestAlertBox::fiveCaptionsGiveFourButtons()
{
    // Both start at values the checks reject, so a callback that never ran cannot pass.
    int buttons = -1;
    bool fifth = true;
    const int result = run(
        [&](AlertBox* box) {
            // Counting every push button under the box also proves no other push button was added
            // beside the four.
            buttons = int(box->findChildren<QPushButton*>().size());
            fifth = button(box, 5) != nullptr;
            QTest::mouseClick(button(box, 4), Qt::LeftButton);
        },
        nullptr, QStringLiteral("f\u00fcnf"),
        {QStringLiteral("eins"), QStringLiteral("zwei"), QStringLiteral("drei"), QStringLiteral("vier"),
         QStringLiteral("f\u00fcnf")});
    QCOMPARE(buttons, 4);
    QVERIFY(!fifth);
    QCOMPARE(result, 4);
}

void TestAlertBox::escOnAnyButtonGivesZero_data()
{
    QTest::addColumn<int>("number");
    for (int j = 1; j <= 3; ++j)
        QTest::addRow("on button %d", j) << j;
}

void TestAlertBox::escOnAnyButtonGivesZero()
{
    QFETCH(int, number);
    QString focused;
    const int result = run(
        [&](AlertBox* box) {
            // Focus starts on button 1, so number - 1 tabs move it onto the button under test.
            for (int j = 1; j < number; ++j)
                press(box, Qt::Key_Tab);
            // Recorded so the test proves Escape was really pressed while the intended button had
            // focus.
            focused = box->focusWidget() ? box->focusWidget()->objectName() : QString();
            press(box, Qt::Key_Escape);
        },
        nullptr, QStringLiteral("Frage"), {QStringLiteral("~Ja"), QStringLiteral("~Nein"), QStringLiteral("~Mehr")});
    QCOMPARE(focused, QStringLiteral("alertButton%1").arg(number));
    QCOMPARE(result, 0);
}

void TestAlertBox::closeBoxGivesZero()
{
    bool hiddenAtOnce = false;
    const int result = run(
        [&](AlertBox* box) {
            // What the window system sends when the player clicks the close box of the title bar.
            QCloseEvent close;
            // sendEvent delivers synchronously, so the visibility read on the next line shows what
            // the close event itself did, before the modal loop returns.
            QCoreApplication::sendEvent(box->windowHandle(), &close);
            hiddenAtOnce = !box->isVisible();
        },
        nullptr, QStringLiteral("Zu"), {QStringLiteral("eins"), QStringLiteral("zwei")});
    QVERIFY(hiddenAtOnce);
    QCOMPARE(result, 0);
}

void TestAlertBox::enterRightAfterOpeningChoosesButtonOne()
{
    QString focused;
    const int result = run(
        [&](AlertBox* box) {
            // Read before any key, so it shows which button the box focuses on opening.
            focused = box->focusWidget() ? box->focusWidget()->objectName() : QString();
            press(box, Qt::Key_Return);
        },
        nullptr, QStringLiteral("Los"), {QStringLiteral("eins"), QStringLiteral("zwei"), QStringLiteral("drei")});
    QCOMPARE(focused, QStringLiteral("alertButton1"));
    QCOMPARE(result, 1);
}

void TestAlertBox::enterChoosesTheFocusedButton_data()
{
    QTest::addColumn<int>("tabs");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("number");
    // Two tabs from button 1 reach button 3; the keypad Enter key is checked separately from
    // Return.
    QTest::newRow("return on button 3") << 2 << int(Qt::Key_Return) << 3;
    QTest::newRow("keypad enter on button 2") << 1 << int(Qt::Key_Enter) << 2;
    // Three tabs over three buttons come back round to button 1.
    QTest::newRow("tab wraps to button 1") << 3 << int(Qt::Key_Return) << 1;
}

void TestAlertBox::enterChoosesTheFocusedButton()
{
    QFETCH(int, tabs);
    QFETCH(int, key);
    QFETCH(int, number);
    const int result = run(
        [&](AlertBox* box) {
            for (int j = 0; j < tabs; ++j)
                press(box, Qt::Key_Tab);
            // The key column is stored as int and cast back to Qt::Key here.
            press(box, Qt::Key(key));
        },
        nullptr, QStringLiteral("Los"), {QStringLiteral("eins"), QStringLiteral("zwei"), QStringLiteral("drei")});
    QCOMPARE(result, number);
}

void TestAlertBox::tildeMarksTheMnemonic()
{
    QString okText;
    const int okResult = run(
        [&](AlertBox* box) {
            okText = button(box, 1)->text();
            // Alt+O reaches the "~O" of the default caption; the tilde shows up as Qt's "&" in the
            // button text.
            press(box, Qt::Key_O, Qt::AltModifier);
        },
        nullptr, QStringLiteral("Hinweis"));
    QCOMPARE(okText, QStringLiteral("&Ok"));
    QCOMPARE(okResult, 1);

    QStringList texts;
    const int result = run(
        [&](AlertBox* box) {
            // The third caption has no tilde and a literal ampersand, so both the doubling of "&"
            // and the letter chosen for it are checked.
            texts << button(box, 1)->text() << button(box, 2)->text() << button(box, 3)->text();
            // Alt+N selects "Nein", the second button.
            press(box, Qt::Key_N, Qt::AltModifier);
        },
        nullptr, QStringLiteral("Frage"), {QStringLiteral("~Ja"), QStringLiteral("~Nein"), QStringLiteral("A & B")});
    // A caption without "~" gets the first letter no other button has.
    QCOMPARE(texts, (QStringList{"&Ja", "&Nein", "&A && B"}));
    QCOMPARE(result, 2);
}

void TestAlertBox::boxIsApplicationModalWithItsTitle()
{
    Qt::WindowModality modality = Qt::NonModal;
    QString title;
    QString defaultTitle;
    bool minMax = true;
    run(
        [&](AlertBox* box) {
            modality = box->windowModality();
            title = box->windowTitle();
            // True if either the minimize or the maximize hint is set.
            minMax = box->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
            QTest::mouseClick(button(box, 1), Qt::LeftButton);
        },
        nullptr, QStringLiteral("x"), {QStringLiteral("~Ok")}, 11, QStringLiteral("  1. richtige Antwort"));
    QCOMPARE(modality, Qt::ApplicationModal);
    QCOMPARE(title, QStringLiteral("  1. richtige Antwort"));
    QVERIFY(!minMax);

    run(
        [&](AlertBox* box) {
            defaultTitle = box->windowTitle();
            // Closed without a button; only the title matters here, so the result is not checked.
            box->close();
        },
        nullptr, QStringLiteral("x"));
    QCOMPARE(defaultTitle, QStringLiteral(" "));
}

void TestAlertBox::boxIsCentredOverItsOwner_data()
{
    QTest::addColumn<int>("ownerHeight");
    QTest::addColumn<bool>("child");
    QTest::addColumn<bool>("defaultOwner");
    // Heights 351 and 352 check that an odd difference is truncated the same way as an even one.
    QTest::newRow("main window by default, even height") << 351 << false << true;
    QTest::newRow("main window by default, odd height") << 352 << false << true;
    QTest::newRow("own window") << 301 << false << false;
    // The control is odd in height, 201, and sits inside the separate window.
    QTest::newRow("control inside a window") << 351 << true << false;
}

void TestAlertBox::boxIsCentredOverItsOwner()
{
    QFETCH(int, ownerHeight);
    QFETCH(bool, child);
    QFETCH(bool, defaultOwner);

    // Resized to the row's height so the default-owner rows change the parity of the main window.
    mainWindow->resize(560, ownerHeight);
    QWidget window;
    // A second top-level window, shown only when it or its control owns the box.
    window.setGeometry(150, 180, 500, ownerHeight);
    auto* control = new QWidget(&window);
    control->setGeometry(40, 30, 300, 201);
    if (!defaultOwner) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, Patience::limitMs));
    }
    // Default rows use the main window, the child row the control, the others the second window.
    QWidget* owner = defaultOwner ? mainWindow : child ? control : &window;

    QPointF where;
    QPointF expected;
    run(
        [&](AlertBox* box) {
            // The virtual geometry spans all screens, so box and owner are converted into the same
            // bottom-left frame.
            const QRect desktop = owner->screen()->virtualGeometry();
            const QRect boxFrame = box->frameGeometry();
            where = bottomLeftOnDesktop(boxFrame, desktop);
            // The centring offset, fractions dropped, counted from the owner's bottom-left corner.
            const QSize ownerOuter = owner->isWindow() ? owner->frameGeometry().size() : owner->size();
            // For example an owner 560 wide and a box frame 301 wide give (560 - 301) / 2 = 129.5,
            // truncated to 129.
            expected = QPointF(std::trunc((ownerOuter.width() - boxFrame.width()) / 2.0),
                               std::trunc((ownerOuter.height() - boxFrame.height()) / 2.0));
            if (child)
                expected += QPointF(control->x(), window.height() - control->y() - control->height());
            const QWidget* top = owner->window();
            expected += bottomLeftOnDesktop(top->frameGeometry(), desktop);
            expected += QPointF(frameQuarter(top), frameQuarter(top));
            box->close();
        },
        defaultOwner ? nullptr : owner, QStringLiteral("Mitte;der Box"), {QStringLiteral("~Ok")}, 11);
    // Half a pixel of tolerance on each axis.
    QVERIFY2(std::abs(where.x() - expected.x()) <= 0.5 && std::abs(where.y() - expected.y()) <= 0.5,
             qPrintable(QStringLiteral("box at (%1, %2), expected (%3, %4)")
                            .arg(where.x())
                            .arg(where.y())
                            .arg(expected.x())
                            .arg(expected.y())));
}

void TestAlertBox::boxIsSizedToTextButtonsAndIcon()
{
    QSize client;
    QList<QRect> buttons;
    QRect icon;
    QList<double> lineX;
    run(
        [&](AlertBox* box) {
            // The client size, without the frame, which the formulas below describe.
            client = box->size();
            for (int j = 1; j <= 2; ++j)
                buttons << button(box, j)->geometry();
            if (auto* label = box->findChild<QLabel*>(QStringLiteral("alertIcon")))
                icon = label->geometry();
            // Reads the positions the box laid its message lines out at, from its own layout data.
            for (const AlertBoxLayout::Line& line : std::as_const(box->aText.lines))
                lineX << line.position.x();
            QTest::mouseClick(button(box, 2), Qt::LeftButton);
        },
        nullptr, rightAnswer, {QStringLiteral("Zusatzinfo"), QStringLiteral("weiter")}, 11,
        QStringLiteral("  1. richtige Antwort"));

    // The same sizes, measured here in the dialog font and the message font.
    const QFontMetricsF dialog(QApplication::font());
    // The font Qt uses for widgets of class QMessageBox, looked up by class name.
    const QFontMetricsF message(QApplication::font("QMessageBox"));
    // Button width from the longer caption "Zusatzinfo", height twice the dialog line height; the
    // row is two buttons with their gaps.
    const double bw = 1.5 * dialog.horizontalAdvance(QStringLiteral("Zusatzinfo"));
    const double bh = 2 * dialog.height();
    const double g = bw / 10;
    const double R = 2 * (bw + g);
    double WT = 0;
    double HT = 0;
    for (const QString& line :
         {QStringLiteral("deine Antwort war richtig !"), QStringLiteral(" "),
          QStringLiteral("Zusatzinfos anzeigen oder  "), QStringLiteral("weiter zur n\u00e4chsten Frage ? ")}) {
        WT = std::max(WT, message.horizontalAdvance(line));
        // Each message line takes its height plus 2, as prepareText counts it in the layout test.
        HT += 2 + message.height();
    }
    // The wider of button row and text, plus 20, plus 45 for the icon; with the layout test's hand
    // sizes this is max(251, 244) + 45 = 296 by 72 + 56 + 10 = 138.
    const double CW = std::max(R + 20, WT + 20) + 45;
    const double CH = HT + 2 * bh + 10;
    // Rounded because the widget's size is whole pixels.
    QCOMPARE(client, QSize(int(std::lround(CW)), int(std::lround(CH))));

    // The icon is laid out at (10, 93) in the 138-high client with y upwards, which is a top edge
    // of 138 - 93 - 30 = 15.
    QCOMPARE(icon, QRect(10, 15, 30, 30));
    // With the icon every line starts at 1.75 times the icon width of 30.
    QCOMPARE(lineX, (QList<double>{52.5, 52.5, 52.5, 52.5}));

    QCOMPARE(buttons.size(), 2);
    // A row narrower than the text is centred under it and moved past the icon by 45 + g / 2;
    // otherwise it starts at 52.5 like the text.
    const double xB = R < WT ? std::trunc((WT - R) / 2) + 45 + g / 2 : 52.5;
    for (int j = 0; j < 2; ++j) {
        const QRect& b = buttons.at(j);
        QVERIFY2(std::abs(b.x() - (xB + j * (bw + g))) <= 0.5, qPrintable(QString::number(b.x())));
        QVERIFY(std::abs(b.width() - bw) <= 1);
        QVERIFY(std::abs(b.height() - bh) <= 1);
        // Bottom-left y = bh / 2: the row sits half a button above the bottom edge.
        QVERIFY(std::abs((client.height() - b.bottom() - 1) - bh / 2) <= 0.5);
    }
}

void TestAlertBox::linesAreCentredWithoutIcon()
{
    QList<AlertBoxLayout::Line> lines;
    int width = 0;
    run(
        [&](AlertBox* box) {
            // Copied inside the callback, since the box is gone once run returns.
            lines = box->aText.lines;
            width = box->width();
            box->close();
        },
        nullptr, QStringLiteral("eine sehr viel l\u00e4ngere Zeile;kurz"));
    QCOMPARE(lines.size(), 2);
    const double WT = std::max(lines.at(0).width, lines.at(1).width);
    // Without an icon the block is centred with the fraction dropped, e.g. a 251 client and a 224
    // block put it at 13, and each line is centred within the block.
    const double xT = std::trunc((width - WT) / 2);
    QCOMPARE(lines.at(0).position.x(), xT + (WT - lines.at(0).width) / 2);
    QCOMPARE(lines.at(1).position.x(), xT + (WT - lines.at(1).width) / 2);
    // The shorter second line "kurz" must start further right than the long first one.
    QVERIFY(lines.at(1).position.x() > lines.at(0).position.x());
}

void TestAlertBox::textIsRecordedOnceAndReplayed()
{
    const QPicture* first = nullptr;
    const QPicture* second = nullptr;
    int textPixels = 0;
    int textPixelsAgain = 0;
    const QColor textColour = Palette::color(1);
    // Pixels of the message colour (antialiased edges are mixed with the background and not counted).
    auto countTextColour = [&](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // A pixel counts when its three channel differences add up to less than 60.
                if (std::abs(c.red() - textColour.red()) + std::abs(c.green() - textColour.green())
                        + std::abs(c.blue() - textColour.blue())
                    < 60)
                    ++count;
            }
        return count;
    };
    run(
        [&](AlertBox* box) {
            // Grabbing twice paints twice; the picture pointer and the pixel count must both stay
            // the same, so the second paint replays the text the first one recorded.
            const QImage image = box->grab().toImage();
            first = box->aText.picture.get();
            textPixels = countTextColour(image);
            const QImage again = box->grab().toImage();
            second = box->aText.picture.get();
            textPixelsAgain = countTextColour(again);
            box->close();
        },
        nullptr, QStringLiteral("Blaue Schrift;auf grauem Grund"));
    QVERIFY(first != nullptr);
    QCOMPARE(second, first);
    // More than 20 pixels proves the message was really drawn in its colour.
    QVERIFY2(textPixels > 20, qPrintable(QString::number(textPixels)));
    QCOMPARE(textPixelsAgain, textPixels);
}

void TestAlertBox::focusGoesBackAfterTheBox()
{
    auto* edit = new QLineEdit(mainWindow);
    edit->setObjectName(QStringLiteral("edit"));
    edit->setGeometry(10, 10, 100, 24);
    edit->show();
    // The main window is made active and the edit focused before the box, so there is a focus
    // widget to come back to.
    QApplication::setActiveWindow(mainWindow);
    edit->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(mainWindow, Patience::limitMs));
    // Focus arrives through the event loop, so the check is retried until the deadline.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), edit, Patience::limitMs);

    QString during;
    const int result = run(
        [&](AlertBox* box) {
            // While the box is up, application focus must be on its first button, not on the edit.
            during = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            QTest::mouseClick(button(box, 1), Qt::LeftButton);
        },
        nullptr, QStringLiteral("Fokus"));
    QCOMPARE(result, 1);
    QCOMPARE(during, QStringLiteral("alertButton1"));
    // The main window keeps the edit as its focus widget, and application focus returns to it once
    // the window is active again.
    QCOMPARE(mainWindow->focusWidget(), edit);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), edit, Patience::limitMs);
}

// However long the information of a question, its box fits a screen 600 pixels high, with room
// left for a title bar and a panel.
void TestAlertBox::theLongestInformationFitsAScreen600PixelsHigh()
{
    // A very long memo of wide letters, so both the line cap and the width of the box are
    // stretched to their limits.
    const QString text = ZusatzinfoText::text(QStringLiteral("Geographie"),
                                              QStringLiteral("Breite Wörter WWW MMM ÄÖÜ. ").repeated(40000));
    QSize boxSize;
    int lines = 0;
    run(
        [&](AlertBox* box) {
            boxSize = box->frameGeometry().size();
            lines = int(box->aText.lines.size());
            QTest::mouseClick(button(box, 1), Qt::LeftButton);
        },
        nullptr, text, {QStringLiteral("zur nächsten Frage")}, 11, QStringLiteral("Zusatzinfo  (    1)"));
    // The number of lines the box shows is exactly two more than ZusatzinfoText::maxMemoLines,
    // however long the memo.
    QCOMPARE(lines, 2 + ZusatzinfoText::maxMemoLines);
    const int titleBarAndPanel = 80;
    QVERIFY2(boxSize.height() + titleBarAndPanel <= 600,
             qPrintable(QStringLiteral("%1 x %2").arg(boxSize.width()).arg(boxSize.height())));
}

// QTEST_MAIN creates the QApplication that these widget tests need.
QTEST_MAIN(TestAlertBox)
#include "tst_alertbox.moc"
