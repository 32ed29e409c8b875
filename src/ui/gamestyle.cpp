#include "ui/gamestyle.h"

#include "ui/deferrediconengine.h"

#include <QGuiApplication>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>

QIcon GameStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(icon, option, widget);
    // The option only says which way the arrow points, and the widget may be gone when the icon is
    // made: keep the direction, not the pointers.
    const Qt::LayoutDirection direction = option
        ? option->direction
        : (widget ? widget->layoutDirection() : QGuiApplication::layoutDirection());
    const QPointer<const QStyle> style(baseStyle());
    return QIcon(new DeferredIconEngine([style, icon, direction] {
        if (!style)
            return QIcon();
        QStyleOption arrowOption;
        arrowOption.direction = direction;
        return style->standardIcon(icon, &arrowOption);
    }));
}
