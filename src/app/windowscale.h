#pragma once

#include "ui/bdbuttonfunctions.h"

#include <QSize>
#include <QSizeF>
#include <functional>

struct GameState;
class Database;
class MainWindow;
class MessageBoxes;
class NamedVariables;
class PlayField;

// The two window steps of the menu: "   -   " and "   +   ".
enum class WindowStep { Smaller = 1, Larger = 2 };

// The window size steps of the menu ("   +   ", "   -   "): the whole play field is laid out for
// 796 × 562 pixels and scaled by the factor F, which changes by 0.1 a step and is kept in
// "screen.xpf" for the next start.
class WindowScale
{
public:
    struct Parts
    {
        MainWindow* window = nullptr;
        const ButtonContext* buttons = nullptr;
        Database* database = nullptr;   // work area 1 holds the question on the buttons
        PlayField* playField = nullptr; // the play field and logo, placed anew at every step
        std::function<void()> restart;  // after the player agreed to a restart
    };

    WindowScale(GameState& state, NamedVariables& variables, MessageBoxes& boxes, Parts parts);

    // One step larger or smaller. A step below 1, or a larger step beyond the desktop, changes
    // nothing at all; a smaller step is always allowed, so a window that is too large for its screen
    // can be made to fit.
    void bild(WindowStep step);

    // The part of the desktop a window may use (without panels), where the main window is shown.
    static QSize desktopSize(const MainWindow* window);
    // The factor a window of `unscaledSize` at factor 1 starts with: `wanted` when that window fits
    // `desktop`, otherwise the largest whole tenth that fits, never below 1.
    static double fittingScale(double wanted, QSizeF unscaledSize, QSize desktop);

private:
    void resizeWindow();
    void updateButtons();
    void saveScale();

    GameState& m_state;
    NamedVariables& m_variables;
    MessageBoxes& m_boxes;
    Parts m_parts;
};
