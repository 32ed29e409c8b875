#pragma once

#include <QString>
#include <array>

class WorkArea;

// What the play field shows of a question: its two lines and each answer's two lines, the right
// answer first, each pair joined by a line break and kept as stored, blanks included.
struct QuestionTexts
{
    QString question;
    std::array<QString, 4> answers;

    // The current record of a catalog table.
    static QuestionTexts ofRecord(const WorkArea& record);
};
