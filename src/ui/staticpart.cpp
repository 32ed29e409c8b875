/*
 * A label that shows text, or only a Windows-style panel frame for kinds 14 and 15, and lets the
 * mouse through. Colours are palette numbers. An absent or invalid background falls back to the
 * parent's, or the default's, window colour. An absent or invalid text colour falls back to the
 * default text colour. A paint callback draws over either look.
 */
#include "ui/staticpart.h"

#include "platform/palette.h"

#include <QPainter>
#include <qdrawutil.h>

StaticPart::StaticPart(int kind, QWidget* parent)
    : QLabel(parent)
    , m_kind(kind)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setMargin(0);
    setIndent(0);
}

// The background fill chosen by setColorBG is not revisited here. Setting the colour again after a
// change of kind brings it in line.
void StaticPart::setKind(int kind)
{
    m_kind = kind;
    update();
}

void StaticPart::setColorBG(std::optional<int> colour)
{
    m_colorBG = colour;
    QPalette pal = palette();
    if (colour && Palette::color(*colour).isValid()) {
        pal.setColor(QPalette::Window, Palette::color(*colour));
        // Framed kinds never fill their background, so what lies under the frame stays visible
        // even when a colour is given.
        setAutoFillBackground(m_kind != 14 && m_kind != 15);
    } else {
        pal.setColor(QPalette::Window,
                     parentWidget() ? parentWidget()->palette().color(QPalette::Window)
                                    : QPalette().color(QPalette::Window));
        setAutoFillBackground(false);
    }
    setPalette(pal);
}

void StaticPart::setColorFG(std::optional<int> colour)
{
    m_colorFG = colour;
    QPalette pal = palette();
    const QColor text = colour ? Palette::color(*colour) : QColor();
    pal.setColor(QPalette::WindowText, text.isValid() ? text : QPalette().color(QPalette::WindowText));
    setPalette(pal);
}

void StaticPart::setPaintCallback(std::function<void(QWidget*)> callback)
{
    m_paintCallback = std::move(callback);
    update();
}

void StaticPart::paintEvent(QPaintEvent* event)
{
    if (m_kind == 14 || m_kind == 15) {
        // A frame and nothing else: what lies underneath stays visible.
        QPainter painter(this);
        // The last argument draws the panel sunken for kind 15 and raised for kind 14.
        qDrawWinPanel(&painter, rect(), palette(), m_kind == 15);
    } else {
        QLabel::paintEvent(event);
    }
    if (m_paintCallback)
        m_paintCallback(this);
}
