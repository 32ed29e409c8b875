#pragma once

#include <QString>
#include <QStringList>

// The text of the additional information box: the topic, a blank line, then the memo cut into
// lines of 36 characters. A memo too long for the box (which must fit a screen 600 pixels high)
// is shown up to a last line "…"; the table keeps the whole memo.
class ZusatzinfoText
{
public:
    static constexpr int lineLength = 36;
    // The most memo lines the box shows, the closing "…" line included.
    static constexpr int maxMemoLines = 18;

    // The box text, lines separated by ";".
    static QString text(const QString& gebiet, const QString& info);
    // The memo's lines as the box shows them, each padded with blanks to lineLength.
    static QStringList memoLines(const QString& info);
    // True when the box shows the memo cut short.
    static bool isCut(const QString& info);

private:
    // The memo's lines before any shortening: as many as it takes when wrapped at word boundaries,
    // plus one, each cut from the memo after every lineLength characters and at its own line breaks.
    static QStringList fullMemoLines(const QString& info);
    // The number of those lines that hold more than blanks, counted from the first.
    static qsizetype linesWithText(const QStringList& lines);
};
