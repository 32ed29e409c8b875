#pragma once

#include <QString>

class SoundBackend;

// Loads the sound plugin on first use: from where the installation puts it, relative to the
// program (the build tree keeps the same layout, so tests and benchmarks find it the same way).
class SoundLibrary
{
public:
    // The plugin's backend, loaded at the first call; nullptr when it cannot be loaded, which is
    // said once on stderr.
    static SoundBackend* backend();
    static QString pluginPath();
};
