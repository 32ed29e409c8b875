/*
 * Builds the play field's buttons and gives each a spoken name, role and focus rule for screen
 * readers. zeige1() makes the two counters and the two jokers. zeige2() makes the question field
 * and the four answers at a layout drawn at random, with sounds taken from the settings file.
 * showNoQuestions() later rewrites the question field's caption. Positions, sizes and font sizes
 * are given at scale 1 and grow with the state's factor F.
 */
#include "game/playfield.h"

#include "app/gamestate.h"
#include "game/questionselection.h"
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
    // For example, framed("ab", 2) gives ".  ab  .".
    return QLatin1Char('.') + QString(blanks, QLatin1Char(' ')) + text + QString(blanks, QLatin1Char(' '))
        + QLatin1Char('.');
}

// An answer's introduction: the text framed in line 1, an empty framed line 2.
QString introLine(const QString& text)
{
    return framed(text, 60) + cr() + QLatin1Char('.') + QString(130, QLatin1Char(' ')) + QLatin1Char('.');
}

QString rightAligned(int number, int width)
{
    // A positive field width pads on the left: rightAligned(7, 4) gives "   7". A wider number is
    // not cut.
    return QStringLiteral("%1").arg(number, width);
}

// A used joker is pink; its state lives in its colour.
constexpr int usedJokerColor = 3;

QString jokerName(const BDbutton& joker, const QString& kind)
{
    const bool used = joker.colorBG() == usedJokerColor;
    return QStringLiteral("Joker ") + kind + (used ? QStringLiteral(", schon verbraucht") : QString());
}

} // namespace

PlayField::PlayField(GameState& state, NamedVariables& variables, Random& random, const ButtonContext& buttons,
                     Actions actions)
    : m_state(state)
    , m_variables(variables)
    , m_random(random)
    , m_buttons(buttons)
    , m_actions(std::move(actions))
{
}

QString PlayField::counterFont() const
{
    return CompoundFont::name(14 * m_state.F, QStringLiteral("Arial"));
}

QString PlayField::jokerFont() const
{
    return CompoundFont::name(12 * m_state.F, QStringLiteral("Arial"));
}

QString PlayField::questionFont() const
{
    return questionFontAt(m_state.F);
}

QString PlayField::questionFontAt(double F)
{
    return CompoundFont::name(14 * F, QStringLiteral("Helv"));
}

QString PlayField::answerFont() const
{
    return answerFontAt(m_state.F);
}

QString PlayField::answerFontAt(double F)
{
    return CompoundFont::name(10 * F, QStringLiteral("Helv"));
}

void PlayField::create(int name, QPointF position, QSizeF size, const QString& caption, const QString& font,
                       ColorList colors, bool flat, ButtonAction action, std::optional<QString> sound)
{
    const double F = m_state.F;
    BDButtonArgs args;
    // With F 1.3, the counter given at (716, 105) sized 60×27 lands at (930.8, 136.5) sized
    // 78×35.1.
    args.position = QPointF(position.x() * F, position.y() * F);
    args.size = {size.width() * F, size.height() * F};
    args.caption = caption;
    args.parent = m_buttons.defaultParent;
    args.font = font;
    args.colors = colors;
    args.autoSize = false;
    args.action = std::move(action);
    args.sound = std::move(sound);
    args.disabled = false;
    args.hidden = false;
    args.notFlat = false;
    args.flat = flat;
    args.name = name;
    args.imageAtSide = false;
    BDbutton* control = nullptr;
    // control starts null, so describe() runs only when bdButton wrote a control through target.
    args.target = &control;
    bdButton(m_buttons, args);
    if (control)
        describe(name, *control);
}

void PlayField::describe(int name, BDbutton& control) const
{
    const BDbutton* self = &control;
    // The caption is read each time the name is asked for, so the spoken text follows later
    // caption changes.
    auto readable = [self] { return BDbuttonAccessible::readable(self->shownCaption()); };
    control.setFocusPolicy(Qt::TabFocus);
    switch (name) {
    // 111 and 112 are the counters: read as static text and kept out of the tab order.
    case 111:
        control.accessibleRole = QAccessible::StaticText;
        control.spokenName = [readable] { return QStringLiteral("falsche Antworten: ") + readable(); };
        control.setFocusPolicy(Qt::NoFocus);
        break;
    case 112:
        control.accessibleRole = QAccessible::StaticText;
        control.spokenName = [readable] { return QStringLiteral("richtige Antworten: ") + readable(); };
        control.setFocusPolicy(Qt::NoFocus);
        break;
    case 222:
        // The colour is checked when the name is asked for, so a joker used later is announced as
        // used.
        control.spokenName = [self] { return jokerName(*self, QStringLiteral("Tausch")); };
        control.setToolTip(QStringLiteral("Tausch-Joker: Taste T oder 6"));
        break;
    case 333:
        control.spokenName = [self] { return jokerName(*self, QStringLiteral("50/50")); };
        control.setToolTip(QStringLiteral("50/50-Joker: Taste J oder 5"));
        break;
    case 555:
        control.accessibleRole = QAccessible::StaticText;
        control.setToolTip(QStringLiteral("Highscore-Liste: Taste F"));
        break;
    default: {
        // The state is captured, not F's value, so the letter follows a later change of scale.
        const GameState* state = &m_state;
        control.spokenName = [self, state, readable] {
            // The letter comes from the button's place on screen, not its name, since each layout
            // moves the answers: place 0 reads "Antwort A", place 3 "Antwort D".
            return QStringLiteral("Antwort ") + QChar(u'A' + screenPlace(*self, state->F)) + QStringLiteral(": ")
                + readable();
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
    const bool upperRow = at.y() >= answerButtonSize.height() * F;
    const bool rightColumn = at.x() >= answerButtonSize.width() * F;
    // Upper left gives 0, upper right 1, lower left 2, lower right 3.
    return (upperRow ? 0 : 2) + (rightColumn ? 1 : 0);
}

void PlayField::zeige1()
{
    const ColorList pink{3, 1, 1};
    const ColorList cyan{5, 1, 1};
    create(111, {716, 105}, {60, 27}, rightAligned(m_state.fehler, 4), counterFont(), pink, false, {});
    create(112, {716, 138}, {60, 27}, rightAligned(m_state.richtig, 4), counterFont(), cyan, false, {});
    // The swap joker calls joker(0) and the 50/50 joker joker(1); the counters get no action.
    create(222, {648, 105}, {60, 60}, QStringLiteral("Joker") + cr() + QStringLiteral("Tausch"), jokerFont(), cyan,
           true, [this](const QVariant&, const QVariant&, BDbutton*) { m_actions.joker(0); });
    create(333, {580, 105}, {60, 60}, QStringLiteral("Joker") + cr() + QStringLiteral("50/50"), jokerFont(), cyan,
           true, [this](const QVariant&, const QVariant&, BDbutton*) { m_actions.joker(1); });
}

int PlayField::restoreSoundSetting()
{
    // Read from standard.cfg in the data directory each time the answers are built. A missing file
    // leaves the variables as they were.
    const QString file = QDir(m_state.Pfad).filePath(QStringLiteral("standard.cfg"));
    try {
        if (SettingsFile::exists(file))
            SettingsFile::restore(file, m_variables);
    } catch (const SettingsError&) {
        // The menu reports a damaged settings file when it reads it; the sounds stay as they were.
    }
    const int musik = m_variables.value(QStringLiteral("musik")).toInt();
    // Any value outside 1 to 3, such as 0 or 4, falls back to 2, the "ja.wav"/"no.wav" pair.
    return musik >= 1 && musik <= 3 ? musik : 2;
}

void PlayField::zeige2(int /*mode*/)
{
    // Two framed lines of blanks give the question field its caption width before any question is
    // shown.
    const QString questionLine = QLatin1Char('.') + QString(120, QLatin1Char(' ')) + QLatin1Char('.');
    const QString questionIntro = questionLine + cr() + questionLine;
    create(555, {4, 105}, questionFieldSize, questionIntro, questionFont(), {8, 1, 1}, false,
           [this](const QVariant&, const QVariant&, BDbutton*) { m_actions.score(); });

    // The layout holds the four answer positions as x,y pairs: answer i stands at p[2i], p[2i+1].
    m_state.Platz = QuestionSelection::drawLayout(m_random);
    const GameState::Layout& p = m_state.layout(m_state.Platz);

    m_state.musik = restoreSoundSetting();
    std::optional<QString> right;
    std::optional<QString> wrong;
    // With musik 1, both stay unset and no sound file is named.
    if (m_state.musik == 2) {
        right = QStringLiteral("ja.wav");
        wrong = QStringLiteral("no.wav");
    } else if (m_state.musik == 3) {
        right = QStringLiteral("jaa.wav");
        wrong = QStringLiteral("noo.wav");
    }

    const ColorList answerColors{15, 1, 2};
    auto answer = [this](int name) {
        // Each answer passes whether it is the button named 666, together with its own name.
        return [this, name](const QVariant&, const QVariant&, BDbutton*) { m_actions.istOk(name == 666, name); };
    };
    const QString intros[4] = {
        rightAligned(m_state.anzfra, 5) + QStringLiteral(" Fragen"),
        rightAligned(m_state.anzgeb, 5) + QStringLiteral(" Sachgebiete"),
        QStringLiteral("jeweils 4 mögliche Antworten"),
        QStringLiteral("nur 2 Joker die Ihnen helfen"),
    };
    for (int i = 0; i < 4; ++i) {
        const int name = answerNames[i];
        // The first name in answerNames gets the sound for a right answer; the other three get the
        // one for a wrong answer.
        create(name, {double(p[2 * i]), double(p[2 * i + 1])}, answerButtonSize, introLine(intros[i]), answerFont(),
               answerColors, true, answer(name), i == 0 ? right : wrong);
    }
}

void PlayField::showNoQuestions()
{
    BDUpdateButtonArgs args;
    // The question field is found by the number 555 it got in zeige2(); only its caption is given
    // anew.
    args.button = 555;
    args.parent = m_buttons.defaultParent;
    args.caption = QStringLiteral("Dieser Katalog enthält keine Fragen.") + cr()
        + QStringLiteral("Neue Fragen bringt ein Katalog KAT001.QUZ ins Spiel.");
    bdUpdateButton(m_buttons, args);
}
