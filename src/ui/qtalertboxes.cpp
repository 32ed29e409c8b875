/*
 * Hands each alert to AlertBox, with the main window as owner whenever the caller gives none.
 */
#include "ui/qtalertboxes.h"

#include "ui/alertbox.h"

QtAlertBoxes::QtAlertBoxes(QWidget* mainWindow)
    : m_mainWindow(mainWindow)
{
}

int QtAlertBoxes::alertBox(QWidget* owner, const QString& text, const QStringList& captions, std::optional<int> icon,
                           const QString& title)
{
    // If the main window is gone, the guarded pointer yields null and the box has no owner.
    return AlertBox::alertBox(owner ? owner : m_mainWindow.data(), text, captions, icon, title);
}
