#pragma once

#include "ui/soundbackend.h"
#include "ui/soundplayer.h"

#include <QFileInfo>
#include <functional>
#include <memory>

// Plays wave files with Qt Multimedia, in the background. One sound at a time: a new one stops the one
// before. A file that does not exist, or that cannot be read as a wave file, gives the alert sound
// instead. Without an audio device nothing is heard, and nothing waits. Qt Multimedia is in the sound
// plugin, loaded when the first sound plays: the game's start does not wait for the audio libraries.
class QtSoundPlayer : public SoundPlayer
{
public:
    // The desktop's alert sound; replaceable so that a test can count it.
    using Beep = std::function<void()>;

    explicit QtSoundPlayer(Beep beep = defaultBeep);
    ~QtSoundPlayer() override;

    void play(const QString& fileName) override;
    void stop() override;

    // The sound is playing (or waits for its file to be read); without an audio device Qt still
    // counts it as playing until it is stopped.
    bool isPlaying() const;
    // The file of the last sound is still being read.
    bool isLoading() const;

    static void defaultBeep();

private:
    static QString absolutePath(const QFileInfo& file);

    Beep m_beep;
    std::unique_ptr<SoundBackend::Player> m_player; // made at the first sound
};
