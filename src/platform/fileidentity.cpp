/*
 * Reads the device and inode of a path through stat on its disk bytes; a failed stat leaves the
 * identity invalid, so it equals nothing.
 */
#include "platform/fileidentity.h"

#include "platform/rawfilename.h"

#include <sys/stat.h>

FileIdentity FileIdentity::of(const QString& path)
{
    FileIdentity identity;
    struct stat status
    {
    };
    if (::stat(RawFileName::toDisk(path).constData(), &status) != 0)
        return identity;
    identity.m_valid = true;
    identity.m_device = status.st_dev;
    identity.m_inode = status.st_ino;
    return identity;
}
