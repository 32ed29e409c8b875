#include "platform/focusreturn.h"

#include <QApplication>

namespace {

// The control with the focus; right after one box has closed and before its window has the
// activation back (the window system answers later), the focus its main window will get.
QWidget* currentFocus()
{
    if (QWidget* focused = QApplication::focusWidget())
        return focused;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowType() == Qt::Window)
            return window->focusWidget() ? window->focusWidget() : window;
    }
    return nullptr;
}

} // namespace

FocusReturn::FocusReturn()
    : m_focused(currentFocus())
{
}

FocusReturn::~FocusReturn()
{
    restore();
}

void FocusReturn::restore()
{
    if (!m_focused)
        return;
    m_focused->activateWindow();
    m_focused->setFocus(Qt::OtherFocusReason);
    m_focused.clear();
}
