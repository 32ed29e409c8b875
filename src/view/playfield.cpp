/*
 * Builds and drives the nine bitmap-button controls of the quiz play field. zeige1 creates the
 * counters and jokers, and zeige2 creates the question field and the four answers; after that,
 * every recolouring, relabelling, move or hide goes through change, which skips controls that do
 * not exist. Places, sizes and fonts are scale-1 values multiplied by the window scale kept in
 * GameState, and answer places come from the round's layout row, which zeige2 draws. The round's
 * signals redraw the counters and jokers, and describe gives each control a spoken name that is
 * worked out each time it is read.
 */
#include "view/playfield.h"
#include "platform/gametext.h"

#include "game/gamestate.h"
#include "game/questionselection.h"
#include "game/questiontexts.h"
#include "platform/compoundfont.h"
#include "platform/namedvariables.h"
#include "platform/settingserror.h"
#include "platform/settingsfile.h"
#include "ui/bdbuttonaccessible.h"

#include <QDir>

namespace {

// "." + blanks + text + blanks + ".": the blanks make the caption holder as wide as the longest
// question or answer line; centred in the button, the reader sees the text in the middle.
QString framed(const QString& text, int blanks)
{
    // Example: framed("Hi", 60) gives one dot, 60 blanks, "Hi", 60 blanks and one dot, 124
    // characters in all.
    return QLatin1Char('.') + QString(blanks, QLatin1Char(' ')) + text + QString(blanks, QLatin1Char(' '))
        + QLatin1Char('.');
}

// An answer's introduction: the text framed in line 1, an empty framed line 2.
QString introLine(const QString& text)
{
    // The second line is a dot, 130 blanks and a dot, so an intro caption always has two lines of
    // about equal width.
    return framed(text, 60) + cr() + QLatin1Char('.') + QString(130, QLatin1Char(' ')) + QLatin1Char('.');
}

const ColorList availableJoker{5, 1, 1};
// showQuestion puts every answer back into these colours, which clears a reveal or mistake
// colouring left from the previous question.
const ColorList questionColors{15, 1, 2};
const ColorList revealed{5, 1, 1};
const ColorList chosenWrong{3, 0, 0};
const ColorList usedJoker{3, 1, 1};

// Availability is read each time the name is built, so a screen reader hears the "used up" suffix
// as soon as the joker is spent.
QString jokerName(const QuizRound& round, QuizRound::Joker joker, const QString& kind)
{
    return QStringLiteral("Joker ") + kind
        + (round.jokerAvailable(joker) ? QString() : QStringLiteral(", schon verbraucht"));
}

} // namespace

// m_actions is declared before m_logoArea, so it is already moved in when m_logoArea takes
// m_actions.openLink; reordering the members would hand the logo area a moved-from function.
PlayField::PlayField(GameState& state, NamedVariables& variables, Random& random, const ButtonContext& buttons,
                     Actions actions)
    : m_state(state)
    , m_variables(variables)
    , m_random(random)
    , m_buttons(buttons)
    , m_actions(std::move(actions))
    , m_logoArea(state, buttons, m_actions.openLink)
{
    // From here on, every change to the round's counters or jokers redraws the matching controls;
    // these calls do nothing until zeige1 has created them.
    connect(&m_state.round, &QuizRound::countersChanged, this, &PlayField::showCounters);
    connect(&m_state.round, &QuizRound::jokersChanged, this, &PlayField::showJokers);
}

BDbutton* PlayField::control(PlayControl which) const
{
    // The QPointer slot yields null both before create and after the button is destroyed, and
    // callers check for that.
    return m_controls.at(static_cast<size_t>(which));
}

int PlayField::objectNumber(PlayControl which)
{
    // Indexed by enum order: Question (4) gives 555, RightAnswer (5) gives 666, FourthAnswer (8)
    // gives 999.
    constexpr int numbers[] = {111, 112, 222, 333, 555, 666, 777, 888, 999};
    return numbers[static_cast<int>(which)];
}

void PlayField::change(PlayControl which, BDUpdateButtonArgs args)
{
    BDbutton* button = control(which);
    // A missing control is skipped silently, so updates that arrive before zeige1 or zeige2 are
    // harmless.
    if (!button)
        return;
    args.button = button;
    args.parent = m_buttons.defaultParent;
    bdUpdateButton(m_buttons, args);
}

void PlayField::update(PlayControl which, std::optional<ColorList> colors, std::optional<QString> caption)
{
    BDUpdateButtonArgs args;
    // Colours are set only when given; the caption is passed on as it came, so update(which,
    // colours) recolours without relabelling.
    if (colors)
        args.colors = *colors;
    args.caption = std::move(caption);
    change(which, std::move(args));
}

void PlayField::showCounters()
{
    // Captions are right-aligned to width 3 here, while zeige1 creates them with width 4.
    update(PlayControl::WrongCounter, {}, GameText::rightAligned(m_state.round.wrongAnswers(), 3));
    update(PlayControl::RightCounter, {}, GameText::rightAligned(m_state.round.rightAnswers(), 3));
}

void PlayField::showJokers()
{
    const QuizRound& round = m_state.round;
    // Each joker shows one colour list while available and another once used; the round decides
    // which.
    update(PlayControl::SwapJoker, round.jokerAvailable(QuizRound::Joker::Swap) ? availableJoker : usedJoker);
    update(PlayControl::FiftyFiftyJoker,
           round.jokerAvailable(QuizRound::Joker::FiftyFifty) ? availableJoker : usedJoker);
}

QString PlayField::counterFont() const
{
    // Every font size is its scale-1 point size times windowScale, so at scale 1.5 the counters
    // use 21 points.
    return CompoundFont::name(14 * m_state.windowScale, QStringLiteral("Arial"));
}

QString PlayField::jokerFont() const
{
    return CompoundFont::name(12 * m_state.windowScale, QStringLiteral("Arial"));
}

QString PlayField::questionFont() const
{
    return questionFontAt(m_state.windowScale);
}

// Static so that text-measuring tools can ask for a scale without a play field.
QString PlayField::questionFontAt(double F)
{
    return CompoundFont::name(14 * F, QStringLiteral("Helv"));
}

QString PlayField::answerFont() const
{
    return answerFontAt(m_state.windowScale);
}

QString PlayField::answerFontAt(double F)
{
    return CompoundFont::name(10 * F, QStringLiteral("Helv"));
}

QPointF PlayField::placeOf(PlayControl which) const
{
    switch (which) {
    case PlayControl::WrongCounter:
        return {716, 105};
    case PlayControl::RightCounter:
        return {716, 138};
    case PlayControl::SwapJoker:
        return {648, 105};
    case PlayControl::FiftyFiftyJoker:
        return {580, 105};
    case PlayControl::Question:
        return {4, 105};
    // Answers take two consecutive entries of the round's layout. Example: ThirdAnswer is index 2
    // after RightAnswer, so it reads layout[4] and layout[5]. The layout must be set before
    // answers are placed.
    default: {
        const QuizRound::Layout& layout = m_state.round.layout();
        const int answer = static_cast<int>(which) - static_cast<int>(PlayControl::RightAnswer);
        return {double(layout[2 * answer]), double(layout[2 * answer + 1])};
    }
    }
}

QSizeF PlayField::sizeOf(PlayControl which)
{
    switch (which) {
    case PlayControl::WrongCounter:
    case PlayControl::RightCounter:
        // Every size is at scale 1; create and rescale multiply it by the window scale.
        return {60, 27};
    case PlayControl::SwapJoker:
    case PlayControl::FiftyFiftyJoker:
        return {60, 60};
    case PlayControl::Question:
        return questionFieldSize;
    default:
        return answerButtonSize;
    }
}

QString PlayField::fontOf(PlayControl which) const
{
    switch (which) {
    case PlayControl::WrongCounter:
    case PlayControl::RightCounter:
        return counterFont();
    case PlayControl::SwapJoker:
    case PlayControl::FiftyFiftyJoker:
        return jokerFont();
    case PlayControl::Question:
        return questionFont();
    default:
        return answerFont();
    }
}

void PlayField::create(PlayControl which, const QString& caption, ColorList colors, bool flat, ButtonAction action,
                       std::optional<QString> sound)
{
    // Place and size are scaled by F here, so placeOf and sizeOf stay in scale-1 units.
    const double F = m_state.windowScale;
    const QPointF position = placeOf(which);
    const QSizeF size = sizeOf(which);
    BDButtonArgs args;
    args.position = QPointF(position.x() * F, position.y() * F);
    args.size = {size.width() * F, size.height() * F};
    args.caption = caption;
    args.parent = m_buttons.defaultParent;
    args.font = fontOf(which);
    args.colors = colors;
    args.autoSize = false;
    args.action = std::move(action);
    args.sound = std::move(sound);
    args.disabled = false;
    args.hidden = false;
    args.notFlat = false;
    args.flat = flat;
    args.name = objectNumber(which);
    args.imageAtSide = false;
    BDbutton* created = nullptr;
    // bdButton reports the new button through target; if it leaves it null, the slot stays empty
    // and describe is skipped.
    args.target = &created;
    bdButton(m_buttons, args);
    m_controls.at(static_cast<size_t>(which)) = created;
    if (created)
        describe(which, *created);
}

void PlayField::describe(PlayControl which, BDbutton& control) const
{
    const BDbutton* self = &control;
    // The lambda reads the caption when it is spoken, not now, so spoken names follow later
    // relabelling.
    auto readable = [self] { return BDbuttonAccessible::readable(self->shownCaption()); };
    // Tab reaches every control by default; the two counters opt out below.
    control.setFocusPolicy(Qt::TabFocus);
    switch (which) {
    case PlayControl::WrongCounter:
        control.accessibleRole = QAccessible::StaticText;
        control.spokenName = [readable] { return QStringLiteral("falsche Antworten: ") + readable(); };
        control.setFocusPolicy(Qt::NoFocus);
        break;
    case PlayControl::RightCounter:
        control.accessibleRole = QAccessible::StaticText;
        control.spokenName = [readable] { return QStringLiteral("richtige Antworten: ") + readable(); };
        control.setFocusPolicy(Qt::NoFocus);
        break;
    case PlayControl::SwapJoker:
        control.spokenName = [round = &m_state.round] {
            return jokerName(*round, QuizRound::Joker::Swap, QStringLiteral("Tausch"));
        };
        control.setToolTip(QStringLiteral("Tausch-Joker: Taste T oder 6"));
        break;
    case PlayControl::FiftyFiftyJoker:
        control.spokenName = [round = &m_state.round] {
            return jokerName(*round, QuizRound::Joker::FiftyFifty, QStringLiteral("50/50"));
        };
        control.setToolTip(QStringLiteral("50/50-Joker: Taste J oder 5"));
        break;
    case PlayControl::Question:
        control.accessibleRole = QAccessible::StaticText;
        control.setToolTip(QStringLiteral("Highscore-Liste: Taste F"));
        break;
    default: {
        const GameState* state = &m_state;
        // The letter comes from the button's current screen place, not from its record order, so
        // it matches the keys A to D after each reshuffle.
        control.spokenName = [self, state, readable] {
            return QStringLiteral("Antwort ") + QChar(u'A' + screenPlace(*self, state->windowScale))
                + QStringLiteral(": ") + readable();
        };
        break;
    }
    }
}

int PlayField::screenPlace(const BDbutton& answer, double F)
{
    // Positions count from the bottom left: the upper row stands above an answer's height, the
    // right column right of an answer's width.
    const QPointF at = answer.position();
    // Example at F = 1: a button at (400, 50) has y ≥ 45 and x ≥ 380, giving place 0 + 1 = 1 (top
    // right); one at (4, 4) gives 2 (bottom left).
    const bool upperRow = at.y() >= answerButtonSize.height() * F;
    const bool rightColumn = at.x() >= answerButtonSize.width() * F;
    return (upperRow ? 0 : 2) + (rightColumn ? 1 : 0);
}

void PlayField::zeige1()
{
    const ColorList pink{3, 1, 1};
    const ColorList cyan{5, 1, 1};
    const QuizRound& round = m_state.round;
    // Makes one click action per joker kind that forwards to m_actions.joker; the three click
    // arguments are ignored.
    auto joker = [this](QuizRound::Joker kind) {
        return [this, kind](const QVariant&, const QVariant&, BDbutton*) { m_actions.joker(kind); };
    };
    create(PlayControl::WrongCounter, GameText::rightAligned(round.wrongAnswers(), 4), pink, false, {});
    create(PlayControl::RightCounter, GameText::rightAligned(round.rightAnswers(), 4), cyan, false, {});
    create(PlayControl::SwapJoker, QStringLiteral("Joker") + cr() + QStringLiteral("Tausch"), cyan, true,
           joker(QuizRound::Joker::Swap));
    create(PlayControl::FiftyFiftyJoker, QStringLiteral("Joker") + cr() + QStringLiteral("50/50"), cyan, true,
           joker(QuizRound::Joker::FiftyFifty));
}

int PlayField::restoreSoundSetting()
{
    // standard.cfg in the data directory is restored into the named variables before "musik" is
    // read, so its value wins over whatever was set earlier.
    const QString file = QDir(m_state.dataDirectory).filePath(QStringLiteral("standard.cfg"));
    try {
        if (SettingsFile::exists(file))
            SettingsFile::restore(file, m_variables);
    } catch (const SettingsError&) {
        // The menu reports a damaged settings file when it reads it; the sounds stay as they were.
    }
    const int musik = m_variables.value(QStringLiteral("musik")).toInt();
    // Anything outside 1 to 3, including 0 from a missing variable, falls back to 2.
    return musik >= 1 && musik <= 3 ? musik : 2;
}

void PlayField::zeige2(int /*mode*/)
{
    // Each question line is a dot, 120 blanks and a dot, 122 characters, framing an empty two-line
    // intro.
    const QString questionLine = QLatin1Char('.') + QString(120, QLatin1Char(' ')) + QLatin1Char('.');
    const QString questionIntro = questionLine + cr() + questionLine;
    create(PlayControl::Question, questionIntro, {8, 1, 1}, false,
           [this](const QVariant&, const QVariant&, BDbutton*) { m_actions.score(); });

    // The layout must be drawn after the question field but before the answers, because placeOf
    // reads it for each answer button.
    m_state.round.setLayoutRow(QuestionSelection::drawLayout(m_random));

    m_state.soundMode = restoreSoundSetting();
    std::optional<QString> right;
    std::optional<QString> wrong;
    // Mode 1 leaves both sounds empty, so the answers play nothing; modes 2 and 3 pick a sound
    // pair.
    if (m_state.soundMode == 2) {
        right = QStringLiteral("ja.wav");
        wrong = QStringLiteral("no.wav");
    } else if (m_state.soundMode == 3) {
        right = QStringLiteral("jaa.wav");
        wrong = QStringLiteral("noo.wav");
    }

    const ColorList answerColors{15, 1, 2};
    auto answer = [this](PlayControl which) {
        return [this, which](const QVariant&, const QVariant&, BDbutton*) { m_actions.answer(which); };
    };
    const QString intros[4] = {
        GameText::rightAligned(m_state.questionCount, 5) + QStringLiteral(" Fragen"),
        GameText::rightAligned(m_state.topicCount, 5) + QStringLiteral(" Sachgebiete"),
        QStringLiteral("jeweils 4 mögliche Antworten"),
        QStringLiteral("nur 2 Joker die Ihnen helfen"),
    };
    // The first intro line sits on RightAnswer, so it is the only one to get the right-answer
    // sound; the other three get the wrong one.
    for (int i = 0; i < 4; ++i)
        create(answers[i], introLine(intros[i]), answerColors, true, answer(answers[i]), i == 0 ? right : wrong);
}

void PlayField::showNoQuestions()
{
    update(PlayControl::Question, {},
           QStringLiteral("Dieser Katalog enthält keine Fragen.") + cr()
               + QStringLiteral("Neue Fragen bringt ein Katalog KAT001.QUZ ins Spiel."));
}

void PlayField::showQuestion(const QuestionTexts& texts)
{
    const double F = m_state.windowScale;
    // Answers are moved to their layout place and shown again, undoing a 50/50 hide; every control
    // gets its colours reset.
    auto show = [&](PlayControl which, const QString& caption, bool atItsPlace) {
        BDUpdateButtonArgs args;
        if (atItsPlace) {
            const QPointF at = placeOf(which);
            args.position = {at.x() * F, at.y() * F};
            args.show = true;
        }
        args.caption = caption;
        args.colors = questionColors;
        args.autoSize = false;
        change(which, std::move(args));
    };
    // The question field keeps its fixed place, so only its caption and colours change.
    show(PlayControl::Question, texts.question, false);
    for (int i = 0; i < 4; ++i)
        show(answers[i], texts.answers[i], true);
}

void PlayField::revealRightAnswer()
{
    // The right answer is always RightAnswer in record order, wherever it stands on screen.
    update(PlayControl::RightAnswer, revealed);
}

void PlayField::markChosenWrong(PlayControl answer)
{
    update(answer, chosenWrong);
}

void PlayField::hideTwoWrongAnswers()
{
    // The hidden answers are fixed in record order (second and fourth); the layout shuffles their
    // screen places.
    for (PlayControl which : {PlayControl::SecondAnswer, PlayControl::FourthAnswer}) {
        BDUpdateButtonArgs args;
        args.hide = true;
        change(which, std::move(args));
    }
}

void PlayField::rescale(const QuestionTexts& texts)
{
    // The logo area is placed first, then every control gets its scaled place, size and font.
    m_logoArea.place();
    const double F = m_state.windowScale;
    auto place = [&](PlayControl which, std::optional<QString> caption) {
        const QPointF at = placeOf(which);
        const QSizeF size = sizeOf(which);
        BDUpdateButtonArgs args;
        args.position = {at.x() * F, at.y() * F};
        args.size = {size.width() * F, size.height() * F};
        args.caption = std::move(caption);
        args.font = fontOf(which);
        change(which, std::move(args));
    };
    // Counters and jokers keep their captions (nullopt); only the question and answers are
    // relabelled from texts.
    for (PlayControl which :
         {PlayControl::WrongCounter, PlayControl::RightCounter, PlayControl::SwapJoker, PlayControl::FiftyFiftyJoker})
        place(which, std::nullopt);
    place(PlayControl::Question, texts.question);
    for (int i = 0; i < 4; ++i)
        place(answers[i], texts.answers[i]);
}

QPointF PlayField::logoPosition(QSizeF outer, double F)
{
    // The logo is centred across the outer width less the window's frame (14 pixels at every scale),
    // and vertically in the room between the play field (170 at scale 1) and the menu bar and
    // frame (50).
    constexpr double frame = 14;
    // Example at F = 1 with an 800×600 outer size: x = (800 − 770 − 14) / 2 = 8, y = 170 + (600 −
    // 170 − 50 − 345) / 2 = 187.5. The logo size itself is not scaled.
    return {(outer.width() - logoSize.width() - frame) / 2,
            170 * F + (outer.height() - 170 * F - 50 - logoSize.height()) / 2};
}
