/*
 * Gives each caption in a row of buttons a mnemonic, in two passes: the first collects the letters
 * already marked by "~", and the second converts those captions and picks a free letter for every
 * other one.
 */
#include "platform/mnemonics.h"
#include "platform/gametext.h"

#include <QSet>

QStringList Mnemonics::marked(const QStringList& captions)
{
    // These letters are reserved for the whole row, including buttons that come before the caption
    // that marks them.
    QSet<QChar> taken;
    for (const QString& caption : captions) {
        const qsizetype tilde = caption.indexOf(QLatin1Char('~'));
        if (tilde >= 0 && tilde + 1 < caption.size())
            taken.insert(caption.at(tilde + 1).toLower());
    }
    QStringList texts;
    for (const QString& caption : captions) {
        if (caption.contains(QLatin1Char('~'))) {
            texts.append(GameText::withMnemonic(caption));
            continue;
        }
        // Takes the first letter not yet taken: {"Neu", "Nein"} gives "&Neu" and "N&ein".
        qsizetype letterAt = -1;
        for (qsizetype i = 0; i < caption.size() && letterAt < 0; ++i) {
            if (caption.at(i).isLetter() && !taken.contains(caption.at(i).toLower()))
                letterAt = i;
        }
        if (letterAt < 0) {
            texts.append(GameText::withoutMnemonic(caption));
            continue;
        }
        taken.insert(caption.at(letterAt).toLower());
        texts.append(GameText::withoutMnemonic(caption.left(letterAt)) + QLatin1Char('&')
                     + GameText::withoutMnemonic(caption.mid(letterAt)));
    }
    return texts;
}
