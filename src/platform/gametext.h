#pragma once

#include <QString>

// The small text forms the game uses in many places.
class GameText
{
public:
    // A number right-aligned in width characters, as the counters and lists show it.
    static QString rightAligned(qint64 number, int width);
    // The text without the blanks a table field pads it with.
    static QString withoutTrailingBlanks(QString text);
    // A caption in the game's own notation ("~" before the letter that selects it) as Qt writes
    // it: "&" before that letter, a "&" of the caption's own doubled.
    static QString withMnemonic(const QString& caption);
    // A caption shown as it is: a "&" of its own doubled, so Qt takes no letter from it.
    static QString withoutMnemonic(const QString& caption);
};
