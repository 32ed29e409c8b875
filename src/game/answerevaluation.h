#pragma once

#include <QString>
#include <functional>

struct GameState;
class AlertBoxes;
class Database;
class MessageBoxes;
class PlayField;
enum class PlayControl;

// What happens when the player clicks an answer: the right answer is marked, the answer counted by
// the round and reported, the additional information offered, and the third wrong answer ends the
// game, with the high score list for a good result and the question whether to play again.
class AnswerEvaluation
{
public:
    struct Calls
    {
        std::function<void()> scoreName;         // enter a good result in the high score list
        std::function<void()> nextQuestion;      // pick and show the next question
        std::function<void()> showAgain;         // show the current question in a new layout
        std::function<void()> endWithoutLocking; // close the tables and end the program
    };

    AnswerEvaluation(GameState& state, Database& database, MessageBoxes& boxes, AlertBoxes& alerts,
                     PlayField& playField, Calls calls);

    // The player chose an answer.
    void istOk(PlayControl chosen);
    // The additional information of the current question, with one button of that caption.
    void zusatzinfo(const QString& button);

    // The text of the additional information box: the topic, a blank line, the memo cut into
    // lines of 36 characters, a long memo cut short with a last line "…" (ZusatzinfoText).
    static QString zusatzinfoText(const QString& gebiet, const QString& info);
    static QString zusatzinfoTitle(int recno);

private:
    int resultBox(const QString& text, const QString& title);
    // The third wrong answer: false when the player plays no more and the program ends.
    bool gameEnd();
    bool goodEnoughForTheList();

    GameState& m_state;
    Database& m_database;
    MessageBoxes& m_boxes;
    AlertBoxes& m_alerts;
    PlayField& m_playField;
    Calls m_calls;
};
