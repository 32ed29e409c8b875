/*
 * Checks the DBF table engine against an outside reader and writer wrapped by DbfPeer.
 * initTestCase has the peer write the full sample catalog once, and the read tests open that file
 * with DbfTable. writeThroughEngine has the peer write a smaller catalog, then appends to it and
 * edits it through DbfTable and a Database work area, keeping a Model of the records it expects
 * and of the original header bytes. The round-trip tests read the result back through
 * DbfPeer::read and compare the header. Values from both sides are turned into one string
 * notation, so a comparison catches a changed type as well as a changed value.
 */
#include "platform/dbf/database.h"

#include "dbfpeer.h"
#include "filesnapshot.h"
#include "samplecatalog.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

// The table engine checked against independent DBF implementations: it reads what python3-dbf
// wrote, python3-dbfread reads what it wrote, and it reads other programs' sample files as
// python3-dbfread does, or refuses them with a typed error, without changing a byte.
class TestDbfPeers : public QObject
{
    Q_OBJECT

private:
    using Kind = DbfError::Kind;
    // Holds the peer-written sample for the whole run and is removed with the test object.
    QTemporaryDir m_dir;
    QString m_sample; // the sample catalog as python3-dbf wrote it

    static QString fixture(const QString& name) { return QStringLiteral(BRIMORA_FIXTURES_DIR "/dbf/") + name; }

    // Copies a fixture table and its memo file (same base name, any case) into dir, writable.
    static QString copyFixture(const QString& name, const QString& dir)
    {
        const QDir source(QStringLiteral(BRIMORA_FIXTURES_DIR "/dbf"));
        const QString base = QFileInfo(name).completeBaseName();
        // The base name must match exactly and only the suffix may differ; for people.dbf, files
        // people.dbf and people.DBT would both be copied and people.md skipped.
        for (const QString& entry : source.entryList(QDir::Files)) {
            const QFileInfo info(entry);
            if (info.completeBaseName() != base
                || info.suffix().compare(QStringLiteral("md"), Qt::CaseInsensitive) == 0)
                continue;
            const QString target = dir + QLatin1Char('/') + entry;
            // QFile::copy does not overwrite an existing file, so a leftover copy is removed
            // first.
            QFile::remove(target);
            // An empty path tells the caller that a copy failed; callers check it with isEmpty().
            if (!QFile::copy(source.filePath(entry), target))
                return {};
            // A fixture kept read-only still gives a copy its owner can write and remove.
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        }
        // The path is built from name whether or not any file matched, so a missing fixture only
        // shows when it is opened.
        return dir + QLatin1Char('/') + name;
    }

    static QString withoutTrailingBlanks(QString text)
    {
        // Strips both padding blanks and NUL bytes, e.g. "Rom  " followed by a NUL becomes "Rom".
        while (text.endsWith(QLatin1Char(' ')) || text.endsWith(QChar(0)))
            text.chop(1);
        return text;
    }

    // A value with its type, so that 3 and 3.0 or a blank and an empty text read differently.
    static QString typed(const QVariant& v)
    {
        // An invalid variant reads "blank", while an empty text falls to the default case and
        // reads as its type name followed by "".
        if (!v.isValid())
            return QStringLiteral("blank");
        switch (v.typeId()) {
        case QMetaType::Double:
            // Seventeen significant digits, so two doubles that differ only in their last bits
            // still print differently; -12.75 prints as "double -12.75".
            return QStringLiteral("double %1").arg(v.toDouble(), 0, 'g', 17);
        case QMetaType::QDate:
            return v.toDate().isNull() ? QStringLiteral("null date") : v.toDate().toString(Qt::ISODate);
        default:
            // The type name goes in front, so qlonglong 3 and int 3 read differently.
            return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(v.typeName()), v.toString());
        }
    }

    // A peer's value (see DbfPeer) in the same notation as engineValue().
    static QString peerValue(const QJsonValue& v, bool isFloat)
    {
        switch (v.type()) {
        case QJsonValue::Null:
            return QStringLiteral("null");
        case QJsonValue::Bool:
            return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        case QJsonValue::Double:
            // JSON has only one number type; the record's "floats" list decides whether 3 reads
            // "int 3" or "float 3".
            if (!isFloat)
                return QStringLiteral("int %1").arg(v.toInteger());
            return QStringLiteral("float %1").arg(v.toDouble(), 0, 'g', 17);
        case QJsonValue::String:
            return QLatin1Char('"') + v.toString() + QLatin1Char('"');
        default:
            // Arrays, objects and undefined land here, including the undefined value
            // QJsonArray::at gives for an index past the end.
            return QStringLiteral("unexpected JSON");
        }
    }

    // What the engine reads, in the peer's shape: texts without trailing blanks, null for a blank
    // number, date or logical and for a memo field that points to no memo block.
    static QString engineValue(const DbfTable& table, int recno, int field)
    {
        const QVariant v = table.value(recno, field);
        switch (table.fields().at(field).type) {
        case 'C':
            // Texts come from the engine padded to the field length, and the blanks are cut here
            // to match the peer.
            return QLatin1Char('"') + withoutTrailingBlanks(v.toString()) + QLatin1Char('"');
        case 'N':
            if (!v.isValid())
                return QStringLiteral("null");
            // The variant type the engine returns decides int or float, just as the peer's floats
            // list does on the other side.
            if (v.typeId() == QMetaType::LongLong)
                return QStringLiteral("int %1").arg(v.toLongLong());
            return QStringLiteral("float %1").arg(v.toDouble(), 0, 'g', 17);
        case 'D':
            return v.toDate().isNull() ? QStringLiteral("null")
                                       : QLatin1Char('"') + v.toDate().toString(Qt::ISODate) + QLatin1Char('"');
        case 'L':
            return !v.isValid() ? QStringLiteral("null")
                : v.toBool()    ? QStringLiteral("true")
                                : QStringLiteral("false");
        case 'M':
            // Block 0 means no memo at all and reads null, while a memo that exists but is empty
            // reads "".
            return table.memoBlock(recno, field) == 0 ? QStringLiteral("null")
                                                      : QLatin1Char('"') + v.toString() + QLatin1Char('"');
        }
        // Any other type letter gives this marker, which matches no peer value, so such a field
        // fails the comparison.
        return QStringLiteral("unknown type");
    }

    // The model of a catalog in the peer's shape, as python3-dbfread should read it back.
    static QString expectedPeerValue(const QVariant& v, char type)
    {
        // Text is handled before the validity check, so a blank model text, which is an invalid
        // variant, becomes "" and not null.
        if (type == 'C')
            return QLatin1Char('"') + withoutTrailingBlanks(v.toString()) + QLatin1Char('"');
        // A blank number or date in the model, such as record 2's PUNKTE set to QVariant(), is
        // expected as null.
        if (!v.isValid())
            return QStringLiteral("null");
        switch (type) {
        case 'N':
            // qlonglong(8) becomes "int 8" and -12.75 becomes "float -12.75".
            return v.typeId() == QMetaType::Double ? QStringLiteral("float %1").arg(v.toDouble(), 0, 'g', 17)
                                                   : QStringLiteral("int %1").arg(v.toLongLong());
        case 'D':
            return QLatin1Char('"') + v.toDate().toString(Qt::ISODate) + QLatin1Char('"');
        case 'M':
            return QLatin1Char('"') + v.toString() + QLatin1Char('"');
        }
        return QStringLiteral("unknown type");
    }

    static QString peerValueAt(const QJsonObject& record, int field)
    {
        // "floats" holds the indexes of the fields the peer reported as floating point.
        const QJsonArray floats = record.value(QStringLiteral("floats")).toArray();
        return peerValue(record.value(QStringLiteral("values")).toArray().at(field), floats.contains(field));
    }

    // Compares every record the engine reads with what python3-dbfread reads from the same file.
    static void compareWithPeer(const DbfTable& table, const QList<QJsonObject>& peer)
    {
        // The counts are checked first, so the loop below never indexes past the peer's list.
        QCOMPARE(table.recordCount(), int(peer.size()));
        for (int recno = 1; recno <= table.recordCount(); ++recno) {
            // The peer's list starts at 0 and record numbers start at 1.
            const QJsonObject record = peer.at(recno - 1);
            QCOMPARE(record.value(QStringLiteral("recno")).toInt(), recno);
            QVERIFY2(table.isDeleted(recno) == record.value(QStringLiteral("deleted")).toBool(),
                     qPrintable(QStringLiteral("deleted flag of record %1").arg(recno)));
            // The names are compared as sorted, upper-cased sets; the engine's names lose
            // duplicates because a JSON object holds each key only once.
            QStringList peerNames = record.value(QStringLiteral("fields")).toObject().keys();
            for (QString& name : peerNames)
                name = name.toUpper();
            QStringList names;
            for (const DbfField& f : table.fields())
                names << f.name;
            names.removeDuplicates();
            names.sort();
            peerNames.sort();
            QCOMPARE(names, peerNames);
            // The positional values array must still have one entry per engine field, duplicates
            // included.
            QCOMPARE(record.value(QStringLiteral("values")).toArray().size(), table.fields().size());
            for (int f = 0; f < table.fields().size(); ++f) {
                // QCOMPARE shows only the two strings, so the record and field are logged first.
                if (engineValue(table, recno, f) != peerValueAt(record, f))
                    qWarning().noquote() << "record" << recno << "field" << table.fields().at(f).name;
                QCOMPARE(engineValue(table, recno, f), peerValueAt(record, f));
            }
        }
    }

    // Reads every value of every record, as a reader of the table would.
    static void readEverything(const DbfTable& table)
    {
        // The results are thrown away; the loop is there to raise any DbfError that decoding a
        // value can throw, and to give any reading side effect a chance to show.
        for (int recno = 1; recno <= table.recordCount(); ++recno) {
            table.isDeleted(recno);
            for (int f = 0; f < table.fields().size(); ++f)
                table.value(recno, f);
        }
    }

    // The records the files should hold, and the header exactly as the peer wrote it, field
    // descriptors included.
    struct Model
    {
        QList<SampleCatalog::Record> records;
        QByteArray headerBefore;
    };

    // A catalog made by python3-dbf with the first `initial` sample records (QUIZ.QUZ and QUIZ.DBT,
    // as the game names them), then appended to and changed by the engine through DbfTable and
    // through a work area. Returns the model of what the files should hold afterwards.
    static void writeThroughEngine(const QString& dir, int initial, Model* model)
    {
        const QList<SampleCatalog::Record> sample = SampleCatalog::records();
        // With initial 0 the peer writes a table with no records.
        model->records = sample.mid(0, initial);
        QString error;
        QVERIFY2(DbfPeer::write(dir + QStringLiteral("/quiz"), SampleCatalog::fields(),
                                SampleCatalog::forPeer(model->records), &error),
                 qPrintable(error));
        // The table gets the names the game uses, so the engine must find QUIZ.QUZ and QUIZ.DBT
        // when it is only given "quiz".
        QVERIFY(QFile::rename(dir + QStringLiteral("/quiz.dbf"), dir + QStringLiteral("/QUIZ.QUZ")));
        QVERIFY(QFile::rename(dir + QStringLiteral("/quiz.dbt"), dir + QStringLiteral("/QUIZ.DBT")));
        {
            QFile file(dir + QStringLiteral("/QUIZ.QUZ"));
            QVERIFY(file.open(QIODevice::ReadOnly));
            model->headerBefore = file.read(32);
            // The header length is the little-endian 16-bit value at bytes 8 and 9, e.g. 0x21 and
            // 0x01 give 0x21 | 0x01 << 8 = 289.
            const int headerLength = quint8(model->headerBefore[8]) | quint8(model->headerBefore[9]) << 8;
            // Reads the rest of the header, so that headerBefore spans the whole header and not
            // only its fixed 32 bytes.
            model->headerBefore += file.read(headerLength - 32);
        }

        Database db;
        db.setDataDirectory(dir);
        db.setDefaultExtensions(QStringLiteral("QUZ"), QStringLiteral("QUI"));
        // use() is given only the lower-case base name, so both the default extension and the case
        // of the file name come into play.
        WorkArea& area = db.use(1, QStringLiteral("quiz"));
        DbfTable& table = area.table();
        auto& records = model->records;
        // Keeps the model in step with the engine; recno starts at 1.
        const auto put = [&](int recno, int field, const QVariant& value) { records[recno - 1].values[field] = value; };

        // Three records appended: two with values at once, one blank and then filled field by field.
        for (int i : {0, 4}) {
            QList<QVariant> values = sample.at(i).values;
            values[SampleCatalog::Gebiet] = QStringLiteral("Angehängt %1").arg(i);
            records.append({false, values});
            QCOMPARE(table.appendRecord(values), records.size());
        }
        // append() adds a blank record and moves to it; the model gets its entry only on the next
        // line, hence size + 1.
        area.append();
        QCOMPARE(area.recNo(), records.size() + 1);
        // FieldCount invalid variants, so the fields never put, like AR11, are expected blank: ""
        // for text and null otherwise.
        records.append({false, QList<QVariant>(SampleCatalog::FieldCount)});
        const int filled = records.size();
        // The names are in mixed case, so fieldPut and fieldIndex must match them without regard
        // to case; the memo is 708 characters, none of them ASCII past "Goethe; ".
        const QList<QPair<QString, QVariant>> puts = {
            {QStringLiteral("gebiet"), QStringLiteral("Über Feldzugriff")},
            {QStringLiteral("STUFE"), qlonglong(7)},
            {QStringLiteral("Fr1"), QStringLiteral("Wer schrieb den Faust?")},
            {QStringLiteral("INFO"), QStringLiteral("Goethe; ") + QString(700, QChar(0x00E4))},
            {QStringLiteral("DATUM"), QDate(1832, 3, 22)},
            {QStringLiteral("PUNKTE"), 42.42},
        };
        for (const auto& [name, value] : puts) {
            area.fieldPut(name, value);
            // fieldIndex maps the mixed-case name to the model's column.
            put(filled, table.fieldIndex(name), value);
        }

        // Changes to existing records: numbers, dates, names and memos, also to blank.
        const auto set = [&](int recno, int field, const QVariant& value) {
            table.setValue(recno, field, value);
            put(recno, field, value);
        };
        set(1, SampleCatalog::Stufe, qlonglong(8));
        set(1, SampleCatalog::Punkte, -12.75);
        set(1, SampleCatalog::Gebiet, QStringLiteral("Geändert"));
        set(1, SampleCatalog::Info, QStringLiteral("Neuer, kürzerer Text."));
        set(2, SampleCatalog::Datum, QDate(2001, 9, 11));
        set(2, SampleCatalog::Info, QString(1500, QLatin1Char('x')) + QStringLiteral("ß"));
        set(2, SampleCatalog::Punkte, QVariant());
        // Goes back to the field-filled record, which the set() calls did not move to, to blank
        // its date and fill FR2.
        area.goTo(records.size());
        area.fieldPut(QStringLiteral("datum"), QVariant());
        put(records.size(), SampleCatalog::Datum, QVariant());
        area.fieldPut(QStringLiteral("Fr2"), QStringLiteral("Zweite Zeile"));
        put(records.size(), SampleCatalog::Fr2, QStringLiteral("Zweite Zeile"));
        // Closes the work areas before the caller reads the files.
        db.closeAll();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_sample = m_dir.filePath(QStringLiteral("sample"));
        QString error;
        // The peer is given the path without an extension and writes sample.dbf, hence the suffix
        // added below.
        QVERIFY2(
            DbfPeer::write(m_sample, SampleCatalog::fields(), SampleCatalog::forPeer(SampleCatalog::records()), &error),
            qPrintable(error));
        m_sample += QStringLiteral(".dbf");
    }

    void readsTheLayoutAndRecordCountPythonDbfWrote()
    {
        // Declared outside the try so it can be used after it; QFAIL returns from the test.
        std::unique_ptr<DbfTable> table;
        try {
            table = DbfTable::open(m_sample);
        } catch (const DbfError& e) {
            QFAIL(qPrintable(e.message()));
        }
        QCOMPARE(int(table->versionByte()), 0x83);
        QCOMPARE(table->recordCount(), int(SampleCatalog::records().size()));
        // Each field reads as name, type letter, length and decimals, e.g. PUNKTE N 7 2.
        const QStringList expected = {QStringLiteral("GEBIET C 30 0"), QStringLiteral("STUFE N 1 0"),
                                      QStringLiteral("FR1 C 40 0"),    QStringLiteral("FR2 C 40 0"),
                                      QStringLiteral("AR11 C 30 0"),   QStringLiteral("INFO M 10 0"),
                                      QStringLiteral("DATUM D 8 0"),   QStringLiteral("PUNKTE N 7 2")};
        QStringList actual;
        for (const DbfField& f : table->fields())
            actual << QStringLiteral("%1 %2 %3 %4").arg(f.name, QChar(f.type)).arg(f.length).arg(f.decimals);
        QCOMPARE(actual, expected);
    }

    void readsTheValuesPythonDbfWrote_data()
    {
        QTest::addColumn<int>("recno");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<QList<QVariant>>("values");
        const QList<SampleCatalog::Record> records = SampleCatalog::records();
        const QStringList names = {"umlauts, memo of 600",          "memo of 1100 with line breaks",
                                   "empty memo and blanks",         "deleted",
                                   "full-width texts, memo of 510", "memo of 511",
                                   "memo of 512, blank date",       "blank memo field"};
        // names.value(i) gives an empty row label for any record past the eighth.
        for (int i = 0; i < records.size(); ++i)
            QTest::newRow(qPrintable(names.value(i))) << i + 1 << records[i].deleted << records[i].values;
    }

    void readsTheValuesPythonDbfWrote()
    {
        QFETCH(int, recno);
        QFETCH(bool, deleted);
        QFETCH(QList<QVariant>, values);
        try {
            const auto table = DbfTable::open(m_sample);
            QCOMPARE(table->isDeleted(recno), deleted);
            for (int f = 0; f < values.size(); ++f) {
                QVariant expected = values[f];
                const DbfField& field = table->fields().at(f);
                if (field.type == 'C')
                    expected = expected.toString().leftJustified(field.length); // kept with its trailing blanks
                else if (field.type == 'M')
                    expected = expected.toString(); // no memo reads as empty
                else if (field.type == 'D' && !expected.isValid())
                    expected = QDate();
                // typed() includes the type, so a qlonglong 1 read from a number field does not
                // match a double 1.0.
                QCOMPARE(typed(table->value(recno, f)), typed(expected));
            }
        } catch (const DbfError& e) {
            QFAIL(qPrintable(e.message()));
        }
    }

    void dbfreadReadsWhatTheEngineWroteAndChanged_data()
    {
        QTest::addColumn<int>("initial");
        QTest::newRow("empty table from python3-dbf") << 0;
        QTest::newRow("table with records from python3-dbf") << 4;
    }

    void dbfreadReadsWhatTheEngineWroteAndChanged()
    {
        QFETCH(int, initial);
        QTemporaryDir dir;
        Model model;
        try {
            writeThroughEngine(dir.path(), initial, &model);
        } catch (const DbfError& e) {
            QFAIL(qPrintable(e.message()));
        }
        // A failed QVERIFY in writeThroughEngine returns only from the helper, so the test has to
        // stop here itself.
        if (QTest::currentTestFailed())
            return;

        QList<QJsonObject> peer;
        QString error;
        QVERIFY2(DbfPeer::read(dir.filePath(QStringLiteral("QUIZ.QUZ")), &peer, &error), qPrintable(error));
        QCOMPARE(peer.size(), model.records.size());
        // One type letter per field, in the same catalog order as names below; both must stay in
        // step with SampleCatalog::fields().
        const QByteArray types = "CNCCCMDN";
        const QStringList names = {"GEBIET", "STUFE", "FR1", "FR2", "AR11", "INFO", "DATUM", "PUNKTE"};
        QStringList sortedNames = names;
        sortedNames.sort();
        for (int i = 0; i < peer.size(); ++i) {
            // QJsonObject::keys() comes sorted, so it is compared with the sorted names.
            QCOMPARE(peer[i].value(QStringLiteral("fields")).toObject().keys(), sortedNames);
            QCOMPARE(peer[i].value(QStringLiteral("deleted")).toBool(), model.records[i].deleted);
            for (int f = 0; f < names.size(); ++f) {
                const QString actual = peerValueAt(peer[i], f);
                const QString expected = expectedPeerValue(model.records[i].values[f], types[f]);
                if (actual != expected)
                    qWarning().noquote() << "record" << i + 1 << "field" << names[f];
                QCOMPARE(actual, expected);
            }
        }
    }

    // Runs the same two rows, a peer table with 0 records and one with 4.
    void writingChangesNoHeaderByteButTheRecordCount_data() { dbfreadReadsWhatTheEngineWroteAndChanged_data(); }

    void writingChangesNoHeaderByteButTheRecordCount()
    {
        QFETCH(int, initial);
        QTemporaryDir dir;
        Model model;
        try {
            writeThroughEngine(dir.path(), initial, &model);
        } catch (const DbfError& e) {
            QFAIL(qPrintable(e.message()));
        }
        if (QTest::currentTestFailed())
            return;

        QFile file(dir.filePath(QStringLiteral("QUIZ.QUZ")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Reads as many bytes as the original header had.
        const QByteArray after = file.read(model.headerBefore.size());
        QCOMPARE(quint8(after[29]), quint8(0x02)); // code page 850, as python3-dbf marked it
        // Only bytes 4 to 7 may differ; everything from byte 8 on, the field descriptors included,
        // must be unchanged.
        QCOMPARE(after.left(4).toHex(' '), model.headerBefore.left(4).toHex(' '));
        QCOMPARE(after.mid(8).toHex(' '), model.headerBefore.mid(8).toHex(' '));
        const auto* raw = reinterpret_cast<const uchar*>(after.constData());
        // The record count at byte 4 must be the model's count, e.g. 4 peer records plus 3
        // appended gives 7.
        QCOMPARE(qFromLittleEndian<quint32>(raw + 4), quint32(model.records.size()));
    }

    void fixturesInOurFormatReadAsDbfreadReadsThem_data()
    {
        QTest::addColumn<QString>("file");
        for (const char* name : {"dBaseIII.dbf", "dBaseIII_nomemo.dbf", "dbase_03.dbf", "dbase_83.dbf", "people.dbf",
                                 "KUNDEN-schema-only.DBF", "PYACFL.DBF", "WSPMST.DBF"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void fixturesInOurFormatReadAsDbfreadReadsThem()
    {
        QFETCH(QString, file);
        QTemporaryDir dir;
        // The engine is given a writable copy in a temporary directory.
        const QString path = copyFixture(file, dir.path());
        QVERIFY(!path.isEmpty());
        QList<QJsonObject> peer;
        QString error;
        // The peer reads first, so a file the peer cannot read fails the test before the engine
        // opens it.
        QVERIFY2(DbfPeer::read(path, &peer, &error), qPrintable(error));
        try {
            const auto table = DbfTable::open(path);
            // A failing comparison returns only from compareWithPeer; the test ends right after
            // it.
            compareWithPeer(*table, peer);
        } catch (const DbfError& e) {
            QFAIL(qPrintable(e.message()));
        }
    }

    void fixturesNotInOurFormatAreRefused_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("whenOpened"); // otherwise when its values are read
        QTest::addColumn<Kind>("kind");
        QTest::newRow("dBASE IV with memo") << QStringLiteral("dbase_8b.dbf") << true << Kind::BadVersion;
        QTest::newRow("dBASE IV, wrong count")
            << QStringLiteral("dbase_8b_incorrect_record_count.dbf") << true << Kind::BadVersion;
        QTest::newRow("version 30") << QStringLiteral("cp850.dbf") << true << Kind::BadVersion;
        QTest::newRow("memo file missing") << QStringLiteral("dbase_83_missing_memo.dbf") << true << Kind::MemoMissing;
        // Its header's record length is one byte short of its fields (dbfread reads it shifted).
        QTest::newRow("record length short of the fields")
            << QStringLiteral("stations_with_deleted.dbf") << true << Kind::BadRecordLength;
        QTest::newRow("date that is no date") << QStringLiteral("invalid_value.dbf") << false << Kind::InvalidValue;
        QTest::newRow("number with a thousands comma") << QStringLiteral("socios.dbf") << false << Kind::InvalidValue;
    }

    void fixturesNotInOurFormatAreRefused()
    {
        QFETCH(QString, file);
        QFETCH(bool, whenOpened);
        QFETCH(Kind, kind);
        QTemporaryDir dir;
        const QString path = copyFixture(file, dir.path());
        QVERIFY(!path.isEmpty());
        // For a value fault, the peer must refuse the file as well.
        if (!whenOpened) {
            // The independent reader refuses the value too: the file really is faulty.
            QList<QJsonObject> peer;
            QString error;
            QVERIFY(!DbfPeer::read(path, &peer, &error));
        }
        const auto check = [&](const DbfError& e) {
            QCOMPARE(e.kind(), kind);
            // The error must name the copied path that was opened.
            QCOMPARE(e.fileName(), path);
            QVERIFY(!e.fault().isEmpty());
            if (kind == Kind::MemoMissing) {
                // The expected memo name is the table's base name plus .DBT, matched without
                // regard to case.
                const QString memo = QFileInfo(path).completeBaseName() + QStringLiteral(".DBT");
                QVERIFY2(e.message().contains(memo, Qt::CaseInsensitive), qPrintable(e.message()));
            }
        };
        std::unique_ptr<DbfTable> table;
        try {
            table = DbfTable::open(path);
        } catch (const DbfError& e) {
            // An error on opening is correct only for rows that expect one there.
            QVERIFY2(whenOpened, qPrintable(e.message()));
            check(e);
            return;
        }
        // From here on only the rows that expect the error while reading values go on.
        QVERIFY2(!whenOpened, "opened a table that is not ours");
        try {
            readEverything(*table);
        } catch (const DbfError& e) {
            check(e);
            return;
        }
        QFAIL("read every value of a faulty table");
    }

    void openingAndReadingNeverChangesAFixture()
    {
        QTemporaryDir dir;
        const QDir source(QStringLiteral(BRIMORA_FIXTURES_DIR "/dbf"));
        QStringList tables;
        for (const QString& entry : source.entryList(QDir::Files)) {
            // Only a lower-case .md suffix is skipped here, while copyFixture skips md in any
            // case.
            if (entry.endsWith(QStringLiteral(".md")))
                continue;
            // Every file is copied, memo files included, so that opening a table can find them.
            QVERIFY(QFile::copy(source.filePath(entry), dir.filePath(entry)));
            QFile::setPermissions(dir.filePath(entry), QFile::ReadOwner | QFile::WriteOwner);
            // Tables are the .dbf files in any case, e.g. KUNDEN-schema-only.DBF.
            if (entry.endsWith(QStringLiteral(".dbf"), Qt::CaseInsensitive))
                tables << entry;
        }
        // Makes sure that every expected fixture table was found, so none can drop out of the
        // check unnoticed.
        QCOMPARE(tables.size(), 15);
        // The snapshot is taken after the copies and permission changes, so only what opening and
        // reading do counts.
        const FileSnapshot before(dir.path());
        for (const QString& name : tables) {
            try {
                const auto table = DbfTable::open(dir.filePath(name));
                readEverything(*table);
            } catch (const DbfError&) {
                // Refused files are the subject of another test; here only the bytes count.
            }
        }
        // Joins any reported changes, so a failure lists them by name.
        QCOMPARE(before.changes().join(QStringLiteral(", ")), QString());
    }
};

QTEST_GUILESS_MAIN(TestDbfPeers)
#include "tst_dbfpeers.moc"
