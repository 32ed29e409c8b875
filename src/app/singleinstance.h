#pragma once

#include <QLockFile>
#include <QString>

// One running game per data directory: a lock file in the data directory, held for the life of
// the process. The operating system drops it with a process that dies, so a crash never locks
// the player out.
class SingleInstance
{
public:
    explicit SingleInstance(const QString& dataDirectory);
    // Gives the lock back, without Qt's English words on stderr when its file cannot be removed.
    ~SingleInstance();
    // Takes the lock, waiting at most timeoutMs for an instance that is ending.
    bool acquire(int timeoutMs = 0);
    static QString lockFileName() { return QStringLiteral(".brimora.lock"); }

    // After acquire failed: what the player reads, in German with the folder. Another game only
    // when a running game holds the lock; otherwise the real cause (a write-protected folder, a
    // full disk, a file system without file locks).
    QString refusalText() const;

private:
    // Whether the lock file names a game that still runs on this computer.
    bool holderRuns() const;
    // Why no file can be created, written and locked in the data directory; empty when one can.
    QString folderFault() const;

    QString m_directory;
    QLockFile m_lock;
};
