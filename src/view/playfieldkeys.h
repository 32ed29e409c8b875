#pragma once

#include <QList>
#include <QObject>

class BDbutton;
class PlayField;
class QKeyEvent;
class QWidget;
struct GameState;

// The play field by keyboard. 1 to 4 or A to D choose the answer at the top left, top right, bottom
// left and bottom right; J or 5 is the 50/50 joker, T or 6 the swap joker; F shows the high score
// list; the arrow keys move the focus over the answers in screen order, and Tab goes from the
// question over the answers (in screen order too) to the jokers. Enter and Space press the focused
// control (the control itself handles them). A key goes exactly the way of a click. While a box is
// open the window gets no keys, so nothing happens behind it.
class PlayFieldKeys : public QObject
{
public:
    // Watches window, whose client area holds the play field.
    PlayFieldKeys(QWidget* window, const PlayField& playField, const GameState& state);

    // A new question is on the play field: Tab follows the new places, each answer's tooltip names
    // its key, and the focus goes to the question unless the player put it on something else than
    // an answer (the answer it was on may now be the right one).
    void questionShown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handleKey(const QKeyEvent& key);
    QList<BDbutton*> answersInScreenOrder() const;
    BDbutton* answerAt(int place) const;
    void moveFocusAmongAnswers(bool forward);

    QWidget* m_window;
    const PlayField& m_playField;
    const GameState& m_state;
};
