#include "platform/yesnobox.h"

#include <QCloseEvent>
#include <QKeyEvent>

YesNoBox::YesNoBox(const QString& title, const QString& text, QWidget* owner)
    : QMessageBox(QMessageBox::Question, title, text, QMessageBox::NoButton, owner)
{
}

void YesNoBox::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QMessageBox::keyPressEvent(event);
}

// A button ends the box without a close event; a close event comes from the close box or the window
// system, and is not an answer.
void YesNoBox::closeEvent(QCloseEvent* event)
{
    event->ignore();
}
