/*
 * Shows the import's progress as a push button on the default parent. begin makes it at 0 %, show
 * rewrites its caption, and end deletes it. Through QPointer, show and end do nothing once it is
 * gone, and begin first removes an earlier button.
 */
#include "view/importprogressbutton.h"

#include "game/gamestate.h"
#include "platform/bottomleft.h"
#include "ui/bdbuttonfunctions.h"

namespace {

QString caption(int percent)
{
    // Pads the number to three characters, so "  5 %" and "100 %" keep the same width.
    return QStringLiteral("bitte einen Moment Geduld ...  ") + QString::number(percent).rightJustified(3)
        + QStringLiteral(" %");
}

} // namespace

ImportProgressButton::ImportProgressButton(const GameState& state, const ButtonContext& buttons)
    : m_state(state)
    , m_buttons(buttons)
{
}

ImportProgressButton::~ImportProgressButton()
{
    end();
}

void ImportProgressButton::begin()
{
    end();
    // Without a parent no button is made, and show then does nothing.
    if (!m_buttons.defaultParent)
        return;
    const double scale = m_state.windowScale;
    m_button = new QPushButton(caption(0), m_buttons.defaultParent);
    m_button->setObjectName(buttonName());
    m_button->setFocusPolicy(Qt::StrongFocus);
    // The position counts from the bottom left and, like the size, scales with the window.
    BottomLeft::place(m_button, QPointF(300 * scale, 400 * scale), QSizeF(200 * scale, 30 * scale));
    m_button->show();
    // repaint draws at once instead of waiting for the event loop.
    m_button->repaint();
}

void ImportProgressButton::show(int percent)
{
    if (!m_button)
        return;
    m_button->setText(caption(percent));
    m_button->repaint();
}

void ImportProgressButton::end()
{
    delete m_button;
}
