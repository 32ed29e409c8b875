/*
 * Turns the quit signals into a call of onQuit from the event loop, with a socket pair between the
 * signal handler and a QSocketNotifier.
 */
#include "platform/quitsignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int quitSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The pipe from the signal handler to the event loop: a signal handler sees only globals.
int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    // errno is saved and restored because the interrupted code may be about to read it, and
    // write() can change it.
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
    errno = savedErrno;
}

} // namespace

QuitSignals::QuitSignals(std::function<void()> onQuit, QObject* parent)
    : QObject(parent)
    , m_onQuit(std::move(onQuit))
{
    // Both ends are non-blocking: a full buffer makes the handler's write fail instead of hanging,
    // and the read loop stops once the pair is empty. If the pair cannot be made, no handler is
    // installed.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0)
        return;
    m_notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char byte;
        while (::read(signalPipe[1], &byte, 1) > 0) {
        }
        if (m_onQuit)
            m_onQuit();
    });
    struct sigaction action
    {
    };
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : quitSignals)
        ::sigaction(signal, &action, nullptr);
}

QuitSignals::~QuitSignals()
{
    // The default handlers come back before the ends close, so no handler writes into a closed
    // descriptor.
    struct sigaction standard
    {
    };
    standard.sa_handler = SIG_DFL;
    for (int signal : quitSignals)
        ::sigaction(signal, &standard, nullptr);
    for (int& end : signalPipe) {
        if (end >= 0)
            ::close(end);
        end = -1;
    }
}
