#pragma once

#include <QString>

class QFileDevice;

// What the operating system said when it refused a file, in the player's words: the game's
// messages are German, the system's own texts are not.
class SystemError
{
public:
    // A short German sentence without the final full stop, for an errno value.
    static QString germanText(int error);
    // The same for an error about the file on path; where the file is no regular one (a folder, a
    // named pipe, a device, as RawFileName::open refuses it), it says what lies there instead.
    static QString germanText(int error, const QString& path);
    // After a file operation of Qt failed: the German text of the error the system reported, or
    // Qt's own words when it reported none. Call it right after the failure, and set errno to 0
    // before the operation, so that no earlier error is taken for this one.
    static QString germanTextAfter(const QFileDevice& file);
    // Whether the error means the file may be read but not written (write protection, a read-only
    // file system).
    static bool isWriteProtection(int error);
};
