#include "soundplugin/multimediasoundplayer.h"

#include <QSoundEffect>
#include <QUrl>

MultimediaSoundPlayer::MultimediaSoundPlayer(SoundBackend::Beep beep)
    : m_beep(std::move(beep))
    , m_effect(std::make_unique<QSoundEffect>())
{
    QObject::connect(m_effect.get(), &QSoundEffect::statusChanged, m_effect.get(), [this] {
        if (m_effect->status() == QSoundEffect::Error)
            m_beep();
    });
}

MultimediaSoundPlayer::~MultimediaSoundPlayer() = default;

void MultimediaSoundPlayer::play(const QString& fileName)
{
    const QUrl source = QUrl::fromLocalFile(fileName);
    if (source == m_effect->source() && m_effect->status() == QSoundEffect::Error) {
        m_beep(); // read before and found to be no wave file: it is not read again
        return;
    }
    // Loading happens in the background; the sound starts as soon as the file is read.
    m_effect->setSource(source);
    m_effect->play();
}

void MultimediaSoundPlayer::stop()
{
    m_effect->stop();
}

bool MultimediaSoundPlayer::isPlaying() const
{
    return m_effect->isPlaying();
}

bool MultimediaSoundPlayer::isLoading() const
{
    return m_effect->status() == QSoundEffect::Loading;
}
