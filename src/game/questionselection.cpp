/*
 * Picks a random question record not yet asked in this run and shows it on the play field in a
 * newly drawn answer layout. wahl() moves the current work area onto the chosen record, and
 * frageNeu() reads whatever record is current, so wahl() must run first.
 */
#include "game/questionselection.h"
#include "data/gamefiles.h"

#include "game/gamestate.h"
#include "game/random.h"
#include "platform/dbf/database.h"
#include "platform/messageboxes.h"

QuestionSelection::QuestionSelection(GameState& state, Database& database, Random& random, MessageBoxes& boxes,
                                     ShowQuestion showQuestion, SecondsDigit secondsDigit)
    : m_state(state)
    , m_database(database)
    , m_random(random)
    , m_boxes(boxes)
    , m_showQuestion(std::move(showQuestion))
    , m_secondsDigit(std::move(secondsDigit))
{
}

int QuestionSelection::drawLayout(Random& random)
{
    int row = 0;
    // A draw of 0 names no layout (layout(0) would look up row -1), so a batch of nine draws whose
    // last is 0 is thrown again.
    while (row == 0) {
        for (int draw = 1; draw < 10; ++draw)
            row = random.random(24);
    }
    return row;
}

bool QuestionSelection::wahl()
{
    WorkArea& questions = m_database.current();
    const int max = questions.recCount();
    if (max == 0)
        return false;
    AskedQuestions& asked = m_state.round.askedQuestions();
    if (asked.size() >= max) {
        m_boxes.notice(nullptr,
                       QStringLiteral("Es wurden alle Fragen bereits gestellt") + QChar(13)
                           + QStringLiteral("Jetzt beginnt es wieder von vorne !"),
                       QStringLiteral("Info"));
        // Clearing lets every record be drawn again; without it, a full list would leave the loop
        // below nothing to accept.
        asked.clear();
    }

    int satz = 0;
    while (true) {
        // The clock's last seconds digit decides how many draws are thrown away. A digit of 0
        // would make no draw at all, and the attempt would spin until the clock ticks on: that
        // attempt draws once instead.
        const int mal = qMax(m_secondsDigit() + 1, 2);
        for (int z = 1; z < mal; ++z)
            satz = m_random.random(max);
        // A draw of 0 is refused just like an already asked record, and a refusal starts a new
        // attempt. For example, a seconds digit of 5 gives mal 6, so five draws are made and the
        // fifth is kept.
        if (satz != 0 && !asked.contains(satz)) {
            asked.append(satz);
            questions.goTo(satz);
            return true;
        }
    }
}

bool QuestionSelection::frageNeu()
{
    m_state.round.setLayoutRow(drawLayout(m_random));
    m_database.select(GameFiles::catalogArea);
    m_showQuestion(QuestionTexts::ofRecord(m_database.current()));
    return true;
}
