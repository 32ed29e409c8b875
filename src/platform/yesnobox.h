#pragma once

#include <QMessageBox>

// The game's yes/no question. The player answers it: Esc and the close box do nothing, as on the
// game's home platform, where such a box cannot be escaped (Esc on "neuer Versuch ?" would otherwise
// end the game like "Nein").
class YesNoBox : public QMessageBox
{
    Q_OBJECT

public:
    YesNoBox(const QString& title, const QString& text, QWidget* owner);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};
