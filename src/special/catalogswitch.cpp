/*
 * Moves the game to another question catalog in two steps. whyNotPlayable and prepareHighScores
 * first check the catalog and its own high score table, creating that table on first use. Only
 * when both return an empty text does openTables replace the open work areas and the names in
 * GameState. Failures come back as German messages rather than exceptions, and switchTo stops at
 * the first one, so a refused catalog leaves the game, its tables and its round as they were.
 */
#include "special/catalogswitch.h"
#include "data/gamefiles.h"

#include "data/cataloglayout.h"
#include "data/datafilelock.h"
#include "game/gamestate.h"
#include "highscore/highscorelist.h"
#include "platform/dbf/database.h"
#include "platform/dbf/dbferror.h"
#include "platform/dbf/dbftable.h"
#include "platform/filelookup.h"
#include "platform/rawfilename.h"
#include "platform/systemerror.h"
#include "special/specialcataloglist.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <unistd.h>

CatalogSwitch::CatalogSwitch(GameState& state, TableAccess tables)
    : m_state(state)
    , m_tables(tables)
{
}

QString CatalogSwitch::highScoreTableOf(const QString& catalog)
{
    // Only the last four characters are dropped, whatever they are: "TIERE.QUZ" gives
    // "HSC_TIERE.QUZ".
    return QStringLiteral("HSC_") + SpecialCatalogList::withoutExtension(catalog) + QStringLiteral(".QUZ");
}

QString CatalogSwitch::switchTo(const QString& catalog)
{
    const QString highscores = highScoreTableOf(catalog);
    QString problem = whyNotPlayable(catalog);
    // prepareHighScores runs only when the catalog passed, so a refused catalog never gets a high
    // score table created for it.
    if (problem.isEmpty())
        problem = prepareHighScores(highscores);
    if (!problem.isEmpty())
        return problem;

    // Saved before openTables, which writes the new names into the state only after both tables
    // opened; the catch reopens the old pair with them.
    const QString oldCatalog = m_state.catalogInPlay;
    const QString oldHighscores = m_state.highScoreTable;
    try {
        openTables(catalog, highscores);
    } catch (const DbfError& error) {
        openTables(oldCatalog, oldHighscores);
        return QStringLiteral("Der Katalog %1 kann nicht gespielt werden:\n%2")
            .arg(SpecialCatalogList::withoutExtension(catalog), error.fault());
    }
    // The game in progress ends: counters at zero, both jokers back, no question asked yet, and the
    // advertising banner of a first wrong answer gone with it.
    m_state.round.newCatalog();
    return {};
}

QString CatalogSwitch::whyNotPlayable(const QString& catalog) const
{
    const QString name = SpecialCatalogList::withoutExtension(catalog);
    QString fault;
    const int count = SpecialCatalogList::countQuestions(m_state.dataDirectory, catalog, *m_tables.lock, &fault);
    if (count < 0)
        return QStringLiteral("Der Katalog %1 kann nicht geöffnet werden:\n%2").arg(name, fault);
    if (count == 0)
        return QStringLiteral("Der Katalog %1 enthält keine Fragen.").arg(name);
    // Every question is read field by field while it is played; a catalog that lacks one of them
    // is refused here, before the game changes.
    QString missing;
    // Opened a second time, now for its field list. crypt follows on the error path and after the
    // try, so the lock is undone whichever way the check ends.
    m_tables.lock->encrypt(catalog, true);
    try {
        const auto table = DbfTable::open(FileLookup::resolve(m_state.dataDirectory, catalog));
        missing = CatalogLayout::missingField(table->fields(), CatalogLayout::questionCatalog());
    } catch (const DbfError& error) {
        m_tables.lock->crypt(catalog);
        return QStringLiteral("Der Katalog %1 kann nicht geöffnet werden:\n%2").arg(name, error.fault());
    }
    m_tables.lock->crypt(catalog);
    if (!missing.isEmpty())
        return QStringLiteral("Der Katalog %1 kann nicht gespielt werden:\nDer Datei %2 fehlt das Feld „%3“.")
            .arg(name, catalog, missing);
    return {};
}

QString CatalogSwitch::prepareHighScores(const QString& highscores) const
{
    // A missing table is created rather than refused; createHighScores then answers for the whole
    // preparation.
    if (!FileLookup::exists(m_state.dataDirectory, highscores))
        return createHighScores(highscores);
    m_tables.lock->encrypt(highscores, false);
    QString missing;
    try {
        // An existing table is kept, entries and all, as long as it has every field of the high
        // score layout; a table lacking one is refused, not rebuilt.
        missing = CatalogLayout::missingField(DbfTable::open(m_tables.database->tablePath(highscores))->fields(),
                                              CatalogLayout::highScoreTable());
    } catch (const DbfError& error) {
        m_tables.lock->crypt(highscores);
        return QStringLiteral("Die Bestenliste %1 kann nicht geöffnet werden:\n%2").arg(highscores, error.fault());
    }
    if (!missing.isEmpty()) {
        m_tables.lock->crypt(highscores);
        return QStringLiteral("Die Bestenliste %1 kann nicht benutzt werden:\nDer Datei fehlt das Feld „%2“.")
            .arg(highscores, missing);
    }
    // No crypt on this path: the table stays as encrypt left it, and openTables, which opens it
    // next, calls encrypt on it again.
    return {};
}

// A new high score table is a copy of "HIGHSCOR.QUZ" with every slot emptied: as many places as
// the main list, none of its entries.
QString CatalogSwitch::createHighScores(const QString& highscores) const
{
    const QString source = FileLookup::resolve(m_state.dataDirectory, GameFiles::highScoreTable());
    const QString target = QDir(m_state.dataDirectory).filePath(highscores);
    // Read and written by the bytes of the names: a special catalog's name may be Windows-1252.
    QFile sourceFile;
    // errno is cleared before each file call so the message reports the failure of that call and
    // not an older one.
    errno = 0;
    if (!RawFileName::open(sourceFile, source, QIODevice::ReadOnly))
        return QStringLiteral("Die Bestenliste %1 kann nicht angelegt werden:\n%2.")
            .arg(RawFileName::readable(highscores), SystemError::germanText(errno, source));
    const QByteArray emptyList = sourceFile.readAll();
    errno = 0;
    if (!RawFileName::writeWhole(target, emptyList))
        return QStringLiteral("Die Bestenliste %1 kann nicht angelegt werden:\n%2.")
            .arg(RawFileName::readable(highscores), SystemError::germanText(errno, target));
    m_tables.lock->encrypt(highscores, false);
    try {
        auto table = DbfTable::open(target);
        const int richtige = table->requireField(QStringLiteral("richtige"));
        const int name = table->requireField(QStringLiteral("name"));
        const int datum = table->requireField(QStringLiteral("datum"));
        // Records are numbered from 1; a source with no records yields a copy with no places,
        // which the loop leaves untouched.
        for (int recno = 1; recno <= table->recordCount(); ++recno) {
            table->setValue(recno, richtige, 0);
            table->setValue(recno, name, QString());
            table->setValue(recno, datum, QVariant()); // the empty date
        }
        table->commit();
    } catch (const DbfError& error) {
        ::unlink(RawFileName::toDisk(target).constData());
        // The half-made copy has been removed just above, so the next attempt finds no table and
        // creates it again rather than refusing one with old entries.
        return QStringLiteral("Die Bestenliste %1 kann nicht angelegt werden:\n%2").arg(highscores, error.fault());
    }
    return {};
}

void CatalogSwitch::openTables(const QString& catalog, const QString& highscores)
{
    Database& database = *m_tables.database;
    // The high score area is opened and indexed before the catalog area is touched.
    m_tables.lock->encrypt(highscores, false);
    WorkArea& scores = database.use(GameFiles::highScoreArea, highscores);
    scores.createIndex(HighScoreList::indexName, HighScoreList::indexKey);
    m_tables.lock->encrypt(catalog, true);
    m_state.questionCount = database.use(GameFiles::catalogArea, catalog).recCount();
    // The names change only after both opens succeeded, so on a DbfError GameState still names the
    // tables that were in play.
    m_state.catalogInPlay = catalog;
    m_state.highScoreTable = highscores;
}
