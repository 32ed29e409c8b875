/*
 * Guesses whether a text is German by splitting it into words and looking each up in a small set
 * of common German words; a single hit is enough.
 */
#include "germantext.h"

#include <QRegularExpression>
#include <QSet>

bool GermanText::looksGerman(const QString& text)
{
    static const QSet<QString> words = {
        QStringLiteral("der"),   QStringLiteral("die"),     QStringLiteral("das"),    QStringLiteral("den"),
        QStringLiteral("dem"),   QStringLiteral("des"),     QStringLiteral("ein"),    QStringLiteral("eine"),
        QStringLiteral("einen"), QStringLiteral("ist"),     QStringLiteral("sind"),   QStringLiteral("nicht"),
        QStringLiteral("kein"),  QStringLiteral("keine"),   QStringLiteral("keinen"), QStringLiteral("und"),
        QStringLiteral("hat"),   QStringLiteral("fehlt"),   QStringLiteral("nur"),    QStringLiteral("zu"),
        QStringLiteral("mit"),   QStringLiteral("von"),     QStringLiteral("hinter"), QStringLiteral("passt"),
        QStringLiteral("Datei"), QStringLiteral("Tabelle"), QStringLiteral("Fehler"), QStringLiteral("Feld"),
    };
    static const QRegularExpression separators(QStringLiteral("[^\\w]+"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    // Anything that is not a word character separates words, and with Unicode properties umlauts
    // and ß count as word characters; empty pieces at the ends are dropped.
    for (const QString& word : text.split(separators, Qt::SkipEmptyParts)) {
        // The exact lookup matches capitalised nouns such as Datei; the lower-case lookup catches
        // a capitalised first word such as Fehlt.
        if (words.contains(word) || words.contains(word.toLower()))
            return true;
    }
    return false;
}
