#pragma once

#include "platform/dbf/dbferror.h"

#include <functional>
#include <optional>

#include <QList>
#include <QString>
#include <QVariant>

class AlertBoxes;
class Database;
class MessageBoxes;
class WorkArea;
struct GameState;

// The list of the ten best results of the catalog in play: shown when the player clicks the
// question field, emptied from the menu, filled after a good game. It lives in work area 2 under
// the index "ihigh" (highest score first); the last record in that order is always an empty spare
// slot that takes the next entry.
class HighScoreList
{
public:
    // What the name dialog gave: the name the player confirmed (empty: none), and the fault the table
    // raised when the dialog wrote that name into it.
    struct NameAnswer
    {
        QString name;
        std::optional<DbfError> fault;
    };
    // Asks the player for the name of a new entry and writes it into the current record of the high
    // score table (the game's name dialog).
    using AskName = std::function<NameAnswer(WorkArea& highscores)>;

    // One slot of the list.
    struct Entry
    {
        QVariant richtige;
        QVariant name;
        QVariant datum;
    };

    HighScoreList(GameState& state, Database& database, MessageBoxes& boxes, AlertBoxes& alerts, AskName askName);

    // Shows the ten places in an alert box.
    void score();
    // Asks, and on yes empties every slot and builds the index anew. A table that cannot be
    // written gives a message naming the file and the fault.
    void nullSc();
    // Asks for the player's name and enters the round's right answers with today's date. When the table
    // cannot be written the list is left as it was, with a message naming the file and the fault.
    // When the list's file was deleted during play and cannot be written back (a full disk, a folder
    // without write permission), the game still holds the list open, so nothing of it is lost while
    // the game runs; the new entry is kept here until the list is back.
    void scoreName();

    // Before the list is closed (the game ends, another catalog is chosen): a list whose file was
    // deleted during play is written back with the entries kept for it. Returns why that cannot be
    // done yet, in German and naming the file; empty when the list is safe on disk.
    QString writeBackDeletedList();
    // The same at the end of the game, where closing the list would lose it: as long as it cannot be
    // written back, the player is asked whether to try again after making room (never when mayAsk is
    // false: the desktop is ending the game). Returns whether the list is safe on disk.
    bool keepDeletedListAtEnd(bool mayAsk);

    // The text of the list: a header, a rule and ten rows (place, date, score, name) read from the
    // first ten records in index order; ";" ends every line. Moves the work area's current record.
    static QString scoreText(WorkArea& highscores);
    // The name of the catalog in play (the alias of work area 1) in capitals, for titles.
    static QString catalogName(const Database& database);
    // A date as the list shows it: dd.mm.yyyy; an empty date as "  .  .    ".
    static QString dateText(const QVariant& date);

    static const QString indexName; // "ihigh"
    static const QString indexKey;  // "descend(richtige)"

private:
    // A table fault while writing the list, told to the player; the game goes on.
    void reportFault(const QString& text);
    // Writes the entry into the spare slot and empties the slot it pushes out of the list. A fault
    // leaves the list as it was, as far as the table still takes writes, and is thrown on.
    void enter(WorkArea& highscores, const Entry& entry);
    // Enters the entries kept while the list was gone; raises the table's fault when it cannot.
    void enterKeptEntries(WorkArea& highscores);
    void reportEntryFault(const Entry& entry, const DbfError& error);
    // Whether the list's file was deleted while the game had it open and is not back yet.
    bool listIsDeleted();
    // The list's file name as the player reads it.
    QString listFileName();
    // What the player can do about a list that cannot be written back.
    QString whatToDoText();

    GameState& m_state;
    Database& m_database;
    MessageBoxes& m_boxes;
    AlertBoxes& m_alerts;
    AskName m_askName;
    // Entries made while the list's file was gone, in the order they were made.
    QList<Entry> m_keptEntries;
};
