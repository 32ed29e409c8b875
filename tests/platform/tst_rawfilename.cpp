#include "platform/filelookup.h"
#include "platform/rawfilename.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

// File names whose bytes are no UTF-8: named, read as Windows-1252, found and opened by their bytes.
class TestRawFileName : public QObject
{
    Q_OBJECT

private slots:
    void namesKeepTheirBytesAndReadAsWindows1252_data();
    void namesKeepTheirBytesAndReadAsWindows1252();
    void aWindows1252NameIsListedFoundAndOpened();
};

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

QTEST_GUILESS_MAIN(TestRawFileName)
#include "tst_rawfilename.moc"
