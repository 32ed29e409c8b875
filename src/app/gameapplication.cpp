/*
 * Passes every event on to QApplication, but a table fault thrown while it is handled goes to
 * onTableFault; without a handler it propagates unchanged.
 */
#include "app/gameapplication.h"

#include "platform/dbf/dbferror.h"

bool GameApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const DbfError& error) {
        if (!onTableFault)
            throw;
        onTableFault(error);
        return true;
    }
}
