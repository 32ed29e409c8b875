/*
 * Answers message boxes from a prepared list and records every box, both in shown() and on stderr,
 * one line each as "title: text".
 */
#include "platform/scriptedmessageboxes.h"

#include <cstdio>

ScriptedMessageBoxes::ScriptedMessageBoxes(QList<int> answers)
    : m_answers(std::move(answers))
{
}

QList<int> ScriptedMessageBoxes::parseAnswers(const QString& list)
{
    QList<int> answers;
    // Empty parts are skipped, but a part of blanks still becomes an answer: "ja,,nein" gives Yes,
    // No, while "ja, ,nein" gives Yes, No, No.
    for (const QString& word : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString w = word.trimmed().toLower();
        // Only "ja", "yes" and "6", in any case, mean Yes; "7", "nein" and anything else count as
        // No.
        const bool yes = w == QLatin1String("ja") || w == QLatin1String("yes") || w == QLatin1String("6");
        answers << (yes ? Yes : No);
    }
    return answers;
}

void ScriptedMessageBoxes::record(const QString& text, const QString& title)
{
    // Line breaks of the platform's boxes (carriage returns) are written as line feeds.
    const QString line = title + QStringLiteral(": ")
        + QString(text)
              .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
              .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_shown << line;
    std::fprintf(stderr, "%s\n", qUtf8Printable(line));
    std::fflush(stderr);
}

int ScriptedMessageBoxes::yesNo(QWidget*, const QString& text, const QString& title, int, int defaultButton)
{
    record(text, title);
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    // Once the list is used up, the box's default button answers: 256 gives No, and any other
    // value gives Yes.
    return defaultButton == DefaultSecond ? No : Yes;
}

void ScriptedMessageBoxes::notice(QWidget*, const QString& text, const QString& title)
{
    record(text, title);
}
