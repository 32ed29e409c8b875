#include "platform/rawfilename.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <algorithm>
#include <array>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char16_t firstHeldByte = 0xDC80; // holds byte 0x80; up to 0xDCFF for byte 0xFF

bool isHeldByte(QChar c)
{
    return c.unicode() >= firstHeldByte && c.unicode() <= firstHeldByte + 0x7F;
}

// Windows-1252 is Latin-1 but for 0x80..0x9F; its five unassigned bytes stay as Latin-1 has them.
constexpr std::array<char16_t, 32> windows1252From80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QChar windows1252(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return QChar(windows1252From80[byte - 0x80]);
    return QChar(byte);
}

// The errno a file that is no regular one is refused with.
int refusalOf(mode_t mode)
{
    return S_ISDIR(mode) ? EISDIR : ENXIO;
}

// A kind of file that is no regular one, with its article; after "auf" in the accusative.
QString kindOf(mode_t mode, bool accusative)
{
    if (S_ISDIR(mode))
        return accusative ? QStringLiteral("einen Ordner") : QStringLiteral("ein Ordner");
    if (S_ISFIFO(mode))
        return QStringLiteral("eine Named Pipe (FIFO)");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("ein Gerät");
    if (S_ISSOCK(mode))
        return accusative ? QStringLiteral("einen Socket") : QStringLiteral("ein Socket");
    return QStringLiteral("eine Datei besonderer Art");
}

QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

// A name beside target: target's name, a full stop and six letters or digits, as QSaveFile names
// its copies (the leftovers of a crash are found by that pattern).
QByteArray nameBeside(const QByteArray& target)
{
    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name = target + '.';
    for (int i = 0; i < 6; ++i)
        name += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return name;
}

constexpr int namingAttempts = 100;

// A new file, open for writing, to become target. Where the system allows, it has no name until it
// is complete (O_TMPFILE), so a game killed while writing leaves nothing behind; elsewhere it gets a
// free name beside target at once. name is that name, or empty. 0666 less the umask, as any file the
// game makes anew. -1 with errno when none could be made.
int createCopy(const QByteArray& target, QByteArray& name)
{
    name.clear();
    // A file without a name gets one through /proc/self/fd; without /proc it could never get one.
    if (::access("/proc/self/fd", X_OK) == 0) {
        const int fd = ::open(folderOf(target).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0)
            return fd;
    }
    for (int attempt = 0; attempt < namingAttempts; ++attempt) {
        name = nameBeside(target);
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            if (fd < 0)
                name.clear();
            return fd;
        }
    }
    name.clear();
    errno = EEXIST;
    return -1;
}

// Gives the complete copy without a name a free name beside target; false with errno.
bool nameCopy(int fd, const QByteArray& target, QByteArray& name)
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    for (int attempt = 0; attempt < namingAttempts; ++attempt) {
        name = nameBeside(target);
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno != EEXIST)
            break;
    }
    const int error = errno;
    name.clear();
    errno = error;
    return false;
}

bool writeAll(int fd, QByteArrayView bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        done += written;
    }
    return true;
}

// The folder's entry of a renamed file reaches the disk too; a folder that cannot say so is no fault.
void syncFolderOf(const QByteArray& path)
{
    const int fd = ::open(folderOf(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

QString RawFileName::fromDisk(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString name = utf8.decode(bytes);
    if (!utf8.hasError())
        return name;
    name.clear();
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        name += b < 0x80 ? QChar(b) : QChar(char16_t(firstHeldByte + (b - 0x80)));
    }
    return name;
}

QByteArray RawFileName::toDisk(const QString& path)
{
    if (!holdsRawBytes(path))
        return QFile::encodeName(path);
    QByteArray bytes;
    qsizetype textStart = 0;
    for (qsizetype i = 0; i <= path.size(); ++i) {
        if (i < path.size() && !isHeldByte(path.at(i)))
            continue;
        bytes += QFile::encodeName(path.sliced(textStart, i - textStart));
        if (i < path.size())
            bytes += char(0x80 + (path.at(i).unicode() - firstHeldByte));
        textStart = i + 1;
    }
    return bytes;
}

bool RawFileName::holdsRawBytes(const QString& path)
{
    return std::any_of(path.cbegin(), path.cend(), isHeldByte);
}

QString RawFileName::readable(const QString& name)
{
    if (!holdsRawBytes(name))
        return name;
    QString text = name;
    for (QChar& c : text) {
        if (isHeldByte(c))
            c = windows1252(static_cast<unsigned char>(0x80 + (c.unicode() - firstHeldByte)));
    }
    return text;
}

bool RawFileName::isFile(const QString& path)
{
    struct stat status
    {
    };
    return ::stat(toDisk(path).constData(), &status) == 0 && S_ISREG(status.st_mode);
}

bool RawFileName::open(QFile& file, const QString& path, QIODevice::OpenMode mode)
{
    const QByteArray bytes = toDisk(path);
    // A look first, which opens nothing: opening a device may already do something (a tape rewinds).
    struct stat status
    {
    };
    if (::stat(bytes.constData(), &status) == 0 && !S_ISREG(status.st_mode)) {
        errno = refusalOf(status.st_mode);
        return false;
    }
    const bool writes = mode.testAnyFlags(QIODevice::WriteOnly | QIODevice::Append);
    const int access = !writes ? O_RDONLY : mode.testFlag(QIODevice::ReadOnly) ? O_RDWR : O_WRONLY;
    // Without waiting: a named pipe put there since the look would hold open() until a writer came.
    const int fd = ::open(bytes.constData(), access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const auto refuse = [fd](int error) {
        ::close(fd);
        errno = error;
        return false;
    };
    if (::fstat(fd, &status) != 0)
        return refuse(errno);
    if (!S_ISREG(status.st_mode))
        return refuse(refusalOf(status.st_mode));
    // A regular file it is: from here on reads and writes wait as usual.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return refuse(errno);
    const bool empties = mode.testFlag(QIODevice::Truncate)
        || (writes && !mode.testAnyFlags(QIODevice::ReadOnly | QIODevice::Append | QIODevice::NewOnly));
    if (empties && ::ftruncate(fd, 0) != 0)
        return refuse(errno);
    errno = 0;
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle))
        return refuse(errno != 0 ? errno : EIO);
    return true;
}

QString RawFileName::whatIsThere(const QString& path)
{
    const QByteArray bytes = toDisk(path);
    struct stat target
    {
    };
    if (::stat(bytes.constData(), &target) != 0 || S_ISREG(target.st_mode))
        return {};
    struct stat link
    {
    };
    if (::lstat(bytes.constData(), &link) == 0 && S_ISLNK(link.st_mode))
        return QStringLiteral("ein Verweis auf ") + kindOf(target.st_mode, true);
    return kindOf(target.st_mode, false);
}

bool RawFileName::writeWhole(const QString& path, QByteArrayView bytes)
{
    const QByteArray target = toDisk(path);
    // What is there now: nothing, a regular file or a link are replaced; anything else stays.
    const auto replaceable = [&](struct stat& status) {
        if (::lstat(target.constData(), &status) != 0)
            return errno == ENOENT;
        if (S_ISLNK(status.st_mode) || S_ISREG(status.st_mode))
            return true;
        errno = refusalOf(status.st_mode);
        return false;
    };
    struct stat status
    {
    };
    if (!replaceable(status))
        return false;
    const bool replacesFile = S_ISREG(status.st_mode);
    // The player's write protection holds, as QSaveFile holds it.
    if (replacesFile && ::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0)
        return false;

    QByteArray copy; // the new file's name, once it has one
    const int fd = createCopy(target, copy);
    if (fd < 0)
        return false;
    const auto fail = [&](int error) {
        ::close(fd);
        if (!copy.isEmpty())
            ::unlink(copy.constData());
        errno = error;
        return false;
    };
    if (!writeAll(fd, bytes) || (replacesFile && ::fchmod(fd, status.st_mode & 07777) != 0) || ::fsync(fd) != 0)
        return fail(errno);
    // Looked at again just before: a named pipe put there meanwhile still stays.
    struct stat now
    {
    };
    if (!replaceable(now))
        return fail(errno);
    // Named only now that it is complete, and renamed at once: a kill before leaves nothing, a kill
    // after the whole file.
    if ((copy.isEmpty() && !nameCopy(fd, target, copy)) || ::rename(copy.constData(), target.constData()) != 0)
        return fail(errno);
    // In place, and on the disk since the fsync above.
    ::close(fd);
    syncFolderOf(target);
    return true;
}
