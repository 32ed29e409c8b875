/*
 * Qt plugin entry: each call builds a new MultimediaSoundPlayer holding the beep, and counts Qt
 * Multimedia's current audio outputs.
 */
#include "soundplugin/multimediasoundbackend.h"

#include "soundplugin/multimediasoundplayer.h"

#include <QAudioDevice>
#include <QMediaDevices>

std::unique_ptr<SoundBackend::Player> MultimediaSoundBackend::createPlayer(Beep beep)
{
    return std::make_unique<MultimediaSoundPlayer>(std::move(beep));
}

int MultimediaSoundBackend::audioOutputCount() const
{
    return int(QMediaDevices::audioOutputs().size());
}
