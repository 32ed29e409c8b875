#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

class QFile;

// File names as bytes on disk. A catalog copied from an old Windows machine may carry a name in
// Windows-1252 ("k\xE4se.quz"), which is not UTF-8; Qt cannot name such a file at all (its
// directory listings leave it out, and no QString encodes back to those bytes). Such a name is kept
// in a QString with each byte from 0x80 up held as the lone surrogate U+DC80..U+DCFF, so the bytes
// come back unchanged; every other name is the QString Qt itself would use.
class RawFileName
{
public:
    // The name of these bytes: UTF-8 as Qt decodes it, else the bytes held as above.
    static QString fromDisk(QByteArrayView bytes);
    // The bytes of a name or path from fromDisk(), or of any other QString as Qt encodes it.
    static QByteArray toDisk(const QString& path);
    // Whether the name holds bytes that are no UTF-8, which QFile cannot open by name.
    static bool holdsRawBytes(const QString& path);
    // What the player reads: held bytes decoded as Windows-1252 (0xE4 is "ä").
    static QString readable(const QString& name);

    // Whether a regular file (or a link to one) of that path exists.
    static bool isFile(const QString& path);
    // Opens file on path for reading, or reading and writing, also when the path holds raw bytes.
    static bool open(QFile& file, const QString& path, QIODevice::OpenMode mode);
};
