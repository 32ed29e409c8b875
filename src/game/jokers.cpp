/*
 * Carries out a joker request. It refuses a used joker, asks for confirmation and tells the round
 * the joker is used. Then the 50/50 joker hides two wrong answers. The swap joker instead offers
 * the solution and additional information of the question being left, then moves on through Calls.
 */
#include "game/jokers.h"

#include "platform/alertboxes.h"
#include "platform/messageboxes.h"
#include "view/playfield.h"

Jokers::Jokers(QuizRound& round, MessageBoxes& boxes, AlertBoxes& alerts, PlayField& playField, Calls calls)
    : m_round(round)
    , m_boxes(boxes)
    , m_alerts(alerts)
    , m_playField(playField)
    , m_calls(std::move(calls))
{
}

void Jokers::joker(QuizRound::Joker kind)
{
    if (!m_round.jokerAvailable(kind)) {
        m_boxes.notice(nullptr, QStringLiteral("Dieser Joker ist schon weg !"), QStringLiteral("Pech gehabt !"));
        return;
    }
    if (m_boxes.yesNo(nullptr, QStringLiteral("wirklich Joker einsetzen ?"), QStringLiteral("Joker"),
                      MessageBoxes::QuestionStyle)
        != MessageBoxes::Yes)
        return;
    // Marked used before its effect is shown, so a later jokerAvailable() already reports it gone.
    m_round.useJoker(kind);

    if (kind == QuizRound::Joker::FiftyFifty) {
        m_playField.hideTwoWrongAnswers();
        return;
    }

    const int choice = m_alerts.alertBox(
        nullptr, QStringLiteral("   Lösung und Zusatzinfos ;   anzeigen oder direkt   ;   zur nächsten Frage ? "),
        {QStringLiteral("Zusatzinfo"), QStringLiteral("weiter")}, AlertBoxes::InformationIcon,
        QStringLiteral("Frage wurde getauscht"));
    // The box counts its buttons from 1: 1 is "Zusatzinfo", so any other answer goes straight to
    // the next question.
    if (choice == 1) {
        // The right answer of the question being left, then its additional information.
        m_playField.revealRightAnswer();
        m_calls.zusatzinfo(QStringLiteral("zur nächsten Frage"));
    }
    m_calls.nextQuestion();
}
