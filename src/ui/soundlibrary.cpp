#include "ui/soundlibrary.h"

#include "ui/soundbackend.h"

#include <QCoreApplication>
#include <QPluginLoader>
#include <cstdio>

QString SoundLibrary::pluginPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/" BRIMORA_SOUND_PLUGIN_FROM_BIN);
}

SoundBackend* SoundLibrary::backend()
{
    // Loaded once and kept to the end: the players it made live until the game ends.
    static SoundBackend* const loaded = [] {
        static QPluginLoader loader(pluginPath());
        auto* backend = qobject_cast<SoundBackend*>(loader.instance());
        if (!backend) {
            std::fprintf(stderr, "Brimora 2.0: keine Tonausgabe, %s\n", qUtf8Printable(loader.errorString()));
            std::fflush(stderr);
        }
        return backend;
    }();
    return loaded;
}
