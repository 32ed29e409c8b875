/*
 * Starts a detached copy of the program with an environment variable that holds this process's id.
 * The new process reads that variable back to tell whether it was restarted and whether its
 * predecessor still runs.
 */
#include "app/restart.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <cerrno>
#include <signal.h>

bool Restart::start(const QString& program)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments({});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(environmentName()), QString::number(QCoreApplication::applicationPid()));
    process.setProcessEnvironment(environment);
    return process.startDetached();
}

bool Restart::isRestarted()
{
    return qEnvironmentVariableIsSet(environmentName());
}

bool Restart::previousStillRuns()
{
    bool known = false;
    const qint64 pid = qEnvironmentVariable(environmentName()).toLongLong(&known);
    // "1" is what older games wrote: no process id.
    if (!known || pid <= 1 || pid == QCoreApplication::applicationPid())
        return false;
    // Signal 0 only probes: success, or EPERM for a process owned by another user, means the
    // process exists.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}
