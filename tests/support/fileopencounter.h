#pragma once

#include <QHash>
#include <QString>

// Counts how often each file in a directory is opened, by this or any other process, through the
// kernel's file notifications (inotify). A test sees with it that another program looks at a file,
// which leaves no other trace when the program only reads it.
class FileOpenCounter
{
public:
    explicit FileOpenCounter(const QString& directory);
    ~FileOpenCounter();
    FileOpenCounter(const FileOpenCounter&) = delete;
    FileOpenCounter& operator=(const FileOpenCounter&) = delete;

    bool isValid() const { return m_watch >= 0; }
    // How often the file of that name was opened since the counter was made.
    int timesOpened(const QString& name);

private:
    void readNotifications();

    int m_notifications = -1;
    int m_watch = -1;
    QHash<QString, int> m_opened;
};
