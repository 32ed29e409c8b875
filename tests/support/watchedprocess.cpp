/*
 * Wraps a QProcess so that both output channels are appended to buffers only by the signal
 * handlers. The waits either block inside QProcess or handle events through QTest::qWait, so those
 * handlers keep running during every wait.
 */
#include "watchedprocess.h"

#include "patience.h"

#include <QDeadlineTimer>
#include <QTest>

WatchedProcess::WatchedProcess()
{
    // The one place that reads the program's output: QProcess announces every piece that arrives
    // while events are handled or a waitFor… call runs, and hands over what is left before it
    // reports the end of the program.
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput, &m_process,
                     [this] { m_out += m_process.readAllStandardOutput(); });
    QObject::connect(&m_process, &QProcess::readyReadStandardError, &m_process,
                     [this] { m_err += m_process.readAllStandardError(); });
}

WatchedProcess::~WatchedProcess()
{
    // Killing also waits for the end, so the QProcess member is not destroyed with a program still
    // running.
    if (running())
        kill();
}

bool WatchedProcess::start(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                           const QString& workingDirectory)
{
    m_command = (QStringList{program} + arguments).join(QLatin1Char(' '));
    m_process.setProcessEnvironment(environment);
    m_process.setWorkingDirectory(workingDirectory);
    m_process.start(program, arguments);
    return m_process.waitForStarted(Patience::limitMs);
}

bool WatchedProcess::waitFor(const std::function<bool()>& condition)
{
    const QDeadlineTimer deadline(Patience::limitMs);
    while (!condition()) {
        // The condition is checked once more here, because output that arrived as the program
        // ended may already satisfy it.
        if (!running() || deadline.hasExpired())
            return condition();
        // qWait handles events, which lets the handlers append new output between checks.
        QTest::qWait(20);
    }
    return true;
}

bool WatchedProcess::waitForError(const QByteArray& text)
{
    return waitFor([&] { return m_err.contains(text); });
}

bool WatchedProcess::waitForEnd()
{
    // waitForFinished returns false for a program that had already ended before the call; the
    // running check still counts that as an end.
    return m_process.waitForFinished(Patience::limitMs) || !running();
}

void WatchedProcess::kill()
{
    m_process.kill();
    m_process.waitForFinished(Patience::limitMs);
}

QString WatchedProcess::report() const
{
    QString state;
    if (running())
        state = QStringLiteral("still running");
    else if (m_process.error() == QProcess::FailedToStart)
        state = QStringLiteral("not started: ") + m_process.errorString();
    else if (m_process.exitStatus() == QProcess::CrashExit)
        state = QStringLiteral("crashed or killed");
    else
        state = QStringLiteral("ended with status %1").arg(m_process.exitCode());
    return QStringLiteral("%1: %2\n--- standard error:\n%3--- standard output:\n%4")
        .arg(m_command, state, QString::fromUtf8(m_err), QString::fromUtf8(m_out));
}
