/*
 * Turns errno values into short German sentences for the game's messages. When the error points to
 * a non-regular file, the path overload asks RawFileName what lies there. A folder then gets the
 * EISDIR text, and other kinds get a sentence naming them. germanTextAfter reads errno after a
 * failed Qt file call, falling back to a folder check and then Qt's own text. isWriteProtection
 * groups the codes that mean reading works but writing does not.
 */
#include "platform/systemerror.h"

#include "platform/rawfilename.h"

#include <QFileDevice>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

QString SystemError::germanText(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("Das Betriebssystem verweigert den Zugriff (fehlende Berechtigung)");
    case EROFS:
        return QStringLiteral("Das Dateisystem ist schreibgeschützt");
    case ENOENT:
        return QStringLiteral("Die Datei ist nicht vorhanden");
    case EISDIR:
        return QStringLiteral("An ihrer Stelle liegt ein Ordner");
    case ENXIO:
        return QStringLiteral("An ihrer Stelle liegt keine gewöhnliche Datei");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Auf dem Datenträger ist kein Platz mehr");
    case EFBIG:
        return QStringLiteral("Die Datei würde größer, als das Dateisystem erlaubt");
    case EIO:
        return QStringLiteral("Der Datenträger meldet einen Fehler beim Lesen oder Schreiben");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Es sind zu viele Dateien gleichzeitig geöffnet");
    case ENAMETOOLONG:
        return QStringLiteral("Der Dateiname ist zu lang");
    case ELOOP:
        return QStringLiteral("Die Datei ist ein Verweis, der im Kreis führt");
    case ETXTBSY:
    case EBUSY:
        return QStringLiteral("Die Datei wird gerade benutzt");
    default:
        // A code not listed above still shows its number and the system's own text, decoded from
        // the local encoding.
        return QStringLiteral("Das Betriebssystem meldet Fehler %1 (%2)")
            .arg(error)
            .arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

QString SystemError::germanText(int error, const QString& path)
{
    // Only these two codes depend on what lies at the path; an empty answer from whatIsThere falls
    // through to the plain text.
    if (error == EISDIR || error == ENXIO) {
        const QString there = RawFileName::whatIsThere(path);
        if (there == QLatin1String("ein Ordner"))
            return germanText(EISDIR);
        if (!there.isEmpty())
            return QStringLiteral("An ihrer Stelle liegt %1, keine gewöhnliche Datei").arg(there);
    }
    return germanText(error);
}

QString SystemError::germanTextAfter(const QFileDevice& file)
{
    // errno is copied first, because the QFileInfo check below touches the file system and could
    // change it.
    const int error = errno;
    if (error != 0)
        return germanText(error);
    // Qt opens a folder itself and then refuses it, without an error of the system.
    if (QFileInfo(file.fileName()).isDir())
        return germanText(EISDIR);
    return file.errorString();
}

bool SystemError::isWriteProtection(int error)
{
    return error == EACCES || error == EPERM || error == EROFS;
}
