#include "special/specialcataloglist.h"
#include "data/gamefiles.h"

#include "data/catalogname.h"
#include "data/datafilelock.h"
#include "platform/dbf/dbftable.h"
#include "platform/fileidentity.h"
#include "platform/filelookup.h"
#include "platform/rawfilename.h"

#include <QCollator>
#include <QDir>
#include <QLocale>
#include <QSet>
#include <algorithm>

namespace {

const QString mainEntryName = QStringLiteral("QUIZ Hauptkatalog");
const QString highScorePrefix = QStringLiteral("HSC_");
constexpr int extensionLength = 4; // ".QUZ"

// The game's own tables, which are no special catalogs.
const QStringList ownTables{GameFiles::topicTable(), GameFiles::mainCatalog(), GameFiles::highScoreTable(),
                            QStringLiteral("TEMPLATE.QUZ"), QStringLiteral("SACHGEB.QUZ")};

// File names compare without regard to case, as everywhere in the game.
QString comparable(const QString& name)
{
    return RawFileName::readable(name).normalized(QString::NormalizationForm_C).toUpper();
}

// A regular file with the extension .QUZ; hidden files (".name") stay out, as they always did.
bool isCatalogFile(const QString& dataDirectory, const QString& name)
{
    return !name.startsWith(QLatin1Char('.')) && name.endsWith(QStringLiteral(".QUZ"), Qt::CaseInsensitive)
        && RawFileName::isFile(QDir(dataDirectory).filePath(name));
}

bool isSpecialCatalog(const QString& name, const QString& playingAlias)
{
    const QString upper = comparable(name);
    return !ownTables.contains(upper) && !upper.startsWith(highScorePrefix)
        && !upper.startsWith(comparable(playingAlias));
}

// The files the game has in use or may open as its own: the main tables, the catalog in play and its
// high score table. A second name of one of them (a link, another hard link) is no catalog of its own:
// counting it would write the lock byte into a table the game holds open.
QList<FileIdentity> tablesInUse(const QString& dataDirectory, const QString& playingAlias)
{
    QStringList names = ownTables;
    names << playingAlias + QStringLiteral(".QUZ") << highScorePrefix + playingAlias + QStringLiteral(".QUZ");
    QList<FileIdentity> identities;
    for (const QString& name : names) {
        const FileIdentity identity = FileIdentity::of(FileLookup::resolve(dataDirectory, name));
        if (identity.isValid())
            identities << identity;
    }
    return identities;
}

} // namespace

SpecialCatalogList SpecialCatalogList::build(const QString& dataDirectory, const QString& playingAlias,
                                             const DataFileLock& lock)
{
    SpecialCatalogList list;
    const QStringList files = findCatalogs(dataDirectory, playingAlias);
    // The game names a catalog as the player reads it; FileLookup finds its bytes on disk again.
    for (const QString& file : files)
        list.catalogFiles << CatalogName::inCapitals(RawFileName::readable(file));

    if (!comparable(playingAlias).startsWith(QStringLiteral("QUIZ"))) {
        list.onlySpecialCatalogs = false;
        list.entries << entryText(mainEntryName, countQuestions(dataDirectory, GameFiles::mainCatalog(), lock));
    }
    for (const QString& file : files)
        list.entries << entryText(withoutExtension(CatalogName::inCapitals(RawFileName::readable(file))),
                                  countQuestions(dataDirectory, file, lock));
    return list;
}

QStringList SpecialCatalogList::findCatalogs(const QString& dataDirectory, const QString& playingAlias)
{
    QStringList files;
    QSet<QString> seen; // one file under names that differ only in case counts once
    const QList<FileIdentity> inUse = tablesInUse(dataDirectory, playingAlias);
    for (const QString& file : FileLookup::entries(dataDirectory)) {
        if (isCatalogFile(dataDirectory, file) && isSpecialCatalog(file, playingAlias)
            && !seen.contains(comparable(file))
            && !inUse.contains(FileIdentity::of(QDir(dataDirectory).filePath(file)))) {
            seen.insert(comparable(file));
            files << file;
        }
    }
    QCollator german{QLocale(QLocale::German, QLocale::Germany)};
    std::sort(files.begin(), files.end(), [&german](const QString& a, const QString& b) {
        return german.compare(CatalogName::inCapitals(RawFileName::readable(a)),
                              CatalogName::inCapitals(RawFileName::readable(b)))
            < 0;
    });
    return files;
}

int SpecialCatalogList::countQuestions(const QString& dataDirectory, const QString& fileName, const DataFileLock& lock,
                                       QString* fault)
{
    lock.encrypt(fileName, true);
    int count = -1;
    try {
        count = DbfTable::open(FileLookup::resolve(dataDirectory, fileName))->recordCount();
    } catch (const DbfError& error) {
        if (fault)
            *fault = error.fault();
    }
    lock.crypt(fileName);
    return count;
}

QString SpecialCatalogList::entryText(const QString& name, int count)
{
    const QString shown = count < 0 ? QStringLiteral("?") : QString::number(count);
    return name + QStringLiteral("  (") + shown.rightJustified(5, QLatin1Char(' ')) + QStringLiteral(" Fragen )");
}

QString SpecialCatalogList::withoutExtension(const QString& fileName)
{
    return fileName.chopped(qMin<qsizetype>(extensionLength, fileName.size()));
}
