/*
 * Tests DataFileLock, which locks a table file in a data directory by writing 0x1A into byte 0
 * (crypt) and unlocks it by writing a version byte (encrypt): 0x83 when the memo flag is set, 0x03
 * when not. Each test writes a synthetic table image from tableBytes into a temporary directory,
 * runs the lock on the directory path with a bare file name, and compares the bytes on disk. Names
 * that match no file, read-only files, empty files and files that do not look like tables must all
 * still return true and come out byte for byte unchanged.
 */
#include "data/datafilelock.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include "testfiles.h"

#include <fcntl.h>
#include <unistd.h>

class TestDataFileLock : public QObject
{
    Q_OBJECT

private slots:
    void lockThenUnlock_changesOnlyByteZero_data();
    void lockThenUnlock_changesOnlyByteZero();
    void unlock_overwritesVersionByteOfUnlockedFile_data();
    void unlock_overwritesVersionByteOfUnlockedFile();
    void name_isFoundWithoutRegardToCase();
    void nameWithoutFile_createsAndChangesNothing_data();
    void nameWithoutFile_createsAndChangesNothing();
    void readOnlyFile_isPassedOver();
    void emptyFile_staysEmpty();
    void fileThatIsNoTable_keepsEveryByte_data();
    void fileThatIsNoTable_keepsEveryByte();
};

// A small table image: version byte, a header of one character field, and 48 records.
static QByteArray tableBytes(char versionByte)
{
    // With header length 65 and record length 11, the 48 records end at 65 + 48 × 11 = 593, inside
    // the 600 bytes, so the image counts as a whole table.
    QByteArray bytes(600, '\0');
    // From byte 32 on every byte gets a pattern value (byte 32 gets char(225)), so a write
    // anywhere past the header start changes the comparison.
    for (int i = 32; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 + 1);
    bytes[0] = versionByte;
    bytes[1] = 126; // 2026-12-12
    bytes[2] = 12;
    bytes[3] = 12;
    qToLittleEndian<quint32>(48, bytes.data() + 4);
    qToLittleEndian<quint16>(65, bytes.data() + 8);  // header: 32 bytes, one field of 32, the end mark
    qToLittleEndian<quint16>(11, bytes.data() + 10); // deletion flag and ten characters
    bytes[64] = 0x0D;
    return bytes;
}

// Hidden entries are listed too, so a stray lock, temporary or differently cased copy of a file
// shows up as an extra name.
static QStringList entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

void TestDataFileLock::lockThenUnlock_changesOnlyByteZero_data()
{
    QTest::addColumn<bool>("memo");
    QTest::addColumn<char>("unlocked");

    QTest::newRow("catalog with memo") << true << char(0x83);
    QTest::newRow("table without memo") << false << char(0x03);
}

void TestDataFileLock::lockThenUnlock_changesOnlyByteZero()
{
    QFETCH(bool, memo);
    QFETCH(char, unlocked);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("QUIZ.QUZ"));
    const QByteArray original = tableBytes(unlocked);
    QVERIFY(TestFiles::write(path, original));
    // The lock is built once and used for both calls, so the test also shows that crypt leaves no
    // state that changes what encrypt writes.
    const DataFileLock lock(dir.path());

    QVERIFY(lock.crypt(QStringLiteral("QUIZ.QUZ")));
    QByteArray expected = original;
    // Only the version byte may differ from the original; the date, counts and records must stay.
    expected[0] = char(0x1A);
    QCOMPARE(TestFiles::read(path), expected);

    QVERIFY(lock.encrypt(QStringLiteral("QUIZ.QUZ"), memo));
    QCOMPARE(TestFiles::read(path), original);
}

void TestDataFileLock::unlock_overwritesVersionByteOfUnlockedFile_data()
{
    QTest::addColumn<char>("before");
    QTest::addColumn<bool>("memo");
    QTest::addColumn<char>("after");

    QTest::newRow("03 with memo") << char(0x03) << true << char(0x83);
    QTest::newRow("83 without memo") << char(0x83) << false << char(0x03);
    QTest::newRow("83 with memo") << char(0x83) << true << char(0x83);
}

void TestDataFileLock::unlock_overwritesVersionByteOfUnlockedFile()
{
    QFETCH(char, before);
    QFETCH(bool, memo);
    QFETCH(char, after);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("GEBIET.QUZ"));
    QVERIFY(TestFiles::write(path, tableBytes(before)));

    // Encrypt does not check that the file was locked: it writes the byte the memo flag chooses
    // even over an unlocked version byte.
    QVERIFY(DataFileLock(dir.path()).encrypt(QStringLiteral("GEBIET.QUZ"), memo));

    QCOMPARE(TestFiles::read(path), tableBytes(after));
}

void TestDataFileLock::name_isFoundWithoutRegardToCase()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("QUIZ.QUZ"));
    QVERIFY(TestFiles::write(path, tableBytes(char(0x83))));
    const DataFileLock lock(dir.path());

    // The asked spelling differs from the file on disk, and the comparison after encrypt shows
    // that no second file was created under it.
    QVERIFY(lock.crypt(QStringLiteral("quiz.QUZ")));
    QCOMPARE(TestFiles::read(path), tableBytes(char(0x1A)));
    QVERIFY(lock.encrypt(QStringLiteral("Quiz.quz"), true));
    QCOMPARE(TestFiles::read(path), tableBytes(char(0x83)));
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("QUIZ.QUZ")});
}

void TestDataFileLock::nameWithoutFile_createsAndChangesNothing_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("without extension") << QStringLiteral("QUIZ");
    QTest::newRow("missing file") << QStringLiteral("KAT001.QUZ");
    // A name with a subdirectory that does not exist must not create that directory.
    QTest::newRow("in a missing directory") << QStringLiteral("fehlt/QUIZ.QUZ");
}

void TestDataFileLock::nameWithoutFile_createsAndChangesNothing()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("QUIZ.QUZ"));
    QVERIFY(TestFiles::write(path, tableBytes(char(0x83))));
    const DataFileLock lock(dir.path());

    QVERIFY(lock.crypt(name));
    QVERIFY(lock.encrypt(name, false));

    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("QUIZ.QUZ")});
    QCOMPARE(TestFiles::read(path), tableBytes(char(0x83)));
}

void TestDataFileLock::readOnlyFile_isPassedOver()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("HIGHSCOR.QUZ"));
    QVERIFY(TestFiles::write(path, tableBytes(char(0x03))));
    // A file without write permission for anyone, so the lock can only read it.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // The guard turns the override back on even when a QVERIFY below returns early.
    const auto restore = qScopeGuard([] { TestFiles::setPermissionOverride(true); });
    TestFiles::setPermissionOverride(false);
    // Where the user can open the file for writing anyway, as root can, the case cannot be made
    // and the test is skipped.
    const int probe = ::open(QFile::encodeName(path).constData(), O_RDWR);
    if (probe >= 0) {
        ::close(probe);
        QSKIP("this user may write to read-only files");
    }

    // The refused write still counts as success: crypt returns true and the file keeps its bytes.
    QVERIFY(DataFileLock(dir.path()).crypt(QStringLiteral("HIGHSCOR.QUZ")));

    QCOMPARE(TestFiles::read(path), tableBytes(char(0x03)));
}

void TestDataFileLock::emptyFile_staysEmpty()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("KAT002.QUZ"));
    QVERIFY(TestFiles::write(path, QByteArray()));

    QVERIFY(DataFileLock(dir.path()).crypt(QStringLiteral("KAT002.QUZ")));

    // Crypt must not write byte 0 into an empty file, which would make it one byte long.
    QCOMPARE(QFileInfo(path).size(), 0);
}

void TestDataFileLock::fileThatIsNoTable_keepsEveryByte_data()
{
    QTest::addColumn<QByteArray>("content");

    QTest::newRow("a note") << QByteArray("Hallo, das ist eine Notiz und kein Katalog.\n");
    QByteArray foreignVersion = tableBytes(char(0x30));
    QTest::newRow("a table of another kind") << foreignVersion;
    // Only 300 of the 593 bytes the header promises are left.
    QByteArray tooShort = tableBytes(char(0x03)).left(300);
    QTest::newRow("records beyond the end") << tooShort;
    QByteArray noFields = tableBytes(char(0x83));
    // A header length of 20 is below 32, so the header cannot even hold the 32 header bytes and a
    // field descriptor.
    qToLittleEndian<quint16>(20, noFields.data() + 8);
    QTest::newRow("a header shorter than one field") << noFields;
}

void TestDataFileLock::fileThatIsNoTable_keepsEveryByte()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("NOTIZ.QUZ"));
    QVERIFY(TestFiles::write(path, content));
    const DataFileLock lock(dir.path());

    // Encrypt with memo runs first, so an unchecked write would show up as 0x83 in byte 0.
    QVERIFY(lock.encrypt(QStringLiteral("NOTIZ.QUZ"), true));
    QCOMPARE(TestFiles::read(path), content);
    QVERIFY(lock.crypt(QStringLiteral("NOTIZ.QUZ")));
    QCOMPARE(TestFiles::read(path), content);
}

QTEST_GUILESS_MAIN(TestDataFileLock)
#include "tst_datafilelock.moc"
