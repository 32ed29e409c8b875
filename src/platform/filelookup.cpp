#include "platform/filelookup.h"

#include "platform/rawfilename.h"

#include <QDir>
#include <algorithm>
#include <memory>

#include <dirent.h>
#include <sys/stat.h>

namespace {

QString joined(const QString& dir, const QString& name)
{
    if (dir.isEmpty() || dir.endsWith(QLatin1Char('/')))
        return dir + name;
    return dir + QLatin1Char('/') + name;
}

// Names compare equal when their composed, upper-cased forms are equal, so a name typed with a
// precomposed ö also finds one stored with o and a combining diaeresis; a Windows-1252 "k\xE4se"
// on disk is the player's "KÄSE".
QString comparable(const QString& name)
{
    return RawFileName::readable(name).normalized(QString::NormalizationForm_C).toUpper();
}

bool entryExists(const QString& path)
{
    struct stat status
    {
    };
    return ::stat(RawFileName::toDisk(path).constData(), &status) == 0;
}

} // namespace

QString FileLookup::resolve(const QString& dir, const QString& name)
{
    if (QDir::isAbsolutePath(name))
        return name;
    const QString exact = joined(dir, name);
    // The game mostly asks for names as they are on disk: one stat, no listing of the directory.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || entryExists(exact))
        return exact;
    // Its tables are stored in capitals while the game asks for "quiz.QUZ": one stat more spares the
    // listing. Capitals sort before every other spelling, so this is the entry the listing would find.
    const QString capitals = joined(dir, name.toUpper());
    if (capitals != exact && entryExists(capitals))
        return capitals;

    const QString wanted = comparable(name);
    for (const QString& entry : entries(dir)) {
        if (comparable(entry) == wanted)
            return joined(dir, entry);
    }
    return exact;
}

bool FileLookup::exists(const QString& dir, const QString& name)
{
    return entryExists(resolve(dir, name));
}

QStringList FileLookup::entries(const QString& dir)
{
    QStringList names;
    const QByteArray path = RawFileName::toDisk(dir.isEmpty() ? QStringLiteral(".") : dir);
    const std::unique_ptr<DIR, int (*)(DIR*)> stream(::opendir(path.constData()), ::closedir);
    if (!stream)
        return names;
    while (const dirent* entry = ::readdir(stream.get())) {
        const QByteArrayView bytes(entry->d_name);
        if (bytes != "." && bytes != "..")
            names << RawFileName::fromDisk(bytes);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool FileLookup::among(const QStringList& entries, const QString& name)
{
    const QString wanted = comparable(name);
    return std::any_of(entries.cbegin(), entries.cend(),
                       [&wanted](const QString& entry) { return comparable(entry) == wanted; });
}
