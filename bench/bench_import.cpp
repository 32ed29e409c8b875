// Importing a new catalog of 100,000 questions with memos into a main catalog of 1,000, without the
// pauses of the progress display, against copying the same files with cp, and with cp followed by
// sync of the copies (the import forces its tables to the disk at the end). Each run starts from the
// same files and is measured beside its own copies; prints the best and the median run, one figure
// per line:
//   import_questions_per_second  questions appended (checked first, counted into their topics)
//   import_ms                    the whole import, from the offer's yes to the deleted files
//   cp_ms                        cp of the new catalog's .QUZ and .DBT
//   cp_sync_ms                   the same cp, then sync of the two copies
//   import_to_cp_ratio           how many times the copy the import takes
//   import_to_cp_sync_ratio      how many times the copy with sync the import takes
#include "benchcatalog.h"
#include "data/catalogimport.h"
#include "data/datafilelock.h"
#include "game/gamestate.h"
#include "minmedian.h"
#include "platform/dbf/database.h"
#include "platform/namedvariables.h"
#include "platform/scriptedmessageboxes.h"
#include "ui/bdbuttonfunctions.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

namespace {

constexpr int kMainQuestions = 1'000;
constexpr int kNewQuestions = 100'000;
constexpr int kRepeats = 5;

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

QStringList newCatalogFiles(const QDir& dir)
{
    return {dir.filePath(QStringLiteral("KAT009.QUZ")), dir.filePath(QStringLiteral("KAT009.DBT"))};
}

double copyMs(const QDir& from, QDir to, bool sync)
{
    for (const QString& name : to.entryList(QDir::Files))
        to.remove(name);
    const auto start = std::chrono::steady_clock::now();
    QProcess::execute(QStringLiteral("cp"), newCatalogFiles(from) << to.path());
    if (sync)
        QProcess::execute(QStringLiteral("sync"), newCatalogFiles(to));
    return millisecondsSince(start);
}

void copyDirectory(const QDir& from, QDir to)
{
    for (const QString& name : to.entryList(QDir::Files))
        to.remove(name);
    for (const QString& name : from.entryList(QDir::Files))
        QFile::copy(from.filePath(name), to.filePath(name));
}

// One import from the template's files; its time, or a negative number when it failed.
double importMs(const QDir& data)
{
    GameState state;
    state.dataDirectory = data.path();
    NamedVariables variables;
    ScriptedMessageBoxes boxes;
    Database database;
    database.setDataDirectory(data.path());
    database.setDefaultExtensions(QStringLiteral("QUZ"), QStringLiteral("QUI"));
    const DataFileLock lock(data.path());
    CatalogImport import(state, variables, CatalogImport::Parts{{&database, &lock}, &boxes});
    import.setPause({});
    database.use(5, QStringLiteral("gebiet"));
    state.questionCount = database.use(1, QStringLiteral("quiz")).recCount();

    const auto start = std::chrono::steady_clock::now();
    import.update(QStringLiteral("kat009"));
    const double ms = millisecondsSince(start);
    if (state.questionCount != kMainQuestions + kNewQuestions) {
        std::fprintf(stderr, "import failed: %s\n", qPrintable(boxes.shown().join(QLatin1Char('\n'))));
        return -1;
    }
    return ms;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir templateDir;
    QTemporaryDir dataDir;
    QTemporaryDir copyDir;
    const QDir original(templateDir.path());
    const QDir data(dataDir.path());
    const QDir copy(copyDir.path());
    BenchCatalog::makeMainFiles(original, kMainQuestions);
    BenchCatalog::makeCatalog(original.filePath(QStringLiteral("KAT009.QUZ")), kNewQuestions, kMainQuestions);

    std::vector<double> imports, copies, syncedCopies, questionsPerSecond, toCopy, toSyncedCopy;
    for (int run = 0; run < kRepeats; ++run) {
        copyDirectory(original, data);
        const double cp = copyMs(original, copy, false);
        const double cpSync = copyMs(original, copy, true);
        const double import = importMs(data);
        if (import < 0)
            return 1;
        imports.push_back(import);
        copies.push_back(cp);
        syncedCopies.push_back(cpSync);
        questionsPerSecond.push_back(kNewQuestions / (import / 1000.0));
        toCopy.push_back(import / cp);
        toSyncedCopy.push_back(import / cpSync);
    }

    printMinMedian("import_questions_per_second", questionsPerSecond, 0);
    printMinMedian("import_ms", imports);
    printMinMedian("cp_ms", copies);
    printMinMedian("cp_sync_ms", syncedCopies);
    printMinMedian("import_to_cp_ratio", toCopy);
    printMinMedian("import_to_cp_sync_ratio", toSyncedCopy);
    return 0;
}
