/*
 * Exposes the game's sound calls on top of a SoundPlayer. Beeps go to the injected function, and
 * the device count comes from the sound plugin.
 */
#include "ui/sound.h"

#include "ui/soundbackend.h"
#include "ui/soundlibrary.h"
#include "ui/soundplayer.h"

#include <QApplication>

Sound::Sound(SoundPlayer& player, Beep beep)
    : m_player(player)
    , m_beep(std::move(beep))
{
}

void Sound::defaultBeep()
{
    QApplication::beep();
}

void Sound::playSound(const QString& fileName)
{
    stopSound();
    playWaveFile(fileName);
}

void Sound::stopSound()
{
    m_player.stop();
}

void Sound::playWaveFile(const QString& fileName)
{
    m_player.play(fileName);
}

// The code is ignored and the result is always 1.
int Sound::messageBeep(int /*code*/)
{
    m_beep();
    return 1;
}

int Sound::waveOutGetNumDevs() const
{
    const SoundBackend* backend = SoundLibrary::backend();
    // Asking may load the plugin; 0 if it cannot be loaded.
    return backend ? backend->audioOutputCount() : 0;
}
