#include "platform/desktopcenter.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

void DesktopCenter::center(QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect desktop = screen->availableGeometry();
    const QSize outer = window->frameGeometry().size();
    // A window larger than the screen keeps its top-left corner on it: its title, menu and question
    // stay reachable.
    window->move(desktop.x() + std::max(0, (desktop.width() - outer.width()) / 2),
                 desktop.y() + std::max(0, (desktop.height() - outer.height()) / 2));
}
