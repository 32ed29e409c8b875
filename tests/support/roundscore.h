#pragma once

#include "game/quizround.h"

// A round that has reached a score the way a player reaches it: a new game, then that many right
// answers.
inline void reachScore(QuizRound& round, int rightAnswers)
{
    round.newGame();
    for (int answer = 0; answer < rightAnswers; ++answer)
        round.answer(true);
}
