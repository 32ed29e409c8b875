#include "ui/qtsoundplayer.h"

#include "ui/soundlibrary.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

QtSoundPlayer::QtSoundPlayer(Beep beep)
    : m_beep(std::move(beep))
{
}

QtSoundPlayer::~QtSoundPlayer() = default;

void QtSoundPlayer::defaultBeep()
{
    QApplication::beep();
}

void QtSoundPlayer::play(const QString& fileName)
{
    stop();
    // A name without a folder means the file in the current directory at the moment of the call.
    const QFileInfo file(fileName);
    if (!file.isFile()) {
        m_beep();
        return;
    }
    if (!m_player) {
        SoundBackend* backend = SoundLibrary::backend();
        if (!backend) {
            m_beep(); // no sound output at all: the alert at least says that something happened
            return;
        }
        m_player = backend->createPlayer(m_beep);
    }
    m_player->play(absolutePath(file));
}

// A working directory whose name is no UTF-8 (a data folder copied from an old Windows machine)
// has no name Qt can go back to; the process's own link to it reaches it all the same.
QString QtSoundPlayer::absolutePath(const QFileInfo& file)
{
    if (file.isRelative() && !QFileInfo(QDir::currentPath()).isDir())
        return QStringLiteral("/proc/self/cwd/") + file.filePath();
    return file.absoluteFilePath();
}

void QtSoundPlayer::stop()
{
    if (m_player)
        m_player->stop();
}

bool QtSoundPlayer::isPlaying() const
{
    return m_player && m_player->isPlaying();
}

bool QtSoundPlayer::isLoading() const
{
    return m_player && m_player->isLoading();
}
