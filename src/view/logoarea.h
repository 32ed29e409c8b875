#pragma once

#include "view/titlepanel.h"

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QPushButton>

#include <functional>

struct ButtonContext;
struct GameState;

// The room above the play field: the logo, a special catalog's title panel in its place, and the
// advertising banner the round shows on the logo (one button to the advertiser's web site, one to
// write to the maker about advertising). While the banner is up, a title panel gives way to it.
class LogoArea : public QObject
{
public:
    using OpenLink = std::function<void(const QString& target)>;

    // The widgets go onto buttons.defaultParent when they are made.
    LogoArea(GameState& state, const ButtonContext& buttons, OpenLink openLink);

    // The logo of the main catalog, made anew at its place (a title panel goes away).
    void showLogo();
    // A special catalog's title panel in place of the logo.
    void showTitlePanel(const TitlePanel::Look& look);
    // After a window step: the logo keeps its size and stays centred above the play field.
    void place();

    QLabel* logo() const { return m_logo; }
    TitlePanel* titlePanel() const { return m_titlePanel; }
    QPushButton* websiteButton() const { return m_websiteButton; }
    QPushButton* advertiseButton() const { return m_advertiseButton; }

private:
    void showBanner();
    void removeBanner();
    QPushButton* makeBannerButton(const QString& caption, QPointF at, const QString& target, const char* name);
    void removeTitlePanel();

    GameState& m_state;
    const ButtonContext& m_buttons;
    OpenLink m_openLink;
    // Held by guarded pointers: a dialog's event loop may run while one of them is deleted.
    QPointer<QLabel> m_logo;
    QPointer<TitlePanel> m_titlePanel;
    QPointer<QPushButton> m_websiteButton;
    QPointer<QPushButton> m_advertiseButton;
};
