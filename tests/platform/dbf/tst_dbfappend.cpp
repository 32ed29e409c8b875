/*
 * Tests DbfTable's deferred appends and record copies against plain appendRecord on tables in a
 * temporary directory. Deferred appends are switched on with setWritesDeferred, count at once in
 * recordCount and reach the files on flush, when deferral ends or when a pending record is read.
 * Copies are checked with checkCopy and appended with appendCopy through a list that maps each
 * target field to the source field of the same name. The tests compare table and memo files byte
 * for byte, read them back with DbfPeer, cut writes short with FileSizeLimit and check the kind
 * and file of each DbfError.
 */
#include "data/cataloglayout.h"
#include "platform/dbf/dbftable.h"

#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include "dbfpeer.h"
#include "filesizelimit.h"
#include "testfiles.h"

// The appends of a catalog import: collected in memory and written in one go, and records copied
// from another table. Both must leave exactly the files that appending value by value leaves.
class TestDbfAppend : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so the tables of all tests share it.
    QTemporaryDir m_dir;
    // Counts the tables made so far; each new table gets the next name, T1.QUZ, T2.QUZ and so on.
    int m_tables = 0;

    QString newTable(const QList<DbfField>& fields)
    {
        const QString path = m_dir.filePath(QStringLiteral("T%1.QUZ").arg(++m_tables));
        DbfTable::create(path, fields);
        return path;
    }

    // The memo file has the table's base name with .DBT: T3.QUZ gives T3.DBT.
    static QString memoPathOf(const QString& table) { return table.chopped(4) + QStringLiteral(".DBT"); }

    // Questions with memos of one and of several blocks, some without a memo, umlauts throughout.
    static QList<QVariant> question(int i)
    {
        // Every fifth question has no memo; the others repeat a phrase 1 + i % 40 times, e.g. 8
        // times for i = 7 and 40 times for i = 39.
        const QString memo = i % 5 == 0 ? QString()
                                        : QStringLiteral("Zusatz %1 über Öl und Maß. ").arg(i).repeated(1 + i % 40);
        // Thirteen values in the field order of the question catalog: a group name, a number 1 to
        // 3, the question and four answers, each of these five followed by an empty field, and the
        // memo.
        return {QStringLiteral("Gebiet %1").arg(i % 7),
                1 + i % 3,
                QStringLiteral("Frage %1 für Bären?").arg(i),
                QString(),
                QStringLiteral("ja"),
                QString(),
                QStringLiteral("nein"),
                QString(),
                QStringLiteral("vielleicht"),
                QString(),
                QStringLiteral("nie"),
                QString(),
                memo};
    }

    // Texts without the blanks that fill their fields.
    static QStringList textsOf(const QList<QVariant>& values)
    {
        QStringList texts;
        for (const QVariant& value : values)
            texts << value.toString().trimmed();
        return texts;
    }

    static QList<QVariant> valuesOf(const DbfTable& table, int recno)
    {
        QList<QVariant> values;
        for (int field = 0; field < table.fields().size(); ++field)
            values << table.value(recno, field);
        return values;
    }

private slots:
    // Enough questions that the collected appends are also written once on the way, not only at the end.
    void deferredAppendsWriteTheFilesThatAppendingOneByOneWrites()
    {
        const QString oneByOne = newTable(CatalogLayout::questionCatalog());
        const QString deferred = newTable(CatalogLayout::questionCatalog());
        {
            auto direct = DbfTable::open(oneByOne);
            auto collected = DbfTable::open(deferred);
            collected->setWritesDeferred(true);
            // Both tables get the same 6,000 records in the same order.
            for (int i = 1; i <= 6'000; ++i) {
                direct->appendRecord(question(i));
                collected->appendRecord(question(i));
            }
            // Ending deferral before the tables close at the end of the block writes whatever is
            // still collected.
            collected->setWritesDeferred(false);
        }
        // The files must be equal byte for byte, not just in their values.
        QCOMPARE(TestFiles::read(deferred), TestFiles::read(oneByOne));
        QCOMPARE(TestFiles::read(memoPathOf(deferred)), TestFiles::read(memoPathOf(oneByOne)));
        auto table = DbfTable::open(deferred);
        QCOMPARE(table->recordCount(), 6'000);
        // Record 4321 read back matches its values once the padding is trimmed.
        QCOMPARE(textsOf(valuesOf(*table, 4'321)), textsOf(question(4'321)));
    }

    void deferredAppendsReachTheFilesOnlyWhenFlushed()
    {
        const QString path = newTable(CatalogLayout::questionCatalog());
        {
            auto table = DbfTable::open(path);
            // One record is written directly, so the snapshot below has content to compare.
            table->appendRecord(question(1));
        }
        const QByteArray tableBefore = TestFiles::read(path);
        const QByteArray memoBefore = TestFiles::read(memoPathOf(path));

        auto table = DbfTable::open(path);
        table->setWritesDeferred(true);
        for (int i = 2; i <= 30; ++i)
            table->appendRecord(question(i));
        // The 29 collected records already count: 1 + 29 = 30.
        QCOMPARE(table->recordCount(), 30);
        // A crash now would find the table as it was.
        QCOMPARE(TestFiles::read(path), tableBefore);
        QCOMPARE(TestFiles::read(memoPathOf(path)), memoBefore);

        // flush writes the collected records; DbfPeer then reads the file on its own.
        table->flush();
        QList<QJsonObject> records;
        QString error;
        QVERIFY2(DbfPeer::read(path, &records, &error), qPrintable(error));
        QCOMPARE(records.size(), 30);
        // 30 is divisible by 5, so question 30 has no memo and its INFO must read back empty.
        QCOMPARE(records.last().value(QStringLiteral("INFO")).toString(), question(30).last().toString());
        // Reading a record still in memory writes it first.
        table->appendRecord(question(31));
        // Record 31 is read while it is still collected.
        QCOMPARE(textsOf(valuesOf(*table, 31)), textsOf(question(31)));
        QVERIFY2(DbfPeer::read(path, &records, &error), qPrintable(error));
        // The read above wrote it, so the file now holds 31 records.
        QCOMPARE(records.size(), 31);
    }

    // The disk fills up somewhere inside a batch of collected records: every reader still ends the
    // table where its header does, and the appends go on where the table ends.
    void aBatchCutShortLeavesTheTableAsItWas_data()
    {
        QTest::addColumn<int>("wholeRecords");
        QTest::addColumn<int>("moreBytes");
        QTest::newRow("inside the first record") << 0 << 9;
        QTest::newRow("after the first record") << 1 << 0;
        QTest::newRow("inside a later record") << 4 << 17;
        // All ten collected records fit, but not the byte after them.
        QTest::newRow("before the end mark") << 10 << 0;
    }

    void aBatchCutShortLeavesTheTableAsItWas()
    {
        QFETCH(int, wholeRecords);
        QFETCH(int, moreBytes);
        // Questions without memos: the memo file stays as it is, only the table grows.
        const auto withoutMemo = [](int i) {
            QList<QVariant> values = question(i);
            values.last() = QString();
            return values;
        };
        const QString path = newTable(CatalogLayout::questionCatalog());
        DbfTable::open(path)->appendRecord(withoutMemo(1));
        const QByteArray before = TestFiles::read(path);
        // The record length is the 16-bit little-endian value at byte 10 of the dBASE header.
        const int recordLength = qFromLittleEndian<quint16>(before.constData() + 10);

        auto table = DbfTable::open(path);
        table->setWritesDeferred(true);
        for (int i = 2; i <= 11; ++i)
            table->appendRecord(withoutMemo(i));
        {
            // The limit starts at the last byte of the file as it was, where the first new record
            // begins; e.g. wholeRecords 4 and moreBytes 17 let the write through four records and
            // 17 bytes into the fifth.
            const FileSizeLimit limit(before.size() - 1 + wholeRecords * recordLength + moreBytes);
            // An inactive limit would let the flush succeed, and the test would show nothing.
            QVERIFY(limit.isActive());
            QVERIFY_THROWS_EXCEPTION(DbfError, table->flush());
        }
        // After the failed flush the collected records are gone; only the first record counts.
        QCOMPARE(table->recordCount(), 1);
        // Header, first record and the end mark behind it are as they were; what the write got
        // further lies behind the end mark.
        QCOMPARE(TestFiles::read(path).left(before.size()), before);
        QList<QJsonObject> records;
        QString error;
        QVERIFY2(DbfPeer::read(path, &records, &error), qPrintable(error));
        QCOMPARE(records.size(), 1);

        // Appends after the failure start again at record 2, and ending deferral writes them, so
        // the file holds 3 records.
        table->appendRecord(withoutMemo(2));
        table->appendRecord(withoutMemo(3));
        table->setWritesDeferred(false);
        QVERIFY2(DbfPeer::read(path, &records, &error), qPrintable(error));
        QCOMPARE(records.size(), 3);
        QCOMPARE(textsOf(valuesOf(*table, 3)), textsOf(withoutMemo(3)));
    }

    void aCopiedRecordIsTheRecordOfItsValues_data()
    {
        // Each row gives a source layout and the values of its second record; the target is always
        // the question catalog.
        QTest::addColumn<QList<DbfField>>("sourceFields");
        QTest::addColumn<QList<QVariant>>("values");
        const auto field = [](const char* name, char type, int length) {
            return DbfField{QString::fromLatin1(name), type, length};
        };
        const QList<DbfField> target = CatalogLayout::questionCatalog();
        QTest::newRow("the same layout") << target << question(7);
        QList<DbfField> shorter = target;
        // Question 8 fits into 20 characters, so the shorter field loses nothing.
        shorter[2] = field("FR1", 'C', 20);
        QTest::newRow("a shorter text field") << shorter << question(8);
        QList<DbfField> longer = target;
        longer[2] = field("FR1", 'C', 80);
        QTest::newRow("a longer text field, blanks at the end") << longer << question(9);
        QList<DbfField> textInfo = target;
        // INFO as a 100-character text field, so the copy turns text into a memo.
        textInfo[12] = field("INFO", 'C', 100);
        QList<QVariant> shortInfo = question(11);
        shortInfo[12] = QStringLiteral("Kurzer Zusatz über Öl.");
        QTest::newRow("a memo from a text field") << textInfo << shortInfo;
        QList<DbfField> wideNumber = target;
        // STUFE as a number field 4 wide.
        wideNumber[1] = field("STUFE", 'N', 4);
        QTest::newRow("a wider number field") << wideNumber << question(12);
        // 10 is divisible by 5, so this record has no memo.
        QTest::newRow("no memo") << target << question(10);
    }

    void aCopiedRecordIsTheRecordOfItsValues()
    {
        QFETCH(QList<DbfField>, sourceFields);
        QFETCH(QList<QVariant>, values);
        const QString sourcePath = newTable(sourceFields);
        auto source = DbfTable::open(sourcePath);
        // The source's first record is always question 1; the row's values become record 2.
        source->appendRecord(question(1));
        source->appendRecord(values);
        const QString copied = newTable(CatalogLayout::questionCatalog());
        const QString appended = newTable(CatalogLayout::questionCatalog());
        {
            auto copy = DbfTable::open(copied);
            auto append = DbfTable::open(appended);
            QList<int> sameNames;
            // sameNames maps each target field to the index of the source field with that name.
            for (const DbfField& field : copy->fields())
                sameNames << source->fieldIndex(field.name);
            for (int recno = 1; recno <= 2; ++recno) {
                // checkCopy runs before appendCopy for each record.
                copy->checkCopy(*source, recno, sameNames);
                copy->appendCopy(*source, recno, sameNames);
                // The reference table appends the values read from the source, so a copy must
                // equal reading and appending.
                append->appendRecord(valuesOf(*source, recno));
            }
        }
        QCOMPARE(TestFiles::read(copied), TestFiles::read(appended));
        QCOMPARE(TestFiles::read(memoPathOf(copied)), TestFiles::read(memoPathOf(appended)));
    }

    void aCopyThatDoesNotFitIsRefusedAsItsValuesAre()
    {
        QList<DbfField> longer = CatalogLayout::questionCatalog();
        longer[2] = DbfField{QStringLiteral("FR1"), 'C', 80};
        auto source = DbfTable::open(newTable(longer));
        QList<QVariant> tooLong = question(3);
        tooLong[2] = QStringLiteral("Eine Frage, die länger ist als die fünfzig Zeichen des Hauptkatalogs?");
        source->appendRecord(tooLong);
        const QString targetPath = newTable(CatalogLayout::questionCatalog());
        auto target = DbfTable::open(targetPath);
        const QByteArray before = TestFiles::read(targetPath);
        QList<int> sameNames;
        for (const DbfField& field : target->fields())
            sameNames << source->fieldIndex(field.name);

        // checkValues on the same values gives the kind both copy calls must throw, which has to
        // be ValueDoesNotFit.
        DbfError::Kind expected = DbfError::Kind::FileMissing;
        try {
            target->checkValues(valuesOf(*source, 1));
        } catch (const DbfError& error) {
            expected = error.kind();
        }
        QCOMPARE(expected, DbfError::Kind::ValueDoesNotFit);
        // Both checkCopy and appendCopy must refuse the record with that kind and name the target
        // file.
        for (bool append : {false, true}) {
            try {
                if (append)
                    target->appendCopy(*source, 1, sameNames);
                else
                    target->checkCopy(*source, 1, sameNames);
                QFAIL("the copy was taken");
            } catch (const DbfError& error) {
                QCOMPARE(error.kind(), expected);
                QCOMPARE(error.fileName(), targetPath);
            }
        }
        // Nothing was added, and after closing, the file is byte for byte as it was created.
        QCOMPARE(target->recordCount(), 0);
        target.reset();
        QCOMPARE(TestFiles::read(targetPath), before);
    }

    void aCopyFromAMemoBeyondItsFileNamesTheSource()
    {
        const QString sourcePath = newTable(CatalogLayout::questionCatalog());
        {
            auto source = DbfTable::open(sourcePath);
            // 3 is not divisible by 5, so question 3 has a memo and record 1 refers to blocks in
            // the memo file.
            source->appendRecord(question(3));
        }
        QVERIFY(QFile::resize(memoPathOf(sourcePath), 512)); // the memo's blocks are gone
        auto source = DbfTable::open(sourcePath);
        auto target = DbfTable::open(newTable(CatalogLayout::questionCatalog()));
        QList<int> sameNames;
        for (const DbfField& field : target->fields())
            sameNames << source->fieldIndex(field.name);
        for (bool append : {false, true}) {
            try {
                if (append)
                    target->appendCopy(*source, 1, sameNames);
                else
                    target->checkCopy(*source, 1, sameNames);
                QFAIL("the copy was taken");
            } catch (const DbfError& error) {
                QCOMPARE(error.kind(), DbfError::Kind::MemoBlockOutOfRange);
                // The error names the source's memo file, where the missing block was looked for.
                QCOMPARE(error.fileName(), source->memoPath());
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestDbfAppend)
#include "tst_dbfappend.moc"
