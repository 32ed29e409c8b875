/*
 * Drives Database and its WorkArea objects against small tables written into a temporary
 * directory: makeHighscores and makeTopics build a table through DbfTable, then each test opens it
 * by base name in a numbered area and walks, indexes, seeks or writes it. init runs before every
 * test, closing all areas and pointing the database at the temporary directory with QUZ as table
 * and QUI as index extension. The directory is a member, so it lives as long as the test object
 * and files from earlier tests stay beside the ones a test creates.
 */
#include "platform/dbf/database.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "testfiles.h"

// The work areas as the game drives them: moving through a table in record and index order,
// the end of file, indexes that follow changes, seek, and opening by base name.
class TestWorkArea : public QObject
{
    Q_OBJECT

private:
    // One directory for all tests: init closes areas but deletes no files, so tests reuse file
    // names only where they create the table afresh.
    QTemporaryDir m_dir;
    Database m_db;

    // A high score table with the given scores, one record each.
    void makeHighscores(const QString& file, const QList<int>& scores)
    {
        // Each field is name, type letter, width and decimals: RICHTIGE is numeric with width 4,
        // NAME is 20 characters and DATUM is a date of width 8.
        DbfTable::create(m_dir.filePath(file),
                         {{QStringLiteral("RICHTIGE"), 'N', 4, 0},
                          {QStringLiteral("NAME"), 'C', 20, 0},
                          {QStringLiteral("DATUM"), 'D', 8, 0}});
        // The created table is opened again to append one record per score in the given order, so
        // the first score is record 1.
        auto table = DbfTable::open(m_dir.filePath(file));
        for (int s : scores)
            table->appendRecord({s, QStringLiteral("P%1").arg(s), QVariant()});
    }

    void makeTopics(const QString& file, const QStringList& names)
    {
        DbfTable::create(m_dir.filePath(file),
                         {{QStringLiteral("NAME"), 'C', 30, 0}, {QStringLiteral("ANZ"), 'N', 5, 0}});
        auto table = DbfTable::open(m_dir.filePath(file));
        for (const QString& n : names)
            table->appendRecord({n, 1});
    }

    // Walks from goTop until eof and collects recNo. With an index active this gives index order,
    // otherwise record order. The area is left at eof.
    QList<int> recnosInOrder(WorkArea& area)
    {
        QList<int> recnos;
        for (area.goTop(); !area.eof(); area.skip())
            recnos << area.recNo();
        return recnos;
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // Releases the tables the previous test left open, so each test starts with closed areas.
        m_db.closeAll();
        m_db.setDataDirectory(m_dir.path());
        // Names given without an extension get QUZ for tables and QUI for indexes, which is how
        // "h" finds H.QUZ and "ihigh" becomes ihigh.QUI.
        m_db.setDefaultExtensions(QStringLiteral("QUZ"), QStringLiteral("QUI"));
    }

    void opensByBaseNameWithoutRegardToCaseAndNamesTheAliasAfterIt()
    {
        makeHighscores(QStringLiteral("HIGHSCOR.QUZ"), {3});
        // The lower-case base name finds HIGHSCOR.QUZ. use also selects area 2, and the alias
        // comes out in capitals.
        WorkArea& area = m_db.use(2, QStringLiteral("highscor"));
        QCOMPARE(area.alias(), QStringLiteral("HIGHSCOR"));
        QCOMPARE(m_db.selected(), 2);
        // findAlias ignores case and hands back the very area that use returned.
        QCOMPARE(m_db.findAlias(QStringLiteral("Highscor")), &area);
        QCOMPARE(area.table().path(), m_dir.filePath(QStringLiteral("HIGHSCOR.QUZ")));
    }

    void openingAnotherTableInAnAreaClosesTheOneBefore()
    {
        makeHighscores(QStringLiteral("A.QUZ"), {1});
        makeHighscores(QStringLiteral("B.QUZ"), {1, 2});
        // Reusing area 2 swaps its table, so recCount then counts B's two records.
        m_db.use(2, QStringLiteral("a"));
        m_db.use(2, QStringLiteral("b"));
        QCOMPARE(m_db.area(2).recCount(), 2);
        // A was released: it can be opened again elsewhere.
        m_db.use(3, QStringLiteral("a"));
        QCOMPARE(m_db.area(3).recCount(), 1);
    }

    void aMissingTableIsATypedErrorNamingTheFile()
    {
        try {
            // No QUIZ table exists in the directory, so use throws before the test can fail.
            m_db.use(1, QStringLiteral("quiz"));
            QFAIL("no error");
        } catch (const DbfError& e) {
            QCOMPARE(e.kind(), DbfError::Kind::FileMissing);
            // Named as the game stores its tables, whatever spelling it asked for.
            QCOMPARE(e.fileName(), m_dir.filePath(QStringLiteral("QUIZ.QUZ")));
        }
        // The failed use leaves area 1 closed and creates no file under the spelling that was
        // asked for.
        QVERIFY(!m_db.isOpen(1));
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("quiz.QUZ"))));
    }

    void movesInRecordOrderAndReadsBlanksAtTheEnd()
    {
        makeHighscores(QStringLiteral("H.QUZ"), {5, 7, 6});
        WorkArea& area = m_db.use(2, QStringLiteral("h"));
        // With three records and no index, the walk is record order 1, 2, 3.
        QCOMPARE(recnosInOrder(area), (QList<int>{1, 2, 3}));
        QVERIFY(area.eof());
        // Past the last record, recNo is recCount + 1, here 4. Fields read as blanks: 0 for the
        // number, 20 spaces for NAME (its width) and a null date.
        QCOMPARE(area.recNo(), 4);
        QCOMPARE(area.fieldGet(QStringLiteral("richtige")).toInt(), 0);
        QCOMPARE(area.fieldGet(QStringLiteral("name")).toString(), QString(20, QLatin1Char(' ')));
        QVERIFY(area.fieldGet(QStringLiteral("datum")).toDate().isNull());

        // One step back from eof lands on the last record, 3.
        area.skip(-1);
        QCOMPARE(area.recNo(), 3);
        area.goTop();
        // Skipping back from record 1 sets bof but keeps the position on record 1.
        area.skip(-1);
        QVERIFY(area.bof());
        QCOMPARE(area.recNo(), 1);
        area.goTo(2);
        QCOMPARE(area.fieldGet(QStringLiteral("RICHTIGE")).toInt(), 7);
        // A record number beyond recCount also puts the area at eof.
        area.goTo(9);
        QVERIFY(area.eof());
    }

    void anEmptyTableIsAtBothEnds()
    {
        makeHighscores(QStringLiteral("E.QUZ"), {});
        WorkArea& area = m_db.use(1, QStringLiteral("e"));
        // With no records the area starts at both eof and bof, and goBottom keeps it there. recNo
        // is 1, that is recCount + 1 with zero records.
        QVERIFY(area.eof() && area.bof());
        area.goBottom();
        QVERIFY(area.eof() && area.bof());
        area.skip();
        QVERIFY(area.eof());
        QCOMPARE(area.recNo(), 1);
    }

    void descendingIndexPutsTheBestFirstAndEqualScoresInRecordOrder()
    {
        // Scores by record are 1→5, 2→0, 3→9, 4→5, 5→0, 6→12. Descending gives 12 (6), 9 (3), then
        // the two 5s as records 1 and 4, then the two 0s as records 2 and 5.
        makeHighscores(QStringLiteral("HIGHSCOR.QUZ"), {5, 0, 9, 5, 0, 12});
        WorkArea& area = m_db.use(2, QStringLiteral("highscor"));
        area.createIndex(QStringLiteral("ihigh"), QStringLiteral("descend(richtige)"));
        // createIndex already makes ihigh active. Clearing and then setting it by name loads it
        // back from ihigh.QUI, with the default extension added.
        area.clearIndexes();
        area.setIndex(QStringLiteral("ihigh"));
        QCOMPARE(recnosInOrder(area), (QList<int>{6, 3, 1, 4, 2, 5}));
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("ihigh.QUI"))));
        // goBottom follows index order: the last entry is record 5, and one step back is record 2,
        // the other 0.
        area.goBottom();
        QCOMPARE(area.recNo(), 5);
        area.skip(-1);
        QCOMPARE(area.recNo(), 2);
    }

    // The spare slot of the high score list: a score written into the last record moves it up,
    // and the record that is then last becomes the new spare slot.
    void theIndexFollowsAChangedScore()
    {
        // Scores 9, 4, 0, so in descending order record 3 is last.
        makeHighscores(QStringLiteral("H.QUZ"), {9, 4, 0});
        WorkArea& area = m_db.use(2, QStringLiteral("h"));
        area.createIndex(QStringLiteral("ihigh"), QStringLiteral("descend(richtige)"));
        area.goBottom();
        QCOMPARE(area.recNo(), 3);
        // Writing 7 into record 3 updates the active index at once, and the area stays on record
        // 3. Record 3 now sorts between 9 and 4, so the walk is 1, 3, 2 and record 2 becomes the
        // last.
        area.fieldPut(QStringLiteral("richtige"), 7);
        QCOMPARE(area.recNo(), 3);
        QCOMPARE(recnosInOrder(area), (QList<int>{1, 3, 2}));
        area.goBottom();
        QCOMPARE(area.recNo(), 2);
    }

    void nameIndexOrdersTopicsInGermanCollation()
    {
        // Ä and Ö lead some names. In the expected order Ägypten follows Abenteuer and Öl und Gas
        // precedes Ostern, whereas comparing code points would put both after Zoologie.
        makeTopics(QStringLiteral("GEBIET.QUZ"),
                   {QStringLiteral("Sport"), QStringLiteral("Ägypten"), QStringLiteral("Zoologie"),
                    QStringLiteral("Abenteuer"), QStringLiteral("Öl und Gas"), QStringLiteral("Musik"),
                    QStringLiteral("Ostern")});
        WorkArea& area = m_db.use(5, QStringLiteral("gebiet"));
        area.createIndex(QStringLiteral("quizg"), QStringLiteral("name"));
        QStringList names;
        for (area.goTop(); !area.eof(); area.skip())
            names << area.fieldGet(QStringLiteral("name")).toString().trimmed();
        QCOMPARE(names,
                 (QStringList{QStringLiteral("Abenteuer"), QStringLiteral("Ägypten"), QStringLiteral("Musik"),
                              QStringLiteral("Öl und Gas"), QStringLiteral("Ostern"), QStringLiteral("Sport"),
                              QStringLiteral("Zoologie")}));
    }

    void seekFindsATopicOrLeavesTheAreaAtTheEnd()
    {
        makeTopics(QStringLiteral("GEBIET.QUZ"), {QStringLiteral("Sport"), QStringLiteral("Musik")});
        WorkArea& area = m_db.use(5, QStringLiteral("gebiet"));
        area.createIndex(QStringLiteral("quizg"), QStringLiteral("name"));

        // A key padded with blanks matches, and seek's result equals found() afterwards.
        QVERIFY(area.seek(QStringLiteral("Musik                         ")));
        QVERIFY(area.found());
        QCOMPARE(area.recNo(), 2);

        // Neither a prefix nor a different case matches, yet "Kunst" without padding is found
        // below: trailing blanks do not count, but a shorter key is no prefix match. A failed seek
        // leaves the area at eof with found false.
        QVERIFY(!area.seek(QStringLiteral("Mus")));
        QVERIFY(!area.seek(QStringLiteral("musik")));
        QVERIFY(!area.found());
        QVERIFY(area.eof());

        // A new topic appended is found at once and read in name order.
        area.append({QStringLiteral("Kunst"), 1});
        QVERIFY(area.seek(QStringLiteral("Kunst")));
        QCOMPARE(area.recNo(), 3);
        // Name order is Kunst (3), Musik (2), Sport (1). The appended record entered the index as
        // soon as it was added.
        QCOMPARE(recnosInOrder(area), (QList<int>{3, 2, 1}));
    }

    void setIndexRebuildsFromTheKeyInTheIndexFile()
    {
        makeHighscores(QStringLiteral("H.QUZ"), {1, 3, 2});
        {
            WorkArea& area = m_db.use(2, QStringLiteral("h"));
            area.createIndex(QStringLiteral("ihigh"), QStringLiteral("descend(richtige)"));
            // The index is dropped before record 1 is changed, so ihigh.QUI still holds the old
            // order 2 (3), 3 (2), 1 (1).
            area.goTo(1);
            area.clearIndexes();
            area.fieldPut(QStringLiteral("richtige"), 8); // changed while no index was active
            m_db.close(2);
        }
        WorkArea& area = m_db.use(2, QStringLiteral("h"));
        // The index name is spelled in capitals here. The resulting order 1 (8), 2 (3), 3 (2)
        // shows that setIndex took the key from the file and rebuilt from the current values
        // instead of reusing the stale order.
        area.setIndex(QStringLiteral("IHIGH"));
        QCOMPARE(recnosInOrder(area), (QList<int>{1, 2, 3}));
    }

    void anUnknownKeyOrIndexFileIsATypedError()
    {
        makeHighscores(QStringLiteral("H.QUZ"), {1});
        WorkArea& area = m_db.use(2, QStringLiteral("h"));
        // All three keys are refused with BadIndex, plain richtige included. Passing the key to
        // QFAIL names the one that was accepted.
        for (const QString& key :
             {QStringLiteral("descend(name)"), QStringLiteral("nichtda"), QStringLiteral("richtige")}) {
            try {
                area.createIndex(QStringLiteral("x"), key);
                QFAIL(qPrintable(key));
            } catch (const DbfError& e) {
                QCOMPARE(e.kind(), DbfError::Kind::BadIndex);
            }
        }
        // Both a missing index file and one holding a line of text throw.
        QVERIFY_THROWS_EXCEPTION(DbfError, area.setIndex(QStringLiteral("fehlt")));
        QFile bad(m_dir.filePath(QStringLiteral("bad.QUI")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("irgendwas\n");
        bad.close();
        QVERIFY_THROWS_EXCEPTION(DbfError, area.setIndex(QStringLiteral("bad")));
    }

    void writingAtTheEndOfFileIsRefused()
    {
        makeHighscores(QStringLiteral("H.QUZ"), {1});
        WorkArea& area = m_db.use(2, QStringLiteral("h"));
        // One skip from the only record reaches eof. fieldPut throws there, and recCount shows no
        // record was added.
        area.skip();
        QVERIFY(area.eof());
        QVERIFY_THROWS_EXCEPTION(DbfError, area.fieldPut(QStringLiteral("richtige"), 3));
        QCOMPARE(area.recCount(), 1);
    }

    void aReadOnlyTableIsReadButRefusesWrites()
    {
        makeHighscores(QStringLiteral("R.QUZ"), {6});
        const QString path = m_dir.filePath(QStringLiteral("R.QUZ"));
        const QByteArray before = TestFiles::read(path);
        // The table is made owner-read-only and the TestFiles permission override is switched off.
        // The scope guard switches it back on however the test ends, failed checks included.
        QFile::setPermissions(path, QFile::ReadOwner);
        TestFiles::setPermissionOverride(false);
        const auto restore = qScopeGuard([] { TestFiles::setPermissionOverride(true); });

        WorkArea& area = m_db.use(2, QStringLiteral("r"));
        // use opens the file read-only rather than failing. Reads work, while fieldPut throws
        // ReadOnly and append throws too.
        QVERIFY(area.table().isReadOnly());
        QCOMPARE(area.fieldGet(QStringLiteral("richtige")).toInt(), 6);
        try {
            area.fieldPut(QStringLiteral("richtige"), 7);
            QFAIL("written");
        } catch (const DbfError& e) {
            QCOMPARE(e.kind(), DbfError::Kind::ReadOnly);
        }
        QVERIFY_THROWS_EXCEPTION(DbfError, area.append());
        QCOMPARE(area.recCount(), 1);
        m_db.closeAll();
        // Comparing the whole file with the bytes read before shows that closing wrote nothing
        // back.
        QCOMPARE(TestFiles::read(path), before);
    }

    void fieldsOfAnotherWorkAreaAreReadAndWritten()
    {
        makeHighscores(QStringLiteral("H.QUZ"), {4});
        makeTopics(QStringLiteral("G.QUZ"), {QStringLiteral("Sport")});
        m_db.use(2, QStringLiteral("h"));
        m_db.use(5, QStringLiteral("g"));
        // Area 1 is selected, yet areas 2 and 5 are written through m_db.area without being
        // selected.
        m_db.select(1);
        m_db.area(2).fieldPut(QStringLiteral("datum"), QDate(2026, 12, 11));
        // Read, add one, write back: ANZ goes from 1 to 2.
        m_db.area(5).fieldPut(QStringLiteral("anz"), m_db.area(5).fieldGet(QStringLiteral("anz")).toInt() + 1);
        // Changes are committed and the areas closed before DbfTable reopens the files, so the
        // checks read what reached disk.
        m_db.commitAll();
        m_db.closeAll();

        auto h = DbfTable::open(m_dir.filePath(QStringLiteral("H.QUZ")));
        // value takes a record number counted from 1 and a field index counted from 0: field 2 is
        // DATUM in H, and field 1 is ANZ in G.
        QCOMPARE(h->value(1, 2).toDate(), QDate(2026, 12, 11));
        auto g = DbfTable::open(m_dir.filePath(QStringLiteral("G.QUZ")));
        QCOMPARE(g->value(1, 1).toInt(), 2);
    }
};

QTEST_GUILESS_MAIN(TestWorkArea)
#include "tst_workarea.moc"
