/*
 * Adds keyboard play by filtering key presses on the main window before its children see them.
 * Keys and arrows are mapped to answers by screen place (0 to 3 from PlayField::screenPlace), not
 * by record order, so they follow each new layout. Hidden answers are left out, so after a 50/50
 * the arrows cycle only the remaining ones. questionShown must be called after each new question
 * to rebuild the tooltips, the Tab chain and the focus.
 */
#include "view/playfieldkeys.h"

#include "game/gamestate.h"
#include "ui/bdbutton.h"
#include "view/playfield.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>

namespace {

// Indexed by screen place, in the same order as the keys 1 to 4 and A to D.
const char* const placeNames[4] = {"oben links", "oben rechts", "unten links", "unten rechts"};

// The answer place (0 to 3) a key chooses, or -1.
int placeOfKey(int key)
{
    // Qt's digit and letter key codes are consecutive, so for example Key_3 and Key_C both give
    // place 2 (bottom left).
    if (key >= Qt::Key_1 && key <= Qt::Key_4)
        return key - Qt::Key_1;
    if (key >= Qt::Key_A && key <= Qt::Key_D)
        return key - Qt::Key_A;
    return -1;
}

} // namespace

// Parented to the window, so it is deleted with the window that it filters.
PlayFieldKeys::PlayFieldKeys(QWidget* window, const PlayField& playField, const GameState& state)
    : QObject(window)
    , m_window(window)
    , m_playField(playField)
    , m_state(state)
{
    window->installEventFilter(this);
}

// Missing and hidden answers are dropped, so the list can hold fewer than four buttons, ordered by
// screen place.
QList<BDbutton*> PlayFieldKeys::answersInScreenOrder() const
{
    QList<BDbutton*> answers;
    for (PlayControl which : PlayField::answers) {
        if (BDbutton* answer = m_playField.control(which); answer && answer->isVisible())
            answers.append(answer);
    }
    std::sort(answers.begin(), answers.end(), [this](const BDbutton* a, const BDbutton* b) {
        return PlayField::screenPlace(*a, m_state.windowScale) < PlayField::screenPlace(*b, m_state.windowScale);
    });
    return answers;
}

// Returns null when the answer at that place is hidden, so a key for a removed answer does
// nothing.
BDbutton* PlayFieldKeys::answerAt(int place) const
{
    for (BDbutton* answer : answersInScreenOrder()) {
        if (PlayField::screenPlace(*answer, m_state.windowScale) == place)
            return answer;
    }
    return nullptr;
}

void PlayFieldKeys::questionShown()
{
    BDbutton* question = m_playField.control(PlayControl::Question);
    if (!question)
        return;
    // The chain runs question, then the visible answers by place, then the 50/50 joker and then
    // the swap joker.
    QWidget* previous = question;
    // Tooltips are set on hidden answers too, so they are already right if showQuestion shows them
    // again.
    for (PlayControl which : PlayField::answers) {
        if (BDbutton* answer = m_playField.control(which)) {
            const int place = PlayField::screenPlace(*answer, m_state.windowScale);
            answer->setToolTip(QStringLiteral("Taste %1 oder %2 (%3)")
                                   .arg(place + 1)
                                   .arg(QChar(u'A' + place))
                                   .arg(QLatin1String(placeNames[place])));
        }
    }
    for (int place = 0; place < 4; ++place) {
        if (BDbutton* answer = answerAt(place)) {
            QWidget::setTabOrder(previous, answer);
            previous = answer;
        }
    }
    for (PlayControl which : {PlayControl::FiftyFiftyJoker, PlayControl::SwapJoker}) {
        if (BDbutton* joker = m_playField.control(which)) {
            QWidget::setTabOrder(previous, joker);
            previous = joker;
        }
    }

    // Focus that was on an answer goes back to the question, because that button may now stand for
    // a different answer.
    QWidget* focus = m_window->focusWidget();
    const bool onAnswer = std::any_of(PlayField::answers.begin(), PlayField::answers.end(),
                                      [&](PlayControl which) { return focus && focus == m_playField.control(which); });
    if (!focus || focus == m_window || onAnswer || !focus->isVisible())
        question->setFocus(Qt::OtherFocusReason);
}

void PlayFieldKeys::moveFocusAmongAnswers(bool forward)
{
    const QList<BDbutton*> answers = answersInScreenOrder();
    if (answers.isEmpty())
        return;
    // Gives −1 when the focus is not on a visible answer; forward then starts at the first answer
    // and backward at the last.
    const qsizetype at = answers.indexOf(qobject_cast<BDbutton*>(m_window->focusWidget()));
    qsizetype next = 0;
    if (at < 0)
        next = forward ? 0 : answers.size() - 1;
    else
        next = (at + (forward ? 1 : answers.size() - 1)) % answers.size();
    answers.at(next)->setFocus(Qt::OtherFocusReason);
}

bool PlayFieldKeys::handleKey(const QKeyEvent& key)
{
    // The keypad flag is masked off so numpad digits act like the top row; with Ctrl or Alt the
    // key is not taken and passes on.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier)
        return false;
    const int code = key.key();
    const bool arrow = code == Qt::Key_Right || code == Qt::Key_Down || code == Qt::Key_Left || code == Qt::Key_Up;
    if (arrow) {
        BDbutton::setKeysInUse(true);
        moveFocusAmongAnswers(code == Qt::Key_Right || code == Qt::Key_Down);
        return true;
    }
    BDbutton* target = nullptr;
    if (const int place = placeOfKey(code); place >= 0)
        target = answerAt(place);
    else if (code == Qt::Key_J || code == Qt::Key_5)
        target = m_playField.control(PlayControl::FiftyFiftyJoker);
    else if (code == Qt::Key_T || code == Qt::Key_6)
        target = m_playField.control(PlayControl::SwapJoker);
    else if (code == Qt::Key_F)
        target = m_playField.control(PlayControl::Question);
    else
        return false;
    // The key counts as handled even when its target is missing or hidden, so it never reaches
    // other widgets.
    BDbutton::setKeysInUse(true);
    // A key held down chooses once: its repeats would answer the next question unseen.
    if (target && target->isVisible() && !key.isAutoRepeat())
        target->pressByKey();
    return true;
}

bool PlayFieldKeys::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses sent to the window itself are handled here; all other events take the
    // normal path.
    if (watched == m_window && event->type() == QEvent::KeyPress)
        return handleKey(*static_cast<QKeyEvent*>(event));
    return QObject::eventFilter(watched, event);
}
