/*
 * Tests how CatalogImport adds new question catalogs to the main question and topic tables. Each
 * slot builds its own Game: a temporary data directory with main tables of three questions, plus a
 * Database, data lock, scripted message boxes and a progress button on a shown window.
 * Game::start() first calls recover() and then reopens the topic, high score and question tables.
 * Calling it a second time therefore acts like the next launch of the game, which must finish or
 * undo an import a crash left half done. The pause hook set with setPause runs while an import is
 * under way. Slots use it to throw, fail a write, rename files over the tables, copy the journal
 * or read the progress caption. Outcomes are checked through the message texts shown, the counts
 * in GameState, the list of imported numbers in katalog.XPF, which files are left, and DbfPeer, a
 * separate reader of the DBF files.
 */
#include "app/application.h"
#include "data/catalogimport.h"
#include "data/cataloglayout.h"
#include "data/datafilelock.h"
#include "data/importjournal.h"
#include "game/gamestate.h"
#include "platform/bottomleft.h"
#include "platform/dbf/database.h"
#include "platform/filelookup.h"
#include "platform/namedvariables.h"
#include "platform/scriptedmessageboxes.h"
#include "platform/settingsfile.h"
#include "ui/bdbuttonfunctions.h"
#include "view/importprogressbutton.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

#include "childprocess.h"
#include "dbfpeer.h"
#include "filesnapshot.h"
#include "gamedata.h"
#include "patience.h"
#include "recordingsoundplayer.h"
#include "testfiles.h"

namespace {

// Compared exactly against the shown texts, so they must match the game's wording character for
// character.
const QString success = QStringLiteral("Hinweis: Der neue Fragen-Katalog wurde erfolgreich eingespielt !");
const QString already = QStringLiteral("Hinweis: Dieser Fragen-Katalog wurde bereits eingespielt !");

// The yes/no question offering catalog number n. The leading and trailing spaces are part of the
// text the boxes record.
QString offer(int n)
{
    return QStringLiteral(" neuer Fragenkatalog : gefundenen Fragenkatalog #%1 übernehmen ?   ").arg(n);
}

// A question of a new catalog; its memo crosses a block of the memo file.
QList<QVariant> question(const QString& topic, int i)
{
    // Thirteen values in the field order of CatalogLayout::questionCatalog(). Index 1 is the
    // level, 2 is the question text that the faults call FR1, and the last is the memo. For i = 1
    // and topic "Geographie" the repeated piece "Zusatzinfo 1 zu Geographie. " is 28 characters
    // long, so the memo holds 560.
    return {topic,
            2,
            QStringLiteral("Neue Frage %1 über %2?").arg(i).arg(topic),
            QStringLiteral("Zeile 2"),
            QStringLiteral("richtig %1").arg(i),
            QString(),
            QStringLiteral("falsch a"),
            QString(),
            QStringLiteral("falsch b"),
            QString(),
            QStringLiteral("falsch c"),
            QStringLiteral("c2"),
            QStringLiteral("Zusatzinfo %1 zu %2. ").arg(i).arg(topic).repeated(20)};
}

// A new catalog with count questions per topic, in the order given.
void makeCatalog(const QString& path, const QList<std::pair<QString, int>>& topics,
                 const QList<DbfField>& fields = CatalogLayout::questionCatalog())
{
    // The table is created with the given fields and then opened, so a changed field list yields a
    // catalog with that layout.
    DbfTable::create(path, fields);
    auto table = DbfTable::open(path);
    // i runs on across topics. With Geographie 2 and Erfindungen 3, the questions are numbered 1–2
    // and 3–5.
    int i = 0;
    for (const auto& [topic, count] : topics) {
        for (int k = 0; k < count; ++k) {
            QList<QVariant> values = question(topic, ++i);
            // Cuts or pads the values to the field count. With one field removed, the 13 values
            // become 12.
            values.resize(fields.size());
            table->appendRecord(values);
        }
    }
}

// Returns the numbers listed under katnr in katalog.XPF, in file order. A missing file gives an
// empty list.
QList<int> importedNumbers(const QString& dir)
{
    NamedVariables variables;
    const QString file = QDir(dir).filePath(QStringLiteral("katalog.XPF"));
    if (SettingsFile::exists(file))
        SettingsFile::restore(file, variables);
    QList<int> numbers;
    for (const QVariant& n : variables.value(QStringLiteral("katnr")).toList())
        numbers << n.toInt();
    return numbers;
}

// The files changed since the snapshot, but for the topic index: every import builds it before
// it opens the new catalog.
QStringList changedBesidesTheIndex(const FileSnapshot& before)
{
    // quizg.QUI is the topic index, which every import rebuilds; leaving it out lets a refused or
    // undone import compare as "nothing changed".
    QStringList changed = before.changes();
    changed.removeAll(QStringLiteral("quizg.QUI"));
    return changed;
}

// If the read fails, the error is logged and whatever records were read are returned, so a failure
// shows up later as a count that does not match.
QList<QJsonObject> peerRead(const QString& table)
{
    QList<QJsonObject> records;
    QString error;
    if (!DbfPeer::read(table, &records, &error))
        qWarning("%s", qPrintable(error));
    return records;
}

// Records the captions the progress button shows on the screen, each change once.
class CaptionRecorder : public QObject
{
public:
    // One entry per distinct caption actually painted, in the order painted.
    QStringList captions;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only paint events count, so a caption that was set but never drawn is not recorded.
        if (event->type() == QEvent::Paint && watched->objectName() == ImportProgressButton::buttonName()) {
            const QString text = static_cast<QPushButton*>(watched)->text();
            // Repaints of an unchanged caption are skipped.
            if (captions.isEmpty() || captions.last() != text)
                captions << text;
        }
        // Returning false lets every event go on to its target unchanged.
        return false;
    }
};

} // namespace

// The import of new catalogs KAT001 … KAT009: the offer loop, the questions and topic counts it
// adds, the record of imported numbers, bad catalogs refused whole, and a crashed import undone
// or completed at the next start so that every question arrives exactly once.
class TestCatalogImport : public QObject
{
    Q_OBJECT

private:
    // A data directory with the main tables and the import opened on it as the start-up does.
    struct Game
    {
        // Members are built in declaration order, so the directory exists before the lock uses its
        // path, and state and buttons exist before the progress button. They are destroyed in
        // reverse order, so the import goes first.
        QTemporaryDir dir;
        GameState state;
        NamedVariables variables;
        ScriptedMessageBoxes boxes;
        Database db;
        DataFileLock lock{dir.path()};
        QWidget window;
        ButtonContext buttons;
        ImportProgressButton progress{state, buttons};
        std::unique_ptr<CatalogImport> import;

        // answers are the scripted replies to yes/no boxes, used in order.
        explicit Game(QList<int> answers = {})
            : boxes(std::move(answers))
        {
            // Three questions, all in topic Geographie, as the topic checks in later slots show.
            GameData::createMainFiles(dir.path(), 3);
            state.dataDirectory = dir.path();
            db.setDataDirectory(dir.path());
            db.setDefaultExtensions(QStringLiteral("QUZ"), QStringLiteral("QUI"));
            // The progress button takes its message boxes and parent widget from the button
            // context, so it appears on this window.
            buttons.messageBoxes = &boxes;
            buttons.defaultParent = &window;
            // The window size is fixed so that the position and size the progress slot expects are
            // the same on every screen.
            window.resize(1035, 731);
            window.show();
            import = std::make_unique<CatalogImport>(state, variables,
                                                     CatalogImport::Parts{{&db, &lock}, &boxes, &progress});
            import->setPause({});
        }

        void start()
        {
            import->recover();
            state.topicCount = db.use(5, QStringLiteral("gebiet")).recCount();
            db.use(2, QStringLiteral("highscor"));
            // The question table is opened last, so area 1 is selected. The import must leave it
            // selected, which later checks with db.selected().
            state.questionCount = db.use(1, QStringLiteral("quiz")).recCount();
        }

        QString file(const QString& name) const { return FileLookup::resolve(dir.path(), name); }
        bool exists(const QString& name) const { return FileLookup::exists(dir.path(), name); }

        // The topic table as the game reads it now, "name anz" per record.
        QStringList topics()
        {
            QStringList result;
            WorkArea& area = db.area(5);
            for (area.goTop(); !area.eof(); area.skip())
                result << area.fieldGet(QStringLiteral("name")).toString().trimmed() + QLatin1Char(' ')
                        + QString::number(area.fieldGet(QStringLiteral("anz")).toLongLong());
            return result;
        }
    };

private slots:
    void offerLoopAsksLowestNumberFirstAndStopsAtNo_data()
    {
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QList<int>>("imported");
        // Each yes imports one catalog and shows success. The first no stops the loop, so after
        // "no to the first" catalog 5 is never offered.
        QTest::newRow("yes to both") << QList<int>{MessageBoxes::Yes, MessageBoxes::Yes}
                                     << QStringList{offer(2), success, offer(5), success} << QList<int>{2, 5};
        QTest::newRow("no to the first") << QList<int>{MessageBoxes::No} << QStringList{offer(2)} << QList<int>{};
        QTest::newRow("yes, then no") << QList<int>{MessageBoxes::Yes, MessageBoxes::No}
                                      << QStringList{offer(2), success, offer(5)} << QList<int>{2};
    }

    void offerLoopAsksLowestNumberFirstAndStopsAtNo()
    {
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, shown);
        QFETCH(QList<int>, imported);
        Game game(answers);
        // Catalog 2 brings 4 questions and catalog 5 brings 6, both in the topic the main tables
        // already have.
        makeCatalog(game.dir.filePath(QStringLiteral("KAT002.QUZ")), {{QStringLiteral("Geographie"), 4}});
        // Found and deleted without regard to case.
        makeCatalog(game.dir.filePath(QStringLiteral("kat005.quz")), {{QStringLiteral("Geographie"), 6}});
        game.start();
        game.import->offerNewCatalogs();

        QCOMPARE(game.boxes.shown(), shown);
        QCOMPARE(importedNumbers(game.dir.path()), imported);
        // "yes to both" adds 4 + 6 = 10, so 13 questions are expected. "yes, then no" adds 4, so
        // 7.
        const int added = (imported.contains(2) ? 4 : 0) + (imported.contains(5) ? 6 : 0);
        QCOMPARE(game.state.questionCount, 3 + added);
        QCOMPARE(game.db.area(1).recCount(), 3 + added);
        // Every question is in one topic, so the table keeps one record whose count grows, for
        // example "Geographie 13".
        QCOMPARE(game.topics(), QStringList{QStringLiteral("Geographie %1").arg(3 + added)});
        for (int n : {2, 5}) {
            // An imported catalog is deleted together with its memo file. One that was refused
            // stays for a later run.
            QCOMPARE(game.exists(QStringLiteral("KAT00%1.QUZ").arg(n)), !imported.contains(n));
            QCOMPARE(game.exists(QStringLiteral("KAT00%1.DBT").arg(n)), !imported.contains(n));
        }
        QCOMPARE(game.db.selected(), 1);
    }

    void importCopiesEveryQuestionAndCountsItsTopicsInNameOrder()
    {
        Game game;
        const QString kat = game.dir.filePath(QStringLiteral("KAT007.QUZ"));
        makeCatalog(
            kat,
            {{QStringLiteral("Geographie"), 2}, {QStringLiteral("Erfindungen"), 3}, {QStringLiteral("Astronomie"), 1}});
        const QList<QJsonObject> newQuestions = peerRead(kat);
        QCOMPARE(newQuestions.size(), 6);
        game.start();
        // The catalog is named without extension and in lower case.
        game.import->update(QStringLiteral("kat007"));

        QCOMPARE(game.boxes.shown(), QStringList{success});
        // 3 old questions plus 6 new ones make 9. The new topics Erfindungen and Astronomie join
        // Geographie, making 3.
        QCOMPARE(game.state.questionCount, 9);
        QCOMPARE(game.state.topicCount, 3);
        // The game reads topics in name order. Geographie has 3 + 2 = 5.
        QCOMPARE(game.topics(),
                 (QStringList{QStringLiteral("Astronomie 1"), QStringLiteral("Erfindungen 3"),
                              QStringLiteral("Geographie 5")}));
        QCOMPARE(game.db.selected(), 1);
        // The first import of all writes the list with its one number.
        QCOMPARE(importedNumbers(game.dir.path()), QList<int>{7});
        // Nothing of the import remains: neither the catalog, its memo file, the journal
        // import.XPF nor the backup GEBIET.BAK.
        for (const char* gone : {"KAT007.QUZ", "KAT007.DBT", "import.XPF", "GEBIET.BAK"})
            QVERIFY2(!game.exists(QLatin1String(gone)), gone);

        // An independent reader finds every question with its memo, and the counts.
        const QList<QJsonObject> quiz = peerRead(game.file(QStringLiteral("QUIZ.QUZ")));
        QCOMPARE(quiz.size(), 9);
        // The new records follow the 3 old ones in catalog order, each equal field by field to the
        // catalog, memo included.
        for (int i = 0; i < 6; ++i)
            QCOMPARE(quiz[3 + i].value(QStringLiteral("fields")), newQuestions[i].value(QStringLiteral("fields")));
        QStringList topics;
        for (const QJsonObject& topic : peerRead(game.file(QStringLiteral("GEBIET.QUZ")))) {
            const QJsonObject fields = topic.value(QStringLiteral("fields")).toObject();
            topics << fields.value(QStringLiteral("NAME")).toString() + QLatin1Char(' ')
                    + QString::number(fields.value(QStringLiteral("ANZ")).toInt());
        }
        // In the file itself the existing topic comes first and new topics follow in the order the
        // catalog first names them, not in name order.
        QCOMPARE(topics,
                 (QStringList{QStringLiteral("Geographie 5"), QStringLiteral("Erfindungen 3"),
                              QStringLiteral("Astronomie 1")}));
    }

    void aCatalogImportedBeforeIsDeletedWithoutAddingQuestions()
    {
        Game game;
        // Records catalog 3 as already imported, saving only variables matching the pattern.
        game.variables.set(QStringLiteral("katnr"), QVariantList{3});
        SettingsFile::save(game.dir.filePath(QStringLiteral("katalog.XPF")), QStringLiteral("katn*"), game.variables);
        makeCatalog(game.dir.filePath(QStringLiteral("KAT003.QUZ")), {{QStringLiteral("Geographie"), 5}});
        game.start();
        game.import->update(QStringLiteral("kat003"));

        // Only the notice is shown; the questions are not added again.
        QCOMPARE(game.boxes.shown(), QStringList{already});
        QCOMPARE(game.state.questionCount, 3);
        QCOMPARE(game.db.area(1).recCount(), 3);
        // The catalog is deleted, but the list is not changed.
        QCOMPARE(importedNumbers(game.dir.path()), QList<int>{3});
        QVERIFY(!game.exists(QStringLiteral("KAT003.QUZ")));
        QVERIFY(!game.exists(QStringLiteral("KAT003.DBT")));
    }

    // A list of imported catalogs holding anything but the numbers 1 to 9 is a damaged file: the
    // catalog is not imported, the player reads why, and the list stays as it was.
    void oddCatalogNumbersRefuseTheImport_data()
    {
        // Each row writes a katnr value that is not a list of whole numbers 1 to 9.
        QTest::addColumn<QByteArray>("list");
        QTest::newRow("a text") << QByteArray("katnr = \"abc\"\n");
        QTest::newRow("a huge number") << QByteArray("katnr = {1e300}\n");
        QTest::newRow("a fraction") << QByteArray("katnr = {1, 2.5}\n");
    }

    void oddCatalogNumbersRefuseTheImport()
    {
        QFETCH(QByteArray, list);
        Game game;
        const QString file = game.dir.filePath(QStringLiteral("katalog.XPF"));
        // Written as raw bytes, because SettingsFile could not write these values.
        QVERIFY(TestFiles::write(file, list));
        makeCatalog(game.dir.filePath(QStringLiteral("KAT003.QUZ")), {{QStringLiteral("Geographie"), 5}});
        game.start();
        game.import->update(QStringLiteral("kat003"));

        QCOMPARE(game.boxes.shown().size(), 1);
        const QString message = game.boxes.shown().first();
        // The message must name the file and the variable, and must not contain the text "QChar".
        QVERIFY2(message.contains(QStringLiteral("katalog.XPF")) && message.contains(QStringLiteral("katnr"))
                     && !message.contains(QStringLiteral("QChar")),
                 qPrintable(message));
        QCOMPARE(game.state.questionCount, 3);
        QCOMPARE(game.db.area(1).recCount(), 3);
        // The damaged list is left byte for byte as it was.
        QCOMPARE(TestFiles::read(file), list);
        QVERIFY(game.exists(QStringLiteral("KAT003.QUZ")));
    }

    void progressShowsTenPercentPerFiftyQuestionsUpToTheFiveHundredth()
    {
        Game game;
        // With scale 1.3, the expected 260×39 at (390, 520) is 200×30 at (300, 400) multiplied by
        // 1.3.
        game.state.windowScale = 1.3;
        // 1000 questions, twice as many as the progress runs over according to the slot's name.
        makeCatalog(game.dir.filePath(QStringLiteral("KAT008.QUZ")), {{QStringLiteral("Geographie"), 1000}});
        game.start();
        // Paint events only reach the filter once the window is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&game.window, Patience::limitMs));
        CaptionRecorder painted;
        // A filter on the application sees the events of every object, including a button created
        // during the import.
        qApp->installEventFilter(&painted);
        QStringList paused;
        QSize size;
        QPointF position;
        // Each call of the hook reads the current caption, size and bottom-left position of the
        // progress button while the import is running.
        game.import->setPause([&] {
            auto* button = game.window.findChild<QPushButton*>(ImportProgressButton::buttonName());
            paused << button->text();
            size = button->size();
            position = BottomLeft::position(button);
        });
        game.import->update(QStringLiteral("kat008"));
        qApp->removeEventFilter(&painted);

        QStringList expected;
        for (int pro = 0; pro <= 100; pro += 10)
            expected << QStringLiteral("bitte einen Moment Geduld ...  %1 %").arg(pro, 3);
        QCOMPARE(painted.captions, expected);
        // The hook never sees 0 %, so it first runs after the first step of progress.
        QCOMPARE(paused, expected.mid(1));
        QCOMPARE(position, QPointF(390, 520));
        QCOMPARE(size, QSize(260, 39));
        // The button is removed once the import ends.
        QVERIFY(!game.window.findChild<QPushButton*>(ImportProgressButton::buttonName()));
        // 3 old questions plus 1000 new ones.
        QCOMPARE(game.state.questionCount, 1003);
    }

    void aBadCatalogIsRefusedWholeAndTheNextOneIsOffered_data()
    {
        using Maker = std::function<void(const QString& path)>;
        QTest::addColumn<Maker>("make");
        QTest::addColumn<QString>("fault");
        const auto good = [](const QString& path) { makeCatalog(path, {{QStringLiteral("Geographie"), 4}}); };
        // Too few bytes for a table header.
        QTest::newRow("shorter than a header")
            << Maker([](const QString& path) { TestFiles::write(path, QByteArray("\x83\x7c\x01\x01", 4)); })
            << QStringLiteral("kürzer als ein Tabellenkopf");
        // A good catalog with four bytes at offset 4 overwritten, so the header's record count no
        // longer matches the records the file holds.
        QTest::newRow("more records counted than held") << Maker([good](const QString& path) {
            good(path);
            QFile file(path);
            file.open(QIODevice::ReadWrite);
            file.seek(4);
            file.write(QByteArray("\xff\x00\x00\x00", 4));
        }) << QStringLiteral("Der Kopf zählt 255 Datensätze");
        QTest::newRow("memo file missing") << Maker([good](const QString& path) {
            good(path);
            // Removes the memo file next to the catalog.
            QFile::remove(QString(path).replace(QStringLiteral(".QUZ"), QStringLiteral(".DBT")));
        }) << QStringLiteral("Die Memo-Datei KAT004.DBT fehlt.");
        QTest::newRow("a field missing") << Maker([](const QString& path) {
            QList<DbfField> fields = CatalogLayout::questionCatalog();
            // Removes field 11, which the fault text calls AF42.
            fields.removeAt(11);
            makeCatalog(path, {{QStringLiteral("Geographie"), 4}}, fields);
        }) << QStringLiteral("Das Feld „AF42“ eines Fragen-Katalogs fehlt.");
        QTest::newRow("a question wider than the main catalog") << Maker([](const QString& path) {
            QList<DbfField> fields = CatalogLayout::questionCatalog();
            // FR1 widened to 60 characters, and question 3 filled with 55 'x', more than the main
            // catalog's field accepts.
            fields[2].length = 60;
            makeCatalog(path, {{QStringLiteral("Geographie"), 4}}, fields);
            DbfTable::open(path)->setValue(3, 2, QString(55, QLatin1Char('x')));
        }) << QStringLiteral("Frage 3 passt nicht in den Hauptkatalog: Feld FR1:");
        QTest::newRow("a level that is no number") << Maker([](const QString& path) {
            QList<DbfField> fields = CatalogLayout::questionCatalog();
            // The level becomes a character field, so "2" is stored as text and the main table's
            // numeric field cannot take it.
            fields[1].type = 'C';
            makeCatalog(path, {}, fields);
            DbfTable::open(path)->appendRecord({QStringLiteral("Geographie"), QStringLiteral("2")});
        }) << QStringLiteral("Frage 1 passt nicht in den Hauptkatalog: Feld STUFE (Zahl) nimmt keinen Wert");
    }

    void aBadCatalogIsRefusedWholeAndTheNextOneIsOffered()
    {
        using Maker = std::function<void(const QString& path)>;
        QFETCH(Maker, make);
        QFETCH(QString, fault);
        // The single Yes answers the later offer of catalog 6.
        Game game({MessageBoxes::Yes});
        make(game.dir.filePath(QStringLiteral("KAT004.QUZ")));
        makeCatalog(game.dir.filePath(QStringLiteral("KAT006.QUZ")), {{QStringLiteral("Geographie"), 2}});
        game.start();
        // Taken after start(), so only changes made by the update count.
        const FileSnapshot before(game.dir.path());
        game.import->update(QStringLiteral("kat004"));

        // Nothing changed except the index: the bad catalog was refused whole.
        QCOMPARE(changedBesidesTheIndex(before), QStringList());
        QCOMPARE(game.boxes.shown().size(), 1);
        const QString message = game.boxes.shown().first();
        QVERIFY2(message.startsWith(QStringLiteral("Hinweis: Der Fragen-Katalog KAT004.QUZ wurde nicht eingespielt.")),
                 qPrintable(message));
        QVERIFY2(message.contains(fault), qPrintable(message));
        QCOMPARE(game.state.questionCount, 3);
        QCOMPARE(game.db.selected(), 1);

        // The game goes on: the refused catalog is not offered again in this run, the next one is.
        game.import->offerNewCatalogs();
        QCOMPARE(game.boxes.shown().mid(1), (QStringList{offer(6), success}));
        QCOMPARE(game.state.questionCount, 5);
        QCOMPARE(importedNumbers(game.dir.path()), QList<int>{6});
        // The refused catalog stays on disk.
        QVERIFY(game.exists(QStringLiteral("KAT004.QUZ")));
    }

    void aFailurePartWayTakesTheQuestionsBack_data()
    {
        using Failure = std::function<void(const QString& dir)>;
        QTest::addColumn<Failure>("fail");
        QTest::addColumn<QString>("fault");
        QTest::newRow("a write fails") << Failure([](const QString& dir) {
            // Thrown from the hook, so the write fails part-way through appending the questions.
            throw DbfError(DbfError::Kind::WriteFailed, QDir(dir).filePath(QStringLiteral("QUIZ.DBT")),
                           QStringLiteral("Auf dem Datenträger ist kein Platz mehr."));
        }) << QStringLiteral("kein Platz mehr");
        QTest::newRow("the number cannot be recorded") << Failure([](const QString& dir) {
            // A folder in the place of the list: it cannot be written.
            QDir(dir).mkpath(QStringLiteral("katalog.XPF/x"));
        }) << QStringLiteral("katalog.XPF");
    }

    void aFailurePartWayTakesTheQuestionsBack()
    {
        using Failure = std::function<void(const QString& dir)>;
        QFETCH(Failure, fail);
        QFETCH(QString, fault);
        Game game;
        // 60 questions in two topics, so the hook runs with questions already appended.
        makeCatalog(game.dir.filePath(QStringLiteral("KAT002.QUZ")),
                    {{QStringLiteral("Geographie"), 30}, {QStringLiteral("Erfindungen"), 30}});
        game.start();
        const FileSnapshot before(game.dir.path());
        game.import->setPause([&] { fail(game.dir.path()); });
        game.import->update(QStringLiteral("kat002"));

        // The undo leaves every file as before, memo and topic table included.
        QCOMPARE(changedBesidesTheIndex(before), QStringList());
        QCOMPARE(game.boxes.shown().size(), 1);
        const QString message = game.boxes.shown().first();
        QVERIFY2(message.contains(fault) && message.contains(QStringLiteral("wurden wieder entfernt")),
                 qPrintable(message));
        QCOMPARE(game.state.questionCount, 3);
        // The topic count goes back to 1 as well.
        QCOMPARE(game.state.topicCount, 1);
        QCOMPARE(game.db.area(1).recCount(), 3);
        QCOMPARE(game.topics(), QStringList{QStringLiteral("Geographie 3")});
        // The topic table is left with its index open.
        QVERIFY(game.db.area(5).hasIndex());
        QCOMPARE(game.db.selected(), 1);
        // The in-memory list does not keep the number of the undone import either.
        QVERIFY(!game.variables.value(QStringLiteral("katnr")).toList().contains(2));
    }

    // A main catalog moved over the one in play while the import runs is another file: it holds
    // none of the import, and the import's undo leaves it whole.
    void aCatalogMovedInDuringTheImportIsLeftWhole_data()
    {
        QTest::addColumn<QStringList>("movedIn");
        QTest::newRow("question table and memo file")
            << QStringList{QStringLiteral("QUIZ.QUZ"), QStringLiteral("QUIZ.DBT")};
        QTest::newRow("the question table alone") << QStringList{QStringLiteral("QUIZ.QUZ")};
    }

    void aCatalogMovedInDuringTheImportIsLeftWhole()
    {
        QFETCH(QStringList, movedIn);
        Game game;
        makeCatalog(game.dir.filePath(QStringLiteral("KAT002.QUZ")),
                    {{QStringLiteral("Geographie"), 30}, {QStringLiteral("Erfindungen"), 30}});
        // The other catalog: the game's own with 40 questions more, made in a folder of its own.
        QTemporaryDir other;
        // The other catalog starts as a copy of the game's own tables. 40 Sport questions are then
        // appended to it, so it has 3 + 40 = 43.
        for (const QString& name : {QStringLiteral("QUIZ.QUZ"), QStringLiteral("QUIZ.DBT")})
            QVERIFY(QFile::copy(game.file(name), other.filePath(name)));
        {
            auto table = DbfTable::open(other.filePath(QStringLiteral("QUIZ.QUZ")));
            for (int i = 1; i <= 40; ++i)
                table->appendRecord(question(QStringLiteral("Sport"), 500 + i));
        }
        QMap<QString, QByteArray> otherFiles;
        // The bytes are taken before the rename moves the files away.
        for (const QString& name : movedIn)
            otherFiles[name] = TestFiles::read(other.filePath(name));
        game.start();

        bool moved = false;
        // The flag keeps the rename to the first call of the hook, however many calls follow.
        game.import->setPause([&] {
            // As a file manager or "cp … .new && mv" puts a file in place: a rename over it.
            for (const QString& name : movedIn) {
                if (!moved)
                    QVERIFY(::rename(QFile::encodeName(other.filePath(name)).constData(),
                                     QFile::encodeName(game.dir.filePath(name)).constData())
                            == 0);
            }
            moved = true;
        });
        game.import->update(QStringLiteral("kat002"));

        // The moved-in files are byte for byte what was moved in, so the undo wrote nothing into
        // them.
        for (const QString& name : movedIn)
            QVERIFY2(TestFiles::read(game.file(name)) == otherFiles[name], qPrintable(name));
        QCOMPARE(game.boxes.shown().size(), 1);
        const QString message = game.boxes.shown().first();
        QVERIFY2(message.contains(QStringLiteral("QUIZ.QUZ wurde während des Einspielens durch eine andere Datei "
                                                 "ersetzt. Diese Datei enthält keine Frage des neuen Katalogs")),
                 qPrintable(message));
        // The game now counts the 43 questions of the moved-in catalog.
        QCOMPARE(game.state.questionCount, 43);
        QVERIFY(!game.exists(ImportJournal::journalName()));
        // The catalog stays, so it can be imported again.
        QVERIFY(game.exists(QStringLiteral("KAT002.QUZ")));
    }

    void anInterruptedImportArrivesExactlyOnce_data()
    {
        QTest::addColumn<bool>("numberRecorded");
        QTest::addColumn<int>("questionsAfterRecovery");
        QTest::addColumn<QString>("answerToTheOffer");
        // A crash part-way is undone at the next start, so the offer then imports. A crash after
        // recording is completed to 3 + 60 = 63, so the offer says "already".
        QTest::newRow("crash part-way") << false << 3 << success;
        QTest::newRow("crash after the number was recorded") << true << 63 << already;
    }

    void anInterruptedImportArrivesExactlyOnce()
    {
        QFETCH(bool, numberRecorded);
        QFETCH(int, questionsAfterRecovery);
        QFETCH(QString, answerToTheOffer);
        Game game({MessageBoxes::Yes});
        makeCatalog(game.dir.filePath(QStringLiteral("KAT002.QUZ")),
                    {{QStringLiteral("Geographie"), 30}, {QStringLiteral("Erfindungen"), 30}});
        // A folder inside the data directory for copies of files that the import removes.
        const QDir saved(game.dir.filePath(QStringLiteral("saved")));
        QVERIFY(QDir(game.dir.path()).mkdir(QStringLiteral("saved")));
        const QStringList main{QStringLiteral("QUIZ.QUZ"), QStringLiteral("QUIZ.DBT"), QStringLiteral("GEBIET.QUZ")};
        QMap<QString, QByteArray> mainBefore;
        for (const QString& name : main)
            mainBefore[name] = TestFiles::read(game.file(name));
        game.start();

        // The crash: the game ends at the 50th question, or after the number was recorded but before
        // the journal and the catalog files were removed (they are put back afterwards).
        const QStringList kept{QStringLiteral("KAT002.QUZ"), QStringLiteral("KAT002.DBT"), ImportJournal::journalName(),
                               ImportJournal::backupName()};
        // A type of its own, so the catch below takes only the simulated crash.
        struct Crash
        {
        };
        game.import->setPause([&] {
            if (!numberRecorded)
                throw Crash();
            for (const QString& name : kept)
                QFile::copy(game.file(name), saved.filePath(name));
        });
        bool crashed = false;
        try {
            game.import->update(QStringLiteral("kat002"));
        } catch (const Crash&) {
            crashed = true;
        }
        QCOMPARE(crashed, !numberRecorded);
        // Closes every table, as the end of the process would.
        game.db.closeAll();
        if (numberRecorded) {
            for (const QString& name : kept)
                QVERIFY(QFile::copy(saved.filePath(name), game.dir.filePath(name)));
        } else {
            // A record and a memo half written when the game died.
            for (const QString& name : {QStringLiteral("QUIZ.QUZ"), QStringLiteral("QUIZ.DBT")}) {
                QFile file(game.file(name));
                QVERIFY(file.open(QIODevice::Append));
                file.write(QByteArray(300, 'x'));
            }
        }
        // Either way a journal is left for recovery to find.
        QVERIFY(game.exists(ImportJournal::journalName()));

        // A fresh set of boxes with one Yes, for the offer after recovery.
        game.boxes = ScriptedMessageBoxes({MessageBoxes::Yes});
        game.import->setPause({});
        game.start();
        // Recovery in both cases shows no message.
        QCOMPARE(game.boxes.shown(), QStringList());
        QCOMPARE(game.state.questionCount, questionsAfterRecovery);
        QCOMPARE(peerRead(game.file(QStringLiteral("QUIZ.QUZ"))).size(), questionsAfterRecovery);
        QVERIFY(!game.exists(ImportJournal::journalName()));
        QVERIFY(!game.exists(ImportJournal::backupName()));
        // After a part-way crash the three main files are byte for byte as before, so the 300
        // appended bytes are gone too.
        if (!numberRecorded) {
            for (const QString& name : main)
                QVERIFY2(TestFiles::read(game.file(name)) == mainBefore[name], qPrintable(name));
        }

        // Both cases end at 63 questions with number 2 recorded once, whether this run imported or
        // recovery completed it.
        game.import->offerNewCatalogs();
        QCOMPARE(game.boxes.shown(), (QStringList{offer(2), answerToTheOffer}));
        QCOMPARE(game.state.questionCount, 63);
        QCOMPARE(peerRead(game.file(QStringLiteral("QUIZ.QUZ"))).size(), 63);
        QStringList topics = game.topics();
        topics.sort(); // in name order only when this run imported
        // Geographie has 3 + 30 = 33.
        QCOMPARE(topics, (QStringList{QStringLiteral("Erfindungen 30"), QStringLiteral("Geographie 33")}));
        QCOMPARE(importedNumbers(game.dir.path()), QList<int>{2});
        QVERIFY(!game.exists(QStringLiteral("KAT002.QUZ")));
    }

    // The state a kill leaves after the questions and topic counts of KAT002 reached the disk but
    // before its number was recorded, then changed as the row says: a state a kill can leave
    // earlier on, which the next start takes back; tables copied in since then, which stay as they
    // are, with a message saying why; or a question table that holds the import's first question
    // but changed since, which nobody may cut: it stays with the journal, so that the catalog is
    // not imported a second time.
    void aJournalTakesBackOnlyTheImportItDescribes_data()
    {
        // Gets the data directory and the main tables as they were before the import.
        using Change = std::function<void(const QDir& dir, const QMap<QString, QByteArray>& before)>;
        QTest::addColumn<Change>("change");
        QTest::addColumn<QStringList>("putBack"); // the main files as they were before the import
        QTest::addColumn<QString>("message");     // a part of the one message shown; empty: none
        QTest::addColumn<bool>("journalKept");

        // A failed QVERIFY here returns only from the lambda; the slot checks for that after
        // calling the change.
        const auto write = [](const QDir& dir, const QString& name, const QByteArray& bytes) {
            QVERIFY(TestFiles::write(dir.filePath(name), bytes));
        };
        // Another catalog, made in a folder of its own from the old tables, copied over the data.
        const auto copyIn = [](const QDir& dir, const QMap<QString, QByteArray>& tables,
                               const std::function<void(const QString& folder)>& make, const QStringList& names) {
            QTemporaryDir other;
            for (auto table = tables.cbegin(); table != tables.cend(); ++table)
                QVERIFY(TestFiles::write(other.filePath(table.key()), table.value()));
            make(other.path());
            for (const QString& name : names)
                QVERIFY(TestFiles::write(dir.filePath(name), TestFiles::read(other.filePath(name))));
        };
        // Appended questions are numbered from 101.
        const auto appendQuestions = [](const QString& folder, int count) {
            auto table = DbfTable::open(QDir(folder).filePath(QStringLiteral("QUIZ.QUZ")));
            for (int i = 1; i <= count; ++i)
                table->appendRecord(question(QStringLiteral("Geographie"), 100 + i));
        };
        const QStringList catalog{QStringLiteral("QUIZ.QUZ"), QStringLiteral("QUIZ.DBT")};

        const QStringList all{QStringLiteral("QUIZ.QUZ"), QStringLiteral("QUIZ.DBT"), QStringLiteral("GEBIET.QUZ")};
        const QString notUndone = QStringLiteral(
            "Es wird nicht rückgängig gemacht, denn die Dateien sind seitdem nicht mehr die");
        // With no change, the journal describes the files exactly, and all three are put back
        // without a message.
        QTest::newRow("killed before the number was recorded")
            << Change([](const QDir&, const auto&) {}) << all << QString() << false;
        QTest::newRow("killed while the questions were written")
            << Change([write](const QDir& dir, const QMap<QString, QByteArray>& before) {
                   // 3 old questions plus 20 of the import, with the topic table still old.
                   DbfTable::open(dir.filePath(QStringLiteral("QUIZ.QUZ")))->truncate(3 + 20);
                   write(dir, QStringLiteral("GEBIET.QUZ"), before[QStringLiteral("GEBIET.QUZ")]);
               })
            << all << QString() << false;
        QTest::newRow("killed before the first question was counted")
            << Change([write](const QDir& dir, const QMap<QString, QByteArray>& before) {
                   // Both tables are back to their old bytes, so there are no questions to take
                   // back.
                   write(dir, QStringLiteral("QUIZ.QUZ"), before[QStringLiteral("QUIZ.QUZ")]);
                   write(dir, QStringLiteral("GEBIET.QUZ"), before[QStringLiteral("GEBIET.QUZ")]);
               })
            << all << QString() << false;
        QTest::newRow("a journal of an older game, without fingerprints")
            << Change([write](const QDir& dir, const auto&) {
                   // Keeps only the four variables an older journal held, so the undo has no
                   // fingerprints to compare. It still undoes, and says why it could not check.
                   NamedVariables journal;
                   SettingsFile::restore(dir.filePath(ImportJournal::journalName()), journal);
                   for (const QString& name : journal.names()) {
                       if (!QStringList{"katalog", "fragen", "memogroesse", "memofrei"}.contains(name))
                           journal.remove(name);
                   }
                   QVERIFY(QFile::remove(dir.filePath(ImportJournal::journalName())));
                   SettingsFile::save(dir.filePath(ImportJournal::journalName()), QStringLiteral("*"), journal);
                   QCOMPARE(journal.size(), 4);
               })
            << all
            << QStringLiteral("60 Fragen wurden aus QUIZ.QUZ entfernt, die Datei hat wieder 3 Fragen wie vor dem "
                              "Einspielen; QUIZ.DBT und GEBIET.QUZ sind wieder wie vorher.\n\nDie Aufzeichnung des "
                              "Einspielens (import.XPF) stammt von einer älteren Fassung des Spiels")
            << false;
        QTest::newRow("a larger catalog copied in: the old questions and others behind them")
            << Change([=](const QDir& dir, const QMap<QString, QByteArray>& before) {
                   // 3 old questions plus 5 others: question 4 is not the first of the import.
                   copyIn(
                       dir, before, [=](const QString& folder) { appendQuestions(folder, 5); }, catalog);
               })
            << QStringList()
            << notUndone + QStringLiteral(", in die eingespielt wurde:\n\n")
                + QStringLiteral("In QUIZ.QUZ folgt auf die Frage 3 nicht die erste Frage des eingespielten Katalogs")
            << false;
        QTest::newRow("a catalog with more questions than the import brings")
            << Change([=](const QDir& dir, const QMap<QString, QByteArray>& before) {
                   // 3 + 61 = 64, more than the 63 the import could have made.
                   copyIn(
                       dir, before, [=](const QString& folder) { appendQuestions(folder, 61); }, catalog);
               })
            << QStringList()
            << notUndone + QStringLiteral(", in die eingespielt wurde:\n\n")
                + QStringLiteral("QUIZ.QUZ hat 64 Fragen, das Einspielen hätte aus 3 Fragen höchstens 63 gemacht")
            << false;
        QTest::newRow("a smaller catalog copied in")
            << Change([=](const QDir& dir, const QMap<QString, QByteArray>& before) {
                   copyIn(
                       dir, before,
                       [](const QString& folder) {
                           // 2 questions, fewer than the 3 before the import.
                           DbfTable::open(QDir(folder).filePath(QStringLiteral("QUIZ.QUZ")))->truncate(2);
                       },
                       catalog);
               })
            << QStringList()
            << notUndone + QStringLiteral(", in die eingespielt wurde:\n\n")
                + QStringLiteral("QUIZ.QUZ hat 2 Fragen, vor dem Einspielen waren es 3")
            << false;
        QTest::newRow("another catalog of as many questions copied in")
            << Change([=](const QDir& dir, const QMap<QString, QByteArray>& before) {
                   copyIn(
                       dir, before,
                       [](const QString& folder) {
                           // Same count, but record 3 carries a different question text.
                           DbfTable::open(QDir(folder).filePath(QStringLiteral("QUIZ.QUZ")))
                               ->setValue(3, 2, QStringLiteral("Andere Frage?"));
                       },
                       catalog);
               })
            << QStringList()
            << notUndone + QStringLiteral(", in die eingespielt wurde:\n\n")
                + QStringLiteral("In QUIZ.QUZ sind der Tabellenkopf oder die Frage 3")
            << false;
        QTest::newRow("another memo file copied in")
            << Change([](const QDir& dir, const auto&) {
                   // A memo file from an unrelated catalog replaces QUIZ.DBT. Only it is left as
                   // it is; the other two are put back.
                   QTemporaryDir other;
                   makeCatalog(other.filePath(QStringLiteral("QUIZ.QUZ")), {{QStringLiteral("Sport"), 3}});
                   QVERIFY(TestFiles::write(dir.filePath(QStringLiteral("QUIZ.DBT")),
                                            TestFiles::read(other.filePath(QStringLiteral("QUIZ.DBT")))));
               })
            << QStringList{QStringLiteral("QUIZ.QUZ"), QStringLiteral("GEBIET.QUZ")}
            << QStringLiteral("ist rückgängig gemacht: QUIZ.QUZ hat wieder 3 Fragen wie vor dem Einspielen.\n\nNicht "
                              "zurückgesetzt wurde, was seitdem nicht mehr die Datei ist, in die eingespielt wurde:\n\n"
                              "QUIZ.DBT ist nicht mehr dieselbe Memo-Datei.")
            << false;
        QTest::newRow("another topic table copied in")
            << Change([](const QDir& dir, const auto&) {
                   const QString topics = dir.filePath(QStringLiteral("GEBIET.QUZ"));
                   QVERIFY(QFile::remove(topics));
                   // A new topic table of three topics with count 3 each, which no longer matches
                   // the backup GEBIET.BAK.
                   DbfTable::create(topics, CatalogLayout::topicTable());
                   auto table = DbfTable::open(topics);
                   for (const char* name : {"Sport", "Geographie", "Erfindungen"})
                       table->appendRecord({QString::fromLatin1(name), 3});
               })
            << QStringList{QStringLiteral("QUIZ.QUZ"), QStringLiteral("QUIZ.DBT")}
            << QStringLiteral(
                   "ist rückgängig gemacht: QUIZ.QUZ hat wieder 3 Fragen wie vor dem Einspielen.\n\nNicht "
                   "zurückgesetzt wurde, was seitdem nicht mehr die Datei ist, in die eingespielt wurde:\n\n"
                   "GEBIET.QUZ passt nicht mehr zu der Kopie GEBIET.BAK, die beim Einspielen angelegt wurde.")
            << false;
        QTest::newRow("a question appended behind the import by another program")
            << Change([](const QDir& dir, const auto&) {
                   // 3 + 60 + 1 = 64 questions. The import's first question is still there, so the
                   // journal is kept.
                   DbfTable::open(dir.filePath(QStringLiteral("QUIZ.QUZ")))
                       ->appendRecord(question(QStringLiteral("Sport"), 999));
               })
            << QStringList()
            << QStringLiteral("QUIZ.QUZ enthält schon einen Teil seiner Fragen, ist seitdem aber verändert worden:\n\n"
                              "QUIZ.QUZ hat 64 Fragen, das Einspielen hätte aus 3 Fragen höchstens 63 gemacht.")
            << true;
        QTest::newRow("the table's header changed behind the import") << Change([](const QDir& dir, const auto&) {
            QFile table(dir.filePath(QStringLiteral("QUIZ.QUZ")));
            // Three header bytes are overwritten. The journal is kept because the question table
            // still holds the import.
            QVERIFY(table.open(QIODevice::ReadWrite) && table.seek(1) && table.write("\x7f\x01\x01") == 3);
        }) << QStringList() << QStringLiteral("In QUIZ.QUZ sind der Tabellenkopf oder die Frage 3")
                                                                      << true;
    }

    void aJournalTakesBackOnlyTheImportItDescribes()
    {
        using Change = std::function<void(const QDir& dir, const QMap<QString, QByteArray>& before)>;
        QFETCH(Change, change);
        QFETCH(QStringList, putBack);
        QFETCH(QString, message);
        QFETCH(bool, journalKept);
        Game game;
        makeCatalog(game.dir.filePath(QStringLiteral("KAT002.QUZ")),
                    {{QStringLiteral("Geographie"), 30}, {QStringLiteral("Erfindungen"), 30}});
        const QStringList main{QStringLiteral("QUIZ.QUZ"), QStringLiteral("QUIZ.DBT"), QStringLiteral("GEBIET.QUZ")};
        QMap<QString, QByteArray> before;
        for (const QString& name : main)
            before[name] = TestFiles::read(game.file(name));
        game.start();

        // The journal as it is while the questions are appended, put back after the import ended.
        QTemporaryDir saved;
        const QStringList journal{ImportJournal::journalName(), ImportJournal::backupName()};
        // QFile::copy does not overwrite, so saved keeps the journal and backup from the first
        // call of the hook, while questions are still being appended.
        game.import->setPause([&] {
            for (const QString& name : journal)
                QFile::copy(game.file(name), saved.filePath(name));
        });
        game.import->update(QStringLiteral("kat002"));
        // The import itself completes: 3 + 60.
        QCOMPARE(game.state.questionCount, 63);
        game.db.closeAll();
        // Putting back the journal and removing the list leaves the state of a kill after the
        // tables were written but before the number was recorded.
        for (const QString& name : journal)
            QVERIFY(QFile::copy(saved.filePath(name), game.dir.filePath(name)));
        QVERIFY(QFile::remove(game.file(QStringLiteral("katalog.XPF"))));

        const QDir dir(game.dir.path());
        change(dir, before);
        // Stops here if a check inside the change failed.
        if (QTest::currentTestFailed())
            return;
        // What each file holds after the change; files not put back must still hold exactly this.
        QMap<QString, QByteArray> left;
        for (const QString& name : main)
            left[name] = TestFiles::read(game.file(name));

        game.boxes = ScriptedMessageBoxes();
        game.start();
        for (const QString& name : journal)
            QVERIFY2(game.exists(name) == journalKept, qPrintable(name));
        for (const QString& name : main) {
            // Each main file must be either its state before the import or the changed state, as
            // the row says.
            const QByteArray& expected = putBack.contains(name) ? before[name] : left[name];
            QVERIFY2(TestFiles::read(game.file(name)) == expected, qPrintable(name));
        }
        // The count the game keeps and the table's record count agree in every row.
        QCOMPARE(game.state.questionCount, game.db.area(1).recCount());
        if (message.isEmpty()) {
            QCOMPARE(game.boxes.shown(), QStringList());
            // A silent recovery always returns to the 3 original questions.
            QCOMPARE(game.state.questionCount, 3);
            return;
        }
        QCOMPARE(game.boxes.shown().size(), 1);
        const QString shown = game.boxes.shown().first();
        QVERIFY2(shown.startsWith(QStringLiteral("Hinweis: Ein früheres Einspielen des Fragen-Katalogs #2 wurde "
                                                 "unterbrochen"))
                     && shown.contains(message),
                 qPrintable(shown));
        // When nothing was put back and the journal is gone, the message must say that all files
        // stay and that the journal and backup were deleted.
        if (putBack.isEmpty() && !journalKept)
            QVERIFY2(shown.contains(QStringLiteral("QUIZ.QUZ, QUIZ.DBT und GEBIET.QUZ bleiben, wie sie sind"))
                         && shown.contains(QStringLiteral("import.XPF und GEBIET.BAK")),
                     qPrintable(shown));
        if (!journalKept)
            return;

        // Held back: the catalog is not imported while the journal stays, and the way out the
        // message gives (keep the questions: delete the catalog, then the journal) works.
        QVERIFY2(shown.contains(QStringLiteral("KAT002.QUZ und KAT002.DBT löschen (sonst kämen seine Fragen doppelt "
                                               "hinzu), danach import.XPF und GEBIET.BAK")),
                 qPrintable(shown));
        // Recreated because the import deleted it. While the journal stays, offering it must not
        // import it again.
        makeCatalog(game.dir.filePath(QStringLiteral("KAT002.QUZ")),
                    {{QStringLiteral("Geographie"), 30}, {QStringLiteral("Erfindungen"), 30}});
        game.boxes = ScriptedMessageBoxes({MessageBoxes::Yes});
        game.import->offerNewCatalogs();
        // Two texts: the offer, and the answer that the earlier import is not yet undone.
        QCOMPARE(game.boxes.shown().size(), 2);
        QVERIFY2(game.boxes.shown().at(1).contains(QStringLiteral("noch nicht rückgängig gemacht")),
                 qPrintable(game.boxes.shown().at(1)));
        game.db.closeAll();
        for (const QString& name : main)
            QVERIFY2(TestFiles::read(game.file(name)) == left[name], qPrintable(name));
        // Follows the way out the message gives: delete the catalog first, then the journal.
        for (const QString& name : QStringList{QStringLiteral("KAT002.QUZ"), QStringLiteral("KAT002.DBT")} + journal)
            QVERIFY(QFile::remove(game.file(name)));
        game.boxes = ScriptedMessageBoxes({MessageBoxes::Yes});
        game.start();
        game.import->offerNewCatalogs();
        // With the catalog and journal both gone, nothing is offered or shown and the tables stay
        // as they are.
        QCOMPARE(game.boxes.shown(), QStringList());
        for (const QString& name : main)
            QVERIFY2(TestFiles::read(game.file(name)) == left[name], qPrintable(name));
    }

    void theGameImportsACatalogBuiltByTheCatalogTool()
    {
        QTemporaryDir dir;
        GameData::createMainFiles(dir.path(), 3);
        // The source text lies in the documentation's examples, reached from the fixtures
        // directory.
        const QString source = QDir(QStringLiteral(BRIMORA_FIXTURES_DIR))
                                   .absoluteFilePath(QStringLiteral("../../docs/beispiele/KAT001.txt"));
        const ChildProcess build = ChildProcess::run(
            QStringLiteral(BRIMORA_KATALOG_TOOL),
            {QStringLiteral("build"), source, dir.path(), QStringLiteral("--name"), QStringLiteral("KAT001")});
        // The catalog tool must finish with exit code 0; otherwise its output is shown.
        QVERIFY2(build.finished() && build.exitCode() == 0, qPrintable(build.describe()));
        const QList<QJsonObject> newQuestions = peerRead(QDir(dir.path()).filePath(QStringLiteral("KAT001.QUZ")));
        // At least 10 questions, so the import adds more than a single record.
        QVERIFY(newQuestions.size() >= 10);

        GameState state;
        ScriptedMessageBoxes boxes({MessageBoxes::Yes});
        RecordingSoundPlayer sounds;
        QList<int> exits;
        // start() offers the new catalog on its own; the one Yes accepts it.
        Application app(
            state, boxes, sounds, [&](int status) { exits << status; },
            Application::Environment{dir.path(), QString(), QString()});
        app.start();

        QCOMPARE(exits, QList<int>());
        QCOMPARE(boxes.shown(), (QStringList{offer(1), success}));
        QCOMPARE(state.questionCount, 3 + newQuestions.size());
        // The game started after the import and asked its first question.
        QCOMPARE(state.round.askedQuestions().size(), 1);
        const QList<QJsonObject> quiz = peerRead(QDir(dir.path()).filePath(QStringLiteral("QUIZ.QUZ")));
        QCOMPARE(quiz.size(), 3 + newQuestions.size());
        // Starts from the 3 Geographie questions of the main files and adds each new question to
        // its topic.
        QMap<QString, int> perTopic{{QStringLiteral("Geographie"), 3}};
        for (int i = 0; i < newQuestions.size(); ++i) {
            const QJsonObject fields = newQuestions[i].value(QStringLiteral("fields")).toObject();
            QCOMPARE(quiz[3 + i].value(QStringLiteral("fields")).toObject(), fields);
            ++perTopic[fields.value(QStringLiteral("GEBIET")).toString()];
        }
        QMap<QString, int> counted;
        for (const QJsonObject& topic : peerRead(QDir(dir.path()).filePath(QStringLiteral("GEBIET.QUZ")))) {
            const QJsonObject fields = topic.value(QStringLiteral("fields")).toObject();
            counted[fields.value(QStringLiteral("NAME")).toString()] = fields.value(QStringLiteral("ANZ")).toInt();
        }
        // Every topic in GEBIET.QUZ, old and new, has exactly the number of questions the catalogs
        // bring.
        QCOMPARE(counted, perTopic);
        QCOMPARE(state.topicCount, perTopic.size());
    }
};

QTEST_MAIN(TestCatalogImport)
#include "tst_catalogimport.moc"
