/*
 * Builds the short game instructions as one German text and shows it in a notice box titled
 * "Kurzanleitung". The text covers the rules, the two jokers, the high score list, special
 * catalogs and the keys for playing with the keyboard.
 */
#include "info/help.h"

#include "platform/messageboxes.h"

QString Help::text()
{
    // A single carriage return ends a line within a paragraph, and a double one leaves an empty
    // line between paragraphs.
    const QString line = QStringLiteral("\r");
    const QString emptyLine = QStringLiteral("\r\r");
    return QStringLiteral("Es werden in zufälliger Reihenfolge unterschiedlich schwere Fragen aus verschiedenen "
                          "Themengebieten gestellt. Zu jeder Frage werden 4 mögliche Lösungen angeboten.")
        + emptyLine + QStringLiteral("Zur Unterstützung stehen Ihnen 2 Joker zur Verfügung:") + line
        + QStringLiteral("50/50-Joker: es werden zufällig 2 falsche Antworten entfernt.") + line
        + QStringLiteral("Tausch-Joker: es wird eine andere Frage gestellt.") + emptyLine
        + QStringLiteral("Das Spiel endet mit der dritten falschen Antwort.") + emptyLine
        + QStringLiteral("Zu fast jeder Frage stellt das Programm auf Wunsch nach der Auflösung zusätzliche "
                         "Informationen zur Verfügung.")
        + emptyLine
        + QStringLiteral("Die 10 besten Ergebnisse werden in einer Highscore-Liste gespeichert. Diese Bestenliste "
                         "kann jederzeit mit einem Klick auf die Frage angezeigt werden.")
        + emptyLine
        + QStringLiteral("Auf Wunsch können Spezialkataloge gespielt werden, die sich nur mit einem "
                         "Themengebiet befassen.")
        + emptyLine
        + QStringLiteral("Spielen mit der Tastatur: 1 bis 4 oder A bis D wählen die Antwort oben links, oben "
                         "rechts, unten links, unten rechts. J oder 5 setzt den 50/50-Joker ein, T oder 6 den "
                         "Tausch-Joker, F zeigt die Highscore-Liste. Pfeiltasten und Tab bewegen die "
                         "Markierung, Enter oder Leertaste wählt das Markierte.")
        + emptyLine + QStringLiteral("Viel Spass :-)");
}

void Help::help(MessageBoxes& boxes)
{
    // The text is built anew on each call and handed to the notice box without an owner widget.
    boxes.notice(nullptr, text(), QStringLiteral("Kurzanleitung"));
}
