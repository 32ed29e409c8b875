#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

// SIGTERM, SIGHUP and SIGINT (what a desktop logout, a closed terminal and Ctrl+C send) end the game
// the orderly way, like "beenden" without the question. A signal handler may do almost nothing, so
// it only writes a byte into a pipe; the event loop reads it and calls onQuit. There is one set of
// signal handlers per process, so at most one object of this class may exist at a time.
class QuitSignals : public QObject
{
    Q_OBJECT

public:
    explicit QuitSignals(std::function<void()> onQuit, QObject* parent = nullptr);
    ~QuitSignals() override;

private:
    std::function<void()> m_onQuit;
    QSocketNotifier* m_notifier = nullptr;
};
