#pragma once

#include <QFile>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

// Keeps a test about named pipes from hanging: should the code under test wait in open() or read()
// on one of the pipes, the guard opens each of them for reading and writing once its patience is
// over, again and again until it is destroyed. That lets the waiting call go on, so the test ends and
// fails on fired() instead of waiting for ctest's timeout.
class FifoGuard
{
public:
    explicit FifoGuard(const QStringList& pipes, std::chrono::milliseconds patience = std::chrono::seconds(5))
    {
        for (const QString& pipe : pipes)
            m_pipes << QFile::encodeName(pipe);
        m_thread = std::thread([this, patience] {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_stopped.wait_for(lock, patience, [this] { return m_stop; }))
                return;
            m_fired = true;
            while (!m_stop) {
                for (const QByteArray& pipe : m_pipes) {
                    // Reading and writing at once never waits on a named pipe, and wakes the other end.
                    const int fd = ::open(pipe.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
                    if (fd >= 0)
                        ::close(fd);
                }
                m_stopped.wait_for(lock, std::chrono::milliseconds(50), [this] { return m_stop; });
            }
        });
    }

    ~FifoGuard()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_stopped.notify_all();
        m_thread.join();
    }

    FifoGuard(const FifoGuard&) = delete;
    FifoGuard& operator=(const FifoGuard&) = delete;

    // Whether something waited on a pipe longer than the patience allowed.
    bool fired() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_fired;
    }

private:
    QList<QByteArray> m_pipes;
    mutable std::mutex m_mutex;
    std::condition_variable m_stopped;
    bool m_stop = false;
    bool m_fired = false;
    std::thread m_thread;
};
