#include "data/datafilelock.h"

#include "platform/filelookup.h"
#include "platform/rawfilename.h"

#include <QFile>
#include <QtEndian>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

DataFileLock::DataFileLock(QString dataDirectory)
    : m_dataDirectory(std::move(dataDirectory))
{
}

bool DataFileLock::crypt(const QString& name) const
{
    writeFirstByte(name, 0x1A);
    // The data directory finds names without regard to case: "quiz.quz" is QUIZ.QUZ.
    m_unlocked.removeIf([&](const QString& unlocked) { return unlocked.compare(name, Qt::CaseInsensitive) == 0; });
    return true;
}

bool DataFileLock::encrypt(const QString& name, bool memo) const
{
    writeFirstByte(name, memo ? 0x83 : 0x03);
    if (!m_unlocked.contains(name, Qt::CaseInsensitive))
        m_unlocked << name;
    return true;
}

void DataFileLock::cryptAllUnlocked() const
{
    const QStringList unlocked = m_unlocked;
    for (const QString& name : unlocked)
        crypt(name);
}

namespace {

// Byte 0 is the game's to change only in a dBASE III table of its own, locked or not: a version byte
// of ours and a header whose lengths fit the file. Anything else (a note saved as .QUZ, a table of
// another program) keeps every byte.
bool isOurTable(int fd, off_t size)
{
    unsigned char header[12];
    if (size < off_t(sizeof header) || ::pread(fd, header, sizeof header, 0) != ssize_t(sizeof header))
        return false;
    if (header[0] != 0x03 && header[0] != 0x83 && header[0] != 0x1A)
        return false;
    const quint64 records = qFromLittleEndian<quint32>(header + 4);
    const quint64 headerLength = qFromLittleEndian<quint16>(header + 8);
    const quint64 recordLength = qFromLittleEndian<quint16>(header + 10);
    constexpr quint64 oneFieldHeader = 32 + 32 + 1;
    return headerLength >= oneFieldHeader && recordLength >= 2
        && headerLength + records * recordLength <= quint64(size);
}

} // namespace

void DataFileLock::writeFirstByte(const QString& name, unsigned char byte) const
{
    const QByteArray path = RawFileName::toDisk(FileLookup::resolve(m_dataDirectory, name));
    // Never O_CREAT: a file that is not there stays not there. O_NONBLOCK keeps a FIFO or device of
    // that name from stalling the game; only a regular, non-empty file gets the byte.
    const int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return;
    struct stat status
    {
    };
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && isOurTable(fd, status.st_size)) {
        while (::pwrite(fd, &byte, 1, 0) < 0 && errno == EINTR) {
        }
    }
    ::close(fd);
}
