#include "ui/gameaccessibility.h"

#include "ui/alertbox.h"
#include "ui/bdbutton.h"
#include "ui/bdbuttonaccessible.h"

#include <QAccessibleWidget>

void GameAccessibility::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(&GameAccessibility::factory);
        return true;
    }();
    Q_UNUSED(installed);
}

QAccessibleInterface* GameAccessibility::factory(const QString& /*className*/, QObject* object)
{
    if (auto* button = qobject_cast<BDbutton*>(object))
        return new BDbuttonAccessible(button);
    // A message box of the game is an alert: a screen reader reads it out when it opens.
    if (auto* box = qobject_cast<AlertBox*>(object))
        return new QAccessibleWidget(box, QAccessible::AlertMessage);
    return nullptr;
}
