/*
 * Counts every occurrence of pathPart in the whole /proc/self/maps text.
 */
#include "mappedfiles.h"

#include <QFile>

int MappedFiles::containing(QByteArrayView pathPart)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return -1;
    return int(maps.readAll().count(pathPart));
}
