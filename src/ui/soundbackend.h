#pragma once

#include "ui/soundplayer.h"

#include <QtPlugin>
#include <functional>
#include <memory>

// The sound output, in a plugin of its own (soundplugin/): it needs Qt Multimedia, and with it the
// audio, network and codec libraries, which would otherwise all be loaded before the window shows.
// The game loads it when the first sound plays (SoundLibrary).
class SoundBackend
{
public:
    using Beep = std::function<void()>;

    // A player of wave files that also tells whether its sound plays or its file is still being read.
    class Player : public SoundPlayer
    {
    public:
        // fileName is absolute. A file that cannot be read as a wave file gives the player's beep.
        void play(const QString& fileName) override = 0;
        virtual bool isPlaying() const = 0;
        virtual bool isLoading() const = 0;
    };

    virtual ~SoundBackend() = default;
    virtual std::unique_ptr<Player> createPlayer(Beep beep) = 0;
    // The number of audio outputs the system reports.
    virtual int audioOutputCount() const = 0;
};

#define BRIMORA_SOUND_BACKEND_IID "example.brimora.SoundBackend/1.0"
Q_DECLARE_INTERFACE(SoundBackend, BRIMORA_SOUND_BACKEND_IID)
