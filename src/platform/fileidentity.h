#pragma once

#include <QString>

#include <sys/types.h>

// Which file a path names: its device and inode. Two paths name the same file when they are equal
// (a link, a second name); a path names another file than before once something was moved over it.
class FileIdentity
{
public:
    // The file the path names now; an invalid identity when there is none.
    static FileIdentity of(const QString& path);

    bool isValid() const { return m_valid; }
    bool operator==(const FileIdentity& other) const
    {
        return m_valid && other.m_valid && m_device == other.m_device && m_inode == other.m_inode;
    }

private:
    bool m_valid = false;
    dev_t m_device = 0;
    ino_t m_inode = 0;
};
