/*
 * Small string helpers: numbers padded with blanks on the left, trailing blanks cut off, and
 * captions turned into Qt's mnemonic notation.
 */
#include "platform/gametext.h"

QString GameText::rightAligned(qint64 number, int width)
{
    return QString::number(number).rightJustified(width, QLatin1Char(' '));
}

QString GameText::withoutTrailingBlanks(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == QLatin1Char(' '))
        --end;
    text.truncate(end);
    return text;
}

QString GameText::withMnemonic(const QString& caption)
{
    // Doubles every "&" first, then turns each "~" into "&": "~Datei & Ende" becomes "&Datei &&
    // Ende".
    return withoutMnemonic(caption).replace(QLatin1Char('~'), QLatin1Char('&'));
}

QString GameText::withoutMnemonic(const QString& caption)
{
    return QString(caption).replace(QLatin1Char('&'), QStringLiteral("&&"));
}
