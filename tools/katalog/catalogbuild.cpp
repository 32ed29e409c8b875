/*
 * Builds a catalog from a source text. It checks the catalog name, then reads and checks the
 * source, and creates the target folder when it does not exist. The question table, and on request
 * the topic and high-score tables, are written into a temporary folder inside the target and then
 * moved in. Any failure writes one message to err and returns 1, after removing the target folder
 * if this run created it. Success prints the catalog path and the question count and returns 0.
 */
#include "catalogbuild.h"

#include "data/cataloglayout.h"
#include "data/catalogsource.h"
#include "platform/dbf/dbftable.h"
#include "platform/rawfilename.h"
#include "platform/systemerror.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace {

// Flushes the message and returns the failure status, so that callers can write return fail(...).
int fail(QTextStream& err, const QString& message)
{
    err << message << '\n';
    err.flush();
    return 1;
}

// Writes the tables into folder under their final names.
void writeTables(const QString& folder, const CatalogBuild::Options& options, const QString& name,
                 const CatalogSource& source)
{
    const QDir dir(folder);
    const QString catalogPath = dir.filePath(name + QStringLiteral(".QUZ"));
    DbfTable::create(catalogPath, CatalogLayout::questionCatalog());
    {
        const auto catalog = DbfTable::open(catalogPath);
        // The information is the last field of the question layout; with 12 fields it would be
        // index 11. Its source text is converted by infoForTable before each record is appended.
        const int info = int(CatalogLayout::questionCatalog().size()) - 1;
        for (const CatalogSource::Record& record : source.records()) {
            QList<QVariant> values = record.values;
            values[info] = CatalogLayout::infoForTable(values[info].toString());
            catalog->appendRecord(values);
        }
        catalog->commit();
    }

    if (options.withTopics) {
        // Topics keep the order in which they first appear. Records with topics A, B, A give the
        // rows (A, 2) and (B, 1).
        QStringList topics;
        QHash<QString, int> counts;
        for (const CatalogSource::Record& record : source.records()) {
            const QString topic = record.values.first().toString();
            if (!counts.contains(topic))
                topics << topic;
            ++counts[topic];
        }
        const QString topicPath = dir.filePath(QStringLiteral("GEBIET.QUZ"));
        DbfTable::create(topicPath, CatalogLayout::topicTable());
        const auto table = DbfTable::open(topicPath);
        for (const QString& topic : topics)
            table->appendRecord({topic, counts.value(topic)});
        table->commit();
    }

    if (options.withHighScores) {
        const QString highScorePath = dir.filePath(QStringLiteral("HIGHSCOR.QUZ"));
        DbfTable::create(highScorePath, CatalogLayout::highScoreTable());
        const auto table = DbfTable::open(highScorePath);
        // Each of the highScoreEntries rows holds score 0, an empty name and a null third field.
        for (int i = 0; i < CatalogBuild::highScoreEntries; ++i)
            table->appendRecord({0, QString(), QVariant()});
        table->commit();
    }
}

// Moves every file of from into to, replacing files of the same name and removing files whose
// names differ only in case (the game finds its files without regard to case). On failure the files
// moved so far are removed again.
bool moveInto(const QString& from, const QString& to, QString* fault)
{
    QStringList moved;
    // Hidden and system files are listed too, so that a name differing only in case is found even
    // among them.
    const QStringList made = QDir(from).entryList(QDir::Files, QDir::Name);
    const QStringList present = QDir(to).entryList(QDir::Files | QDir::Hidden | QDir::System);
    // Only regular files (or links) are replaced: a folder, a named pipe or a device of such a name
    // stays, and nothing is moved.
    for (const QString& file : made) {
        // This first pass moves nothing: it refuses as soon as any existing entry of the same
        // name, ignoring case, is neither a symbolic link nor reported empty by whatIsThere.
        for (const QString& other : present) {
            const QString target = QDir(to).filePath(other);
            if (other.compare(file, Qt::CaseInsensitive) == 0 && !QFileInfo(target).isSymLink()
                && !RawFileName::whatIsThere(target).isEmpty()) {
                *fault = QStringLiteral("%1 lässt sich nicht anlegen: %2.")
                             .arg(target, SystemError::germanText(ENXIO, target));
                return false;
            }
        }
    }
    for (const QString& file : made) {
        for (const QString& other : present) {
            // A twin differing only in case is deleted, so moving CAT.QUZ removes cat.quz. An
            // entry of exactly the same name is replaced by the rename itself.
            if (other != file && other.compare(file, Qt::CaseInsensitive) == 0)
                QFile::remove(QDir(to).filePath(other));
        }
        const QString target = QDir(to).filePath(file);
        std::error_code error;
        // The error_code overload reports failure through error instead of throwing.
        std::filesystem::rename(QFile::encodeName(QDir(from).filePath(file)).toStdString(),
                                QFile::encodeName(target).toStdString(), error);
        if (error) {
            *fault = QStringLiteral("%1 lässt sich nicht anlegen: %2.")
                         .arg(target, SystemError::germanText(error.value(), target));
            // Only the files moved in this call are removed again; the case twins deleted above
            // stay deleted.
            for (const QString& done : moved)
                QFile::remove(done);
            return false;
        }
        moved << target;
    }
    return true;
}

} // namespace

int CatalogBuild::run(const Options& options, QTextStream& out, QTextStream& err)
{
    // The name is upper-cased first, so each check and each file name uses the upper-case form.
    // For example, "geo" is written as GEO.QUZ.
    const QString name = options.name.toUpper();
    if (name.isEmpty() || name.size() > 64 || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QLatin1Char('.')) || name.startsWith(QLatin1Char('-')))
        return fail(err,
                    QStringLiteral("„%1“ taugt nicht als Katalogname (ohne Endung, ohne Ordner, ohne Punkt).")
                        .arg(options.name));
    // The topic and high-score tables use fixed names in the same folder, so a catalog of that
    // name would collide with them.
    if ((options.withTopics && name == QLatin1String("GEBIET"))
        || (options.withHighScores && name == QLatin1String("HIGHSCOR")))
        return fail(
            err,
            QStringLiteral("Der Katalog darf nicht „%1“ heißen, diese Tabelle wird ebenfalls geschrieben.").arg(name));

    // Each source error is listed before anything is created on disk.
    const CatalogSource source = CatalogSource::read(options.source);
    if (!source.isValid()) {
        for (const CatalogSource::Error& error : source.errors())
            err << error.text(options.source) << '\n';
        err << QStringLiteral("%1: %2 Fehler; es wurde nichts geschrieben.\n")
                   .arg(options.source)
                   .arg(source.errors().size());
        err.flush();
        return 1;
    }

    const QFileInfo target(options.targetFolder);
    // This is decided before mkpath, so removeMadeFolder only ever deletes a folder that this run
    // created.
    const bool madeFolder = !target.exists();
    if (madeFolder && !QDir().mkpath(options.targetFolder))
        return fail(err, QStringLiteral("%1: Der Zielordner lässt sich nicht anlegen.").arg(options.targetFolder));
    // An existing path that is a file or anything other than a folder ends the run here.
    if (!QFileInfo(options.targetFolder).isDir())
        return fail(err, QStringLiteral("%1: Das ist kein Ordner.").arg(options.targetFolder));
    const QString folder = QFileInfo(options.targetFolder).absoluteFilePath();
    // rmdir only removes an empty folder. Any file already moved into it on a failed run keeps it
    // in place.
    const auto removeMadeFolder = [&]() {
        if (madeFolder)
            QDir().rmdir(folder);
    };

    QString fault;
    {
        // Beside the target, so the final rename stays on one file system.
        QTemporaryDir work(QDir(folder).filePath(QStringLiteral(".brimora-katalog-XXXXXX")));
        // Nothing has been written yet, so only the folder that was just made needs undoing.
        if (!work.isValid()) {
            removeMadeFolder();
            return fail(
                err,
                QStringLiteral("%1: Im Zielordner lässt sich nichts anlegen: %2.").arg(folder, work.errorString()));
        }
        // Only DbfError is turned into a message; any other exception leaves run.
        try {
            writeTables(work.path(), options, name, source);
        } catch (const DbfError& error) {
            fault = error.message();
        }
        // The move is only attempted when the tables were written. A failed move leaves its
        // message in fault.
        if (fault.isEmpty())
            moveInto(work.path(), folder, &fault);
    }
    // By this point the QTemporaryDir destructor has removed the work folder, so a folder made by
    // this run can be empty again.
    if (!fault.isEmpty()) {
        removeMadeFolder();
        return fail(err, fault);
    }

    out << QStringLiteral("%1: %2 Fragen\n")
               .arg(QDir(folder).filePath(name + QStringLiteral(".QUZ")))
               .arg(source.records().size());
    out.flush();
    return 0;
}
