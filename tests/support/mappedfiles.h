#pragma once

#include <QByteArrayView>

// What this process has mapped into memory, as /proc/self/maps lists it: shows which libraries
// and plugins a piece of the game has loaded.
class MappedFiles
{
public:
    // How many mappings name a file whose path contains pathPart; -1 when the list cannot be read.
    static int containing(QByteArrayView pathPart);
};
