/*
 * Paints a focus frame as a child widget covering its control. It starts hidden, and showing it
 * and refitting after a resize are up to the caller.
 */
#include "ui/focusmark.h"

#include <QPainter>

namespace {

constexpr int inset = 4;
constexpr int lineWidth = 2;

} // namespace

FocusMark::FocusMark(QWidget* control)
    : QWidget(control)
{
    setObjectName(QStringLiteral("focusMark"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    fitControl();
    hide();
}

void FocusMark::fitControl()
{
    if (parentWidget())
        setGeometry(parentWidget()->rect());
}

void FocusMark::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect frame = rect().adjusted(inset, inset, -inset - 1, -inset - 1);
    painter.setPen(QPen(Qt::white, lineWidth));
    painter.drawRect(frame);
    // The dashes go over the white line on the same rectangle, so their gaps show white.
    QPen dashes(Qt::black, lineWidth, Qt::DashLine);
    painter.setPen(dashes);
    painter.drawRect(frame);
}
