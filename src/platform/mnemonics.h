#pragma once

#include <QStringList>

// The texts of a row of buttons with a keyboard mnemonic each, as Qt marks them ("&" before the
// letter; a "&" of the caption's own becomes "&&"). A "~" in a caption marks its letter, as in the
// game's captions; every other caption gets the first of its letters that no button before it
// has, so that Alt and a letter presses any button of a box. A caption whose letters are all taken
// gets none.
class Mnemonics
{
public:
    static QStringList marked(const QStringList& captions);
};
