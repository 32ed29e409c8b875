/*
 * Finds and deletes the temporary index files a killed game left in the data directory. remove()
 * lists the regular, hidden or not, files whose names hold at least two dots, and deletes those
 * isLeftover() accepts.
 */
#include "data/leftoverindexfiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

bool LeftoverIndexFiles::isLeftover(const QString& fileName)
{
    // Built once and kept. "ihigh.QUI.a1B2c3" matches; "ihigh.QUI" and "ihigh.qui.abc" do not.
    static const QRegularExpression leftover(QStringLiteral(R"(^.+\.qui\.[A-Za-z0-9]{6}$)"),
                                             QRegularExpression::CaseInsensitiveOption);
    return leftover.match(fileName).hasMatch();
}

QStringList LeftoverIndexFiles::remove(const QString& dataDirectory)
{
    const QDir directory(dataDirectory);
    QStringList removed;
    // QDir::Files without QDir::System lists regular files only; links are left alone.
    for (const QString& name :
         directory.entryList({QStringLiteral("*.*.*")}, QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        // A file that cannot be deleted is not reported and stays.
        if (isLeftover(name) && QFile::remove(directory.filePath(name)))
            removed << name;
    }
    return removed;
}
