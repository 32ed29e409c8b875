#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class DbfTable;

// Makes the import of a new catalog all or nothing. Before the first question is appended the
// topic table is copied to "GEBIET.BAK" and "import.XPF" records the catalog's number and how
// long the main catalog and its memo file were. Only after "katalog.XPF" holds the number is the
// journal removed. A journal found at the next start therefore means an interrupted import: when
// "katalog.XPF" holds its number it had finished, otherwise undo() cuts the appended questions off
// and puts the topic table back, so the catalog can be imported again, exactly once.
//
// Between the interruption and the undo the tables may have been replaced (a larger catalog copied
// in, even while the import runs) or changed by another program: cutting those would lose
// questions. So the journal also records fingerprints of what the import leaves alone and of the
// first question it appends, and undo() takes back only a table that is still the one it describes.
// The question table decides: the memo file and the topic table are put back only with it, since
// the questions of another table may point behind the memo file's old end.
//
// Both files are written whole or not at all. Faults raise DbfError (copies, tables) or
// SettingsError (the journal file itself), each naming the file.
class ImportJournal
{
public:
    explicit ImportJournal(QString dataDirectory);

    static QString journalName() { return QStringLiteral("import.XPF"); }
    static QString backupName() { return QStringLiteral("GEBIET.BAK"); }

    bool exists() const;
    // Copies the topic table, then writes the journal: catalog number, record count of the question
    // table, size and next free block of its memo file, how many questions the import appends and
    // the fingerprints. sourceFields as for DbfTable::appendCopy.
    void begin(int number, const DbfTable& questions, const QString& topicTable, const DbfTable& newCatalog,
               const QList<int>& sourceFields) const;
    // The number of the catalog whose import the journal records.
    int catalogNumber() const;

    // What undo() found and did, for the message to the player.
    struct Undo
    {
        enum class Questions {
            PutBack,              // the question table was the one written into: the import is taken back
            OtherTable,           // another question table is in its place: none of the import is in it
            HoldsPartOfTheImport, // it holds the import's first question but changed since: left alone
        };
        Questions questions = Questions::PutBack;
        QString why;           // why the question table was left alone, in German naming the file
        QStringList leftAlone; // why the memo file or the topic table was left alone, one sentence each
        int number = 0;
        int questionsBefore = 0;
        int questionsRemoved = 0;  // records cut off the question table
        bool fingerprinted = true; // false: a journal of an older game, checked by counts alone
    };
    // Puts back, as they were at begin(), the question table, its memo file and the topic table,
    // each only if it is still the one the import wrote into; replaced lists paths known to hold
    // another file than the one the import wrote into. Neither table may be open.
    Undo undo(const QString& questionTable, const QString& topicTable, const QStringList& replaced = {}) const;
    // Removes the journal, then the copy of the topic table.
    void finish() const;

private:
    struct Before
    {
        int number = 0;
        int questions = 0;
        qint64 memoSize = -1; // -1: the question table has no memo file
        qint64 memoNextBlock = 0;
        bool fingerprinted = false; // false: a journal of an older game
        int added = 0;              // questions the import appends
        QByteArray questionsPrint;  // the question table's header and last record before the import
        QByteArray firstAddedPrint; // the first record the import appends
        QByteArray memoPrint;       // the memo file's last bytes before the import
    };

    Before read() const;
    QString journalPath() const;
    QString backupPath() const;
    static QString memoBeside(const QString& table);
    static QString questionsMismatch(const QString& path, const Before& before);
    static bool holdsFirstAdded(const QString& path, const Before& before);
    static int cutQuestions(const QString& path, const Before& before);
    static QString memoMismatch(const QString& memoPath, const Before& before);
    QString topicsMismatch(const QString& path) const;
    static void cutMemoFile(const QString& memoPath, const Before& before);
    static void putBackInPlace(const QString& path, const QByteArray& bytes);

    QString m_dataDirectory;
};
