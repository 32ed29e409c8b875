#include "platform/filelookup.h"
#include "platform/rawfilename.h"
#include "platform/systemerror.h"

#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include "fifoguard.h"
#include "testfiles.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

// File names whose bytes are no UTF-8: named, read as Windows-1252, found and opened by their bytes.
class TestRawFileName : public QObject
{
    Q_OBJECT

private slots:
    void namesKeepTheirBytesAndReadAsWindows1252_data();
    void namesKeepTheirBytesAndReadAsWindows1252();
    void aWindows1252NameIsListedFoundAndOpened();
    void anythingButARegularFileIsRefusedAtOnce_data();
    void anythingButARegularFileIsRefusedAtOnce();
    void aRegularFileIsOpenedAndNothingIsCreated();
    void writeWholeReplacesOnlyARegularFileOrALink_data();
    void writeWholeReplacesOnlyARegularFileOrALink();
    void writeWholeKeepsPermissionsAndWriteProtection();
};

namespace {

enum class Thing { Pipe, LinkToPipe, Folder, LinkToFolder, Device, LinkToDevice, Dangling };

QByteArray diskName(const QString& path)
{
    return QFile::encodeName(path);
}

// Makes the thing at path; other is where a link points to. false when this user cannot make it.
bool make(Thing thing, const QString& path, const QString& other)
{
    switch (thing) {
    case Thing::Pipe:
        return ::mkfifo(diskName(path).constData(), 0644) == 0;
    case Thing::LinkToPipe:
        return ::mkfifo(diskName(other).constData(), 0644) == 0 && QFile::link(other, path);
    case Thing::Folder:
        return QDir().mkdir(path);
    case Thing::LinkToFolder:
        return QDir().mkdir(other) && QFile::link(other, path);
    case Thing::Device:
        // A device node of its own, like /dev/null (1, 3): only root may make one. Should the code
        // under test write over it, it is this node that suffers, never the system's /dev/null.
        return ::mknod(diskName(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    case Thing::LinkToDevice:
        return ::mknod(diskName(other).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0 && QFile::link(other, path);
    case Thing::Dangling:
        return QFile::link(other, path);
    }
    return false;
}

mode_t typeOf(const QString& path)
{
    struct stat status
    {
    };
    return ::lstat(diskName(path).constData(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

} // namespace

Q_DECLARE_METATYPE(Thing)

void TestRawFileName::namesKeepTheirBytesAndReadAsWindows1252_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("readable");
    QTest::addColumn<bool>("holdsRawBytes");

    QTest::newRow("ASCII") << QByteArray("QUIZ.QUZ") << "QUIZ.QUZ" << false;
    QTest::newRow("UTF-8 umlaut") << QByteArray("k\xC3\xA4se.quz") << QStringLiteral("käse.quz") << false;
    QTest::newRow("Windows-1252 umlaut") << QByteArray("k\xE4se.quz") << QStringLiteral("käse.quz") << true;
    QTest::newRow("Windows-1252 capital and sharp s") << QByteArray("STRA\xDF"
                                                                    "E_\xC4.QUZ")
                                                      << QStringLiteral("STRAßE_Ä.QUZ") << true;
    // 0x80..0x9F are where Windows-1252 differs from Latin-1.
    QTest::newRow("Windows-1252 euro and quotes") << QByteArray("\x80 \x84"
                                                                "a\x93.quz")
                                                  << QStringLiteral("€ „a“.quz") << true;
    QTest::newRow("valid UTF-8 beside an invalid byte")
        << QByteArray("\xC3\xA4\xE4.quz") << QStringLiteral("Ã¤ä.quz") << true;
}

void TestRawFileName::namesKeepTheirBytesAndReadAsWindows1252()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, readable);
    QFETCH(bool, holdsRawBytes);

    const QString name = RawFileName::fromDisk(bytes);
    QCOMPARE(RawFileName::toDisk(name), bytes);
    QCOMPARE(RawFileName::holdsRawBytes(name), holdsRawBytes);
    QCOMPARE(RawFileName::readable(name), readable);
    if (!holdsRawBytes)
        QCOMPARE(name, QFile::decodeName(bytes));
}

void TestRawFileName::aWindows1252NameIsListedFoundAndOpened()
{
    // The data directory's own name is UTF-8, the catalog's is not.
    QTemporaryDir temporary;
    QVERIFY(QDir(temporary.path()).mkdir(QStringLiteral("später")));
    const QDir dir(temporary.filePath(QStringLiteral("später")));
    const QByteArray directory = QFile::encodeName(dir.path());
    const QByteArray bytes = directory + "/k\xE4se.quz";
    const int fd = ::open(bytes.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    QVERIFY(fd >= 0);
    // QTemporaryDir does not see the name, and could not remove its folder.
    const auto removeFile = qScopeGuard([&bytes] { ::unlink(bytes.constData()); });
    QCOMPARE(::write(fd, "Inhalt", 6), 6);
    ::close(fd);

    const QStringList entries = FileLookup::entries(dir.path());
    QCOMPARE(entries.size(), 1);
    QCOMPARE(RawFileName::readable(entries.first()), QStringLiteral("käse.quz"));

    // As the game names it: in capitals, in Unicode.
    const QString path = FileLookup::resolve(dir.path(), QStringLiteral("KÄSE.QUZ"));
    QCOMPARE(RawFileName::toDisk(path), bytes);
    QVERIFY(FileLookup::exists(dir.path(), QStringLiteral("käse.QUZ")));
    QVERIFY(RawFileName::isFile(path));

    QFile file;
    QVERIFY(RawFileName::open(file, path, QIODevice::ReadWrite));
    QCOMPARE(file.readAll(), QByteArray("Inhalt"));
    QVERIFY(file.seek(0));
    QCOMPARE(file.write("Bytes!", 6), 6);
    file.close();
    QFile check(QString::fromLatin1(bytes)); // not the file: only its bytes name it
    QVERIFY(!check.exists());
    QFile reread;
    QVERIFY(RawFileName::open(reread, path, QIODevice::ReadOnly));
    QCOMPARE(reread.readAll(), QByteArray("Bytes!"));

    // A UTF-8 file of the same name as the player reads it is another file.
    QVERIFY(!RawFileName::isFile(dir.filePath(QStringLiteral("käse.quz"))));
}

// A named pipe in a file's place made the game wait in open() for a writer that never came, before
// its window and deaf to SIGTERM; a device would be read. Both are refused at once and not opened,
// a folder too, each with what lies there in German.
void TestRawFileName::anythingButARegularFileIsRefusedAtOnce_data()
{
    QTest::addColumn<Thing>("thing");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("what");

    const int read = int(QIODevice::ReadOnly);
    const int readWrite = int(QIODevice::ReadWrite);
    const int write = int(QIODevice::WriteOnly);
    const QString pipe = QStringLiteral("eine Named Pipe (FIFO)");
    QTest::newRow("named pipe, read") << Thing::Pipe << read << ENXIO << pipe;
    QTest::newRow("named pipe, read and write") << Thing::Pipe << readWrite << ENXIO << pipe;
    QTest::newRow("named pipe, write") << Thing::Pipe << write << ENXIO << pipe;
    QTest::newRow("link to a named pipe, read")
        << Thing::LinkToPipe << read << ENXIO << QStringLiteral("ein Verweis auf eine Named Pipe (FIFO)");
    QTest::newRow("folder, read") << Thing::Folder << read << EISDIR << QStringLiteral("ein Ordner");
    QTest::newRow("folder, read and write") << Thing::Folder << readWrite << EISDIR << QStringLiteral("ein Ordner");
    QTest::newRow("link to a folder, read")
        << Thing::LinkToFolder << read << EISDIR << QStringLiteral("ein Verweis auf einen Ordner");
    QTest::newRow("device, read") << Thing::Device << read << ENXIO << QStringLiteral("ein Gerät");
    QTest::newRow("link to a device, read")
        << Thing::LinkToDevice << read << ENXIO << QStringLiteral("ein Verweis auf ein Gerät");
}

void TestRawFileName::anythingButARegularFileIsRefusedAtOnce()
{
    QFETCH(Thing, thing);
    QFETCH(int, mode);
    QFETCH(int, error);
    QFETCH(QString, what);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("KAT001.QUZ"));
    const QString other = dir.filePath(QStringLiteral("anderswo"));
    if (!make(thing, path, other))
        QSKIP("this user cannot make a device node");
    const mode_t typeBefore = typeOf(path);

    const FifoGuard guard({path, other});
    QElapsedTimer timer;
    timer.start();
    QFile file;
    errno = 0;
    QVERIFY(!RawFileName::open(file, path, QIODevice::OpenMode(mode)));
    const int refused = errno;
    QVERIFY2(!guard.fired(), "open() waited on the named pipe");
    QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(refused, error);
    QVERIFY(!file.isOpen());

    QCOMPARE(RawFileName::whatIsThere(path), what);
    const QString text = SystemError::germanText(refused, path);
    QVERIFY2(text.contains(what) || (what == QLatin1String("ein Ordner") && text.contains(QLatin1String("Ordner"))),
             qPrintable(text));
    // What was there is still there.
    QCOMPARE(typeOf(path), typeBefore);
}

// A regular file opens for reading, for reading and writing, and for writing, which empties it as
// QFile would; a name where nothing is stays free.
void TestRawFileName::aRegularFileIsOpenedAndNothingIsCreated()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("QUIZ.QUZ"));
    QVERIFY(TestFiles::write(path, "Inhalt"));
    QCOMPARE(RawFileName::whatIsThere(path), QString());

    QFile file;
    QVERIFY(RawFileName::open(file, path, QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("Inhalt"));
    file.close();
    QVERIFY(RawFileName::open(file, path, QIODevice::ReadWrite));
    QCOMPARE(file.write("Neu", 3), 3);
    file.close();
    QCOMPARE(TestFiles::read(path), QByteArray("Neualt"));
    // Reads and writes wait again as usual: the descriptor lost O_NONBLOCK.
    QVERIFY(RawFileName::open(file, path, QIODevice::WriteOnly));
    QCOMPARE(::fcntl(file.handle(), F_GETFL) & O_NONBLOCK, 0);
    QCOMPARE(file.write("Ganz", 4), 4);
    file.close();
    QCOMPARE(TestFiles::read(path), QByteArray("Ganz"));

    const QString missing = dir.filePath(QStringLiteral("FEHLT.QUZ"));
    errno = 0;
    QVERIFY(!RawFileName::open(file, missing, QIODevice::ReadWrite));
    QCOMPARE(errno, ENOENT);
    QVERIFY(!QFileInfo::exists(missing));
    QCOMPARE(RawFileName::whatIsThere(missing), QString());
}

// A settings file or an index written over a link replaces the link: the file it pointed to stays
// as it was. A folder, a named pipe or a device is never replaced, and nothing is left beside it.
void TestRawFileName::writeWholeReplacesOnlyARegularFileOrALink_data()
{
    QTest::addColumn<Thing>("thing");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("named pipe") << Thing::Pipe << false;
    QTest::newRow("folder") << Thing::Folder << false;
    QTest::newRow("device") << Thing::Device << false;
    QTest::newRow("link to a named pipe") << Thing::LinkToPipe << true;
    QTest::newRow("link to a device") << Thing::LinkToDevice << true;
    QTest::newRow("link to nothing") << Thing::Dangling << true;
}

void TestRawFileName::writeWholeReplacesOnlyARegularFileOrALink()
{
    QFETCH(Thing, thing);
    QFETCH(bool, replaced);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("standard.cfg"));
    const QString other = dir.filePath(QStringLiteral("anderswo"));
    if (!make(thing, path, other))
        QSKIP("this user cannot make a device node");
    const mode_t typeBefore = typeOf(path);
    const mode_t otherBefore = typeOf(other);
    const QStringList namesBefore = QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);

    const FifoGuard guard({path, other});
    errno = 0;
    const bool written = RawFileName::writeWhole(path, "musik = 2\n");
    const int error = errno;
    QVERIFY(!guard.fired());
    QCOMPARE(written, replaced);
    QCOMPARE(typeOf(other), otherBefore);
    if (replaced) {
        QCOMPARE(typeOf(path), mode_t(S_IFREG));
        QCOMPARE(TestFiles::read(path), QByteArray("musik = 2\n"));
    } else {
        QCOMPARE(error, thing == Thing::Folder ? EISDIR : ENXIO);
        QCOMPARE(typeOf(path), typeBefore);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), namesBefore);
    }
}

void TestRawFileName::writeWholeKeepsPermissionsAndWriteProtection()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("screen.xpf"));
    const QString target = dir.filePath(QStringLiteral("ziel.txt"));
    QVERIFY(TestFiles::write(target, "Text des Spielers\n"));
    QVERIFY(QFile::link(target, path));
    QVERIFY(RawFileName::writeWhole(path, "screen = 1.3\n"));
    QVERIFY(!QFileInfo(path).isSymLink());
    QCOMPARE(TestFiles::read(target), QByteArray("Text des Spielers\n"));
    QCOMPARE(TestFiles::read(path), QByteArray("screen = 1.3\n"));

    QCOMPARE(::chmod(diskName(path).constData(), 0640), 0);
    QVERIFY(RawFileName::writeWhole(path, "screen = 1.4\n"));
    QCOMPARE(typeOf(path), mode_t(S_IFREG));
    struct stat status
    {
    };
    QCOMPARE(::stat(diskName(path).constData(), &status), 0);
    QCOMPARE(status.st_mode & 07777, mode_t(0640));

    QCOMPARE(::chmod(diskName(path).constData(), 0444), 0);
    const auto restore = qScopeGuard([] { TestFiles::setPermissionOverride(true); });
    TestFiles::setPermissionOverride(false);
    errno = 0;
    QVERIFY(!RawFileName::writeWhole(path, "screen = 1.5\n"));
    QCOMPARE(errno, EACCES);
    QCOMPARE(TestFiles::read(path), QByteArray("screen = 1.4\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), (QStringList{"screen.xpf", "ziel.txt"}));
}

QTEST_GUILESS_MAIN(TestRawFileName)
#include "tst_rawfilename.moc"
