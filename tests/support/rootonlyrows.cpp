/*
 * Reads BRIMORA_ROOT_ROWS on every call; any other value runs every row.
 */
#include "rootonlyrows.h"

#include <QByteArray>
#include <QtGlobal>

bool RootOnlyRows::wanted(bool needsRoot)
{
    const QByteArray choice = qgetenv("BRIMORA_ROOT_ROWS");
    if (choice == "only")
        return needsRoot;
    if (choice == "none")
        return !needsRoot;
    return true;
}
