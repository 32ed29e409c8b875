#pragma once

#include <QWidget>

// The keyboard focus of a play-field control: a dashed frame just inside the control's border, black
// on white so that it shows on every background colour. It looks nothing like the hover frame (a
// raised 3-D border and a red caption), and the pointer passes through it.
class FocusMark : public QWidget
{
    Q_OBJECT

public:
    explicit FocusMark(QWidget* control);

    // Covers the whole control again, after the control changed its size.
    void fitControl();

protected:
    void paintEvent(QPaintEvent* event) override;
};
