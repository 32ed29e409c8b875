/*
 * Exercises BitmapRef, a control that loads a picture from a file or from a byte value, draws it
 * into its surface oPS over a palette background colour, and hands the picture on through a
 * dataLink callback. Each test gets a fresh, shown host window and a temporary directory from
 * init. It builds controls with make, which calls init, sets backcolor and then calls create, and
 * writes its pictures into the directory. Results are read from the pixels of oPS, oBmp or Scaled.
 * targetRect is tested on its own, as a pure function of picture size, control size and autoScale.
 * Its corners are counted from the bottom left and both corners are included.
 */
#include <QtTest>

#include "patience.h"
#include "testfiles.h"

#include "platform/bitmap.h"
#include "platform/palette.h"
#include "ui/bitmapref.h"

#include <QImageReader>
#include <memory>

// Lets CornerRect serve as a QTest data column, so targetRectangle_data can add it and
// targetRectangle can QFETCH it.
Q_DECLARE_METATYPE(CornerRect)

namespace {

// Each corner of the picture in its own colour over a grey middle, so a picture placed, scaled or
// turned wrongly shows.
QImage corners(int width, int height)
{
    // RGB32 keeps alpha at 0xff, so pixels compare equal to plain qRgb values and to images read
    // back from files.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(128, 128, 128));
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(width - 1, 0, qRgb(0, 255, 0));
    image.setPixel(0, height - 1, qRgb(0, 0, 255));
    image.setPixel(width - 1, height - 1, qRgb(255, 255, 0));
    return image;
}

// Left half red, right half blue.
QImage halves(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 0));
    for (int y = 0; y < height; ++y) {
        // The blue half starts at width / 2, so an odd width gives blue the extra column. With
        // width 60, columns 30 to 59 are blue.
        for (int x = width / 2; x < width; ++x)
            image.setPixel(x, y, qRgb(0, 0, 255));
    }
    return image;
}

// Every pixel of the image in colour, or the first one that is not.
bool allPixels(const QImage& image, QRgb colour, QString* where)
{
    // Scans row by row and stops at the first pixel that differs. where is written only then, as a
    // hexadecimal colour, and must not be null.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != colour) {
                *where = QStringLiteral("pixel (%1, %2) is %3").arg(x).arg(y).arg(image.pixel(x, y), 0, 16);
                return false;
            }
        }
    }
    return true;
}

} // namespace

class TestBitmapRef : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void targetRectangle_data();
    void targetRectangle();
    void pictureWithoutAutoScaleKeepsItsPixels();
    void pictureWithAutoScaleFillsTheWidth();
    void controlShowsItsSurface();
    void dataLinkCarriesThePicture();
    void emptyOrDamagedValueShowsNoPicture_data();
    void emptyOrDamagedValueShowsNoPicture();
    void fileThatCannotBeLoadedKeepsThePicture();
    void saveWritesTheLowerLeftSquare();
    void destroyLetsGoOfThePicture();

private:
    // With the default backcolor of -2, pictureWithAutoScaleFillsTheWidth finds white at the
    // border.
    BitmapRef* make(QSizeF size, int backcolor = -2);
    QString pictureFile(const QString& name, const QImage& image);

    std::unique_ptr<QWidget> host;
    std::unique_ptr<QTemporaryDir> dir;
};

// The host is shown and exposed before any control is made, so isVisible, geometry and grab report
// a real window. 400 x 300 is the size the geometry check in controlShowsItsSurface counts from.
void TestBitmapRef::init()
{
    dir = std::make_unique<QTemporaryDir>();
    host = std::make_unique<QWidget>();
    host->setObjectName(QStringLiteral("host"));
    host->resize(400, 300);
    host->show();
    QVERIFY(QTest::qWaitForWindowExposed(host.get(), Patience::limitMs));
}

void TestBitmapRef::cleanup()
{
    // The host goes first, while the temporary directory its pictures came from still exists.
    host.reset();
    dir.reset();
}

BitmapRef* TestBitmapRef::make(QSizeF size, int backcolor)
{
    auto* view = new BitmapRef(host.get());
    // The position (10, 20) is measured from the host's bottom left, as controlShowsItsSurface
    // checks.
    view->init(host.get(), nullptr, QPointF(10, 20), size);
    view->backcolor = backcolor;
    // backcolor is set after init and before create. The tests expect Palette::color(backcolor)
    // wherever no picture is drawn.
    view->create();
    return view;
}

QString TestBitmapRef::pictureFile(const QString& name, const QImage& image)
{
    const QString path = dir->filePath(name);
    // QImage picks the file format from the suffix, so the names given by the callers decide
    // between BMP and PNG.
    image.save(path);
    return path;
}

void TestBitmapRef::targetRectangle_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("control");
    QTest::addColumn<bool>("autoScale");
    QTest::addColumn<CornerRect>("expected");
    // Twice as wide as high: (1, 1, 98, 49), moved up by (98 - 49) / 2.
    QTest::newRow("2:1 scaled") << QSize(200, 100) << QSize(100, 100) << true << CornerRect{1, 25.5, 98, 73.5};
    // The mirror case of the 2:1 row: 49 x 98 pixels, moved right by (98 - 49) / 2 = 24.5.
    QTest::newRow("1:2 scaled") << QSize(30, 60) << QSize(100, 100) << true << CornerRect{25.5, 1, 73.5, 98};
    // The room is 98 x 58, so the square scales to 58 x 58 and moves right by (98 - 58) / 2 = 20,
    // giving columns 21 to 78.
    QTest::newRow("square in a wide control") << QSize(10, 10) << QSize(100, 60) << true << CornerRect{21, 1, 78, 58};
    // Own size (1, 1, 40, 30), centred.
    QTest::newRow("40 x 30 unscaled") << QSize(40, 30) << QSize(100, 100) << false << CornerRect{30, 35, 69, 64};
    // Wider and higher than the room of 98 x 98, so it keeps its own size at (1, 1) and is not
    // moved to the centre.
    QTest::newRow("larger than the control, unscaled")
        << QSize(150, 120) << QSize(100, 100) << false << CornerRect{1, 1, 150, 120};
    // An empty picture gets the whole room, columns and rows 1 to 98.
    QTest::newRow("no picture") << QSize(0, 0) << QSize(100, 100) << true << CornerRect{1, 1, 98, 98};
}

void TestBitmapRef::targetRectangle()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, control);
    QFETCH(bool, autoScale);
    QFETCH(CornerRect, expected);
    const CornerRect target = BitmapRef::targetRect(picture, control, autoScale);
    // Each corner gets its own check, so a failure names the coordinate that differs.
    QCOMPARE(target.x1, expected.x1);
    QCOMPARE(target.y1, expected.y1);
    QCOMPARE(target.x2, expected.x2);
    QCOMPARE(target.y2, expected.y2);
}

void TestBitmapRef::pictureWithoutAutoScaleKeepsItsPixels()
{
    BitmapRef* view = make(QSizeF(100, 100), 6);
    view->autoScale = false;
    const QImage picture = corners(40, 30);
    QVERIFY(view->loadFile(pictureFile(QStringLiteral("bild.bmp"), picture)));
    QVERIFY(view->draw());

    // Target (30, 35, 69, 64) from the bottom left, both corners included: 40 x 30 pixels, the
    // picture's own, from Qt's column 30 and row 100 - 64 - 1 = 35.
    const QImage& surface = view->oPS.image();
    QCOMPARE(surface.size(), QSize(100, 100));
    // An exact copy of the 40 x 30 block proves the picture was neither scaled nor turned.
    QCOMPARE(surface.copy(30, 35, 40, 30), picture);
    // Everything else is the background colour 6.
    QImage rest = surface;
    // Paints the picture's target, rows 35 to 64 and columns 30 to 69, with the background, so
    // allPixels then checks only what lies outside it.
    for (int y = 35; y < 65; ++y) {
        for (int x = 30; x < 70; ++x)
            rest.setPixel(x, y, Palette::color(6).rgb());
    }
    QString where;
    QVERIFY2(allPixels(rest, Palette::color(6).rgb(), &where), qPrintable(where));
}

void TestBitmapRef::pictureWithAutoScaleFillsTheWidth()
{
    BitmapRef* view = make(QSizeF(100, 100));
    // autoScale is on unless a test turns it off.
    QVERIFY(view->autoScale);
    QVERIFY(view->loadFile(pictureFile(QStringLiteral("breit.png"), halves(200, 100))));
    QVERIFY(view->draw());

    // Target (1, 25.5, 98, 73.5): columns 1 to 98, 49 rows in the middle, halves kept apart.
    const QImage& surface = view->oPS.image();
    const QRgb white = qRgb(255, 255, 255);
    const QRgb red = qRgb(255, 0, 0);
    const QRgb blue = qRgb(0, 0, 255);
    // Row 50 lies inside the picture. Columns 0 and 99 are outside the room of 1 to 98, so they
    // are background.
    QCOMPARE(surface.pixel(0, 50), white);
    QCOMPARE(surface.pixel(1, 50), red);
    // Each 100-pixel half of the source becomes 49 columns: red in 1 to 49, blue in 50 to 98.
    QCOMPARE(surface.pixel(49, 50), red);
    QCOMPARE(surface.pixel(50, 50), blue);
    QCOMPARE(surface.pixel(98, 50), blue);
    QCOMPARE(surface.pixel(99, 50), white);
    // 49 rows in Qt's counting, 26 to 74. Rows 25 and 75 are background.
    QCOMPARE(surface.pixel(50, 25), white);
    QCOMPARE(surface.pixel(50, 26), blue);
    QCOMPARE(surface.pixel(50, 74), blue);
    QCOMPARE(surface.pixel(50, 75), white);
    // Columns dropped, never blended: only the picture's two colours and the background.
    for (int x = 0; x < 100; ++x) {
        const QRgb pixel = surface.pixel(x, 50);
        QVERIFY2(pixel == white || pixel == red || pixel == blue, qPrintable(QString::number(x)));
    }
}

void TestBitmapRef::controlShowsItsSurface()
{
    BitmapRef* view = make(QSizeF(120, 80), 15);
    QVERIFY(view->loadFile(pictureFile(QStringLiteral("bild.png"), corners(30, 20))));
    // Bottom-left placement in the host: 20 pixels above its bottom edge.
    QCOMPARE(view->geometry(), QRect(10, 300 - 20 - 80, 120, 80));
    QVERIFY(view->isVisible());
    // grab is converted to RGB32 so it can be compared pixel by pixel with the surface image.
    const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown, view->oPS.image());
    // The picture is drawn scaled (3:2 in a room of 118 x 78): the red corner at the top left of
    // the picture, grey inside, the background colour 15 at the border.
    QCOMPARE(shown.pixel(0, 0), Palette::color(15).rgb());
    QCOMPARE(shown.pixel(60, 40), qRgb(128, 128, 128));
    QCOMPARE(view->draw(), true);
}

void TestBitmapRef::dataLinkCarriesThePicture()
{
    QByteArray stored;
    int calls = 0;
    // Stores a value only when one is passed. It always returns the stored bytes and counts every
    // call, so the test can see when the control reaches the link.
    auto link = [&](const std::optional<QByteArray>& value) {
        ++calls;
        if (value)
            stored = *value;
        return stored;
    };

    BitmapRef* source = make(QSizeF(100, 100));
    source->dataLink = link;
    QVERIFY(source->loadFile(pictureFile(QStringLiteral("bild.bmp"), corners(12, 9))));
    // loadFile marks the control changed without calling the link, as the zero count below shows.
    QVERIFY(source->changed);
    const QByteArray edited = source->editbuffer();
    QCOMPARE(calls, 0);
    QCOMPARE(Bitmap::pixelOffset(edited), std::optional<qsizetype>(40));
    // getdata hands the edit buffer to the link once, which leaves it in stored.
    QCOMPARE(source->getdata(), edited);
    QCOMPARE(calls, 1);
    QCOMPARE(stored, edited);

    // A second control bound to the same data takes the picture from the link.
    BitmapRef* target = make(QSizeF(100, 100));
    target->dataLink = link;
    // changed is set beforehand so the check below shows that setdata clears it.
    target->changed = true;
    // Without an argument, setdata takes the picture from the link. That is the second call, and
    // it returns the bytes the first control stored.
    QCOMPARE(target->setdata(), edited);
    QCOMPARE(calls, 2);
    QVERIFY(!target->lIsEmpty);
    QVERIFY(!target->changed);
    QCOMPARE(target->oBmp.image().convertToFormat(QImage::Format_RGB32), corners(12, 9));
    // setdata drew it: the same pixels as the first control shows.
    QVERIFY(source->draw());
    QCOMPARE(target->oPS.image(), source->oPS.image());
}

void TestBitmapRef::emptyOrDamagedValueShowsNoPicture_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("damaged") << QByteArray("kein Bild, nur Text, und zu kurz");
    // A valid buffer with its last 10 bytes cut off, so the header reads but the pixel rows fall
    // short.
    QByteArray cut = Bitmap(corners(12, 9)).buffer();
    cut.chop(10);
    QTest::newRow("rows cut short") << cut;
}

void TestBitmapRef::emptyOrDamagedValueShowsNoPicture()
{
    QFETCH(QByteArray, value);
    int calls = 0;
    BitmapRef* view = make(QSizeF(60, 50), 5);
    // This link returns nothing and only counts, so any call to it in this test would show in
    // calls.
    view->dataLink = [&calls](const std::optional<QByteArray>&) {
        ++calls;
        return QByteArray();
    };
    // A picture is loaded and drawn first, so the test can show that a bad value discards it
    // instead of keeping it.
    QVERIFY(view->loadFile(pictureFile(QStringLiteral("alt.png"), corners(12, 9))));
    QVERIFY(view->draw());

    // setdata returns the value it was given, even one it cannot read.
    QCOMPARE(view->setdata(value), value);
    QVERIFY(view->lIsEmpty);
    // draw returns false with no picture, yet the surface is still filled with background colour
    // 5, as allPixels checks next.
    QVERIFY(!view->draw());
    QString where;
    QVERIFY2(allPixels(view->oPS.image(), Palette::color(5).rgb(), &where), qPrintable(where));
    // Nothing to hand on: the link is not called, and the old picture is not the value.
    QVERIFY(view->getdata().isEmpty());
    QCOMPARE(calls, 0);
}

void TestBitmapRef::fileThatCannotBeLoadedKeepsThePicture()
{
    BitmapRef* view = make(QSizeF(60, 50));
    // Loading a file that does not exist fails and leaves the control empty and unchanged.
    QVERIFY(!view->loadFile(dir->filePath(QStringLiteral("fehlt.bmp"))));
    QVERIFY(view->lIsEmpty);
    QVERIFY(!view->changed);

    QVERIFY(view->loadFile(pictureFile(QStringLiteral("gut.png"), corners(12, 9))));
    const QString damaged = dir->filePath(QStringLiteral("kaputt.bmp"));
    // A file with a .bmp name whose content cannot be read as a picture.
    QVERIFY(TestFiles::write(damaged, "BM kein Bild"));
    QVERIFY(!view->loadFile(damaged));
    QVERIFY(!view->changed);
    QVERIFY(!view->lIsEmpty);
    // After the failed load, the control still holds the earlier picture.
    QCOMPARE(view->oBmp.image().convertToFormat(QImage::Format_RGB32), corners(12, 9));
}

void TestBitmapRef::saveWritesTheLowerLeftSquare()
{
    BitmapRef* view = make(QSizeF(200, 180), 4);
    QVERIFY(view->loadFile(pictureFile(QStringLiteral("bild.png"), halves(60, 40))));
    QVERIFY(view->draw());
    // The bare name "schirm" is written as "schirm.BMP", as the file read back below shows.
    view->save(dir->filePath(QStringLiteral("schirm")));

    // The lower-left 150 x 150 pixels: in Qt's counting from row 180 - 150 = 30.
    const QImage expected = view->oPS.image().copy(0, 30, 150, 150);
    QVERIFY(view->Scaled);
    QCOMPARE(view->Scaled->image(), expected);
    const QImage written = QImageReader(dir->filePath(QStringLiteral("schirm.BMP"))).read();
    QCOMPARE(written.convertToFormat(QImage::Format_RGB32), expected);
    // It holds both the background and the picture.
    QCOMPARE(expected.pixel(0, 149), Palette::color(4).rgb());
    // Surface column 60, row 120 lies inside the picture scaled into the room of 198 x 178, in its
    // red left half.
    QCOMPARE(expected.pixel(60, 90), qRgb(255, 0, 0));
}

void TestBitmapRef::destroyLetsGoOfThePicture()
{
    BitmapRef* view = make(QSizeF(60, 50));
    QVERIFY(view->loadFile(pictureFile(QStringLiteral("bild.png"), corners(12, 9))));
    // destroy returns the control itself.
    QCOMPARE(view->destroy(), view);
    QVERIFY(!view->isCreated());
    QVERIFY(!view->isVisible());
    QVERIFY(view->lIsEmpty);
    QVERIFY(view->editbuffer().isEmpty());
    QVERIFY(!view->draw());
    // create after destroy shows the control again, with a surface of the size given to init.
    view->create();
    QVERIFY(view->isVisible());
    QCOMPARE(view->oPS.size(), QSize(60, 50));
}

QTEST_MAIN(TestBitmapRef)
#include "tst_bitmapref.moc"
