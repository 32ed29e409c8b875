#include "data/cataloglayout.h"
#include "platform/dbf/dbftable.h"

#include <QTemporaryDir>
#include <QtTest>

#include "dbfpeer.h"
#include "testfiles.h"

// A table whose files are deleted while it is open (another program, a player tidying up): the
// system keeps their bytes only until the table is closed. The next write puts them back at their
// paths with everything the table holds, and the write lands in them.
class TestDbfDeletedFile : public QObject
{
    Q_OBJECT

private:
    static QList<QVariant> question(int i)
    {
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

    static QString makeCatalog(const QTemporaryDir& dir, int questions)
    {
        const QString path = dir.filePath(QStringLiteral("QUIZ.QUZ"));
        DbfTable::create(path, CatalogLayout::questionCatalog());
        auto table = DbfTable::open(path);
        for (int i = 1; i <= questions; ++i)
            table->appendRecord(question(i));
        return path;
    }

    // Question text and memo of every record, as python3-dbfread reads the files.
    static QStringList peerQuestions(const QString& path)
    {
        QList<QJsonObject> records;
        QString error;
        if (!DbfPeer::read(path, &records, &error))
            return {QStringLiteral("unreadable: ") + error};
        QStringList questions;
        for (const QJsonObject& record : records) {
            const QJsonObject fields = record.value(QStringLiteral("fields")).toObject();
            questions << fields.value(QStringLiteral("FR1")).toString() + QLatin1Char('|')
                    + fields.value(QStringLiteral("INFO")).toString().left(10);
        }
        return questions;
    }

private slots:
    void aDeletedFileIsWrittenBackBeforeTheWrite_data()
    {
        QTest::addColumn<QStringList>("deleted");
        QTest::addColumn<QString>("write");
        const QList<QStringList> deletions{{QStringLiteral("QUIZ.QUZ")},
                                           {QStringLiteral("QUIZ.DBT")},
                                           {QStringLiteral("QUIZ.QUZ"), QStringLiteral("QUIZ.DBT")}};
        for (const QStringList& deleted : deletions) {
            for (const char* write : {"change a field", "append a question", "commit a change made before"})
                QTest::addRow("%s deleted, %s", qPrintable(deleted.join(QStringLiteral(" and "))), write)
                    << deleted << QString::fromLatin1(write);
        }
    }

    void aDeletedFileIsWrittenBackBeforeTheWrite()
    {
        QFETCH(QStringList, deleted);
        QFETCH(QString, write);
        QTemporaryDir dir;
        const QString path = makeCatalog(dir, 3);
        QStringList expected = peerQuestions(path);
        QCOMPARE(expected.size(), 3);
        const QFile::Permissions permissions = QFile::permissions(path);
        QList<QStringList> restored;
        {
            auto table = DbfTable::open(path);
            table->setRestoredHandler([&](const QStringList& paths) { restored << paths; });
            const int fr1 = table->requireField(QStringLiteral("FR1"));
            if (write == QLatin1String("commit a change made before"))
                table->setValue(2, fr1, QStringLiteral("Geändert?"));
            for (const QString& name : deleted)
                QVERIFY(QFile::remove(dir.filePath(name)));

            if (write == QLatin1String("append a question"))
                table->appendRecord(question(4));
            else if (write == QLatin1String("change a field"))
                table->setValue(2, fr1, QStringLiteral("Geändert?"));
            table->commit();
        }
        if (write == QLatin1String("append a question"))
            expected << QStringLiteral("Frage 4?|Zusatz 4 Z");
        else
            expected[1] = QStringLiteral("Geändert?|Zusatz 2 Z");

        QCOMPARE(peerQuestions(path), expected);
        QStringList paths;
        for (const QString& name : {QStringLiteral("QUIZ.QUZ"), QStringLiteral("QUIZ.DBT")}) {
            if (deleted.contains(name))
                paths << dir.filePath(name);
        }
        QCOMPARE(restored, QList<QStringList>{paths});
        QCOMPARE(QFile::permissions(path), permissions);
        // Nothing but the two files is left behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("QUIZ.DBT"), QStringLiteral("QUIZ.QUZ")}));
    }

    // Someone put another file where the deleted one was: it is theirs, and the write is refused.
    void aFileInTheDeletedOnesPlaceIsLeftAlone()
    {
        QTemporaryDir dir;
        const QString path = makeCatalog(dir, 3);
        auto table = DbfTable::open(path);
        bool told = false;
        table->setRestoredHandler([&](const QStringList&) { told = true; });
        QVERIFY(QFile::remove(path));
        QVERIFY(TestFiles::write(path, "eine andere Datei"));

        try {
            table->setValue(1, 2, QStringLiteral("Geändert?"));
            QFAIL("the write went into the deleted file");
        } catch (const DbfError& error) {
            QCOMPARE(error.kind(), DbfError::Kind::WriteFailed);
            QCOMPARE(error.fileName(), path);
            QVERIFY2(error.fault().contains(QStringLiteral("andere Datei")), qPrintable(error.fault()));
        }
        QCOMPARE(TestFiles::read(path), QByteArray("eine andere Datei"));
        QVERIFY(!told);
    }

    // Committing a table the game has only read writes nothing, so a deleted one stays deleted.
    void aTableThatWasOnlyReadIsNotWrittenBack()
    {
        QTemporaryDir dir;
        const QString path = makeCatalog(dir, 3);
        auto table = DbfTable::open(path);
        QVERIFY(QFile::remove(path));
        table->commit();
        QCOMPARE(table->value(3, 2).toString().trimmed(), QStringLiteral("Frage 3?"));
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_GUILESS_MAIN(TestDbfDeletedFile)
#include "tst_dbfdeletedfile.moc"
