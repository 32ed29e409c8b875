#pragma once

#include <QEventLoop>
#include <QObject>
#include <functional>

class QWidget;

// The one way the game runs a box or dialog modally: the window is shown modal to the whole game,
// and a nested event loop runs until the window is hidden (closed, accepted, rejected, or hidden by
// its own buttons) or deleted. The control that had the keyboard focus gets it back afterwards,
// through a guarded pointer, since a nested loop may delete it (the banner's buttons go with a
// wrong answer).
class ModalRun : public QObject
{
public:
    // shown runs once the window is on screen (its final size, where the focus starts). Returns false
    // when the window was deleted while it ran; otherwise it is hidden and no longer modal.
    static bool run(QWidget* window, const std::function<void()>& shown = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ModalRun(QWidget* window);

    QWidget* m_window;
    QEventLoop m_loop;
};
