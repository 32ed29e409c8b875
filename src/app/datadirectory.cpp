#include "app/datadirectory.h"
#include "platform/gametext.h"

#include "platform/filelookup.h"
#include "platform/rawfilename.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString catalog = QStringLiteral("quiz.QUZ");

bool isFolder(const QString& path)
{
    struct stat status
    {
    };
    return ::stat(RawFileName::toDisk(path).constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool holdsCatalog(const QString& dir)
{
    return isFolder(dir) && FileLookup::exists(dir, catalog);
}

} // namespace

// The folders searched, in order: one named like the working directory's last component at the
// root and in the all-users profile, then the working directory itself.
QStringList DataDirectory::candidates(const QString& workingDirectory, const QString& allUsersProfile)
{
    const QString workingFolder = QDir::cleanPath(workingDirectory);
    // The last component, at most 50 characters, without trailing blanks; empty at the root.
    const QString name = GameText::withoutTrailingBlanks(
        workingFolder.mid(workingFolder.lastIndexOf(QLatin1Char('/')) + 1).left(50));

    QStringList folders{QDir::cleanPath(QStringLiteral("/") + name)};
    if (!allUsersProfile.isEmpty())
        folders << QDir::cleanPath(allUsersProfile + QLatin1Char('/') + name);
    folders << workingFolder;
    return folders;
}

QString DataDirectory::find(const QString& workingDirectory, const QString& allUsersProfile,
                            const Installation& installation)
{
    const QStringList folders = candidates(workingDirectory, allUsersProfile);
    for (const QString& folder : folders) {
        if (holdsCatalog(folder))
            return folder;
    }
    const QString dataDirectory = folders.last();
    // A game run from its build folder has no demo data installed beside it and keeps to the
    // working directory; only an installed one may create the player's folder.
    if (!installation.playerData.isEmpty() && holdsCatalog(installation.demoData) && fillPlayerData(installation))
        return QDir::cleanPath(installation.playerData);
    return dataDirectory;
}

QString DataDirectory::workingDirectory()
{
    char bytes[PATH_MAX];
    if (::getcwd(bytes, sizeof bytes) == nullptr)
        return QDir::currentPath();
    return RawFileName::fromDisk(bytes);
}

QString DataDirectory::reachable(const QString& folder)
{
    if (!RawFileName::holdsRawBytes(folder))
        return folder;
    const int descriptor = ::open(RawFileName::toDisk(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return folder;
    return QStringLiteral("/proc/self/fd/%1").arg(descriptor);
}

QString DataDirectory::noCatalogText(const QString& workingDirectory, const QString& allUsersProfile)
{
    QStringList searched = candidates(workingDirectory, allUsersProfile);
    searched.removeDuplicates();
    for (QString& folder : searched)
        folder = RawFileName::readable(folder);
    return QStringLiteral("Brimora 2.0 findet keinen Fragenkatalog (QUIZ.QUZ).\n\nGesucht in:\n")
        + searched.join(QLatin1Char('\n'))
        + QStringLiteral("\n\nBitte starten Sie das Spiel im Ordner mit den Spieldaten. Die Demo-Daten legt "
                         "scripts/run.sh im Ordner ~/Brimora an; ein installiertes Spiel legt sie beim ersten "
                         "Start in ~/.local/share/Brimora an.");
}

// Copies the demo data into a player folder that holds no catalog yet. Files the player already
// has stay as they are; the installed copy is only read, as it belongs to the system.
bool DataDirectory::fillPlayerData(const Installation& installation)
{
    if (holdsCatalog(installation.playerData))
        return true;
    const QDir target(installation.playerData);
    if (!target.mkpath(QStringLiteral(".")))
        return false;
    const QDir source(installation.demoData);
    for (const QString& file : source.entryList(QDir::Files)) {
        const QString copy = target.filePath(file);
        if (QFile::exists(copy))
            continue;
        if (!QFile::copy(source.filePath(file), copy))
            return false;
        // The installed files may be read-only; the player's copies are written by the game.
        QFile::setPermissions(copy, QFile::permissions(copy) | QFile::WriteOwner | QFile::ReadOwner);
    }
    return holdsCatalog(installation.playerData);
}

DataDirectory::Installation DataDirectory::installation()
{
    // The install rules put the demo data at this path relative to the programs (src/CMakeLists.txt).
    const QDir bin(QCoreApplication::applicationDirPath());
    Installation installation{QDir::cleanPath(bin.filePath(QStringLiteral(BRIMORA_DEMO_DATA_FROM_BIN))), {}};
    // Not AppDataLocation: that would carry the application name with its version, and the
    // player's high scores should outlive an update. Without a home there is no player folder.
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!dataHome.isEmpty())
        installation.playerData = dataHome + QStringLiteral("/Brimora");
    return installation;
}
