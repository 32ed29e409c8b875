// Imports a new catalog KAT001 into a small main catalog the way the game's start-up does, and checks
// that the import is all or nothing. Either nothing was imported: the main catalog, its memo file and
// the topic table are byte for byte as before, and the new catalog is still there as it came, first
// byte included. Or everything was: the main catalog holds every record of the new one once more, the
// topic counts add up to the questions, the number is remembered in katalog.XPF and the new catalog
// is gone. Either way the tables open again, no journal or backup is left, and a catalog that stays
// behind got a notice saying why.
//
// The input describes the new catalog as the table harness does: a 4-byte little-endian length, that
// many bytes of KAT001.QUZ, the rest KAT001.DBT (no memo file when there is no rest).
#include "data/catalogimport.h"
#include "data/cataloglayout.h"
#include "data/datafilelock.h"
#include "fuzzscratch.h"
#include "game/gamestate.h"
#include "platform/dbf/database.h"
#include "platform/dbf/dbferror.h"
#include "platform/dbf/dbftable.h"
#include "platform/messageboxes.h"
#include "platform/namedvariables.h"
#include "platform/settingsfile.h"
#include "tablefiles.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

const QString newTable = QStringLiteral("KAT001.QUZ");
const QString newMemo = QStringLiteral("KAT001.DBT");
// A copy of the new catalog, counted before the import.
const QString countedTable = QStringLiteral("COUNTED.QUZ");
const QString countedMemo = QStringLiteral("COUNTED.DBT");
const QStringList mainFiles{QStringLiteral("QUIZ.QUZ"), QStringLiteral("QUIZ.DBT"), QStringLiteral("GEBIET.QUZ"),
                            QStringLiteral("HIGHSCOR.QUZ")};
// What an import may leave of itself, and the index files the game rebuilds.
const QStringList leftovers{QStringLiteral("katalog.XPF"), QStringLiteral("import.XPF"), QStringLiteral("GEBIET.BAK"),
                            QStringLiteral("QUIZG.QUI"), QStringLiteral("IHIGH.QUI")};
constexpr int mainQuestions = 3;

// Answers every offer with yes and counts the notices.
class AnsweringBoxes : public MessageBoxes
{
public:
    int yesNo(QWidget*, const QString&, const QString&, int, int) override { return Yes; }
    void notice(QWidget*, const QString&, const QString&) override { ++notices; }
    int notices = 0;
};

// The main catalog every input is imported into: three questions with memos in one topic, written
// once by the table engine and kept as bytes.
const QList<QByteArray>& mainCatalogBytes()
{
    static const QList<QByteArray> bytes = [] {
        DbfTable::create(FuzzScratch::path(QStringLiteral("QUIZ.QUZ")), CatalogLayout::questionCatalog());
        {
            auto quiz = DbfTable::open(FuzzScratch::path(QStringLiteral("QUIZ.QUZ")));
            for (int i = 1; i <= mainQuestions; ++i)
                quiz->appendRecord({QStringLiteral("Geographie"), 1, QStringLiteral("Frage %1?").arg(i), QString(),
                                    QStringLiteral("richtig"), QString(), QStringLiteral("falsch 1"), QString(),
                                    QStringLiteral("falsch 2"), QString(), QStringLiteral("falsch 3"), QString(),
                                    QStringLiteral("Zusatzinfo %1").arg(i)});
        }
        DbfTable::create(FuzzScratch::path(QStringLiteral("GEBIET.QUZ")), CatalogLayout::topicTable());
        DbfTable::open(FuzzScratch::path(QStringLiteral("GEBIET.QUZ")))
            ->appendRecord({QStringLiteral("Geographie"), mainQuestions});
        DbfTable::create(FuzzScratch::path(QStringLiteral("HIGHSCOR.QUZ")), CatalogLayout::highScoreTable());
        {
            auto highscores = DbfTable::open(FuzzScratch::path(QStringLiteral("HIGHSCOR.QUZ")));
            for (int i = 0; i < 11; ++i)
                highscores->appendRecord({0});
        }
        QList<QByteArray> files;
        for (const QString& name : mainFiles)
            files << FuzzScratch::read(name);
        return files;
    }();
    return bytes;
}

// The records of the new catalog as the import sees them, after it has unlocked the table's first
// byte (a catalog comes locked); -1 when it cannot be opened at all.
int recordsOfNewCatalog(const TableFiles& catalog)
{
    FuzzScratch::write(countedTable, catalog.table);
    if (catalog.withMemo)
        FuzzScratch::write(countedMemo, catalog.memo);
    else
        FuzzScratch::remove(countedMemo);
    DataFileLock(FuzzScratch::directory()).encrypt(countedTable, true);
    try {
        return DbfTable::open(FuzzScratch::path(countedTable))->recordCount();
    } catch (const DbfError&) {
        return -1;
    }
}

void prepare(const TableFiles& catalog)
{
    const QList<QByteArray>& main = mainCatalogBytes();
    for (qsizetype i = 0; i < mainFiles.size(); ++i)
        FuzzScratch::write(mainFiles.at(i), main.at(i));
    for (const QString& name : leftovers)
        FuzzScratch::remove(name);
    FuzzScratch::write(newTable, catalog.table);
    if (catalog.withMemo)
        FuzzScratch::write(newMemo, catalog.memo);
    else
        FuzzScratch::remove(newMemo);
}

// The start-up's part: recovery, the tables in their work areas, the offer of the new catalog.
int runImport()
{
    const QString dir = FuzzScratch::directory();
    GameState state;
    state.dataDirectory = dir;
    NamedVariables variables;
    AnsweringBoxes boxes;
    Database database;
    database.setDataDirectory(dir);
    database.setDefaultExtensions(QStringLiteral("QUZ"), QStringLiteral("QUI"));
    const DataFileLock lock(dir);
    CatalogImport import(state, variables, CatalogImport::Parts{{&database, &lock}, &boxes, nullptr});
    import.setPause({});
    import.recover();
    state.topicCount = database.use(5, QStringLiteral("gebiet")).recCount();
    database.use(2, QStringLiteral("highscor"));
    state.questionCount = database.use(1, QStringLiteral("quiz")).recCount();
    import.offerNewCatalogs();
    database.closeAll();
    return boxes.notices;
}

bool exists(const QString& name)
{
    return QFile::exists(FuzzScratch::path(name));
}

void checkNothingImported(const TableFiles& catalog, int notices)
{
    const QList<QByteArray>& main = mainCatalogBytes();
    for (qsizetype i = 0; i < mainFiles.size(); ++i)
        FuzzScratch::require(FuzzScratch::read(mainFiles.at(i)) == main.at(i),
                             "a catalog that was not imported changed the main tables");
    FuzzScratch::require(FuzzScratch::read(newTable) == catalog.table,
                         "a catalog that was not imported is not left as it came");
    FuzzScratch::require(!catalog.withMemo || FuzzScratch::read(newMemo) == catalog.memo,
                         "the memo file of a catalog that was not imported changed");
    FuzzScratch::require(notices > 0, "a catalog stayed behind without a notice");
}

void checkEverythingImported(int newRecords)
{
    FuzzScratch::require(newRecords >= 0, "a catalog the engine cannot open was imported");
    FuzzScratch::require(!exists(newMemo), "the memo file of an imported catalog is left");
    const auto quiz = DbfTable::open(FuzzScratch::path(QStringLiteral("QUIZ.QUZ")));
    FuzzScratch::require(quiz->recordCount() == mainQuestions + newRecords,
                         "the main catalog did not get every question of the new one exactly once");
    const auto topics = DbfTable::open(FuzzScratch::path(QStringLiteral("GEBIET.QUZ")));
    const int countField = topics->requireField(QStringLiteral("anz"));
    qint64 counted = 0;
    for (int recno = 1; recno <= topics->recordCount(); ++recno)
        counted += topics->value(recno, countField).toLongLong();
    FuzzScratch::require(counted == quiz->recordCount(), "the topic counts do not add up to the questions");

    NamedVariables variables;
    SettingsFile::restore(FuzzScratch::path(QStringLiteral("katalog.XPF")), variables);
    FuzzScratch::require(variables.value(QStringLiteral("katnr")).toList().contains(QVariant(1.0))
                             || variables.value(QStringLiteral("katnr")).toDouble() == 1,
                         "an imported catalog is not remembered in katalog.XPF");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const TableFiles catalog = TableFiles::split(data, size);
    prepare(catalog);
    const int newRecords = recordsOfNewCatalog(catalog);

    int notices = 0;
    try {
        notices = runImport();
    } catch (const DbfError& error) {
        // Only the main tables may end the start-up; they are the engine's own and always open.
        std::fprintf(stderr, "%s: %s\n", qPrintable(error.fileName()), qPrintable(error.fault()));
        FuzzScratch::require(false, "a table fault escaped the import");
    }

    FuzzScratch::require(!exists(QStringLiteral("import.XPF")), "the import journal is left");
    FuzzScratch::require(!exists(QStringLiteral("GEBIET.BAK")), "the topic table's backup is left");
    if (exists(newTable))
        checkNothingImported(catalog, notices);
    else
        checkEverythingImported(newRecords);
    return 0;
}
