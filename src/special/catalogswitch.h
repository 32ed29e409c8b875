#pragma once

#include "data/tableaccess.h"

#include <QString>

struct GameState;

// Switches the game to another catalog: a special catalog of the data directory, with a high score
// table of its own ("HSC_" and the catalog's name), or back to the main catalog. Everything is
// checked before the game changes, so a catalog that cannot be played leaves the game with the
// catalog it had.
class CatalogSwitch
{
public:
    CatalogSwitch(GameState& state, TableAccess tables);

    // Plays catalog (its file name) from now on, with a new game; returns why it cannot be played,
    // empty when the switch is done.
    QString switchTo(const QString& catalog);

    static QString highScoreTableOf(const QString& catalog);

private:
    // Why the catalog cannot be played (it cannot be opened or holds no questions); empty when it can.
    QString whyNotPlayable(const QString& catalog) const;
    // Makes sure the high score table exists and opens; creates it, emptied, on first use.
    // Returns why it cannot be used, empty when it can.
    QString prepareHighScores(const QString& highscores) const;
    QString createHighScores(const QString& highscores) const;
    // Opens the high score table in work area 2 and the catalog in work area 1.
    void openTables(const QString& catalog, const QString& highscores);

    GameState& m_state;
    TableAccess m_tables;
};
