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

    // Every file the game reads or changes is opened here, also when its path holds raw bytes. Only
    // an existing regular file (or a link to one) is opened; none is created. The file is opened
    // without waiting (O_NONBLOCK) and looked at before QFile gets it, so a named pipe in its place
    // never holds the game up in open() and a device is never read: both are refused at once, with
    // errno EISDIR for a folder and ENXIO for anything else that is no regular file (whatIsThere()
    // and SystemError::germanText(error, path) say what it is). WriteOnly without ReadOnly or Append
    // empties the file, as QFile does. QFile gets the descriptor, so its fileName() stays empty:
    // whoever needs the path again keeps it.
    static bool open(QFile& file, const QString& path, QIODevice::OpenMode mode);

    // What lies on path when it is no regular file, as the player reads it: "ein Ordner", "eine
    // Named Pipe (FIFO)", "ein Gerät", "ein Socket", "ein Verweis auf eine Named Pipe (FIFO)" for a
    // link to one. Empty for a regular file, a link to one, or nothing at all.
    static QString whatIsThere(const QString& path);

    // Puts bytes in the place of path as the whole file: they go into a new file beside it, reach the
    // disk, and then the new file takes the name, so a crash or a full disk leaves the old content or
    // the new, never a part. Only a regular file or nothing is replaced: a symbolic link on path is
    // replaced itself, and what it points to is never written; a folder, a named pipe or a device
    // stays as it is and is refused (errno EISDIR or ENXIO, as open() does). A write-protected file
    // is refused too (EACCES), and a replaced file's permissions go to the new one. false with errno
    // set when nothing was replaced; no half-written file stays behind.
    static bool writeWhole(const QString& path, QByteArrayView bytes);
};
