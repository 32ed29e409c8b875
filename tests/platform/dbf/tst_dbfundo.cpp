/*
 * Tests the DbfTable calls that let a catalog import be undone: truncate, which cuts a table back
 * to a record count, and checkValues, which checks a record without writing. Each test builds
 * QUIZ.QUZ in the shared m_dir with makeCatalog, keeps its bytes through TestFiles::read, and
 * compares the file afterwards; one test also has DbfPeer read the result.
 */
#include "data/cataloglayout.h"
#include "platform/dbf/dbftable.h"

#include <QTemporaryDir>
#include <QtTest>

#include "dbfpeer.h"
#include "testfiles.h"

// What the catalog import needs to be all or nothing: values checked without writing, and appended
// records cut off again so that the table is byte for byte what it was.
class TestDbfUndo : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // Every test uses the same path, QUIZ.QUZ in m_dir, and returns it with the table it opened
    // closed again when that table goes out of scope.
    QString makeCatalog(int questions)
    {
        const QString path = m_dir.filePath(QStringLiteral("QUIZ.QUZ"));
        DbfTable::create(path, CatalogLayout::questionCatalog());
        auto table = DbfTable::open(path);
        for (int i = 1; i <= questions; ++i)
            table->appendRecord(question(i));
        return path;
    }

    static QList<QVariant> question(int i)
    {
        // Thirteen values in catalog order: field 1 is the number 1, field 2 the question, and
        // field 12 a memo of "Zusatz 1 " repeated 60 times, which is 540 characters.
        return {QStringLiteral("Geographie"),
                1,
                QStringLiteral("Frage %1?").arg(i),
                QString(),
                QStringLiteral("ja"),
                QString(),
                QStringLiteral("nein"),
                QString(),
                QStringLiteral("vielleicht"),
                QString(),
                QStringLiteral("nie"),
                QString(),
                QStringLiteral("Zusatz %1 ").arg(i).repeated(60)};
    }

private slots:
    void truncatingTakesBackAppendedRecordsByteForByte()
    {
        const QString path = makeCatalog(3);
        const QByteArray before = TestFiles::read(path);
        {
            auto table = DbfTable::open(path);
            for (int i = 4; i <= 6; ++i)
                table->appendRecord(question(i));
            table->truncate(3);
            QCOMPARE(table->recordCount(), 3);
            QCOMPARE(table->value(3, 2).toString().trimmed(), QStringLiteral("Frage 3?"));
            // The next append takes the place of the first one cut off.
            QCOMPARE(table->appendRecord(question(7)), 4);
            table->truncate(3);
        }
        QCOMPARE(TestFiles::read(path), before);

        QList<QJsonObject> records;
        QString error;
        QVERIFY2(DbfPeer::read(path, &records, &error), qPrintable(error));
        QCOMPARE(records.size(), 3);
    }

    void truncatingCutsATornRecordBehindTheCount()
    {
        const QString path = makeCatalog(2);
        const QByteArray before = TestFiles::read(path);
        // A record half written when the program died: the header does not count it yet.
        QFile file(path);
        QVERIFY(file.open(QIODevice::Append));
        // 100 bytes after the last counted record; truncate(2) must remove them too.
        file.write(QByteArray(100, 'x'));
        file.close();
        DbfTable::open(path)->truncate(2);
        QCOMPARE(TestFiles::read(path), before);
    }

    void truncatingToMoreRecordsThanTheTableHoldsIsRefused()
    {
        const QString path = makeCatalog(2);
        const QByteArray before = TestFiles::read(path);
        auto table = DbfTable::open(path);
        // 3 is more than the 2 records the table holds, and -1 is below zero; both must throw
        // without touching the file.
        QVERIFY_THROWS_EXCEPTION(DbfError, table->truncate(3));
        QVERIFY_THROWS_EXCEPTION(DbfError, table->truncate(-1));
        QCOMPARE(TestFiles::read(path), before);
    }

    void checkingValuesRaisesWhatAppendingWouldAndWritesNothing_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("kind");
        // 50 characters fit in field 2 and 51 do not.
        QTest::newRow("text too long") << 2 << QVariant(QString(51, QLatin1Char('a')))
                                       << int(DbfError::Kind::ValueDoesNotFit);
        // 12 needs two digits, more than field 1 holds.
        QTest::newRow("number too wide") << 1 << QVariant(12) << int(DbfError::Kind::ValueDoesNotFit);
        QTest::newRow("text into a number") << 1 << QVariant(QStringLiteral("x")) << int(DbfError::Kind::WrongType);
        QTest::newRow("memo beyond code page 850")
            << 12 << QVariant(QStringLiteral("\u20ac")) << int(DbfError::Kind::ValueDoesNotFit);
        // -1 stands for no error, which is what kindOf returns when the step does not throw.
        QTest::newRow("fits") << 2 << QVariant(QString(50, QLatin1Char('a'))) << -1;
    }

    void checkingValuesRaisesWhatAppendingWouldAndWritesNothing()
    {
        QFETCH(int, field);
        QFETCH(QVariant, value);
        QFETCH(int, kind);
        const QString path = makeCatalog(1);
        const QByteArray before = TestFiles::read(path);
        QList<QVariant> values = question(2);
        values[field] = value;
        auto table = DbfTable::open(path);
        // Returns the error kind a step throws, or -1 if it runs through.
        const auto kindOf = [&](auto&& step) {
            try {
                step();
                return -1;
            } catch (const DbfError& error) {
                return int(error.kind());
            }
        };
        QCOMPARE(kindOf([&] { table->checkValues(values); }), kind);
        // checkValues must not have written anything; appendRecord must then throw the same kind,
        // or append when none is expected.
        QCOMPARE(TestFiles::read(path), before);
        QCOMPARE(kindOf([&] { table->appendRecord(values); }), kind);
    }
};

QTEST_GUILESS_MAIN(TestDbfUndo)
#include "tst_dbfundo.moc"
