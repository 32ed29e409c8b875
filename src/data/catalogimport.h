#pragma once

#include "data/importjournal.h"
#include "data/tableaccess.h"
#include "platform/fileidentity.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVariant>
#include <functional>

struct GameState;
class Database;
class DataFileLock;
class ImportProgress;
class MessageBoxes;
class NamedVariables;
class WorkArea;

// New catalogs "KAT001.QUZ" … "KAT009.QUZ" in the data directory: offered at start-up, appended to
// the main catalog, counted into the topic table, remembered in "katalog.XPF" and deleted.
//
// An import is all or nothing: every question is checked before the first one is appended, and a
// journal (ImportJournal) lets a failure part-way, or a crash, be undone. A catalog that cannot be
// imported stays in the data directory with a message saying why, and the game goes on.
class CatalogImport
{
public:
    struct Parts
    {
        TableAccess tables;
        MessageBoxes* boxes = nullptr;
        ImportProgress* progress = nullptr; // nothing shown when null
    };

    CatalogImport(GameState& state, NamedVariables& variables, Parts parts);

    // Before the tables are opened: an import that a crash interrupted is completed or undone.
    void recover();
    // The offer loop of the start-up: every waiting catalog, lowest number first, until a "no".
    void offerNewCatalogs();
    // Imports "kat001" … "kat009" (lower-case base name); always true.
    bool update(const QString& name);

    // What runs at each progress step while the button shows it: by default a pause of 20 ms in which
    // the window keeps drawing. An empty function makes no pause.
    void setPause(std::function<void()> pause) { m_pause = std::move(pause); }

private:
    // The main catalog's question table, memo file and topic table by their names on the disk.
    struct MainFiles
    {
        QString questions;
        QString memo;
        QString topics;
    };
    // A file the import writes into and which file it was when the import began.
    struct WrittenFile
    {
        QString path;
        FileIdentity identity;
    };

    bool importCatalog(const QString& name, int n);
    MainFiles mainFiles() const;
    void reportUndo(const ImportJournal::Undo& undo) const;
    static QString leftAloneText(const ImportJournal::Undo& undo);
    QString replacedTablesText(const ImportJournal::Undo& undo) const;
    QString heldBackText(const ImportJournal::Undo& undo) const;
    QList<WrittenFile> filesWrittenInto() const;
    static QStringList replacedSince(const QList<WrittenFile>& written);
    bool loadImportedNumbers(const QString& file, QList<int>* katnr);
    QString readOnlyTables() const;
    void validate(WorkArea& catalog);
    void checkTopicCounts(const QString& source);
    void appendQuestions(WorkArea& catalog);
    void countTopics();
    // Adds n to katnr and writes "katalog.XPF"; the fault's message, empty on success.
    QString recordNumber(int n);
    void rollBack(const ImportJournal& journal, const QList<WrittenFile>& written, QString& fault);
    void reopenTables();
    bool deleteCatalogFiles(const QString& name) const;
    void showProgress(int percent) const;
    void notImported(const QString& file, const QString& fault) const;
    void restoreFirstByte(const QString& file, int byte) const;
    QString dataFile(const QString& name) const;
    int nextWaitingCatalog() const;

    GameState& m_state;
    NamedVariables& m_variables;
    Parts m_parts;
    std::function<void()> m_pause;
    // Catalogs that could not be imported or deleted in this run: the offer loop passes over them.
    QSet<int> m_passedOver;
    // By field index of the main catalog, the field of the new catalog copied there (-1: none).
    QList<int> m_sourceFieldOf;
    // How many questions the new catalog brings to each topic, in the order the topics come up.
    QList<std::pair<QString, int>> m_newPerTopic;
};
