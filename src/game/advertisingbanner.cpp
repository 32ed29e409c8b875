/*
 * Follows the round's banner signal. When the round shows the banner, the logo gets the
 * advertisement picture and two buttons parented to it. When it hides it, the buttons are deleted
 * and the logo gets its normal picture back. With neuBG set, the logo is shown in place of oXbb
 * and hidden again afterwards. The buttons are kept in GameState as pb1 and pb2 so that remove()
 * can find them.
 */
#include "game/advertisingbanner.h"

#include "app/gamestate.h"
#include "info/links.h"
#include "platform/bottomleft.h"
#include "platform/builtinpicture.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>

AdvertisingBanner::AdvertisingBanner(GameState& state, OpenLink openLink)
    : m_state(state)
    , m_openLink(std::move(openLink))
{
    connect(&m_state.round, &QuizRound::bannerChanged, this, [this](bool shown) { shown ? show() : remove(); });
}

void AdvertisingBanner::show()
{
    auto* logo = qobject_cast<QLabel*>(m_state.oLogo);
    if (m_state.neuBG) {
        if (m_state.oXbb)
            m_state.oXbb->hide();
        m_state.oLogo->show();
    }
    if (logo) {
        logo->setPixmap(BuiltInPicture::load(QStringLiteral(":/bitmaps/888.png")));
        logo->setAccessibleName(QStringLiteral("Anzeige"));
    }

    // A fixed-pitch font as on a terminal; the buttons keep their size at every window scale.
    const QFont terminal = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto makeButton = [&](const QString& caption, QPointF at, const QString& target, const char* name) {
        auto* button = new QPushButton(caption, m_state.oLogo);
        button->setObjectName(QLatin1String(name));
        button->setFont(terminal);
        BottomLeft::place(button, at, QSizeF(220, 30));
        // The click handler copies the opener and the target, since the outer lambda's references
        // end with show().
        QObject::connect(button, &QPushButton::clicked, button,
                         [open = m_openLink, target] { open(target); });
        button->show();
        return button;
    };
    m_state.pb1 = makeButton(QStringLiteral("Website ansehen"), {80, 10}, Links::advertiserPage, "bannerWebsite");
    m_state.pb2 = makeButton(QStringLiteral("hier Werbung schalten"), {480, 10},
                             QStringLiteral("mailto:") + Links::makerMail, "bannerAdvertise");
    m_state.pb2->setCursor(Qt::PointingHandCursor);
}

void AdvertisingBanner::remove()
{
    // Deleting a null pointer does nothing, so remove() may run before any show().
    delete m_state.pb1;
    delete m_state.pb2;
    m_state.pb1 = nullptr;
    m_state.pb2 = nullptr;
    if (m_state.neuBG) {
        m_state.oLogo->hide();
        if (m_state.oXbb)
            m_state.oXbb->show();
    } else if (auto* logo = qobject_cast<QLabel*>(m_state.oLogo)) {
        logo->setPixmap(BuiltInPicture::load(QStringLiteral(":/bitmaps/999.png")));
        logo->setAccessibleName(QStringLiteral("Brimora 2.0"));
    }
}
