#pragma once

#include "ui/soundbackend.h"

#include <memory>

class QSoundEffect;

// A wave file at a time through QSoundEffect; a file Qt Multimedia cannot read gives the beep.
class MultimediaSoundPlayer : public SoundBackend::Player
{
public:
    explicit MultimediaSoundPlayer(SoundBackend::Beep beep);
    ~MultimediaSoundPlayer() override;

    void play(const QString& fileName) override;
    void stop() override;
    bool isPlaying() const override;
    bool isLoading() const override;

private:
    SoundBackend::Beep m_beep;
    std::unique_ptr<QSoundEffect> m_effect;
};
