#pragma once

#include <QAccessibleWidget>

class BDbutton;

// A bitmap button as a screen reader sees it: one control with the role and the name the game gave
// it (or its caption as one line), unavailable while disabled, pressed by the "press" action the way
// Enter presses it. Its panel and caption are drawing, not controls of their own.
class BDbuttonAccessible : public QAccessibleWidget
{
public:
    explicit BDbuttonAccessible(BDbutton* button);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

    // A caption as one line to read: its lines joined, the blanks that pad it squeezed, and the dots
    // that frame the play field's padded texts left out.
    static QString readable(const QString& caption);

private:
    BDbutton* button() const;
};
