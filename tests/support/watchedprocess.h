#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>

// A program a test starts and watches while it runs. Everything it prints is collected here as it
// arrives, on both channels, for the whole life of the process: a wait for a line and a failure
// message see the same text, and nothing else reads the program's output and takes a line away.
// A program still running when this object goes (a test that failed half way) is killed.
class WatchedProcess
{
public:
    WatchedProcess();
    ~WatchedProcess();
    WatchedProcess(const WatchedProcess&) = delete;
    WatchedProcess& operator=(const WatchedProcess&) = delete;

    // Starts the program and waits until it runs; false when it could not be started.
    bool start(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
               const QString& workingDirectory);

    // Waits, handling events, until condition holds. Gives up when the program has ended, as
    // nothing will change any more, or at the deadline; returns the condition then.
    bool waitFor(const std::function<bool()>& condition);
    // Waits until the program has printed text on its standard error.
    bool waitForError(const QByteArray& text);
    // Waits until the program has ended on its own.
    bool waitForEnd();
    // Kills the program and waits until it has gone.
    void kill();

    bool running() const { return m_process.state() != QProcess::NotRunning; }
    QProcess::ExitStatus exitStatus() const { return m_process.exitStatus(); }
    int exitCode() const { return m_process.exitCode(); }
    qint64 processId() const { return m_process.processId(); }
    // All the program has printed so far.
    const QByteArray& standardOutput() const { return m_out; }
    const QByteArray& standardError() const { return m_err; }

    // For a failure message: whether the program runs or how it ended, and all it printed.
    // Reads nothing, so it can be called any number of times.
    QString report() const;

private:
    QProcess m_process;
    QString m_command;
    QByteArray m_out;
    QByteArray m_err;
};
