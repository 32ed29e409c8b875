#include "game/answerevaluation.h"
#include "data/gamefiles.h"
#include "platform/gametext.h"

#include "game/gamestate.h"
#include "game/zusatzinfotext.h"
#include "platform/alertboxes.h"
#include "platform/dbf/database.h"
#include "platform/dbf/dbferror.h"
#include "platform/focusreturn.h"
#include "platform/messageboxes.h"
#include "view/playfield.h"

#include <QFileInfo>

AnswerEvaluation::AnswerEvaluation(GameState& state, Database& database, MessageBoxes& boxes, AlertBoxes& alerts,
                                   PlayField& playField, Calls calls)
    : m_state(state)
    , m_database(database)
    , m_boxes(boxes)
    , m_alerts(alerts)
    , m_playField(playField)
    , m_calls(std::move(calls))
{
}

QString AnswerEvaluation::zusatzinfoText(const QString& gebiet, const QString& info)
{
    return ZusatzinfoText::text(gebiet, info);
}

QString AnswerEvaluation::zusatzinfoTitle(int recno)
{
    return QStringLiteral("Zusatzinfo  (") + GameText::rightAligned(recno, 5) + QLatin1Char(')');
}

void AnswerEvaluation::zusatzinfo(const QString& button)
{
    WorkArea& question = m_database.area(GameFiles::catalogArea);
    QString text;
    try {
        text = zusatzinfoText(question.fieldGet(QStringLiteral("gebiet")).toString(),
                              question.fieldGet(QStringLiteral("info")).toString());
    } catch (const DbfError& error) {
        // One unreadable text does not end the game: the player learns why it is missing, and plays on.
        text = QStringLiteral("Die Zusatzinfo dieser Frage;lässt sich nicht lesen:;;")
            + QFileInfo(error.fileName()).fileName() + QStringLiteral(" ist beschädigt.;;Das Spiel geht weiter.");
    }
    m_alerts.alertBox(nullptr, text, {button}, AlertBoxes::InformationIcon, zusatzinfoTitle(question.recNo()));
}

int AnswerEvaluation::resultBox(const QString& text, const QString& title)
{
    return m_alerts.alertBox(nullptr, text, {QStringLiteral("Zusatzinfo"), QStringLiteral("weiter")},
                             AlertBoxes::InformationIcon, title);
}

void AnswerEvaluation::istOk(PlayControl chosen)
{
    // The banner buttons may hold the focus, and the banner goes away below.
    FocusReturn focusReturn;
    const bool right = chosen == PlayControl::RightAnswer;
    m_playField.revealRightAnswer();
    if (!right)
        m_playField.markChosenWrong(chosen);

    QuizRound& round = m_state.round;
    switch (round.answer(right)) {
    case QuizRound::Outcome::Right:
        if (resultBox(QStringLiteral(
                          "deine Antwort war richtig !;  ;Zusatzinfos anzeigen oder  ;weiter zur nächsten Frage ? "),
                      GameText::rightAligned(round.rightAnswers(), 3) + QStringLiteral(". richtige Antwort"))
            == 1)
            zusatzinfo(QStringLiteral("zur nächsten Frage"));
        break;
    case QuizRound::Outcome::Wrong:
        if (resultBox(QStringLiteral(
                          "deine Antwort war falsch !;  ;Zusatzinfos anzeigen oder  ;weiter zur nächsten Frage ? "),
                      GameText::rightAligned(round.wrongAnswers(), 3) + QStringLiteral(". falsche Antwort"))
            == 1)
            zusatzinfo(QStringLiteral("zur nächsten Frage"));
        round.settleBanner();
        break;
    case QuizRound::Outcome::GameOver:
        if (!gameEnd())
            return; // the program ends
        break;
    }

    // The focus goes back before the next question, which moves it off an answer: the answer that
    // had it may be the next right one.
    focusReturn.restore();
    m_calls.nextQuestion();
}

// The list keeps its last record blank as the spare slot, so a result must beat the record
// before it; an equal score does not enter the list.
bool AnswerEvaluation::goodEnoughForTheList()
{
    m_database.select(GameFiles::highScoreArea);
    WorkArea& highscores = m_database.current();
    highscores.goBottom();
    highscores.skip(-1);
    return m_state.round.beats(highscores.fieldGet(QStringLiteral("richtige")).toInt());
}

bool AnswerEvaluation::gameEnd()
{
    QuizRound& round = m_state.round;
    if (resultBox(QStringLiteral("Sorry, das war der 3. Fehler und damit;ist das Spiel leider für dich zu Ende. ; ;"
                                 "Du kannst es ja nochmal versuchen !; ;Zusatzinfos anzeigen oder weitermachen ? ;"),
                  GameText::rightAligned(round.wrongAnswers(), 3) + QStringLiteral(". falsche Antwort"))
        == 1)
        zusatzinfo(QStringLiteral("weiter"));

    if (goodEnoughForTheList()) {
        m_calls.scoreName();
        m_database.select(GameFiles::catalogArea);
    }

    if (m_boxes.yesNo(nullptr, QStringLiteral("noch einen Versuch wagen ?"), QStringLiteral("neuer Versuch ?"),
                      MessageBoxes::QuestionStyle)
        == MessageBoxes::No) {
        m_calls.endWithoutLocking();
        return false;
    }

    round.newGame();
    m_calls.showAgain();
    return true;
}
