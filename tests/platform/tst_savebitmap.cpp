/*
 * Checks that a Bitmap turns into a BMP file or buffer that independent readers accept and that
 * reads back into the same picture, and that graSaveScreen and graRestScreen place pictures
 * counting from the surface's bottom-left corner. The helpers build test pictures in true colour
 * and with a colour table, read little-endian words out of bytes, and craft information headers
 * with chosen fields. Each written file is checked three ways: its header fields byte by byte
 * against Bitmap::buffer(), then through QImageReader, then through ImageMagick's identify run as
 * a child process. Further cases cover the default .BMP extension, refused arguments, files that
 * cannot be created or are cut short by a size limit, and buffers that setBuffer must refuse while
 * keeping the old picture.
 */
#include <QtTest>

#include "childprocess.h"
#include "filesizelimit.h"
#include "filesnapshot.h"
#include "testfiles.h"

#include "platform/bitmap.h"
#include "platform/bitmapfiles.h"
#include "platform/drawingsurface.h"

#include <QImageReader>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QtEndian>

namespace {

// A picture in which every pixel differs from its neighbours, so a row or column out of place or
// upside down shows.
QImage pattern(int width, int height)
{
    // Format_RGB32 carries no alpha, so a reader's result converted to RGB32 compares on colour
    // alone. Example: pixel (2, 3) gets red 2 * 37 = 74, green 3 * 59 = 177, blue 2 * 3 * 13 + 7 =
    // 85.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 37) % 256, (y * 59) % 256, (x * y * 13 + 7) % 256));
    }
    return image;
}

// The same picture with few colours, which is written with a colour table.
QImage withColours(int width, int height, int colours)
{
    // Indexed8 holds one byte per pixel, but the saved file may use fewer bits when the table is
    // small, as the 16- and 2-colour rows expect.
    QImage image(width, height, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < colours; ++i)
        table << qRgb((i * 97) % 256, (i * 31) % 256, 255 - (i * 53) % 256);
    image.setColorTable(table);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, uint((x + 3 * y) % colours));
    }
    return image;
}

quint32 u32At(const QByteArray& bytes, int at)
{
    // Reads four bytes at a byte offset as a little-endian unsigned word, the byte order of BMP
    // header fields; the caller keeps at + 4 within bytes.
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// A pixel as ImageMagick's identify reads it, "r,g,b".
QString identifyPixel(int x, int y)
{
    // identify gives each channel in the range 0 to 1; scaling by 255 and rounding gives the same
    // integer text that rgbText makes from a QRgb.
    return QStringLiteral("%[fx:int(255*p{%1,%2}.r+0.5)],%[fx:int(255*p{%1,%2}.g+0.5)],%[fx:int(255*p{%1,%2}.b+0.5)]")
        .arg(x)
        .arg(y);
}

QString rgbText(QRgb colour)
{
    return QStringLiteral("%1,%2,%3").arg(qRed(colour)).arg(qGreen(colour)).arg(qBlue(colour));
}

// An information header of 40 bytes with the given fields, followed by filler up to length.
QByteArray infoHeader(quint32 headerSize, quint16 bitsPerPixel, quint32 coloursUsed, int length)
{
    // At least 40 bytes are allocated so every field can be written even for a shorter length,
    // then the result is cut to length; everything not set stays zero. Fields sit at offsets 0
    // (header size), 4 and 8 (width, height), 12 (planes), 14 (bits per pixel) and 32 (colours
    // used).
    QByteArray bytes(std::max(length, 40), '\0');
    qToLittleEndian<quint32>(headerSize, bytes.data());
    qToLittleEndian<qint32>(100, bytes.data() + 4); // 100 x 100 pixels
    qToLittleEndian<qint32>(100, bytes.data() + 8);
    qToLittleEndian<quint16>(1, bytes.data() + 12);
    qToLittleEndian<quint16>(bitsPerPixel, bytes.data() + 14);
    qToLittleEndian<quint32>(coloursUsed, bytes.data() + 32);
    return bytes.left(length);
}

} // namespace

class TestSaveBitmap : public QObject
{
    Q_OBJECT

private slots:
    void writtenFileIsReadByIndependentReaders_data();
    void writtenFileIsReadByIndependentReaders();
    void nameWithoutFullStopGetsBmp_data();
    void nameWithoutFullStopGetsBmp();
    void wrongArgumentsWriteNothing();
    void fileThatCannotBeCreatedGivesFalse_data();
    void fileThatCannotBeCreatedGivesFalse();
    void shortWriteGivesFalseAndKeepsOldFile();
    void bufferGivesThePictureBack_data();
    void bufferGivesThePictureBack();
    void damagedBufferIsRefused_data();
    void damagedBufferIsRefused();
    void saveScreenAndRestScreenCountFromBottomLeft();
    void saveScreenBeyondSurfaceGivesFillColour();
};

void TestSaveBitmap::writtenFileIsReadByIndependentReaders_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<int>("pixelOffset"); // where the rows begin, as Windows BMP readers expect
    // 24 bits per pixel, rows of 37 * 3 = 111 bytes padded to 112.
    QTest::newRow("true colour") << pattern(37, 21) << 40;
    // 16 colours: 4 bits per pixel behind a table of 16 entries of 4 bytes.
    QTest::newRow("16 colours") << withColours(13, 7, 16) << 40 + 16 * 4;
    // Two colours need 1 bit per pixel and a table of 2 entries, so rows begin at 40 + 8 = 48.
    QTest::newRow("2 colours") << withColours(9, 5, 2) << 40 + 2 * 4;
}

void TestSaveBitmap::writtenFileIsReadByIndependentReaders()
{
    QFETCH(QImage, picture);
    QFETCH(int, pixelOffset);
    QTemporaryDir dir;
    const Bitmap bitmap(picture);
    const QByteArray buffer = bitmap.buffer();
    // The buffer holds no 14-byte file header, so its offsets count from the information header;
    // the file's offsets are 14 larger.
    QCOMPARE(Bitmap::pixelOffset(buffer), std::optional<qsizetype>(pixelOffset));

    // The name has no full stop, so the file appears as bild.BMP, in capitals, which is the path
    // read below.
    QVERIFY(saveBitmap(&bitmap, dir.filePath(QStringLiteral("bild"))));
    const QString path = dir.filePath(QStringLiteral("bild.BMP"));
    const QByteArray file = TestFiles::read(path);

    // File header, then the buffer from its fifth byte on behind the information header size.
    QCOMPARE(file.size(), 14 + buffer.size());
    QCOMPARE(file.left(2), QByteArray("BM"));
    // Both the total size and the rows' offset grow by the 14-byte file header; for the 37 x 21
    // row the pixels begin at byte 54 of the file.
    QCOMPARE(u32At(file, 2), quint32(14 + buffer.size()));
    QCOMPARE(u32At(file, 6), 0u);
    QCOMPARE(u32At(file, 10), quint32(pixelOffset + 14));
    // The header size is checked on its own because the comparison below starts four bytes later.
    QCOMPARE(u32At(file, 14), 40u);
    QCOMPARE(file.mid(18), buffer.mid(4));

    // Qt's reader: size and every pixel.
    const QImage read = QImageReader(path).read();
    QCOMPARE(read.size(), picture.size());
    // Converting both sides to RGB32 lets an indexed picture compare with whatever format the
    // reader returns.
    QCOMPARE(read.convertToFormat(QImage::Format_RGB32), picture.convertToFormat(QImage::Format_RGB32));

    // ImageMagick's reader: size and the four corners and a pixel inside.
    const QString identify = QStandardPaths::findExecutable(QStringLiteral("identify"));
    // A missing identify fails the test instead of skipping it.
    QVERIFY2(!identify.isEmpty(), "ImageMagick's identify is missing (scripts/install-deps.sh installs it)");
    // The corners show a flipped or shifted row or column; the inner point (w / 2, h / 3) checks
    // the middle, for 37 x 21 the pixel (18, 7).
    const QList<QPoint> probes{{0, 0},
                               {picture.width() - 1, 0},
                               {0, picture.height() - 1},
                               {picture.width() - 1, picture.height() - 1},
                               {picture.width() / 2, picture.height() / 3}};
    QString format = QStringLiteral("%w %h");
    QString expected = QStringLiteral("%1 %2").arg(picture.width()).arg(picture.height());
    for (const QPoint& p : probes) {
        // Format and expected text are built in step, one "r,g,b" per probe, so one identify run
        // checks size and all five pixels.
        format += QLatin1Char(' ') + identifyPixel(p.x(), p.y());
        expected += QLatin1Char(' ') + rgbText(picture.pixel(p));
    }
    const ChildProcess run = ChildProcess::run(identify, {QStringLiteral("-format"), format, path});
    // describe() supplies the failure text when identify did not finish or exited with a code
    // other than 0.
    QVERIFY2(run.finished() && run.exitCode() == 0, qPrintable(run.describe()));
    // trimmed() drops white space around identify's output before the exact comparison.
    QCOMPARE(QString::fromUtf8(run.out()).trimmed(), expected);
}

void TestSaveBitmap::nameWithoutFullStopGetsBmp_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("written");
    // .BMP is added only when the file name itself has no full stop; a trailing full stop, another
    // extension or several full stops keep the name as given, and a full stop in a folder name
    // does not count.
    QTest::newRow("no full stop") << "bild"
                                  << "bild.BMP";
    QTest::newRow("another extension") << "bild.png"
                                       << "bild.png";
    QTest::newRow("full stop at the end") << "bild."
                                          << "bild.";
    QTest::newRow("full stop in the middle") << "mein.bild.txt"
                                             << "mein.bild.txt";
    QTest::newRow("full stop only in the folder") << "ordner.neu/bild"
                                                  << "ordner.neu/bild.BMP";
}

void TestSaveBitmap::nameWithoutFullStopGetsBmp()
{
    QFETCH(QString, given);
    QFETCH(QString, written);
    QTemporaryDir dir;
    // ordner.neu is needed only by the last row; creating it in every row keeps the rows alike.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("ordner.neu")));
    const Bitmap bitmap(pattern(5, 4));
    QVERIFY(saveBitmap(&bitmap, dir.filePath(given)));
    const QFileInfo info(dir.filePath(written));
    QVERIFY(info.isFile());
    // Hidden files are listed too, so the folder must hold exactly the one file and nothing left
    // over from writing.
    QCOMPARE(QDir(info.path()).entryList(QDir::Files | QDir::Hidden), QStringList{info.fileName()});
    // The format is given explicitly so that reading does not depend on the extension, which in
    // several rows is not BMP.
    QCOMPARE(QImageReader(info.filePath(), "BMP").read().convertToFormat(QImage::Format_RGB32), pattern(5, 4));
}

void TestSaveBitmap::wrongArgumentsWriteNothing()
{
    QTemporaryDir dir;
    // An empty name must not become ".BMP" in the current folder.
    const QString previousFolder = QDir::currentPath();
    // With the empty temporary folder as the current one, the final emptiness check also catches a
    // file written under a relative name; the scope guard switches back even when a check returns
    // early.
    QDir::setCurrent(dir.path());
    const auto restore = qScopeGuard([&] { QDir::setCurrent(previousFolder); });
    const Bitmap bitmap(pattern(5, 4));
    const Bitmap empty;
    // A null pointer, an empty Bitmap, a null name and an empty name each give false.
    QVERIFY(!saveBitmap(nullptr, dir.filePath(QStringLiteral("bild"))));
    QVERIFY(!saveBitmap(&empty, dir.filePath(QStringLiteral("bild"))));
    QVERIFY(!saveBitmap(&bitmap, QString()));
    QVERIFY(!saveBitmap(&bitmap, QStringLiteral("")));
    // Hidden entries are counted, so a file named .BMP would show here.
    QVERIFY(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

void TestSaveBitmap::fileThatCannotBeCreatedGivesFalse_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("readOnlyFolder");
    // Three ways to fail: a folder that does not exist, a name that is a folder, and a folder
    // without write permission.
    QTest::newRow("folder missing") << "fehlt/bild" << false;
    QTest::newRow("name of a folder") << "ordner.neu" << false;
    QTest::newRow("folder read-only") << "gesperrt/bild" << true;
}

void TestSaveBitmap::fileThatCannotBeCreatedGivesFalse()
{
    QFETCH(QString, name);
    QFETCH(bool, readOnlyFolder);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("ordner.neu")));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("gesperrt")));
    // Owner and others may read and enter gesperrt but not write into it.
    QVERIFY(QFile::setPermissions(dir.filePath(QStringLiteral("gesperrt")),
                                  QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    // The snapshot is compared at the end to show that nothing appeared in or changed inside the
    // read-only folder.
    const FileSnapshot before(dir.filePath(QStringLiteral("gesperrt")));
    const Bitmap bitmap(pattern(5, 4));
    bool written = true;
    if (readOnlyFolder) {
        // Only this row runs with the permission override off, and it is switched back on right
        // after, so the later checks and cleanup run as in the other rows.
        TestFiles::setPermissionOverride(false);
        written = saveBitmap(&bitmap, dir.filePath(name));
        TestFiles::setPermissionOverride(true);
    } else {
        written = saveBitmap(&bitmap, dir.filePath(name));
    }
    QVERIFY(!written);
    QCOMPARE(before.changes(), QStringList());
    // Saving must not create a missing folder on the way.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("fehlt"))));
    // Naming a folder must not put a file inside it.
    QVERIFY(QDir(dir.filePath(QStringLiteral("ordner.neu"))).isEmpty());
}

void TestSaveBitmap::shortWriteGivesFalseAndKeepsOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bild.BMP"));
    QVERIFY(TestFiles::write(path, "das alte Bild"));
    // Rows are 200 * 3 = 600 bytes, already a multiple of four, so the buffer is 40 + 100 * 600 =
    // 60040 bytes, far past the limit.
    const Bitmap bitmap(pattern(200, 100)); // about 60 KB
    QVERIFY(bitmap.buffer().size() > 8192);

    // The disk takes no more than 8 KB of any file: the write ends short.
    bool written = true;
    {
        // The limit is confined to this block, so the second save below runs without it.
        const FileSizeLimit limit(8192);
        // Without an active limit the save could succeed and the test would show nothing.
        QVERIFY(limit.isActive());
        written = saveBitmap(&bitmap, path);
    }

    QVERIFY(!written);
    // The old contents survive byte for byte, so a cut-short save must not write over the target
    // in place.
    QCOMPARE(TestFiles::read(path), QByteArray("das alte Bild"));
    // No partial or temporary file is left beside the old one.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("bild.BMP")});
    // Without the limit the same call writes the picture.
    QVERIFY(saveBitmap(&bitmap, path));
    QCOMPARE(QImageReader(path).read().convertToFormat(QImage::Format_RGB32), pattern(200, 100));
}

void TestSaveBitmap::bufferGivesThePictureBack_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::newRow("true colour") << pattern(37, 21);
    QTest::newRow("16 colours") << withColours(13, 7, 16);
    // One pixel gives a row of 3 bytes padded to 4.
    QTest::newRow("one pixel") << pattern(1, 1);
}

void TestSaveBitmap::bufferGivesThePictureBack()
{
    QFETCH(QImage, picture);
    const QByteArray buffer = Bitmap(picture).buffer();
    // The buffer starts with the information header, whose first field, its size, is 40.
    QCOMPARE(u32At(buffer, 0), 40u);
    // Starting from a different 3 x 3 picture shows that setBuffer replaces the content and size.
    Bitmap copy(pattern(3, 3));
    QVERIFY(copy.setBuffer(buffer));
    QCOMPARE(copy.image().convertToFormat(QImage::Format_RGB32), picture.convertToFormat(QImage::Format_RGB32));
    // Encoding the restored picture again gives the same bytes.
    QCOMPARE(copy.buffer(), buffer);
    // An empty Bitmap gives an empty buffer.
    QVERIFY(Bitmap().buffer().isEmpty());
}

void TestSaveBitmap::damagedBufferIsRefused_data()
{
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<bool>("headerDamaged"); // the rows' offset cannot be found
    // A sound 16-colour buffer: 40 header bytes, a 64-byte table, then 7 rows of 13 pixels at 4
    // bits, 7 bytes each padded to 8, 160 bytes in all.
    const QByteArray good = Bitmap(withColours(13, 7, 16)).buffer();
    QTest::newRow("empty") << QByteArray() << true;
    // 39 bytes is one short of the header and 103 one short of the table, so the rows' offset
    // cannot be worked out at all.
    QTest::newRow("header cut short") << good.left(39) << true;
    QTest::newRow("colour table cut short") << good.left(40 + 16 * 4 - 1) << true;
    // Only the last pixel byte is missing: the offset is still found, but setBuffer must refuse.
    QTest::newRow("pixel rows cut short") << good.left(good.size() - 1) << false;
    // A header size of 5000 in a 200-byte buffer points past its end.
    QTest::newRow("header longer than the buffer") << infoHeader(5000, 24, 0, 200) << true;
    // 12 is smaller than the 40-byte header whose fields are read.
    QTest::newRow("header size too small") << infoHeader(12, 24, 0, 200) << true;
    QTest::newRow("no such pixel depth") << infoHeader(40, 7, 0, 200) << true;
    // 8 bits address at most 256 table entries, so 300 colours cannot fit.
    QTest::newRow("more colours than 8 bits hold") << infoHeader(40, 8, 300, 2000) << true;
    // 0xFFFFFFFF colours times 4 bytes is past 32 bits and past any buffer.
    QTest::newRow("colour count beyond any buffer") << infoHeader(40, 24, 0xFFFFFFFF, 200) << true;
    // With 8 bits and a colour count of 0 the table has 256 entries, 1024 bytes, which a 500-byte
    // buffer cannot hold.
    QTest::newRow("full table of 256 colours missing") << infoHeader(40, 8, 0, 500) << true;
    // 24 bits need no table, so the rows start at 40, but 100 rows of 300 bytes need far more than
    // the 160 bytes that follow.
    QTest::newRow("pixel rows missing") << infoHeader(40, 24, 0, 200) << false;
}

void TestSaveBitmap::damagedBufferIsRefused()
{
    QFETCH(QByteArray, buffer);
    QFETCH(bool, headerDamaged);
    // A buffer whose header cannot be read gives an empty optional.
    QCOMPARE(!Bitmap::pixelOffset(buffer), headerDamaged);
    Bitmap bitmap(pattern(3, 2));
    QVERIFY(!bitmap.setBuffer(buffer));
    // A refused buffer leaves the earlier picture in place.
    QCOMPARE(bitmap.image(), pattern(3, 2));
}

void TestSaveBitmap::saveScreenAndRestScreenCountFromBottomLeft()
{
    DrawingSurface surface;
    // The fill colour is set before create, so the new surface starts white, as the checks outside
    // the picture expect.
    surface.setFillColor(Qt::white);
    surface.create(QSize(60, 40));
    const QImage picture = pattern(8, 6);
    graRestScreen(surface, QPointF(10, 5), Bitmap(picture));

    // Lower-left corner at (10, 5): the picture's bottom row lies 5 rows above the surface's.
    const QImage& pixels = surface.image();
    // Surface row 40 - 5 - 1 = 34 holds the picture's bottom row 5; the picture's top row 0 lands
    // on row 40 - 5 - 6 = 29.
    QCOMPARE(pixels.pixel(10, 40 - 5 - 1), picture.pixel(0, 5));
    QCOMPARE(pixels.pixel(17, 40 - 5 - 6), picture.pixel(7, 0));
    QCOMPARE(pixels.copy(10, 40 - 5 - 6, 8, 6), picture);
    // Just left of the picture and just below its bottom row the surface stays white.
    QCOMPARE(pixels.pixel(9, 30), qRgb(255, 255, 255));
    QCOMPARE(pixels.pixel(10, 35), qRgb(255, 255, 255));

    // graSaveScreen takes the same bottom-left position and size, so it returns the picture just
    // drawn.
    const Bitmap taken = graSaveScreen(surface, QPointF(10, 5), QSize(8, 6));
    QCOMPARE(taken.image(), picture);
    // One column further left, the copy's columns 1 to 7 hold the picture's columns 0 to 6.
    const Bitmap shifted = graSaveScreen(surface, QPointF(9, 5), QSize(8, 6));
    QCOMPARE(shifted.image().copy(1, 0, 7, 6), picture.copy(0, 0, 7, 6));
}

void TestSaveBitmap::saveScreenBeyondSurfaceGivesFillColour()
{
    DrawingSurface surface;
    surface.setFillColor(QColor(0, 255, 255));
    surface.create(QSize(20, 10));
    // The pattern covers the whole 20 x 10 surface.
    graRestScreen(surface, QPointF(0, 0), Bitmap(pattern(20, 10)));
    // The 30 x 15 copy reaches 10 columns and 5 rows past the surface.
    const QImage taken = graSaveScreen(surface, QPointF(0, 0), QSize(30, 15)).image();
    QCOMPARE(taken.size(), QSize(30, 15));
    // The surface fills the lower-left 20 x 10 of the copy; the rest is the fill colour.
    QCOMPARE(taken.copy(0, 5, 20, 10), pattern(20, 10));
    // (25, 14) lies right of the surface on the bottom row; (0, 0) lies above it at the top left.
    QCOMPARE(taken.pixel(25, 14), qRgb(0, 255, 255));
    QCOMPARE(taken.pixel(0, 0), qRgb(0, 255, 255));
    // A zero size gives a null Bitmap.
    QVERIFY(graSaveScreen(surface, QPointF(0, 0), QSize(0, 0)).isNull());

    // A surface never created still gives a copy of the requested size in the fill colour.
    DrawingSurface none;
    none.setFillColor(Qt::white);
    QCOMPARE(graSaveScreen(none, QPointF(0, 0), QSize(2, 2)).image().pixel(1, 1), qRgb(255, 255, 255));
}

QTEST_MAIN(TestSaveBitmap)
#include "tst_savebitmap.moc"
