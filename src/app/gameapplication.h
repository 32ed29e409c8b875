#pragma once

#include <QApplication>
#include <functional>

class DbfError;

// The game's application object. A table fault found while the game handles an event (a damaged
// record read after a click, a table cut short while the game runs) must not leave the event loop
// as an exception, which would end the process without a word and with the tables unlocked: it
// goes to the game's own fault handling instead.
class GameApplication : public QApplication
{
    Q_OBJECT

public:
    using QApplication::QApplication;

    // Called with a table fault that no event handler dealt with; expected to end the game.
    std::function<void(const DbfError&)> onTableFault;

    bool notify(QObject* receiver, QEvent* event) override;
};
