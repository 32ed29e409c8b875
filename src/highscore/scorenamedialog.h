#pragma once

#include "highscore/highscorelist.h"
#include "platform/dbf/dbferror.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;
class WorkArea;

// The dialog " Super Ergebnis" that asks for the player's name after a game good enough for the
// high score list. Its edit field is linked to `name` of the current record of the high score
// table: it starts with that name, and "Ok" or Enter write the typed text back. The close box (or
// Esc) closes it without writing. Positions and sizes are those of scale 1 times F, counted from
// the bottom-left corner.
class ScoreNameDialog : public QDialog
{
    Q_OBJECT

public:
    ScoreNameDialog(QWidget* owner, double F, WorkArea& highscores);
    ~ScoreNameDialog() override;

    // Shows the dialog application-modal and runs its own event loop until it is closed.
    void run();
    // Runs the dialog over owner and tells what the player confirmed and how writing it went: the
    // high score list's way of asking.
    static HighScoreList::NameAnswer ask(QWidget* owner, double F, WorkArea& highscores);

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void ok();
    // Writes the edit field through its link into the table.
    void writeName();
    void setOuterSize(double width, double height);

    WorkArea& m_highscores;
    double m_F;
    QLineEdit* m_nameEdit = nullptr;
    QPushButton* m_okButton = nullptr;
    // The name taken with Ok or Enter, also when the table refused it.
    QString m_confirmedName;
    std::optional<DbfError> m_error;
};
