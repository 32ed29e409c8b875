#pragma once

#include "game/quizround.h"
#include "ui/bdbuttonfunctions.h"
#include "view/logoarea.h"

#include <QObject>
#include <QPointer>
#include <QSizeF>

#include <array>
#include <functional>

struct GameState;
struct QuestionTexts;
class NamedVariables;
class Random;

// The nine controls of the play field below the logo, all bitmap buttons in the client area of the
// main window.
enum class PlayControl {
    WrongCounter,
    RightCounter,
    SwapJoker,
    FiftyFiftyJoker,
    Question,
    RightAnswer, // the four answers in the order of the record: the right one first
    SecondAnswer,
    ThirdAnswer,
    FourthAnswer,
};

// The play field: the only code that creates, places, recolours and relabels its controls and the
// logo area above them. The counters, the jokers and the banner follow the round; the rules tell it
// what else to show. At creation the
// answers carry the introduction. Each control keeps a numeric object name (111, 112, 222, 333,
// 555, 666, 777, 888, 999) by which tests and tools can find it.
class PlayField : public QObject
{
public:
    // What the controls do when clicked.
    struct Actions
    {
        std::function<void(QuizRound::Joker kind)> joker;
        std::function<void()> score;                    // the high score list
        std::function<void(PlayControl answer)> answer; // an answer was chosen
        LogoArea::OpenLink openLink;                    // a button of the advertising banner
    };

    PlayField(GameState& state, NamedVariables& variables, Random& random, const ButtonContext& buttons,
              Actions actions);

    // Creates the counters and the jokers.
    void zeige1();
    // Creates the question field and the answers with the introduction texts in a random answer
    // layout; the sound setting decides the answers' sounds.
    void zeige2(int mode);
    // The question field of a catalog without questions says so, and how questions come in.
    void showNoQuestions();

    // A question in the round's answer layout.
    void showQuestion(const QuestionTexts& texts);
    // The right answer in the colours that reveal it.
    void revealRightAnswer();
    // A wrong answer the player chose, in the colours of a mistake.
    void markChosenWrong(PlayControl answer);
    // The 50/50 joker takes away the second and the fourth answer of the record; the places are
    // shuffled, so the player cannot tell which ones they are.
    void hideTwoWrongAnswers();
    // Every control at the places, sizes and fonts of the current window scale, showing texts; the
    // logo keeps its size and stays centred above them.
    void rescale(const QuestionTexts& texts);

    BDbutton* control(PlayControl which) const;
    LogoArea& logoArea() { return m_logoArea; }
    static constexpr std::array<PlayControl, 4> answers = {PlayControl::RightAnswer, PlayControl::SecondAnswer,
                                                           PlayControl::ThirdAnswer, PlayControl::FourthAnswer};
    // The numeric object name of a control.
    static int objectNumber(PlayControl which);

    // The compound font names of the play field at the current scale.
    QString counterFont() const;
    QString jokerFont() const;
    QString questionFont() const;
    QString answerFont() const;

    // The question and answer fonts at any scale factor, for tools that measure texts for the
    // play field.
    static QString questionFontAt(double F);
    static QString answerFontAt(double F);

    // The sizes of the question field and of an answer button at scale factor 1.
    static constexpr QSizeF questionFieldSize{566, 60};
    static constexpr QSizeF answerButtonSize{380, 45};

    // Where an answer button stands on the screen: 0 top left, 1 top right, 2 bottom left, 3 bottom
    // right, whatever the layout (the keys 1 to 4 and A to D follow this order).
    static int screenPlace(const BDbutton& answer, double F);

    // Where the logo stands in a main window of that outer size: centred in the room above the play
    // field.
    static QPointF logoPosition(QSizeF outer, double F);
    static constexpr QSize logoSize{770, 345};

private:
    // The counters and the jokers follow the round.
    void showCounters();
    void showJokers();
    // Changes what args gives of a control that exists.
    void change(PlayControl which, BDUpdateButtonArgs args);
    void update(PlayControl which, std::optional<ColorList> colors, std::optional<QString> caption = {});
    // The place and size of a control at scale 1; an answer's place comes from the round's layout.
    QPointF placeOf(PlayControl which) const;
    static QSizeF sizeOf(PlayControl which);
    QString fontOf(PlayControl which) const;

    // What each control is to a screen reader and to the keyboard: its role, its spoken name, and
    // whether Tab reaches it.
    void describe(PlayControl which, BDbutton& control) const;

    void create(PlayControl which, const QString& caption, ColorList colors, bool flat, ButtonAction action,
                std::optional<QString> sound = {});
    int restoreSoundSetting();

    GameState& m_state;
    NamedVariables& m_variables;
    Random& m_random;
    const ButtonContext& m_buttons;
    Actions m_actions;
    std::array<QPointer<BDbutton>, 9> m_controls;
    LogoArea m_logoArea;
};
