#pragma once

#include <QString>
#include <QStringList>

// An index file is written beside its final name first ("ihigh.QUI.a1B2c3") and renamed over it
// when complete. A game killed in between leaves that temporary file behind; the next game, once it
// holds the data directory for itself, removes it.
class LeftoverIndexFiles
{
public:
    // Removes every leftover temporary index file of the data directory dataDirectory (regular files only)
    // and returns the names of those removed.
    static QStringList remove(const QString& dataDirectory);
    // Whether a file of that name is such a leftover: a name ending in ".QUI" (in any case)
    // followed by a dot and six letters or digits.
    static bool isLeftover(const QString& fileName);
};
