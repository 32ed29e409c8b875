#pragma once

#include "special/catalogswitch.h"
#include "special/specialcataloglist.h"
#include "view/titlepanel.h"

#include <QList>
#include <QPointer>
#include <functional>

struct GameState;
class Database;
class DataFileLock;

class MessageBoxes;
class NamedVariables;
class QWidget;

// The special catalogs of the data directory: the chooser "Katalogauswahl" and the switch of the
// game to the chosen catalog (or back to the main catalog).
class SpecialCatalogs
{
public:
    struct Parts
    {
        TableAccess tables;
        NamedVariables* variables = nullptr;
        MessageBoxes* boxes = nullptr;
        QWidget* window = nullptr; // the main window
    };
    struct Calls
    {
        std::function<void()> showLogo; // the main catalog's logo, made anew
        std::function<void(const TitlePanel::Look& look)> showTitlePanel;
        std::function<bool()> wahl;     // picks the next question
        std::function<void()> frageNeu; // shows it
        // Writes back a high score list deleted during play before it is closed; returns why it
        // cannot be done yet, empty when the list is safe. Not set: nothing to do.
        std::function<QString()> writeBackHighScores;
    };

    SpecialCatalogs(GameState& state, Parts parts, Calls calls);

    // The menu's "anderen Katalog spielen".
    void spezial();
    // Plays the entry at positions.first() (counted from 1) of the chooser's list.
    void zeigeSp(const QList<int>& positions);

    // The catalogs the chooser offered last.
    const SpecialCatalogList& chooserList() const { return m_chooserList; }

private:
    // The name of the catalog in play without extension: the alias of work area 1.
    QString playingAlias() const;
    // The file name of the chosen entry, empty when positions names none.
    QString chosenCatalog(const QList<int>& positions) const;
    // Closes the chooser, if it is still open, and gives the main window the focus.
    void closeChooser();
    void setWindowTitle(const QString& catalog);
    void showLook(const QString& catalog);
    void notice(const QString& text);

    GameState& m_state;
    Parts m_parts;
    Calls m_calls;
    CatalogSwitch m_switch;
    SpecialCatalogList m_chooserList;
    QPointer<QWidget> m_chooser; // while the chooser runs
};
