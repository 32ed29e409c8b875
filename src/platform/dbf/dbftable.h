#pragma once

#include "platform/dbf/dbferror.h"
#include "platform/dbf/dbffield.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

// One dBASE III table file (version 03, or 83 with a .DBT memo file), opened exclusively.
// Records are numbered from 1. Reads come from the file, writes go straight through to it, in an
// order that leaves a table every DBF reader opens if the program dies between any two writes.
// A long run of appends may collect in memory instead (setWritesDeferred) and reach the files in
// one go at flush(), in the same safe order.
//
// Values as the game sees them:
//   C  QString with its trailing blanks          N  qlonglong (no decimals) or double; blank: invalid
//   D  QDate; blank: a null QDate                M  QString; no memo: empty
//   L  bool; blank or '?': invalid
// Opening never changes a byte of the table or its memo file. Damaged files raise DbfError.
//
// A table file or memo file deleted while the table is open keeps its content only as long as the
// table stays open: whatever is written then is gone at closing. So every write, and a commit after
// writes, first looks whether the open files still have a name, and writes a deleted one back at its
// path with its whole content before it goes on; the handler set by setRestoredHandler is told which
// files came back. A file that someone put in its place meanwhile is left alone: the write is refused.
class DbfTable
{
public:
    // Gets the paths of the files that were written back after they had been deleted.
    using FilesRestored = std::function<void(const QStringList& paths)>;

    // Opens the table at path; its memo file is looked up beside it without regard to case.
    static std::unique_ptr<DbfTable> open(const QString& path);
    // Writes a new empty table (and an empty .DBT beside it when a field is of type M), marked as
    // code page 850. Field offsets are computed here. An existing file is replaced.
    static void create(const QString& path, const QList<DbfField>& fields);
    ~DbfTable();
    DbfTable(const DbfTable&) = delete;
    DbfTable& operator=(const DbfTable&) = delete;

    const QString& path() const { return m_path; }
    QString memoPath() const;
    bool isReadOnly() const { return m_readOnly; }
    unsigned char versionByte() const { return m_version; }

    int recordCount() const { return m_recordCount; }
    const QList<DbfField>& fields() const { return m_fields; }
    // Index of the field of that name (without regard to case), -1 when there is none.
    int fieldIndex(const QString& name) const;
    // Like fieldIndex, but raises DbfError::UnknownField.
    int requireField(const QString& name) const;

    bool isDeleted(int recno) const;
    QVariant value(int recno, int field) const;
    // The value of an empty field of that type, as read at the end of the table.
    QVariant blankValue(int field) const;
    // Memo block number a memo field points to, 0 for none.
    qint64 memoBlock(int recno, int field) const;

    // Writes a value into a field of an existing record. A text longer than the field, a number
    // that does not fit its width or a character without code page 850 equivalent raise
    // DbfError::ValueDoesNotFit; nothing is cut.
    void setValue(int recno, int field, const QVariant& value);
    // Appends a record and returns its number. values holds one value per field (by field index);
    // missing or invalid entries stay blank. Every value is checked before anything is written; the
    // memo blocks and the record go to the files before the header counts the new record.
    int appendRecord(const QList<QVariant>& values = {});
    // Checks values exactly as appendRecord does and raises the same DbfError, writing nothing.
    void checkValues(const QList<QVariant>& values) const;
    // Appends record recno of another table, field by field: sourceFields holds, by field index of
    // this table, the source field copied there (-1: blank). The result is the same as appending
    // the source's values, but text and memo fields that fit as they are keep their bytes.
    int appendCopy(const DbfTable& source, int recno, const QList<int>& sourceFields);
    // Checks such a copy as appendCopy does; a value that does not fit raises DbfError naming this
    // table, a fault of the source one naming the source.
    void checkCopy(const DbfTable& source, int recno, const QList<int>& sourceFields) const;
    // The record appendCopy would append now, byte for byte as it would reach the file: its memo
    // fields name the blocks its memos would get. Nothing is written.
    QByteArray nextCopy(const DbfTable& source, int recno, const QList<int>& sourceFields) const;
    // Undoes appends: keeps the first count records (header count, file length and the end mark 1A
    // behind the last record). The memo file is left as it is. Raises DbfError when count is more
    // than the table holds.
    void truncate(int count);
    // Forces all written data to the disk (flushing deferred appends first).
    void commit();

    // Deferred, appends collect in memory: memo blocks, records and the header's count reach the
    // files at flush(), commit(), closing, or when much has collected; everything that reads or
    // changes the table flushes first. Meant for a long run of appends whose loss in a crash a
    // journal covers: what was not flushed is simply not there. Ending the deferral flushes.
    void setWritesDeferred(bool deferred);
    // Writes what collected: the memo blocks and the memo file's pointer to its next free block,
    // then the records with the end mark behind them, then the header's count of them. A crash
    // leaves the table every reader ends where the header does, or whole records behind the counted
    // ones that the header does not count yet. A failed write raises DbfError; the records not yet
    // counted on the disk are then dropped from the table.
    void flush();

    void setRestoredHandler(FilesRestored handler) { m_restored = std::move(handler); }
    // Whether a file of the table was deleted while it was open and is not back yet: closing the
    // table now would lose it.
    bool hasDeletedFiles() const;
    // Writes a deleted file back at its path with its whole content, as every write does first;
    // raises DbfError when that cannot be done.
    void restoreDeletedFiles();

private:
    DbfTable() = default;
    void readHeader();
    void openMemo();
    QByteArrayView readRecord(int recno) const;
    QByteArray fieldBytes(int recno, int field) const;
    QByteArray encodeValue(int field, const QVariant& value) const;
    QByteArray encodeRecord(const QList<QVariant>& values, QMap<int, QByteArray>* memos) const;
    QByteArray copiedRecord(const DbfTable& source, int recno, const QList<int>& sourceFields,
                            QMap<int, QByteArray>* memos) const;
    int appendEncoded(QByteArray record, const QMap<int, QByteArray>& memos);
    QByteArray memoBytes(int recno, int field) const;
    QByteArray readMemoBytes(qint64 block) const;
    void checkMemoBlock(qint64 block) const;
    QByteArray memoText(int field, const QVariant& value) const;
    QByteArray memoField(const QByteArray& text);
    QByteArray blankRecord() const;
    QString readMemo(qint64 block) const;
    qint64 writeMemo(const QByteArray& text);
    static qint64 memoBlockCount(const QByteArray& text);
    void restoreFile(QFile& file, const QString& path) const;
    qint64 recordOffset(int recno) const;
    void writeAt(QFile& file, qint64 offset, QByteArrayView bytes);
    qint64 readAt(const QFile& file, qint64 offset, char* into, qint64 size) const;
    void flushIfPending() const;
    void writePendingRecords();
    void dropPending();
    [[noreturn]] void fail(DbfError::Kind kind, const QString& fault, const QString& file = {}) const;
    void checkRecordNumber(int recno) const;
    void checkWritable() const;

    // The paths, kept apart from the files: a file opened by its raw bytes has no QFile name.
    QString m_path;
    QString m_memoPath;
    QFile m_file;
    QFile m_memo;
    bool m_readOnly = false;
    bool m_hasMemo = false;
    unsigned char m_version = 0;
    int m_headerLength = 0;
    int m_recordLength = 0;
    int m_recordCount = 0;   // with the appends not flushed yet
    int m_recordsOnDisk = 0; // as the header on the disk counts them
    QList<DbfField> m_fields;
    FilesRestored m_restored;

    qint64 m_memoFileSize = 0;        // bytes in the memo file on the disk
    qint64 m_memoNextBlock = 1;       // where the next memo goes, with the unflushed memos
    qint64 m_memoNextBlockOnDisk = 0; // as the memo file's first four bytes hold it
    bool m_writesDeferred = false;
    bool m_writtenSinceCommit = false;
    QByteArray m_pendingMemoBlocks; // whole blocks from block m_pendingMemoFirstBlock on
    qint64 m_pendingMemoFirstBlock = 0;
    QByteArray m_pendingRecords; // records m_recordsOnDisk + 1 … m_recordCount, back to back

    // Reading goes through windows of consecutive records and memo bytes, so that a pass over the
    // table reads the files in large pieces. Every write empties them.
    mutable int m_windowFirstRecno = 0;
    mutable QByteArray m_recordWindow;
    mutable qint64 m_memoWindowStart = 0;
    mutable QByteArray m_memoWindow;
};
