#pragma once

#include <QPointer>
#include <QWidget>

// Remembers the control that has the keyboard focus when a modal box opens and, when the box has
// gone, gives its window the activation back and the control the focus: without a window manager
// that does it, or when the box had no owner, the keys would otherwise go nowhere. The control may
// be deleted while the box is open (the banner's buttons are); then nothing is restored.
class FocusReturn
{
public:
    FocusReturn();
    ~FocusReturn();
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

    // Gives the focus back now; the destructor then does nothing more.
    void restore();

private:
    QPointer<QWidget> m_focused;
};
