/*
 * Checks the BDbutton widget as it is built by bdButton and changed by bdUpdateButton: caption
 * measuring and layout, colours, hover and press feedback, actions and sounds, enabling, hiding
 * and pictures. Before each test, init makes a fresh shown host widget, picture directory, sound
 * log and scripted message boxes, and bundles them into the ButtonContext that every bdButton and
 * bdUpdateButton call receives. cleanup destroys the host and, with it, every button made in that
 * test. Positions are written counted from the bottom left, as the button takes them; qtPoint
 * turns them into Qt pixels, and moveTo sends both the real pointer and a synthetic move there.
 * The define makes QTest hand its mouse events to the platform layer, so the button's mouse grab
 * takes effect as it would with real input.
 */
#define QTEST_QPA_MOUSE_HANDLING
#include <QCursor>
#include <QtTest>

#include "platform/bottomleft.h"
#include "platform/compoundfont.h"
#include "platform/palette.h"
#include "platform/scriptedmessageboxes.h"
#include "ui/bdbutton.h"
#include "ui/bdbuttonfunctions.h"
#include "ui/bitmapref.h"
#include "ui/soundplayer.h"
#include "ui/staticpart.h"

#include <QFontMetrics>
#include <QPointer>
#include <memory>

namespace {

// The handler that was in place before initTestCase installed the filter; the filter passes every
// other message on to it.
QtMessageHandler previousHandler = nullptr;

// Writes what happens into one shared list, so the order of sound and action can be checked.
class SoundLog : public SoundPlayer
{
public:
    // Keeps only a reference, so the list passed in must outlive the player; init hands it the
    // fixture's log, which lives as long as the fixture.
    explicit SoundLog(QStringList& log)
        : m_log(log)
    {
    }
    void play(const QString& fileName) override { m_log << QStringLiteral("play ") + fileName; }
    void stop() override { m_log << QStringLiteral("stop"); }

private:
    QStringList& m_log;
};

// Caption colour as the tests see it: the WindowText role of the caption holder's palette,
// compared against Palette::color of an index.
QColor captionColor(BDbutton* button)
{
    return button->oStatic->palette().color(QPalette::WindowText);
}

// Looks the frame up by object name among all descendants, so the result is null until the button
// has created a frame.
StaticPart* hoverFrame(BDbutton* button)
{
    return button->findChild<StaticPart*>(QStringLiteral("hoverFrame"));
}

// False both when no frame exists yet and when one exists but is hidden.
bool hoverFrameShown(BDbutton* button)
{
    StaticPart* frame = hoverFrame(button);
    return frame && frame->isVisible();
}

// A picture whose pixels all differ from their neighbours, so an inverted or moved square shows.
QImage pattern(int width, int height)
{
    // Red grows by 7 per column and green by 11 per row, both modulo 256, with blue fixed at 200:
    // pixel (0, 0) is (0, 0, 200) and pixel (1, 1) is (7, 11, 200).
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7) % 256, (y * 11) % 256, 200));
    }
    return image;
}

// The Qt geometry of a part placed at a bottom-left position with a size in its parent.
QRect placed(QWidget* part, QPointF position, QSizeF size)
{
    // The parent's height is what lets BottomLeft::toQt turn a y counted upward into Qt's downward
    // geometry, so the result can be compared with a child's geometry() directly.
    return BottomLeft::toQt(position, size, part->parentWidget()->height());
}

} // namespace

// Each private slot runs as one test; a slot ending in _data supplies the rows, and the slot of
// the same name without the suffix runs once per row.
class TestBDbutton : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before all tests.
    void initTestCase();
    // Runs before every test, so no test sees buttons, pictures or log entries left by another.
    void init();
    // Runs after every test.
    void cleanup();

    void crGivesCarriageReturnLineFeeds_data();
    void crGivesCarriageReturnLineFeeds();
    void textSizeIsBoundingBoxPlusTwo_data();
    void textSizeIsBoundingBoxPlusTwo();
    void twoLineCaptionIsMeasuredLineByLine();
    void oneLineCaptionIsCentredBothWays();
    void absentWidthSizesButtonFromCaption();
    void buttonIsFoundByItsNumericName();
    void targetReceivesTheNewButton();
    void coloursGoToPanelAndCaption_data();
    void coloursGoToPanelAndCaption();
    void colourAsTextShowsNoticeAndGoesOn();
    void hoverShowsRaisedFrameAndFocusColour();
    void hitTestCountsEdgesInside_data();
    void hitTestCountsEdgesInside();
    void pressShowsSunkenFrame();
    void releaseInsideRunsActionWithButton();
    void pressDragOutReleaseOutsideRunsNothing();
    void soundPlaysAtPressBeforeAction();
    void disabledButtonIgnoresPointerButSounds();
    void enableRestoresCaptionAndPointer();
    void hitTestFollowsTheCurrentSize();
    void updateWithLongerCaptionKeepsHolderSize();
    void updateLeavesOtherPropertiesUnchanged();
    void updateRecoloursButKeepsDisabledLook();
    void updateSoundPlaysWithActionAtRelease();
    void hideAndShowKeepState();
    void pictureAndCaptionArePlaced_data();
    void pictureAndCaptionArePlaced();
    void pictureFileIsShownUnderThePointer();
    void disabledPictureIsInvertedAtBottomLeft_data();
    void disabledPictureIsInvertedAtBottomLeft();

private:
    // Path of a generated picture of the given size inside the current test's temporary directory.
    QString pictureFile(QSize size);

    // Creates a button through bdButton and returns it, or null if bdButton did not fill in the
    // target.
    BDbutton* make(BDButtonArgs args);
    void moveTo(BDbutton* button, QPointF bottomLeft);
    // Converts a bottom-left point in the button's own pixels into a Qt point inside the button.
    QPoint qtPoint(BDbutton* button, QPointF bottomLeft) const;

    // Parent of the buttons; destroying it destroys them.
    std::unique_ptr<QWidget> host;
    std::unique_ptr<QTemporaryDir> pictures;
    // Shared by the SoundLog and by the actions the tests install, so entries from both appear in
    // the order they happened.
    QStringList log;
    std::unique_ptr<SoundLog> sounds;
    std::unique_ptr<ScriptedMessageBoxes> boxes;
    // Holds raw pointers to boxes, sounds and host; init rebuilds it after replacing them, so it
    // never points at objects from an earlier test.
    ButtonContext context;
};

void TestBDbutton::initTestCase()
{
    // Registers the compiled resource named brimora, so the code under test can load from it.
    Q_INIT_RESOURCE(brimora);
    // The offscreen platform cannot grab the pointer for the whole desktop and says so at every
    // capture; inside the test window Qt's own capture works, and that is what the button uses.
    previousHandler = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& where, const QString& text) {
        // Only this exact message is dropped; any other warning still reaches the previous handler
        // and shows up in the test output.
        if (text == QLatin1String("This plugin does not support grabbing the mouse"))
            return;
        previousHandler(type, where, text);
    });
}

// Order matters: sounds and boxes must exist before context takes their addresses, and the host
// must be shown and exposed before mouse moves or grabs can reach it.
void TestBDbutton::init()
{
    // Each test compares the log from its beginning, so entries from earlier tests must not
    // remain.
    log.clear();
    // A new directory per test means pictureFile writes its files again for every test.
    pictures = std::make_unique<QTemporaryDir>();
    host = std::make_unique<QWidget>();
    host->setObjectName(QStringLiteral("clientArea"));
    host->resize(700, 400);
    // Default font string for the host; the tests pass the same "13.Helv" form of string when they
    // measure captions.
    host->setProperty("compoundFont", QStringLiteral("13.Helv"));
    sounds = std::make_unique<SoundLog>(log);
    boxes = std::make_unique<ScriptedMessageBoxes>();
    // parent is filled with the host, which is why buttons made without a parent argument still
    // land in the host.
    context = ButtonContext{boxes.get(), sounds.get(), host.get()};
    host->show();
    // Events and grabs need a window that is actually mapped; without this wait the first moves
    // could be lost.
    QVERIFY(QTest::qWaitForWindowExposed(host.get()));
    // Start every test with the pointer in a corner no button covers; a move to the position the
    // pointer already has would not arrive.
    QTest::mouseMove(host.get(), QPoint(host->width() - 2, 2));
}

// Resetting the host here destroys all buttons while sounds and boxes still exist, so nothing a
// button owns outlives the objects it was given.
void TestBDbutton::cleanup()
{
    host.reset();
    pictures.reset();
}

QString TestBDbutton::pictureFile(QSize size)
{
    // The file name encodes the size, so asking twice for one size within a test returns the same
    // file without writing it again.
    const QString path = pictures->filePath(QStringLiteral("bild-%1x%2.bmp").arg(size.width()).arg(size.height()));
    // Writes the pattern only once; later calls with the same size reuse the file.
    if (!QFile::exists(path))
        pattern(size.width(), size.height()).save(path);
    return path;
}

// Points args.target at a local pointer that bdButton fills in; if creation fails the pointer
// stays null, which tests catch with QVERIFY.
BDbutton* TestBDbutton::make(BDButtonArgs args)
{
    BDbutton* button = nullptr;
    args.target = &button;
    bdButton(context, args);
    return button;
}

QPoint TestBDbutton::qtPoint(BDbutton* button, QPointF bottomLeft) const
{
    // x is kept, and y is flipped against the button's height: for a button 60 high, (100, 30)
    // becomes (100, 30), (100, 60) becomes (100, 0), (100, 61) becomes (100, -1), and (0, 0)
    // becomes (0, 60), one row below the last pixel row, 59.
    return QPoint(qRound(bottomLeft.x()), button->height() - qRound(bottomLeft.y()));
}

void TestBDbutton::moveTo(BDbutton* button, QPointF bottomLeft)
{
    // The pointer itself goes there too: after its action a button asks where the pointer really is.
    QCursor::setPos(button->mapToGlobal(qtPoint(button, bottomLeft)));
    // The synthetic move is what delivers the event to the button; moving only the real pointer
    // would leave the widget unaware of it.
    QTest::mouseMove(button, qtPoint(button, bottomLeft));
}

// Rows for zero, one and three pairs, including the empty result for zero.
void TestBDbutton::crGivesCarriageReturnLineFeeds_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << 0 << "";
    QTest::newRow("one") << 1 << "\r\n";
    QTest::newRow("three") << 3 << "\r\n\r\n\r\n";
}

void TestBDbutton::crGivesCarriageReturnLineFeeds()
{
    QFETCH(int, count);
    QFETCH(QString, expected);
    // Each pair is a carriage return followed by a line feed, so a count of 3 gives six
    // characters.
    QCOMPARE(cr(count), expected);
    // With no argument, cr gives a single pair.
    QCOMPARE(cr(), QStringLiteral("\r\n"));
}

void TestBDbutton::textSizeIsBoundingBoxPlusTwo_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("font");
    // The rows mix plain words, leading spaces and a longer sentence, across two font strings and
    // three sizes.
    QTest::newRow("joker") << "Joker"
                           << "16.Arial";
    QTest::newRow("counter") << "   0"
                             << "18.Arial";
    QTest::newRow("answer") << "Wer schrieb den Faust?"
                            << "13.Helv";
}

void TestBDbutton::textSizeIsBoundingBoxPlusTwo()
{
    QFETCH(QString, text);
    QFETCH(QString, font);
    // Metrics are taken with the host as paint device, so the expected box uses the same
    // resolution textSize would use for the host.
    const QRect box = QFontMetrics(CompoundFont::toFont(font), host.get()).boundingRect(text);
    // textSize adds 2 to each side of Qt's bounding box, so a 40 x 16 box gives 42 x 18.
    QCOMPARE(textSize(text, host.get(), font), QSizeF(box.width() + 2, box.height() + 2));
    // An empty caption still gives 2 x 2, so no measured size is ever zero.
    QCOMPARE(textSize(QString(), host.get(), font), QSizeF(2, 2));
}

// A caption made with cr is measured one line at a time: the holder is as wide as its widest line
// and as high as the line heights added together.
void TestBDbutton::twoLineCaptionIsMeasuredLineByLine()
{
    BDbutton* joker = make({.position = {848.4, 136.5},
                            .size = {78, 78},
                            .caption = QStringLiteral("Joker") + cr() + QStringLiteral("Tausch"),
                            .parent = host.get(),
                            .font = QStringLiteral("16.Arial"),
                            .colors = ColorList{5, 1, 1},
                            .autoSize = false,
                            .flat = true,
                            .name = 222});
    QVERIFY(joker);
    const QSizeF joker1 = textSize(QStringLiteral("Joker"), host.get(), QStringLiteral("16.Arial"));
    const QSizeF tausch = textSize(QStringLiteral("Tausch"), host.get(), QStringLiteral("16.Arial"));
    // Guards the premise: with "Tausch" the wider line, the holder width must come from it and not
    // from the first line.
    QVERIFY(tausch.width() > joker1.width());
    // Each size is rounded after the lines are combined, so the expected height is qRound of the
    // sum and not the sum of two rounded heights.
    QCOMPARE(joker->oStatic->size(), QSize(qRound(tausch.width()), qRound(joker1.height() + tausch.height())));
    // Text style 17: centred horizontally, broken into lines; the holder is centred in the button.
    QVERIFY(joker->oStatic->wordWrap());
    QCOMPARE(joker->oStatic->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // The holder shows line feeds only, while Caption keeps the text as given, carriage returns
    // included.
    QCOMPARE(joker->oStatic->text(), QStringLiteral("Joker\nTausch"));
    const QPoint holderCentre = joker->oStatic->mapTo(joker, joker->oStatic->rect().center());
    // Integer centres can differ by one pixel, so the check allows a difference of 1.
    QVERIFY(qAbs(holderCentre.x() - joker->width() / 2) <= 1);
    QCOMPARE(joker->Caption, QStringLiteral("Joker\r\nTausch"));
}

// Without line breaks the caption is centred both ways and does not wrap, and the point size comes
// from the number in the font string.
void TestBDbutton::oneLineCaptionIsCentredBothWays()
{
    BDbutton* counter = make({.position = {930.8, 136.5},
                              .size = {78, 35.1},
                              .caption = QStringLiteral("   0"),
                              .font = QStringLiteral("18.Arial"),
                              .colors = ColorList{3, 1, 1},
                              .name = 111});
    QVERIFY(counter);
    QCOMPARE(counter->oStatic->alignment(), Qt::AlignCenter);
    QVERIFY(!counter->oStatic->wordWrap());
    QCOMPARE(counter->oStatic->font().pointSize(), 18);
}

// An empty size argument makes the button size itself from the caption, with no picture space.
void TestBDbutton::absentWidthSizesButtonFromCaption()
{
    BDbutton* button = make(
        {.position = {10, 10}, .size = {}, .caption = QStringLiteral("Highscore"), .font = QStringLiteral("13.Helv")});
    QVERIFY(button);
    const QSizeF text = textSize(QStringLiteral("Highscore"), host.get(), QStringLiteral("13.Helv"));
    QVERIFY(button->autosize);
    QCOMPARE(button->iconsize, std::optional<QSizeF>(QSizeF(0, 0)));
    // Adds 6 to the text width and 10 to its height: text of 60 x 18 would give a button of 66 x
    // 28.
    QCOMPARE(button->Size, QSizeF(text.width() + 6, text.height() + 10));
    // Size keeps the unrounded values, while the widget's pixel size is the rounded form of them.
    QCOMPARE(button->size(), QSize(qRound(text.width() + 6), qRound(text.height() + 10)));
    // Bottom-left placement: 10 pixels above the host's bottom edge.
    QCOMPARE(button->geometry().bottom() + 1, host->height() - 10);
}

// Each button's object name is its number as decimal text, and findButton looks up by that number
// among the host's children.
void TestBDbutton::buttonIsFoundByItsNumericName()
{
    QVERIFY(bdButton(
        context,
        {.position = {5, 5}, .size = {100, 40}, .caption = QStringLiteral("A"), .parent = host.get(), .name = 666}));
    QVERIFY(bdButton(
        context,
        {.position = {200, 5}, .size = {100, 40}, .caption = QStringLiteral("B"), .parent = host.get(), .name = 777}));
    BDbutton* right = findButton(host.get(), 666);
    QVERIFY(right);
    QCOMPARE(right->objectName(), QStringLiteral("666"));
    QCOMPARE(right->Caption, QStringLiteral("A"));
    // An unknown number gives null rather than some other button.
    QVERIFY(!findButton(host.get(), 888));

    // Updating by number touches only that button; the other, 666, keeps caption "A".
    QVERIFY(bdUpdateButton(context, {.button = 777, .caption = QStringLiteral("neu"), .parent = host.get()}));
    QCOMPARE(findButton(host.get(), 777)->oStatic->text(), QStringLiteral("neu"));
    QCOMPARE(right->oStatic->text(), QStringLiteral("A"));
}

// The target can also be a list: the new button is appended, so a list starting with one null
// entry ends with two.
void TestBDbutton::targetReceivesTheNewButton()
{
    QList<BDbutton*> list{nullptr};
    bdButton(context, {.position = {5, 5}, .size = {50, 20}, .target = &list});
    QCOMPARE(list.size(), 2);
    QVERIFY(list.at(1));
    // No parent was passed, so the button went to the host given in the context.
    QCOMPARE(list.at(1)->parentWidget(), host.get());
}

void TestBDbutton::coloursGoToPanelAndCaption_data()
{
    QTest::addColumn<QVariant>("hostBG");
    // The kind picks how colours are passed to make in the test body; expected values are palette
    // indices.
    QTest::addColumn<int>("colorKind"); // 0 absent, 1 list, 2 number
    QTest::addColumn<int>("expectedBG");
    QTest::addColumn<int>("expectedText");
    // A list of three gives the background 15 and the caption 1 directly; the host's colours play
    // no part.
    QTest::newRow("answer (15, 1, 2)") << QVariant() << 1 << 15 << 1;
    // A single number sets the caption colour 3 and takes the background from the host's colorBG,
    // 5.
    QTest::newRow("number: parent's background") << QVariant(5) << 2 << 5 << 3;
    // With no colours at all, both come from the host: background 4 from colorBG and caption 10
    // from colorFG.
    QTest::newRow("absent: parent's colours") << QVariant(4) << 0 << 4 << 10;
}

void TestBDbutton::coloursGoToPanelAndCaption()
{
    QFETCH(QVariant, hostBG);
    QFETCH(int, colorKind);
    QFETCH(int, expectedBG);
    QFETCH(int, expectedText);
    host->setProperty("colorBG", hostBG);
    // The host's foreground is 10 in every row; only the absent case shows it.
    host->setProperty("colorFG", 10);
    // Left default-constructed when colorKind is 0, which is the absent case.
    ButtonColors colors;
    if (colorKind == 1)
        colors = ColorList{15, 1, 2};
    else if (colorKind == 2)
        colors = 3;
    BDbutton* button = make(
        {.position = {5, 5}, .size = {200, 50}, .caption = QStringLiteral("Antwort"), .colors = colors});
    QCOMPARE(button->colorBG(), std::optional<int>(expectedBG));
    // The panel must both carry the colour in its Window role and fill its background; otherwise
    // the colour would not be painted.
    QCOMPARE(button->oBkGrd->palette().color(QPalette::Window), Palette::color(expectedBG));
    QVERIFY(button->oBkGrd->autoFillBackground());
    QCOMPARE(captionColor(button), Palette::color(expectedText));
}

// Colours given as text are not applied: one notice box appears per call, and the button is still
// made and shown, with no background colour set.
void TestBDbutton::colourAsTextShowsNoticeAndGoesOn()
{
    BDbutton* button = make({.position = {5, 5},
                             .size = {100, 40},
                             .caption = QStringLiteral("x"),
                             .colors = QStringLiteral("R/W"),
                             .name = 555});
    QVERIFY(button);
    QVERIFY(button->isVisible());
    QCOMPARE(boxes->shown().size(), 1);
    // The box's full text goes into the failure message, so a mismatch shows what was actually
    // displayed.
    QVERIFY2(boxes->shown().first().endsWith(QLatin1String("char color not supported yet")),
             qPrintable(boxes->shown().first()));
    QVERIFY(!button->colorBG());

    // An update with text colours raises a second notice, so the notice comes from every call and
    // not only from creation.
    bdUpdateButton(context, {.button = 555, .colors = QStringLiteral("R/W")});
    QCOMPARE(boxes->shown().size(), 2);
}

// A flat button's hover frame appears only while the pointer is inside; while hovered the button
// grabs the mouse and shows its caption in the focus colour, the third list entry, 2.
void TestBDbutton::hoverShowsRaisedFrameAndFocusColour()
{
    BDbutton* button = make({.position = {50, 50},
                             .size = {200, 60},
                             .caption = QStringLiteral("Antwort"),
                             .colors = ColorList{15, 1, 2},
                             .flat = true,
                             .name = 666});
    // A point below and left of the button, so the starting state is definitely outside.
    moveTo(button, {-20, -20});
    QVERIFY(!hoverFrameShown(button));
    QCOMPARE(captionColor(button), Palette::color(1));

    moveTo(button, {100, 30});
    QVERIFY(button->lFocus);
    QVERIFY(hoverFrameShown(button));
    // Kind 14 is the frame shown while hovered; pressShowsSunkenFrame checks that a press switches
    // it to 15.
    QCOMPARE(hoverFrame(button)->kind(), 14);
    // The frame covers the whole button, 200 x 60.
    QCOMPARE(hoverFrame(button)->size(), QSize(200, 60));
    QCOMPARE(QWidget::mouseGrabber(), button);
    QCOMPARE(captionColor(button), Palette::color(2));

    // x 260 is past the right edge at 200, so hover ends and the grab is released.
    moveTo(button, {260, 30});
    QVERIFY(!button->lFocus);
    QVERIFY(!hoverFrameShown(button));
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    QCOMPARE(captionColor(button), Palette::color(1));
}

void TestBDbutton::hitTestCountsEdgesInside_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("inside");
    // x 200 maps to Qt x 200, one past the last pixel column, 199, yet it counts as inside: the
    // edges at width and height are part of the button.
    QTest::newRow("right edge") << QPointF(200, 30) << true;
    QTest::newRow("top edge") << QPointF(100, 60) << true;
    QTest::newRow("top right corner") << QPointF(200, 60) << true;
    // (0, 0) maps to Qt (0, 60), below the last pixel row, and still counts as inside.
    QTest::newRow("bottom left corner") << QPointF(0, 0) << true;
    // One past each edge, in any direction, is outside.
    QTest::newRow("right of the edge") << QPointF(201, 30) << false;
    QTest::newRow("above the top") << QPointF(100, 61) << false;
    QTest::newRow("left of the button") << QPointF(-1, 30) << false;
    QTest::newRow("below the button") << QPointF(100, -1) << false;
}

void TestBDbutton::hitTestCountsEdgesInside()
{
    QFETCH(QPointF, point);
    QFETCH(bool, inside);
    BDbutton* button = make(
        {.position = {50, 50}, .size = {200, 60}, .caption = QStringLiteral("Antwort"), .colors = ColorList{15, 1, 2}});
    // Hovering first makes the button grab the mouse, which is what lets the moves to points
    // outside its pixels reach it.
    moveTo(button, {100, 30});
    QVERIFY(button->lFocus);
    // The button holds the mouse, so it sees the pointer outside its own pixels too.
    moveTo(button, point);
    QCOMPARE(button->lFocus, inside);
    QCOMPARE(hoverFrameShown(button), inside);

    // A release at the point runs the action exactly when the point counts as inside.
    int runs = 0;
    // Replaces the action on the button object itself, without going through bdUpdateButton.
    button->activateAction = [&runs](const QVariant&, const QVariant&, BDbutton*) { ++runs; };
    moveTo(button, {100, 30});
    // Press at a point well inside, then move and release at the row's point, so only the release
    // position decides.
    QTest::mousePress(button, Qt::LeftButton, {}, qtPoint(button, {100, 30}));
    moveTo(button, point);
    QTest::mouseRelease(button, Qt::LeftButton, {}, qtPoint(button, point));
    QCOMPARE(runs, inside ? 1 : 0);
}

// While the left button is held down the button flag is set and the frame is kind 15; after the
// release it goes back to kind 14 and stays shown, because the pointer is still over the button.
void TestBDbutton::pressShowsSunkenFrame()
{
    BDbutton* button = make({.position = {50, 50}, .size = {200, 60}, .caption = QStringLiteral("Antwort")});
    moveTo(button, {100, 30});
    QTest::mousePress(button, Qt::LeftButton, {}, qtPoint(button, {100, 30}));
    QVERIFY(button->button);
    QCOMPARE(hoverFrame(button)->kind(), 15);
    QVERIFY(hoverFrameShown(button));
    QTest::mouseRelease(button, Qt::LeftButton, {}, qtPoint(button, {100, 30}));
    QVERIFY(!button->button);
    QCOMPARE(hoverFrame(button)->kind(), 14);
    QVERIFY(hoverFrameShown(button));
}

// The action is called with two invalid QVariants and the button itself, and while it runs the
// button does not hold the mouse.
void TestBDbutton::releaseInsideRunsActionWithButton()
{
    QList<BDbutton*> callers;
    bool argumentsAbsent = false;
    bool capturedDuringAction = true;
    BDbutton* button = make({.position = {50, 50},
                             .size = {200, 60},
                             .caption = QStringLiteral("Antwort"),
                             .action =
                                 [&](const QVariant& a, const QVariant& b, BDbutton* self) {
                                     argumentsAbsent = !a.isValid() && !b.isValid();
                                     capturedDuringAction = QWidget::mouseGrabber() == self;
                                     callers << self;
                                 },
                             .name = 666});
    // moveTo also puts the real pointer here; after the action, the button's check of where the
    // pointer is finds it still inside.
    moveTo(button, {100, 30});
    // mouseClick is a press and a release at the same point, so the action runs once.
    QTest::mouseClick(button, Qt::LeftButton, {}, qtPoint(button, {100, 30}));
    QCOMPARE(callers, QList<BDbutton*>{button});
    QVERIFY(argumentsAbsent);
    // The grab is released before the action is called.
    QVERIFY(!capturedDuringAction);
    // Still hovered and enabled: the button holds the mouse again.
    QCOMPARE(QWidget::mouseGrabber(), button);
}

// Pressing inside, dragging out and releasing outside runs no action; the pressed look lasts until
// the release, and hover lasts until the next move outside.
void TestBDbutton::pressDragOutReleaseOutsideRunsNothing()
{
    int runs = 0;
    BDbutton* button = make({.position = {50, 50},
                             .size = {200, 60},
                             .caption = QStringLiteral("Antwort"),
                             .action = [&runs](const QVariant&, const QVariant&, BDbutton*) { ++runs; }});
    moveTo(button, {100, 30});
    QTest::mousePress(button, Qt::LeftButton, {}, qtPoint(button, {100, 30}));
    // (300, 100) lies beyond both the right and the top edge of the 200 x 60 button.
    moveTo(button, {300, 100});
    // Held down outside: still pressed, sunken frame, mouse kept.
    QVERIFY(button->button);
    QVERIFY(hoverFrameShown(button));
    QCOMPARE(hoverFrame(button)->kind(), 15);
    QCOMPARE(QWidget::mouseGrabber(), button);

    QTest::mouseRelease(button, Qt::LeftButton, {}, qtPoint(button, {300, 100}));
    QCOMPARE(runs, 0);
    QVERIFY(!button->button);
    // After the release outside, the frame is still shown, now as kind 14; hover ends only with
    // the next move.
    QVERIFY(hoverFrameShown(button));
    QCOMPARE(hoverFrame(button)->kind(), 14);

    // This move, not the release, is what ends hover and gives up the mouse.
    moveTo(button, {310, 110});
    QVERIFY(!hoverFrameShown(button));
    QVERIFY(!button->lFocus);
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    QCOMPARE(runs, 0);
}

// A sound given at creation is handled at the press: any playing sound is stopped first, then the
// file is played; the action follows at the release.
void TestBDbutton::soundPlaysAtPressBeforeAction()
{
    BDbutton* button = make({.position = {50, 50},
                             .size = {200, 60},
                             .caption = QStringLiteral("Antwort"),
                             .action = [this](const QVariant&, const QVariant&, BDbutton*) { log << "action"; },
                             .sound = QStringLiteral("ja.wav")});
    moveTo(button, {100, 30});
    QTest::mousePress(button, Qt::LeftButton, {}, qtPoint(button, {100, 30}));
    // Nothing from the action yet; the press alone has produced both sound entries.
    QCOMPARE(log, (QStringList{"stop", "play ja.wav"}));
    QTest::mouseRelease(button, Qt::LeftButton, {}, qtPoint(button, {100, 30}));
    QCOMPARE(log, (QStringList{"stop", "play ja.wav", "action"}));
}

// A disabled button ignores hover and clicks and keeps caption colour 8, but its press still stops
// any playing sound and then plays its own.
void TestBDbutton::disabledButtonIgnoresPointerButSounds()
{
    int runs = 0;
    BDbutton* button = make({.position = {50, 50},
                             .size = {200, 60},
                             .caption = QStringLiteral("Joker"),
                             .colors = ColorList{5, 1, 1},
                             .action = [&runs](const QVariant&, const QVariant&, BDbutton*) { ++runs; },
                             .sound = QStringLiteral("no.wav"),
                             .disabled = true});
    QVERIFY(!button->isenabled());
    QCOMPARE(captionColor(button), Palette::color(8));
    moveTo(button, {100, 30});
    QVERIFY(!button->lFocus);
    QVERIFY(!hoverFrameShown(button));
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    QCOMPARE(captionColor(button), Palette::color(8));
    QTest::mouseClick(button, Qt::LeftButton, {}, qtPoint(button, {100, 30}));
    QCOMPARE(runs, 0);
    // The press never marks the button as held down.
    QVERIFY(!button->button);
    // The press sound belongs to the press, also on a disabled button.
    QCOMPARE(log, (QStringList{"stop", "play no.wav"}));
}

// Disabling while hovered drops the grab but leaves lFocus set; after enabling, the caption
// returns to the foreground colour, and a later click runs the action.
void TestBDbutton::enableRestoresCaptionAndPointer()
{
    int runs = 0;
    BDbutton* button = make({.position = {50, 50},
                             .size = {200, 60},
                             .caption = QStringLiteral("Joker"),
                             .colors = ColorList{5, 1, 2},
                             .action = [&runs](const QVariant&, const QVariant&, BDbutton*) { ++runs; }});
    moveTo(button, {100, 30});
    QCOMPARE(QWidget::mouseGrabber(), button);
    // disable returns a value that must be true here.
    QVERIFY(button->disable());
    // Disabling lets go of the mouse but leaves the hover state as it is.
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    QVERIFY(button->lFocus);
    QCOMPARE(captionColor(button), Palette::color(8));
    // The pointer leaves while the button is disabled, so enable happens with the pointer
    // elsewhere.
    moveTo(button, {600, 300});
    QVERIFY(button->enable());
    // Colour 1, the foreground, not the focus colour 2; the pointer is away from the button at
    // this point.
    QCOMPARE(captionColor(button), Palette::color(1));
    // Coming back in is needed before the click; the earlier hover ended while the button was
    // disabled.
    moveTo(button, {100, 30});
    QTest::mouseClick(button, Qt::LeftButton, {}, qtPoint(button, {100, 30}));
    QCOMPARE(runs, 1);
}

// The hit test uses the widget's current size, while Size keeps the size given at creation.
void TestBDbutton::hitTestFollowsTheCurrentSize()
{
    BDbutton* button = make(
        {.position = {50, 50}, .size = {200, 60}, .caption = QStringLiteral("Antwort"), .name = 666});
    QVERIFY(bdUpdateButton(context, {.button = 666, .size = {400, 60}}));
    // The widget grows to 400 x 60, but Size stays 200 x 60.
    QCOMPARE(button->size(), QSize(400, 60));
    QCOMPARE(button->Size, QSizeF(200, 60));

    // Larger: the part beyond the creation size reacts like the rest.
    moveTo(button, {300, 30});
    QVERIFY(button->lFocus);
    // The frame follows the widget to 400 x 60.
    QCOMPARE(hoverFrame(button)->size(), QSize(400, 60));
    // x 420 is past the new right edge at 400.
    moveTo(button, {420, 30});
    QVERIFY(!button->lFocus);

    // Smaller: a pointer beyond the button's new edge is outside it, whatever its creation size.
    QVERIFY(bdUpdateButton(context, {.button = 666, .size = {100, 60}}));
    // x 50 lies inside the new 100-wide button.
    moveTo(button, {50, 30});
    QVERIFY(button->lFocus);
    // x 150 would be inside the 200-wide creation size, but is outside the current 100 width.
    moveTo(button, {150, 30});
    QVERIFY(!button->lFocus);
    QVERIFY(!hoverFrameShown(button));
}

// Changing the caption replaces the shown text but keeps the holder at its size, and Caption keeps
// the text given at creation.
void TestBDbutton::updateWithLongerCaptionKeepsHolderSize()
{
    BDbutton* button = make({.position = {5, 5},
                             .size = {494, 58.5},
                             .caption = QStringLiteral("kurz") + cr() + QStringLiteral("zwei"),
                             .font = QStringLiteral("13.Helv"),
                             .colors = ColorList{15, 1, 2},
                             .flat = true,
                             .name = 888});
    const QSize holder = button->oStatic->size();
    const QString longer = QStringLiteral("Eine viel längere Antwort als vorher") + cr()
        + QStringLiteral("und noch mehr");
    // The new caption is much longer than the old one, so a remeasured holder would differ in
    // size.
    QVERIFY(bdUpdateButton(context, {.button = 888, .caption = longer}));
    QCOMPARE(button->oStatic->size(), holder);
    QCOMPARE(button->oStatic->text(), QStringLiteral("Eine viel längere Antwort als vorher\nund noch mehr"));
    QCOMPARE(button->Caption, QStringLiteral("kurz\r\nzwei"));
}

// An update changes only what it names: geometry, font, colours, sound, flatness, enabled and
// visible state all stay, and the action still runs with the sound before it.
void TestBDbutton::updateLeavesOtherPropertiesUnchanged()
{
    int runs = 0;
    BDbutton* button = make({.position = {20, 30},
                             .size = {200, 60},
                             .caption = QStringLiteral("Frage"),
                             .font = QStringLiteral("18.Helv"),
                             .colors = ColorList{15, 1, 2},
                             .action = [&runs](const QVariant&, const QVariant&, BDbutton*) { ++runs; },
                             .sound = QStringLiteral("ja.wav"),
                             .flat = true,
                             .name = 555});
    const QRect geometry = button->geometry();

    // autoSize false and an empty imageSize are passed along with the caption, and the geometry
    // check below shows they do not resize the button.
    QVERIFY(bdUpdateButton(context,
                           {.button = 555,
                            .caption = QStringLiteral("Neue Frage"),
                            .parent = host.get(),
                            .autoSize = false,
                            .imageSize = {}}));
    QCOMPARE(button->oStatic->text(), QStringLiteral("Neue Frage"));
    QCOMPARE(button->geometry(), geometry);
    QCOMPARE(button->font, QStringLiteral("18.Helv"));
    QCOMPARE(button->colorBG(), std::optional<int>(15));
    QCOMPARE(button->colorFG(), std::optional<int>(1));
    QCOMPARE(button->focuscolor, 2);
    QCOMPARE(captionColor(button), Palette::color(1));
    QCOMPARE(button->sound, std::optional<QString>(QStringLiteral("ja.wav")));
    QVERIFY(button->flat);
    QVERIFY(button->isenabled());
    QVERIFY(button->isVisible());
    QVERIFY(!button->autosize);

    moveTo(button, {100, 30});
    QTest::mouseClick(button, Qt::LeftButton, {}, qtPoint(button, {100, 30}));
    QCOMPARE(runs, 1);
    // The action only counts runs, so the log holds just the sound entries from the click.
    QCOMPARE(log, (QStringList{"stop", "play ja.wav"}));

    // Moving keeps the size; bottom-left counting: y up.
    QVERIFY(bdUpdateButton(context, {.button = 555, .position = {40, 50}}));
    QCOMPARE(button->size(), geometry.size());
    QCOMPARE(button->x(), 40);
    // The bottom edge lies 50 pixels above the host's bottom: with the host 400 high, bottom() is
    // 349.
    QCOMPARE(button->geometry().bottom() + 1, host->height() - 50);
    QCOMPARE(button->oStatic->text(), QStringLiteral("Neue Frage"));
}

// A new colour list is applied to panel, caption holder, caption and focus colour; while disabled,
// the panel changes but the caption keeps colour 8 until the button is enabled again.
void TestBDbutton::updateRecoloursButKeepsDisabledLook()
{
    BDbutton* button = make({.position = {20, 30},
                             .size = {200, 60},
                             .caption = QStringLiteral("Antwort"),
                             .colors = ColorList{15, 1, 2},
                             .name = 777});
    QVERIFY(bdUpdateButton(context, {.button = 777, .colors = ColorList{5, 1, 1}}));
    QCOMPARE(button->oBkGrd->palette().color(QPalette::Window), Palette::color(5));
    QCOMPARE(button->oStatic->palette().color(QPalette::Window), Palette::color(5));
    QCOMPARE(captionColor(button), Palette::color(1));
    // The focus colour is the third list entry, here 1.
    QCOMPARE(button->focuscolor, 1);

    QVERIFY(bdUpdateButton(context, {.button = 777, .disable = true}));
    // Recolouring while disabled: the panel takes 3 at once, and the caption stays at colour 8.
    QVERIFY(bdUpdateButton(context, {.button = 777, .colors = ColorList{3, 0, 0}}));
    QVERIFY(!button->isenabled());
    QCOMPARE(button->oBkGrd->palette().color(QPalette::Window), Palette::color(3));
    QCOMPARE(captionColor(button), Palette::color(8));

    QVERIFY(bdUpdateButton(context, {.button = 777, .enable = true}));
    QVERIFY(button->isenabled());
    // Enabling shows the foreground from the last update, 0, and not the one from creation.
    QCOMPARE(captionColor(button), Palette::color(0));
}

// A sound given by update, unlike one given at creation, plays at the release, just before the
// action, and nothing happens at the press.
void TestBDbutton::updateSoundPlaysWithActionAtRelease()
{
    BDbutton* button = make({.position = {20, 30}, .size = {200, 60}, .caption = QStringLiteral("Joker"), .name = 333});
    QVERIFY(bdUpdateButton(context,
                           {.button = 333,
                            .action = [this](const QVariant&, const QVariant&, BDbutton*) { log << "joker"; },
                            .sound = QStringLiteral("noo.wav")}));
    // The sound from the update is not stored in the sound member.
    QVERIFY(!button->sound);
    moveTo(button, {100, 30});
    QTest::mousePress(button, Qt::LeftButton, {}, qtPoint(button, {100, 30}));
    // An empty log after the press is the difference from soundPlaysAtPressBeforeAction.
    QVERIFY(log.isEmpty());
    QTest::mouseRelease(button, Qt::LeftButton, {}, qtPoint(button, {100, 30}));
    // stop and play come before the action's entry, all at the release.
    QCOMPARE(log, (QStringList{"stop", "play noo.wav", "joker"}));
}

// Hiding releases the mouse; showing again brings back caption, colours and disabled state, and
// hover and clicks work as before.
void TestBDbutton::hideAndShowKeepState()
{
    int runs = 0;
    BDbutton* button = make({.position = {20, 30},
                             .size = {200, 60},
                             .caption = QStringLiteral("Antwort"),
                             .colors = ColorList{15, 1, 2},
                             .action = [&runs](const QVariant&, const QVariant&, BDbutton*) { ++runs; },
                             .name = 999});
    BDbutton* disabled = make({.position = {300, 30},
                               .size = {200, 60},
                               .caption = QStringLiteral("Joker"),
                               .colors = ColorList{3, 1, 1},
                               .disabled = true,
                               .name = 333});
    // Hovering first makes the button hold the mouse, so the check after hiding shows that hiding
    // let it go.
    moveTo(button, {100, 30});
    QVERIFY(bdUpdateButton(context, {.button = 999, .hide = true}));
    QVERIFY(bdUpdateButton(context, {.button = 333, .hide = true}));
    QVERIFY(!button->isVisible());
    QVERIFY(!disabled->isVisible());
    QCOMPARE(QWidget::mouseGrabber(), nullptr);

    QVERIFY(bdUpdateButton(context, {.button = 999, .show = true}));
    QVERIFY(bdUpdateButton(context, {.button = 333, .show = true}));
    QVERIFY(button->isVisible());
    QCOMPARE(button->oStatic->text(), QStringLiteral("Antwort"));
    QCOMPARE(button->colorBG(), std::optional<int>(15));
    QCOMPARE(captionColor(button), Palette::color(1));
    QVERIFY(!disabled->isenabled());
    QCOMPARE(captionColor(disabled), Palette::color(8));

    // y 31 rather than 30: the pointer already sits at (100, 30) from the earlier move, and a move
    // to the same place would not arrive.
    moveTo(button, {100, 31});
    QVERIFY(hoverFrameShown(button));
    QCOMPARE(captionColor(button), Palette::color(2));
    QTest::mouseClick(button, Qt::LeftButton, {}, qtPoint(button, {100, 31}));
    QCOMPARE(runs, 1);
}

void TestBDbutton::pictureAndCaptionArePlaced_data()
{
    // Either a generated file of this size or, when the size is empty, built-in picture 333.
    QTest::addColumn<QSize>("picture"); // a picture file of this size; empty: built-in picture 333
    // True places the picture beside the caption, false above it.
    QTest::addColumn<bool>("side");
    QTest::addColumn<QSizeF>("buttonSize"); // empty: automatic size
    // The expected holder size; a width of -1 is filled in by the test body.
    QTest::addColumn<QSizeF>("iconSize");   // the picture holder's size
    const QSize builtIn;                    // picture 333 is 55 x 60
    QTest::newRow("file above, automatic") << QSize(48, 32) << false << QSizeF() << QSizeF(48, 32);
    QTest::newRow("built-in above, automatic") << builtIn << false << QSizeF() << QSizeF(55, 60);
    QTest::newRow("file beside, automatic") << QSize(40, 40) << true << QSizeF() << QSizeF(40, 40);
    QTest::newRow("built-in beside, automatic") << builtIn << true << QSizeF() << QSizeF(55, 60);
    QTest::newRow("file beside, fits") << QSize(60, 20) << true << QSizeF(200, 40) << QSizeF(60, 20);
    // With a fixed size, a picture that fits keeps its own size, both beside and above.
    QTest::newRow("file above, fixed size") << QSize(60, 20) << false << QSizeF(200, 80) << QSizeF(60, 20);
    // Too wide for the room beside the caption: 200 less the caption less the margins of an
    // automatically sized button, 15 (filled in below).
    QTest::newRow("file beside, too wide") << QSize(300, 20) << true << QSizeF(200, 40) << QSizeF(-1, 20);
    // The 60-high picture is held to 34, which is the button height 40 less the 6 that the
    // automatic beside size adds.
    QTest::newRow("file beside, too high") << QSize(30, 60) << true << QSizeF(200, 40) << QSizeF(30, 34);
}

void TestBDbutton::pictureAndCaptionArePlaced()
{
    QFETCH(QSize, picture);
    QFETCH(bool, side);
    QFETCH(QSizeF, buttonSize);
    QFETCH(QSizeF, iconSize);
    const QString caption = QStringLiteral("Post");
    const QSizeF text = textSize(caption, host.get(), QStringLiteral("13.Helv"));
    const double tw = text.width();
    const double th = text.height();
    if (iconSize.width() < 0)
        iconSize.setWidth(buttonSize.width() - tw - 15);
    const double iw = iconSize.width();
    const double ih = iconSize.height();

    // An empty size means the built-in picture, and then no file is written.
    const ButtonImage image = picture.isEmpty() ? ButtonImage(333) : ButtonImage(pictureFile(picture));
    // Left empty for the automatic rows, which makes the button size itself.
    OptionalPair size;
    if (!buttonSize.isEmpty())
        size = {buttonSize.width(), buttonSize.height()};
    BDbutton* button = make({.position = {20, 20},
                             .size = size,
                             .caption = caption,
                             .font = QStringLiteral("13.Helv"),
                             .colors = ColorList{15, 1, 2},
                             .image = image,
                             .imageSize = {},
                             .imageAtSide = side});
    QVERIFY(button && button->oIcon);
    QCOMPARE(button->side, side);
    QCOMPARE(button->iconsize, std::optional<QSizeF>(iconSize));

    // Automatic size from caption and picture: above, the wider of both and both heights; beside,
    // both widths and the higher of both.
    QSizeF expectedSize = buttonSize;
    if (buttonSize.isEmpty())
        expectedSize = side ? QSizeF(tw + iw + 15, std::max(th, ih) + 6) : QSizeF(std::max(tw, iw) + 6, th + ih + 10);
    QCOMPARE(button->Size, expectedSize);
    const double W = expectedSize.width();
    const double H = expectedSize.height();

    // Above: both centred, the caption near the bottom, the picture on it. Beside: the picture 5
    // pixels from the left, the caption 10 pixels after it, both centred in the height.
    QPointF iconAt((W - iw) / 2, th + 2);
    QPointF captionAt((W - tw) / 2, 2);
    if (side) {
        // Beside, a picture taller than the caption sits at y 2 when the button is no higher than
        // the picture; otherwise it is centred. A 40 x 40 picture in a 46-high button gives (46 -
        // 40) / 2 = 3.
        iconAt = QPointF(5, (ih > th && H <= ih) ? 2 : (H - ih) / 2);
        // The same rule for the caption: y 2 when it is the higher part and fills the height,
        // otherwise centred; an 18-high caption in 46 gives 14.
        captionAt = QPointF(iw + 10, (ih <= th && H <= th) ? 2 : (H - th) / 2);
    }
    QCOMPARE(button->oIcon->geometry(), placed(button->oIcon, iconAt, iconSize));
    QCOMPARE(button->oStatic->geometry(), placed(button->oStatic, captionAt, text));
    // Beside: the caption lies after the picture and inside the panel.
    if (side) {
        // At least 5 pixels between the picture's last column and the caption.
        QVERIFY(button->oStatic->geometry().left() >= button->oIcon->geometry().right() + 5);
        QVERIFY(button->oStatic->geometry().right() < button->oBkGrd->width());
    }

    // A picture file lies in a picture view that covers its holder.
    auto* view = button->oIcon->findChild<BitmapRef*>();
    QCOMPARE(view != nullptr, !picture.isEmpty());
    if (view) {
        QCOMPARE(view->geometry(), button->oIcon->rect());
        QVERIFY(!view->lIsEmpty);
        // The view keeps the picture at the file's own size, whatever size its holder has.
        QCOMPARE(view->oBmp.size(), picture);
    }
}

// A picture from a file is painted on the panel colour, inside a border of one pixel, and a
// pointer over the picture counts as over the button.
void TestBDbutton::pictureFileIsShownUnderThePointer()
{
    BDbutton* button = make({.position = {50, 50},
                             .size = {},
                             .caption = QStringLiteral("Post"),
                             .colors = ColorList{5, 1, 2},
                             .image = ButtonImage(pictureFile(QSize(64, 48))),
                             .imageSize = {}});
    auto* view = button->oIcon->findChild<BitmapRef*>();
    QVERIFY(view);
    // The view has the panel's background and shows the picture shrunk into its border of one pixel.
    QCOMPARE(view->backcolor, 5);
    // Converted to RGB32 so that pixel() values compare directly with QColor::rgb().
    const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.pixel(0, 0), Palette::color(5).rgb());
    // The picture's first pixel appears at (1, 1), one pixel in from the border, which the
    // distinct pattern values make visible.
    QCOMPARE(shown.pixel(1, 1), pattern(64, 48).pixel(0, 0));

    // The pointer over the picture is over the button.
    const QPoint overPicture = view->mapTo(button, view->rect().center());
    QTest::mouseMove(button, overPicture);
    QVERIFY(button->lFocus);
    QCOMPARE(captionColor(button), Palette::color(2));
    int runs = 0;
    button->activateAction = [&runs](const QVariant&, const QVariant&, BDbutton*) { ++runs; };
    QTest::mouseClick(button, Qt::LeftButton, {}, overPicture);
    QCOMPARE(runs, 1);
}

void TestBDbutton::disabledPictureIsInvertedAtBottomLeft_data()
{
    QTest::addColumn<bool>("fromFile");
    QTest::newRow("built-in picture") << false;
    QTest::newRow("picture file") << true;
}

// Disabling inverts a 32 x 32 square at the picture holder's bottom left and leaves every other
// pixel alone; enabling restores the exact earlier image.
void TestBDbutton::disabledPictureIsInvertedAtBottomLeft()
{
    QFETCH(bool, fromFile);
    const ButtonImage image = fromFile ? ButtonImage(pictureFile(QSize(64, 48))) : ButtonImage(333);
    BDbutton* button = make({.position = {20, 20},
                             .size = {},
                             .caption = QStringLiteral("Post"),
                             .colors = ColorList{15, 1, 2},
                             .image = image,
                             .imageSize = {}});
    QVERIFY(button->oIcon);
    const QSizeF picture = fromFile ? QSizeF(64, 48) : QSizeF(55, 60);
    QCOMPARE(button->iconsize, std::optional<QSizeF>(picture));
    const QSizeF text = textSize(QStringLiteral("Post"), host.get(), button->font);
    // The automatic size for a picture above the caption: the wider of the two plus 6, and both
    // heights plus 10.
    QCOMPARE(button->Size, QSizeF(std::max(text.width(), picture.width()) + 6, text.height() + picture.height() + 10));

    const QImage before = button->oIcon->grab().toImage();
    button->disable();
    const QImage after = button->oIcon->grab().toImage();
    // Last pixel row of the holder; the square is counted up from here.
    const int bottom = before.height() - 1;
    // The square from (0, 0) to (31, 31) from the bottom left is inverted, the rest stays.
    for (const QPoint corner : {QPoint(0, bottom), QPoint(5, bottom - 5), QPoint(31, bottom - 31)})
        QCOMPARE(after.pixelColor(corner).rgb() & 0xFFFFFF, ~before.pixelColor(corner).rgb() & 0xFFFFFF);
    // Column 32 and row 32 lie just past the square, and (40, 5) lies near the top, away from the
    // square.
    for (const QPoint outside : {QPoint(32, bottom), QPoint(0, bottom - 32), QPoint(40, 5)})
        QCOMPARE(after.pixelColor(outside), before.pixelColor(outside));
    button->enable();
    // Compared with the whole image taken before disabling, so any pixel left changed would fail.
    QCOMPARE(button->oIcon->grab().toImage(), before);
}

// Creates the application object and runs every slot of the test class.
QTEST_MAIN(TestBDbutton)
#include "tst_bdbutton.moc"
