#pragma once

#include "game/quizround.h"

#include <QSizeF>
#include <QString>

// What the game keeps while it runs, in one record: where its data lie, how large its window is,
// which tables are in play and the round. One instance lives as long as the application object;
// whoever needs it gets it by reference. The widgets showing it belong to the view, not here.
struct GameState
{
    QString dataDirectory;               // every relative file name resolves there
    QSizeF unscaledWindowSize{796, 562}; // the main window's outer size at scale 1
    double windowScale = 1.3;
    int soundMode = 0;      // 1 off, 2 "ja.wav"/"no.wav", 3 "jaa.wav"/"noo.wav"; 0 until restored
    QString catalogInPlay;  // file name of the catalog in work area 1
    QString highScoreTable; // file name of the high score table in work area 2
    QuizRound round;        // the counters, the questions asked, the layout, the jokers, the banner
    int questionCount = 0;  // questions in the catalog in play
    int topicCount = 0;     // topics in the topic table

    // The main window's outer size at the current scale.
    QSizeF windowSize() const { return unscaledWindowSize * windowScale; }
};
