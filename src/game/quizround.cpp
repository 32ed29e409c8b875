/*
 * Updates the round's counters, joker flags and banner, and tells the play field through signals.
 * The 24 answer layouts are built once, on the first layout() call.
 */
#include "game/quizround.h"

#include <algorithm>

namespace {

std::array<QuizRound::Layout, 24> allLayouts()
{
    constexpr std::array<std::array<int, 2>, 4> places = {{{4, 4}, {396, 4}, {4, 54}, {396, 54}}};
    std::array<int, 4> order = {0, 1, 2, 3}; // A B C D
    std::array<QuizRound::Layout, 24> layouts{};
    for (QuizRound::Layout& row : layouts) {
        for (int answer = 0; answer < 4; ++answer) {
            row[2 * answer] = places[order[answer]][0];
            row[2 * answer + 1] = places[order[answer]][1];
        }
        // next_permutation steps the letters in lexicographic order, so the 24 rows cover all 4!
        // orders. For example, row 2 is ABDC: answer 3 stands at D (396, 54) and answer 4 at C (4,
        // 54).
        std::next_permutation(order.begin(), order.end());
    }
    return layouts;
}

} // namespace

const QuizRound::Layout& QuizRound::layout(int row)
{
    static const std::array<Layout, 24> layouts = allLayouts();
    // at() throws std::out_of_range for any row outside 1 to 24, including the 0 a round holds
    // before its first layout.
    return layouts.at(row - 1);
}

bool QuizRound::jokerAvailable(Joker joker) const
{
    return joker == Joker::Swap ? !m_swapJokerUsed : !m_fiftyFiftyJokerUsed;
}

QuizRound::Outcome QuizRound::answer(bool right)
{
    if (right)
        ++m_rightAnswers;
    else
        ++m_wrongAnswers;
    emit countersChanged();
    if (right)
        return Outcome::Right;
    return m_wrongAnswers >= wrongAnswersThatEndTheGame ? Outcome::GameOver : Outcome::Wrong;
}

void QuizRound::settleBanner()
{
    // The banner shows only at exactly one wrong answer; both 0 and 2 hide it.
    setBanner(m_wrongAnswers == 1);
}

void QuizRound::setBanner(bool shown)
{
    // A call with the value already set emits nothing.
    if (m_bannerShown == shown)
        return;
    m_bannerShown = shown;
    emit bannerChanged(shown);
}

bool QuizRound::useJoker(Joker joker)
{
    bool& used = joker == Joker::Swap ? m_swapJokerUsed : m_fiftyFiftyJokerUsed;
    if (used)
        return false;
    used = true;
    emit jokersChanged();
    return true;
}

void QuizRound::newGame()
{
    m_wrongAnswers = 0;
    m_rightAnswers = 0;
    m_swapJokerUsed = false;
    m_fiftyFiftyJokerUsed = false;
    emit countersChanged();
    emit jokersChanged();
}

void QuizRound::newCatalog()
{
    m_askedQuestions.clear();
    setBanner(false);
    newGame();
}
