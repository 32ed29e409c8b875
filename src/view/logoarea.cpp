/*
 * Manages the room above the play field: a label with the logo picture, and a title panel that
 * takes its place. The round's bannerChanged signal switches the label to a banner picture with
 * two link buttons and back. Only one of panel and logo shows: a title panel hides the logo, the
 * banner hides the panel, and removing the banner brings the panel back if one exists. The buttons
 * open their targets through the injected OpenLink.
 */
#include "view/logoarea.h"

#include "game/gamestate.h"
#include "info/links.h"
#include "platform/bottomleft.h"
#include "platform/builtinpicture.h"
#include "ui/bdbuttonfunctions.h"
#include "view/playfield.h"

#include <QFontDatabase>

namespace {

const QString logoPicture = QStringLiteral(":/bitmaps/999.png");
const QString bannerPicture = QStringLiteral(":/bitmaps/888.png");
const QString logoName = QStringLiteral("Brimora 2.0");

} // namespace

LogoArea::LogoArea(GameState& state, const ButtonContext& buttons, OpenLink openLink)
    : m_state(state)
    , m_buttons(buttons)
    , m_openLink(std::move(openLink))
{
    // With this as context, the connection ends when this object is destroyed.
    connect(&m_state.round, &QuizRound::bannerChanged, this,
            [this](bool shown) { shown ? showBanner() : removeBanner(); });
}

void LogoArea::showLogo()
{
    // The label is deleted and made anew. Banner buttons are its children and go with it, and
    // their guarded pointers become null.
    removeTitlePanel();
    delete m_logo;
    m_logo = new QLabel(m_buttons.defaultParent);
    m_logo->setObjectName(QStringLiteral("logo"));
    m_logo->setPixmap(BuiltInPicture::load(logoPicture));
    m_logo->setAccessibleName(logoName);
    m_logo->resize(PlayField::logoSize);
    place();
    m_logo->show();
}

void LogoArea::showTitlePanel(const TitlePanel::Look& look)
{
    removeTitlePanel();
    // The logo is only hidden, not deleted, so a banner can bring it back.
    if (m_logo)
        m_logo->hide();
    m_titlePanel = new TitlePanel(m_buttons.defaultParent, m_state.windowScale, look);
}

void LogoArea::place()
{
    if (!m_logo)
        return;
    // The position comes from the outer window frame size, not from the label's parent.
    const QSize outer = m_logo->window()->frameGeometry().size();
    BottomLeft::place(m_logo, PlayField::logoPosition(outer, m_state.windowScale), m_logo->size());
}

void LogoArea::showBanner()
{
    // Without a logo label the banner has nowhere to go, and no buttons are made.
    if (!m_logo)
        return;
    if (m_titlePanel)
        m_titlePanel->hide();
    m_logo->show();
    m_logo->setPixmap(BuiltInPicture::load(bannerPicture));
    m_logo->setAccessibleName(QStringLiteral("Anzeige"));
    // Button positions are in the label's own coordinates and do not scale.
    m_websiteButton = makeBannerButton(QStringLiteral("Website ansehen"), {80, 10}, Links::advertiserPage,
                                       "bannerWebsite");
    m_advertiseButton = makeBannerButton(QStringLiteral("hier Werbung schalten"), {480, 10},
                                         QStringLiteral("mailto:") + Links::makerMail, "bannerAdvertise");
    m_advertiseButton->setCursor(Qt::PointingHandCursor);
}

QPushButton* LogoArea::makeBannerButton(const QString& caption, QPointF at, const QString& target, const char* name)
{
    // A fixed-pitch font as on a terminal; the buttons keep their size at every window scale.
    auto* button = new QPushButton(caption, m_logo);
    button->setObjectName(QLatin1String(name));
    button->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    BottomLeft::place(button, at, QSizeF(220, 30));
    // The lambda holds copies of the open function and the target. With the button as context, the
    // connection ends with the button.
    connect(button, &QPushButton::clicked, button, [open = m_openLink, target] { open(target); });
    button->show();
    return button;
}

void LogoArea::removeBanner()
{
    // Deleting through QPointer does nothing when the buttons never existed or already went with
    // the label.
    delete m_websiteButton;
    delete m_advertiseButton;
    // With a title panel it returns and the logo is hidden again; otherwise the label gets the
    // logo picture back.
    if (m_titlePanel) {
        if (m_logo)
            m_logo->hide();
        m_titlePanel->show();
    } else if (m_logo) {
        m_logo->setPixmap(BuiltInPicture::load(logoPicture));
        m_logo->setAccessibleName(logoName);
    }
}

void LogoArea::removeTitlePanel()
{
    // The guarded pointer becomes null afterwards, so repeated calls do nothing.
    delete m_titlePanel;
}
