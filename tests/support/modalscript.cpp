#include "modalscript.h"

#include <QDialog>

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QTest>
#include <QWidget>

#include "patience.h"

namespace {

constexpr qint64 deadlineMs = Patience::limitMs;
// A dialog that never becomes active (a window system without activation) gets its step anyway,
// but only after as long as a busy machine may need to activate it.
constexpr qint64 activationWaitMs = Patience::limitMs;

qint64 now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace

ModalScript::ModalScript()
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &ModalScript::poll);
}

void ModalScript::expect(const QString& objectName, Step step)
{
    if (m_steps.isEmpty())
        m_waitingSince = now();
    m_steps.append({objectName, std::move(step)});
    m_timer.start();
}

ModalScript::Step ModalScript::click(const QString& buttonName)
{
    return [buttonName](QWidget* dialog) {
        auto* button = dialog->findChild<QAbstractButton*>(buttonName);
        if (button)
            button->click();
    };
}

void ModalScript::fail(const QString& why, QWidget* modal)
{
    if (m_failure.isEmpty())
        m_failure = why;
    m_steps.clear();
    if (!modal)
        return;
    modal->close();
    // A yes/no question takes no close: it is ended without an answer.
    if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->isVisible())
        dialog->done(0);
}

void ModalScript::poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (m_steps.isEmpty()) {
        watchLastDialog(modal);
        return;
    }
    if (!modal || modal == m_last || !modal->isVisible()) {
        if (now() - m_waitingSince > deadlineMs)
            fail(QStringLiteral("dialog %1 did not come").arg(m_steps.first().first), modal);
        return;
    }
    if (!readyForStep(modal))
        return;
    const auto [name, step] = m_steps.takeFirst();
    m_last = modal;
    m_waitingSince = now();
    m_seen << modal->objectName() + QStringLiteral(": ") + modal->windowTitle();
    if (modal->objectName() != name) {
        fail(QStringLiteral("expected %1, got %2 (%3)").arg(name, modal->objectName(), modal->windowTitle()), modal);
        return;
    }
    step(modal);
    // A check that failed inside the step must not leave the dialog waiting for a player.
    if (QTest::currentTestFailed())
        fail(QStringLiteral("a check failed in the step for %1").arg(name), m_last);
}

bool ModalScript::readyForStep(QWidget* modal)
{
    if (modal != m_appeared) {
        m_appeared = modal;
        m_appearedAt = now();
    }
    return modal->isActiveWindow() || now() - m_appearedAt > activationWaitMs;
}

// Every expected dialog answered: later dialogs belong to the next script. Only the last one is
// watched until it has gone, so a step that failed half way does not leave the test waiting forever.
void ModalScript::watchLastDialog(QWidget* modal)
{
    if (!m_last || !m_last->isVisible()) {
        m_timer.stop();
        return;
    }
    if (modal == m_last && now() - m_waitingSince > deadlineMs) {
        fail(QStringLiteral("dialog %1 stayed open").arg(m_last->objectName()), m_last);
        m_timer.stop();
    }
}
