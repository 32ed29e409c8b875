#include "app/singleinstance.h"

#include "platform/systemerror.h"

#include <QCoreApplication>
#include <QDir>
#include <QScopeGuard>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

QString causeOf(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("Der Ordner ist schreibgeschützt.");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Auf dem Datenträger ist kein Platz mehr.");
    case ENOLCK:
    case EOPNOTSUPP:
        return QStringLiteral("Das Dateisystem des Ordners kennt keine Dateisperren.");
    default:
        return QStringLiteral("Der Ordner lässt sich nicht beschreiben: %1.").arg(SystemError::germanText(error));
    }
}

// QLockFile says in English on stderr when it cannot remove its own file: in a data folder made
// read-only while the game ran (and when a full disk cut the file short as it was taken). The file
// then stays behind, which does no harm: the system dropped the lock with the descriptor, and the
// next game takes a file whose process has ended over as stale once it may write in the folder.
QtMessageHandler handlerBefore = nullptr;

void withoutLockFileRemovalWarning(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtWarningMsg && text.contains(QLatin1String("Could not remove our own lock file")))
        return;
    handlerBefore(type, context, text);
}

// Runs step with that one warning left out.
template <typename Step>
auto withoutLockFileWarning(Step step)
{
    handlerBefore = qInstallMessageHandler(withoutLockFileRemovalWarning);
    const auto restore = qScopeGuard([] { qInstallMessageHandler(handlerBefore); });
    return step();
}

} // namespace

SingleInstance::SingleInstance(const QString& dataDirectory)
    : m_directory(dataDirectory)
    , m_lock(QDir(dataDirectory).filePath(lockFileName()))
{
    // A lock left by a process that no longer runs is taken over at once.
    m_lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance()
{
    withoutLockFileWarning([this] { m_lock.unlock(); });
}

bool SingleInstance::acquire(int timeoutMs)
{
    return withoutLockFileWarning([&] { return m_lock.tryLock(timeoutMs); });
}

bool SingleInstance::holderRuns() const
{
    qint64 pid = 0;
    QString host;
    QString application;
    // A lock file that cannot be read, or one of another computer, counts as a running game.
    if (!m_lock.getLockInfo(&pid, &host, &application))
        return true;
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        return true;
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

QString SingleInstance::folderFault() const
{
    // What the lock file needs: a new file, a few bytes in it, and a lock on it.
    const QByteArray probe = QFile::encodeName(
        QDir(m_directory).filePath(QStringLiteral(".brimora.probe.%1").arg(QCoreApplication::applicationPid())));
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return causeOf(errno);
    QString fault;
    const QByteArray bytes(4096, '\n');
    const ssize_t written = ::write(fd, bytes.constData(), size_t(bytes.size()));
    if (written < 0 || ::fsync(fd) != 0)
        fault = causeOf(errno);
    else if (written < bytes.size())
        fault = causeOf(ENOSPC);
    else if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        fault = causeOf(errno);
    ::close(fd);
    ::unlink(probe.constData());
    return fault;
}

QString SingleInstance::refusalText() const
{
    const QString folder = QDir::toNativeSeparators(m_directory);
    const QString fault = m_lock.error() == QLockFile::LockFailedError && holderRuns() ? QString() : folderFault();
    if (fault.isEmpty())
        return QStringLiteral("Brimora 2.0 läuft bereits mit den Daten in\n%1.\n\n"
                              "Bitte spielen Sie in dem Fenster weiter, das schon offen ist.")
            .arg(folder);
    return QStringLiteral("Brimora 2.0 kann im Datenordner\n%1\nseine Sperrdatei %2 nicht anlegen:\n%3\n\n"
                          "Ohne sie könnte ein zweites Spiel dieselben Tabellen verändern; das Spiel wird beendet.")
        .arg(folder, lockFileName(), fault);
}
