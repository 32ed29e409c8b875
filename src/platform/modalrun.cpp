#include "platform/modalrun.h"

#include "platform/focusreturn.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

ModalRun::ModalRun(QWidget* window)
    : m_window(window)
{
}

bool ModalRun::run(QWidget* window, const std::function<void()>& shown)
{
    FocusReturn focusReturn;
    QPointer<QWidget> guarded(window);
    ModalRun modal(window);
    window->installEventFilter(&modal);
    connect(window, &QObject::destroyed, &modal.m_loop, &QEventLoop::quit);

    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    if (shown)
        shown();
    // A window that is gone already (closed while it was being shown) needs no loop.
    if (guarded && guarded->isVisible())
        modal.m_loop.exec();
    if (!guarded)
        return false;

    window->removeEventFilter(&modal);
    // Hidden before its modality changes: a window that stops being modal while it is shown would
    // stay on the application's list of modal windows and keep the main window from the mouse.
    window->hide();
    window->setWindowModality(Qt::NonModal);
    return true;
}

bool ModalRun::eventFilter(QObject* watched, QEvent* event)
{
    // Hidden by the game, not by the window system: an iconified main window takes its box along
    // for a while, and the box is still waiting for its answer.
    if (watched == m_window && event->type() == QEvent::Hide && !event->spontaneous())
        m_loop.quit();
    return false;
}
