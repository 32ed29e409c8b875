#pragma once

#include <QString>

// What the operating system said when it refused a file, in the player's words: the game's
// messages are German, the system's own texts are not.
class SystemError
{
public:
    // A short German sentence without the final full stop, for an errno value.
    static QString germanText(int error);
    // Whether the error means the file may be read but not written (write protection, a read-only
    // file system).
    static bool isWriteProtection(int error);
};
