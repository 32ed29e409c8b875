#include "highscore/highscorelist.h"
#include "data/gamefiles.h"

#include "data/catalogname.h"
#include "game/gamestate.h"
#include "platform/alertboxes.h"
#include "platform/dbf/database.h"
#include "platform/messageboxes.h"
#include "platform/rawfilename.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace {

constexpr int places = 10;
constexpr int shownNameLength = 20;

const QString richtigeField = QStringLiteral("richtige");
const QString nameField = QStringLiteral("name");
const QString datumField = QStringLiteral("datum");

QString blanks(int count)
{
    return QString(count, QLatin1Char(' '));
}

// The place, right-aligned in 3 characters, with one more blank in front of 1 to 9.
QString placeText(int place)
{
    const QString text = QString::number(place).rightJustified(3, QLatin1Char(' '));
    return place < 10 ? QLatin1Char(' ') + text : text;
}

// The score, right-aligned in 4 characters, with extra blanks in front that stand in for the width
// of the missing digits in the proportional message font: one below 100, one more below 10, and six
// more for a 0, which also makes up for the empty date printing narrower than a real one.
QString scoreValueText(qlonglong richtige)
{
    QString text = QString::number(richtige).rightJustified(4, QLatin1Char(' '));
    if (richtige < 100)
        text.prepend(QLatin1Char(' '));
    if (richtige < 10)
        text.prepend(QLatin1Char(' '));
    if (richtige == 0)
        text.prepend(blanks(6));
    return text;
}

using Slot = HighScoreList::Entry;

const Slot emptySlot{0, QString(), QVariant()}; // the empty date

Slot readSlot(const WorkArea& highscores)
{
    return {highscores.fieldGet(richtigeField), highscores.fieldGet(nameField), highscores.fieldGet(datumField)};
}

void writeSlot(WorkArea& highscores, const Slot& slot)
{
    highscores.fieldPut(nameField, slot.name);
    highscores.fieldPut(richtigeField, slot.richtige);
    highscores.fieldPut(datumField, slot.datum);
}

// Writes a slot back after a failed entry, as far as the table still takes writes: a fault here
// leaves the record as the first fault left it, and the player has been told already.
void putBack(WorkArea& highscores, int recno, const Slot& slot)
{
    try {
        highscores.goTo(recno);
        writeSlot(highscores, slot);
    } catch (const DbfError&) {
    }
}

} // namespace

const QString HighScoreList::indexName = QStringLiteral("ihigh");
const QString HighScoreList::indexKey = QStringLiteral("descend(richtige)");

HighScoreList::HighScoreList(GameState& state, Database& database, MessageBoxes& boxes, AlertBoxes& alerts,
                             AskName askName)
    : m_state(state)
    , m_database(database)
    , m_boxes(boxes)
    , m_alerts(alerts)
    , m_askName(std::move(askName))
{
}

QString HighScoreList::dateText(const QVariant& date)
{
    const QDate day = date.toDate();
    // The empty date keeps the shape of a real one: blanks where the digits would be.
    if (!day.isValid())
        return QStringLiteral("  .  .    ");
    return day.toString(QStringLiteral("dd.MM.yyyy"));
}

QString HighScoreList::scoreText(WorkArea& highscores)
{
    QString text = QStringLiteral("Platz   Datum        Richtige       Name;") + QString(70, QLatin1Char('-'))
        + QLatin1Char(';');
    highscores.goTop();
    for (int place = 1; place <= places; ++place) {
        // Past the last record every field reads blank: score 0, no name, empty date.
        const qlonglong richtige = highscores.fieldGet(richtigeField).toLongLong();
        const QString name = highscores.fieldGet(nameField).toString();
        text += placeText(place) + blanks(6) + dateText(highscores.fieldGet(datumField)) + blanks(7)
            + scoreValueText(richtige) + blanks(7) + name.left(shownNameLength) + QLatin1Char(';');
        highscores.skip();
    }
    return text;
}

QString HighScoreList::catalogName(const Database& database)
{
    if (!database.isOpen(GameFiles::catalogArea))
        return {};
    // Looking up a work area changes nothing in the database; its accessor is merely not const.
    const QString alias = const_cast<Database&>(database).area(GameFiles::catalogArea).alias();
    return CatalogName::inCapitals(alias);
}

void HighScoreList::score()
{
    m_database.select(GameFiles::highScoreArea);
    const QString text = scoreText(m_database.area(GameFiles::highScoreArea));
    m_alerts.alertBox(nullptr, text, {QStringLiteral("zurück zum Spiel")}, AlertBoxes::InformationIcon,
                      QStringLiteral(" Highscoreliste ") + catalogName(m_database));
    m_database.select(GameFiles::catalogArea);
}

void HighScoreList::nullSc()
{
    if (m_boxes.yesNo(nullptr, QStringLiteral("Highscoreliste zurücksetzen ?"),
                      QStringLiteral(" Katalog ") + catalogName(m_database), MessageBoxes::QuestionStyle)
        != MessageBoxes::Yes)
        return;

    m_database.select(GameFiles::highScoreArea);
    WorkArea& highscores = m_database.area(GameFiles::highScoreArea);
    QString fault;
    try {
        // Without an index the passes run in record order and no index has to follow them.
        highscores.clearIndexes();
        for (highscores.goTop(); !highscores.eof(); highscores.skip())
            highscores.fieldPut(richtigeField, 0);
        for (highscores.goTop(); !highscores.eof(); highscores.skip())
            highscores.fieldPut(nameField, QString());
        for (highscores.goTop(); !highscores.eof(); highscores.skip())
            highscores.fieldPut(datumField, QVariant()); // the empty date
        m_database.commitAll();
    } catch (const DbfError& error) {
        fault = QStringLiteral("Die Highscore-Liste ließ sich nicht zurücksetzen.\n\n") + error.message();
    }
    // The index is built in any case: the next entry must go into the spare slot of the right order.
    try {
        highscores.createIndex(indexName, indexKey);
    } catch (const DbfError& error) {
        if (fault.isEmpty())
            fault = QStringLiteral("Die Highscore-Liste wurde zurückgesetzt, nur ihre Indexdatei ließ sich nicht "
                                   "schreiben. Die Liste bleibt trotzdem richtig sortiert.\n\n")
                + error.message();
    }
    // A list deleted during play stays open, and comes back at the latest when the game ends.
    if (!fault.isEmpty() && listIsDeleted())
        fault += QStringLiteral("\n\nDas Spiel hält die Liste fest und legt sie wieder an, sobald es kann, spätestens "
                                "beim Beenden. ")
            + whatToDoText();
    if (!fault.isEmpty())
        reportFault(fault);
    m_database.select(GameFiles::catalogArea);
}

void HighScoreList::scoreName()
{
    m_database.select(GameFiles::highScoreArea);
    WorkArea& highscores = m_database.area(GameFiles::highScoreArea);
    // The last record in index order is the spare slot that takes the new entry.
    highscores.goBottom();
    const int spare = highscores.recNo();
    const NameAnswer answer = m_askName(highscores);
    if (!answer.name.trimmed().isEmpty()) {
        const Entry entry{m_state.round.rightAnswers(), answer.name, QDate::currentDate()};
        try {
            if (answer.fault) {
                putBack(highscores, spare, emptySlot);
                throw *answer.fault;
            }
            enter(highscores, entry);
            // The list is back on disk: entries kept while it was gone go in as well.
            enterKeptEntries(highscores);
        } catch (const DbfError& error) {
            reportEntryFault(entry, error);
        }
    }
    m_database.select(GameFiles::catalogArea);
}

void HighScoreList::enter(WorkArea& highscores, const Entry& entry)
{
    highscores.goBottom();
    const int spare = highscores.recNo();
    int pushedOut = 0;
    Slot pushedOutBefore;
    try {
        writeSlot(highscores, entry);
        // The entry has moved up to its place; the record now last becomes the new spare slot.
        highscores.goBottom();
        pushedOut = highscores.recNo();
        pushedOutBefore = readSlot(highscores);
        writeSlot(highscores, emptySlot);
        m_database.commitAll();
    } catch (const DbfError&) {
        // No half entry stays behind, and no entry is pushed out by an entry that was not made.
        if (pushedOut != 0 && pushedOut != spare)
            putBack(highscores, pushedOut, pushedOutBefore);
        putBack(highscores, spare, emptySlot);
        throw;
    }
}

void HighScoreList::enterKeptEntries(WorkArea& highscores)
{
    while (!m_keptEntries.isEmpty()) {
        enter(highscores, m_keptEntries.first());
        m_keptEntries.removeFirst();
    }
}

void HighScoreList::reportEntryFault(const Entry& entry, const DbfError& error)
{
    const QString fault = QStringLiteral("Fehler in der Datei %1:\n%2").arg(listFileName(), error.fault());
    if (!listIsDeleted()) {
        reportFault(QStringLiteral("Das Ergebnis ließ sich nicht in die Highscore-Liste eintragen; die Liste bleibt, "
                                   "wie sie war.\n\n")
                    + fault);
        return;
    }
    // Closing the table would lose the list: the game keeps it open, and the entry with it.
    m_keptEntries << entry;
    reportFault(QStringLiteral("Das Ergebnis ließ sich noch nicht in die Highscore-Liste eintragen.\n\n") + fault
                + QStringLiteral("\n\nDas Spiel hält die Liste und das neue Ergebnis fest und legt beide wieder an, "
                                 "sobald es kann, spätestens beim Beenden. ")
                + whatToDoText());
}

QString HighScoreList::writeBackDeletedList()
{
    if (!m_database.isOpen(GameFiles::highScoreArea))
        return {};
    WorkArea& highscores = m_database.area(GameFiles::highScoreArea);
    try {
        highscores.table().restoreDeletedFiles();
        enterKeptEntries(highscores);
    } catch (const DbfError& error) {
        return QStringLiteral("Die Highscore-Liste %1 wurde gelöscht, während das Spiel lief, und lässt sich noch "
                              "nicht wieder anlegen:\n%2")
            .arg(listFileName(), error.fault());
    }
    return {};
}

bool HighScoreList::keepDeletedListAtEnd(bool mayAsk)
{
    for (;;) {
        const QString problem = writeBackDeletedList();
        if (problem.isEmpty())
            return true;
        if (!mayAsk)
            return false;
        const QString lost = m_keptEntries.isEmpty() ? QStringLiteral("die Liste")
                                                     : QStringLiteral("die Liste mit den neuen Ergebnissen");
        if (m_boxes.yesNo(nullptr,
                          problem + QStringLiteral("\n\n") + whatToDoText()
                              + QStringLiteral(" Beendet das Spiel ohne das, geht %1 verloren.\n\nNoch einmal "
                                               "versuchen?")
                                    .arg(lost),
                          QStringLiteral("Highscore-Liste"), MessageBoxes::QuestionStyle)
            != MessageBoxes::Yes)
            return false;
    }
}

bool HighScoreList::listIsDeleted()
{
    return m_database.isOpen(GameFiles::highScoreArea)
        && m_database.area(GameFiles::highScoreArea).table().hasDeletedFiles();
}

QString HighScoreList::listFileName()
{
    return RawFileName::readable(QFileInfo(m_database.area(GameFiles::highScoreArea).table().path()).fileName());
}

QString HighScoreList::whatToDoText()
{
    return QStringLiteral("Bitte schaffen Sie dafür Platz auf dem Datenträger oder geben Sie den Ordner %1 zum "
                          "Schreiben frei.")
        .arg(QDir::toNativeSeparators(m_state.dataDirectory));
}

void HighScoreList::reportFault(const QString& text)
{
    m_boxes.notice(nullptr, text + QStringLiteral("\n\nDas Spiel geht weiter."), QStringLiteral("Hinweis"));
}
