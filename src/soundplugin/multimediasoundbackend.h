#pragma once

#include "ui/soundbackend.h"

#include <QObject>

// The plugin's entry: players through Qt Multimedia and its list of audio outputs.
class MultimediaSoundBackend : public QObject, public SoundBackend
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID BRIMORA_SOUND_BACKEND_IID)
    Q_INTERFACES(SoundBackend)

public:
    std::unique_ptr<Player> createPlayer(Beep beep) override;
    int audioOutputCount() const override;
};
