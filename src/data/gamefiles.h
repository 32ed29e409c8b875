#pragma once

#include <QString>

// Where the game keeps its tables: the work area of each, and the names of the main data files.
class GameFiles
{
public:
    static constexpr int catalogArea = 1;    // the catalog in play
    static constexpr int highScoreArea = 2;  // its high score table
    static constexpr int newCatalogArea = 4; // a new catalog while it is imported
    static constexpr int topicArea = 5;      // the topic table

    static QString mainCatalog() { return QStringLiteral("QUIZ.QUZ"); }
    static QString topicTable() { return QStringLiteral("GEBIET.QUZ"); }
    static QString highScoreTable() { return QStringLiteral("HIGHSCOR.QUZ"); }
    // The numbers of the catalogs imported so far.
    static QString importedCatalogs() { return QStringLiteral("katalog.XPF"); }
};
