/*
 * Exposes a BDbutton to screen readers. The role and name come from the button's own fields, using
 * spokenName when set and otherwise the readable caption. A disabled button is reported
 * unavailable and unfocusable. The press action is offered only while the button is enabled, and
 * it goes through pressByKey, the same path as Enter. Other texts and actions fall back to
 * QAccessibleWidget.
 */
#include "ui/bdbuttonaccessible.h"

#include "ui/bdbutton.h"

BDbuttonAccessible::BDbuttonAccessible(BDbutton* button)
    : QAccessibleWidget(button, QAccessible::Button)
{
}

BDbutton* BDbuttonAccessible::button() const
{
    // The cast holds because the constructor only ever receives a BDbutton.
    return static_cast<BDbutton*>(widget());
}

QAccessible::Role BDbuttonAccessible::role() const
{
    return button()->accessibleRole;
}

QString BDbuttonAccessible::text(QAccessible::Text kind) const
{
    if (kind != QAccessible::Name)
        return QAccessibleWidget::text(kind);
    if (button()->spokenName)
        return button()->spokenName();
    return readable(button()->shownCaption());
}

QAccessible::State BDbuttonAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (!button()->isenabled()) {
        state.disabled = true;
        state.focusable = false;
    }
    return state;
}

QStringList BDbuttonAccessible::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    if (button()->isenabled())
        names.prepend(pressAction());
    return names;
}

void BDbuttonAccessible::doAction(const QString& actionName)
{
    if (actionName == pressAction())
        button()->pressByKey();
    else
        QAccessibleWidget::doAction(actionName);
}

QString BDbuttonAccessible::readable(const QString& caption)
{
    QStringList parts;
    // Dropping carriage returns lets "\r\n" breaks split cleanly on line feeds alone.
    for (QString line : QString(caption).remove(QLatin1Char('\r')).split(QLatin1Char('\n'))) {
        line = line.simplified();
        // ". text ." pads a text to the field's width; the dots are not part of it.
        if (line == QLatin1String(". .") || line == QLatin1String("."))
            line.clear();
        else if (line.startsWith(QLatin1String(". ")) && line.endsWith(QLatin1String(" .")))
            line = line.mid(2, line.size() - 4);
        if (!line.isEmpty())
            parts.append(line);
    }
    // For example, ". Paris .\r\n\r\n two  words " gives "Paris" and "two words", read as "Paris
    // two words".
    return parts.join(QLatin1Char(' '));
}
