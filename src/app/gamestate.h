#pragma once

#include "game/quizround.h"

#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <QString>
#include <QVariantList>

class QMenu;

// Everything the game keeps while it runs, in one record. One instance lives as long as the
// application object; whoever needs it gets it by reference.
struct GameState
{
    QString Pfad;                  // the data directory; every relative file name resolves there
    double xSize = 796;            // the main window's outer size at scale 1
    double ySize = 562;
    double F = 1.3;                // the window scale factor
    int musik = 0;                 // sound: 1 off, 2 "ja.wav"/"no.wav", 3 "jaa.wav"/"noo.wav"; 0 until restored
    QWidget* oDlg = nullptr;       // the main window, parent of every play-field control
    QString kana;                  // file name of the catalog in play (work area 1)
    QString kahi;                  // file name of the high score table in use (work area 2)
    QuizRound round;               // the counters, the questions asked, the layout, the jokers, the banner
    int anzfra = 0;                // questions in the catalog in play
    int anzgeb = 0;                // number of topics
    // Widgets that can be deleted while a dialog runs are held by guarded pointers.
    QPointer<QWidget> oLogo;       // the picture above the play field
    bool neuBG = false;            // true while a special catalog's title panel replaces the logo
    QPointer<QWidget> oXbb;        // that title panel
    QPointer<QPushButton> pb1;     // the two buttons of the advertising banner
    QPointer<QPushButton> pb2;
    QMenu* oMenuA = nullptr;       // "~Einstellungen   "
    QMenu* oMenuA1 = nullptr;      // "~Sound  "
    QMenu* oMenuB = nullptr;       // "~Hilfe "
    QVariantList aKataloge;        // the special catalog chooser's list
    bool haupt = false;            // the chooser's layout flag
    QPointer<QWidget> oDlgs;       // the chooser's dialog
};
