#pragma once

#include "game/quizround.h"

#include <functional>

class AlertBoxes;
class MessageBoxes;
class PlayField;

// The two jokers of a game: the 50/50 joker hides two wrong answers, the swap joker replaces the
// question by another without counting it. Whether a joker is still there is the round's to say;
// the play field shows it (cyan while available, pink once used).
class Jokers
{
public:
    struct Calls
    {
        std::function<void(const QString& button)> zusatzinfo; // the additional information box
        std::function<void()> nextQuestion;                    // pick and show the next question
    };

    Jokers(QuizRound& round, MessageBoxes& boxes, AlertBoxes& alerts, PlayField& playField, Calls calls);

    // The player asks for a joker: a used one says it is gone, an available one is used after the
    // player confirms.
    void joker(QuizRound::Joker kind);

private:
    QuizRound& m_round;
    MessageBoxes& m_boxes;
    AlertBoxes& m_alerts;
    PlayField& m_playField;
    Calls m_calls;
};
