#pragma once

#include "game/askedquestions.h"

#include <QObject>
#include <array>

// One player's round at the quiz, without a widget: the counters of right and wrong answers, the
// questions asked in this run, the answer layout of the question on the play field, the two
// jokers and the advertising banner. The play field shows what the signals say; the rules live
// here: the first wrong answer brings the banner and the second takes it away again, the third
// ends the game, each joker serves once a game.
class QuizRound : public QObject
{
    Q_OBJECT

public:
    // One answer layout: the places (x, y) of answers 1 to 4 at scale 1, answer 1 being the right one.
    using Layout = std::array<int, 8>;
    enum class Joker { Swap, FiftyFifty };
    enum class Outcome { Right, Wrong, GameOver };
    static constexpr int wrongAnswersThatEndTheGame = 3;

    int wrongAnswers() const { return m_wrongAnswers; }
    int rightAnswers() const { return m_rightAnswers; }
    AskedQuestions& askedQuestions() { return m_askedQuestions; }
    const AskedQuestions& askedQuestions() const { return m_askedQuestions; }
    bool jokerAvailable(Joker joker) const;
    bool bannerShown() const { return m_bannerShown; }

    // The answer layout in use, 1 to 24; 0 before the first.
    int layoutRow() const { return m_layoutRow; }
    void setLayoutRow(int row) { m_layoutRow = row; }
    const Layout& layout() const { return layout(m_layoutRow); }
    // Row n (1 to 24) of the 24 orderings of the four answer places A (4, 4), B (396, 4), C (4, 54)
    // and D (396, 54), in lexicographic order of the letters: row 1 ABCD, row 2 ABDC ... row 24 DCBA.
    static const Layout& layout(int row);

    // Counts an answer; the third wrong one ends the game.
    Outcome answer(bool right);
    // Once the player has read the result of a wrong answer, the banner follows the count of
    // wrong answers: it comes with the first and goes with the second.
    void settleBanner();
    // Uses a joker; false when it is gone already.
    bool useJoker(Joker joker);
    // Whether the result of the game beats the score just above the list's spare last slot (an
    // equal score does not enter the list).
    bool beats(int scoreAboveTheSpareSlot) const { return m_rightAnswers > scoreAboveTheSpareSlot; }

    // Another game after the last one ended: counters at zero, both jokers back. The questions
    // asked in this run stay asked.
    void newGame();
    // Another catalog: a new game in which no question of the new catalog was asked yet, and no
    // banner of the game before.
    void newCatalog();

signals:
    void countersChanged();
    void jokersChanged();
    void bannerChanged(bool shown);

private:
    void setBanner(bool shown);

    int m_wrongAnswers = 0;
    int m_rightAnswers = 0;
    AskedQuestions m_askedQuestions;
    int m_layoutRow = 0;
    bool m_swapJokerUsed = false;
    bool m_fiftyFiftyJokerUsed = false;
    bool m_bannerShown = false;
};
