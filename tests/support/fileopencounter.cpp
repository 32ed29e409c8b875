#include "fileopencounter.h"

#include <QFile>

#include <sys/inotify.h>
#include <unistd.h>

FileOpenCounter::FileOpenCounter(const QString& directory)
    : m_notifications(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (m_notifications >= 0)
        m_watch = inotify_add_watch(m_notifications, QFile::encodeName(directory).constData(), IN_OPEN);
}

FileOpenCounter::~FileOpenCounter()
{
    if (m_notifications >= 0)
        ::close(m_notifications);
}

int FileOpenCounter::timesOpened(const QString& name)
{
    readNotifications();
    return m_opened.value(name);
}

// Takes every notification that has arrived; the counts keep them, so nothing read here is lost.
void FileOpenCounter::readNotifications()
{
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t length = ::read(m_notifications, buffer, sizeof buffer);
        if (length <= 0)
            return;
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // The directory itself being opened (listed) comes without a name.
            if ((event->mask & IN_OPEN) && event->len > 0)
                ++m_opened[QFile::decodeName(event->name)];
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
}
