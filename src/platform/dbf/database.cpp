/*
 * Keeps numbered work areas over tables opened by name in the data directory, with one area
 * current. Names are resolved to paths here, each opened table gets the restored-files handler,
 * and areas are looked up by number or alias.
 */
#include "platform/dbf/database.h"

#include "platform/filelookup.h"
#include "platform/rawfilename.h"

#include <QDir>
#include <QFileInfo>

void Database::setDefaultExtensions(const QString& table, const QString& index)
{
    m_tableExtension = table;
    m_indexExtension = index;
}

QString Database::resolve(const QString& name, const QString& defaultExtension) const
{
    const QString trimmed = name.trimmed();
    // Only the file's own name decides whether an extension is present, so a dot in a folder name
    // still gets the default added: "daten.alt/quiz" becomes "daten.alt/quiz.DBF".
    const QString file = QFileInfo(trimmed).fileName().contains(QLatin1Char('.'))
        ? trimmed
        : trimmed + QLatin1Char('.') + defaultExtension;
    return FileLookup::resolve(m_directory, file);
}

QString Database::tablePath(const QString& name) const
{
    return resolve(name, m_tableExtension);
}

QString Database::indexPath(const QString& name) const
{
    return resolve(name, m_indexExtension);
}

WorkArea& Database::use(int area, const QString& name, const QString& alias)
{
    // The area is emptied and made current before the open is tried, so a failed open leaves it
    // empty but still current.
    close(area);
    m_current = area;
    const QString path = tablePath(name);
    std::unique_ptr<DbfTable> table;
    try {
        table = DbfTable::open(path);
    } catch (const DbfError& error) {
        // Nothing of that name is there: the message names it as the game stores its tables, in
        // capitals, not as the game happens to ask for it ("gebiet.QUZ").
        if (error.kind() != DbfError::Kind::FileMissing)
            throw;
        const QFileInfo missing(path);
        throw DbfError(error.kind(), missing.dir().filePath(missing.fileName().toUpper()), error.fault());
    }
    table->setRestoredHandler(m_restored);
    // Without an alias, the alias is the resolved file's base name before its last extension, made
    // readable and in capitals.
    const QString aliasName = alias.isEmpty() ? RawFileName::readable(QFileInfo(path).completeBaseName()).toUpper()
                                              : alias;
    auto& slot = m_areas[area];
    slot = std::make_unique<WorkArea>(*this, area, std::move(table), aliasName);
    return *slot;
}

void Database::close(int area)
{
    m_areas.erase(area);
}

void Database::closeAll()
{
    m_areas.clear();
}

void Database::commitAll()
{
    // The areas are committed in ascending number order; a commit that throws stops the loop, so
    // the areas after it stay uncommitted.
    for (auto& [number, workArea] : m_areas)
        workArea->table().commit();
}

WorkArea& Database::area(int number)
{
    const auto it = m_areas.find(number);
    if (it == m_areas.end())
        throw DbfError(DbfError::Kind::NoTable, m_directory,
                       QStringLiteral("Im Arbeitsbereich %1 ist keine Tabelle geöffnet.").arg(number));
    return *it->second;
}

WorkArea* Database::findAlias(const QString& alias)
{
    for (auto& [number, workArea] : m_areas) {
        // Aliases need not be unique; the lowest-numbered matching area is returned.
        if (workArea->alias().compare(alias, Qt::CaseInsensitive) == 0)
            return workArea.get();
    }
    return nullptr;
}
