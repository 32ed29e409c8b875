#pragma once

#include <QObject>
#include <functional>

struct GameState;

// The advertising banner of the round: while the round shows it, the logo (in a special catalog in
// place of its title panel) carries an advertisement with two buttons, one to the advertiser's
// web site, one to write to the maker about advertising.
class AdvertisingBanner : public QObject
{
public:
    using OpenLink = std::function<void(const QString& target)>;

    AdvertisingBanner(GameState& state, OpenLink openLink);

private:
    void show();
    void remove();

    GameState& m_state;
    OpenLink m_openLink;
};
