/*
 * Turns a topic and a memo into the text of the additional information box. The word-wrapped line
 * count of the memo, plus one, fixes how many lines are produced. The lines themselves are hard
 * cuts of 36 characters, padded with blanks. memoLines() shortens a memo whose text runs past 18
 * lines.
 */
#include "game/zusatzinfotext.h"
#include "platform/gametext.h"

#include <QStringView>

namespace {

QStringList paragraphs(const QString& memo)
{
    // Removing CR first makes CR LF and lone LF breaks alike. An empty memo still gives one empty
    // paragraph.
    return QString(memo).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
}

// How many lines the memo takes when wrapped at word boundaries into lines of at most `width`.
int wrappedLineCount(const QStringList& memoParagraphs, int width)
{
    int count = 0;
    for (const QString& paragraph : memoParagraphs) {
        int used = 0;
        int lines = 1;
        for (const QStringView word : QStringView(paragraph).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            int length = int(word.size());
            // A word longer than a line is broken into pieces of a whole line each.
            while (length > width) {
                lines += used > 0 ? 1 : 0;
                used = 0;
                length -= width;
                ++lines;
            }
            if (used == 0)
                used = length;
            else if (used + 1 + length <= width)
                used += 1 + length;
            else {
                ++lines;
                used = length;
            }
        }
        count += lines;
    }
    return count;
}

bool isBlankLine(const QString& line)
{
    // An empty line counts as blank too.
    return line.count(QLatin1Char(' ')) == line.size();
}

} // namespace

QStringList ZusatzinfoText::fullMemoLines(const QString& info)
{
    const QStringList memoParagraphs = paragraphs(info);
    // For example, an empty memo wants one line, which becomes 36 blanks.
    const int wanted = (info.isEmpty() ? 0 : wrappedLineCount(memoParagraphs, lineLength)) + 1;
    QStringList lines;
    lines.reserve(wanted);
    // Every paragraph gives one line per started lineLength characters, an empty one a blank line.
    for (const QString& paragraph : memoParagraphs) {
        // A 40-character paragraph gives (40 + 35) / 36 = 2 pieces; an empty one gives 1.
        const qsizetype pieces = qMax<qsizetype>(1, (paragraph.size() + lineLength - 1) / lineLength);
        for (qsizetype piece = 0; piece < pieces && lines.size() < wanted; ++piece)
            lines << paragraph.mid(piece * lineLength, lineLength).leftJustified(lineLength, QLatin1Char(' '));
        if (lines.size() == wanted)
            break;
    }
    while (lines.size() < wanted)
        lines << QString(lineLength, QLatin1Char(' '));
    return lines;
}

qsizetype ZusatzinfoText::linesWithText(const QStringList& lines)
{
    qsizetype count = lines.size();
    while (count > 0 && isBlankLine(lines.at(count - 1)))
        --count;
    return count;
}

QStringList ZusatzinfoText::memoLines(const QString& info)
{
    QStringList lines = fullMemoLines(info);
    if (linesWithText(lines) > maxMemoLines) {
        // The 17 kept lines plus the closing line make exactly maxMemoLines.
        lines.resize(maxMemoLines - 1);
        lines << QStringLiteral("…").leftJustified(lineLength, QLatin1Char(' '));
    }
    return lines;
}

bool ZusatzinfoText::isCut(const QString& info)
{
    return linesWithText(fullMemoLines(info)) > maxMemoLines;
}

QString ZusatzinfoText::text(const QString& gebiet, const QString& info)
{
    QString text = QStringLiteral("Thema : ") + GameText::withoutTrailingBlanks(gebiet) + QLatin1Char(';');
    // Each line gets its own separator, so the topic's trailing ';' and the first line's ';' make
    // an empty line: "Thema : Natur;;" followed by the memo.
    for (const QString& line : memoLines(info))
        text += QLatin1Char(';') + line;
    return text;
}
