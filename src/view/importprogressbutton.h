#pragma once

#include "data/importprogress.h"

#include <QPointer>
#include <QPushButton>
#include <QString>

struct ButtonContext;
struct GameState;

// The import's progress on the play field: a button "bitte einen Moment Geduld ... NN %" in the
// middle of the window for as long as the import runs.
class ImportProgressButton : public ImportProgress
{
public:
    // The button goes onto buttons.defaultParent.
    ImportProgressButton(const GameState& state, const ButtonContext& buttons);
    ~ImportProgressButton() override;

    void begin() override;
    void show(int percent) override;
    void end() override;

    static QString buttonName() { return QStringLiteral("importProgress"); }

private:
    const GameState& m_state;
    const ButtonContext& m_buttons;
    QPointer<QPushButton> m_button;
};
