#include "platform/rawfilename.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <array>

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
    if (!holdsRawBytes(path)) {
        file.setFileName(path);
        return file.open(mode);
    }
    // QFile would encode the held bytes as '?': open the real bytes and hand QFile the descriptor.
    const int access = mode.testFlag(QIODevice::WriteOnly) ? (mode.testFlag(QIODevice::ReadOnly) ? O_RDWR : O_WRONLY)
                                                           : O_RDONLY;
    const int fd = ::open(toDisk(path).constData(), access | O_CLOEXEC);
    if (fd < 0)
        return false;
    if (file.open(fd, mode, QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
    return false;
}
