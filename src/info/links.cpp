#include "info/links.h"

#include "platform/messageboxes.h"

#include <QDesktopServices>
#include <QUrl>

const QString Links::productWebsite = QStringLiteral("https://www.brimora.example");
const QString Links::productMail = QStringLiteral("kontakt@brimora.example");
const QString Links::advertiserPage = QStringLiteral("www.quizabend.example");
const QString Links::makerMail = QStringLiteral("werbung@brimora.example");

bool Links::openRegisteredFile(const QString& target, MessageBoxes& boxes)
{
    // The target goes to the desktop as it is. A link with a scheme ("https:", "mailto:") keeps it;
    // an address without one, like "www.quizabend.example", is read the way a browser's address
    // bar reads it, as a web address, so the browser opens it.
    if (QDesktopServices::openUrl(QUrl::fromUserInput(target)))
        return true;
    boxes.notice(nullptr, notOpenedText(target), QStringLiteral("Link"));
    return false;
}

QString Links::notOpenedText(const QString& target)
{
    const bool mail = target.startsWith(QLatin1String("mailto:"));
    const QString address = mail ? target.mid(int(qstrlen("mailto:"))) : target;
    return (mail ? QStringLiteral("Für E-Mail-Adressen ist auf diesem Rechner kein Mailprogramm eingerichtet.\n\n"
                                  "Bitte schreiben Sie selbst an:\n")
                 : QStringLiteral("Für Internetadressen ist auf diesem Rechner kein Browser eingerichtet.\n\n"
                                  "Bitte geben Sie die Adresse selbst in Ihren Browser ein:\n"))
        + address;
}
