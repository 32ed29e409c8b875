#include "data/importjournal.h"

#include "platform/dbf/dbftable.h"
#include "platform/filelookup.h"
#include "platform/namedvariables.h"
#include "platform/rawfilename.h"
#include "platform/settingserror.h"
#include "platform/settingsfile.h"
#include "platform/systemerror.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cerrno>
#include <unistd.h>

namespace {

// The journal's variables.
const QString numberName = QStringLiteral("katalog");
const QString questionsName = QStringLiteral("fragen");
const QString memoSizeName = QStringLiteral("memogroesse");
const QString memoNextName = QStringLiteral("memofrei");
// Added later; a journal without them was written by an older game.
const QString addedName = QStringLiteral("neu");
const QString questionsPrintName = QStringLiteral("tabelle");
const QString firstAddedPrintName = QStringLiteral("erste");
const QString memoPrintName = QStringLiteral("memo");

constexpr qint64 tableHeaderSize = 32;
constexpr qint64 memoBlockSize = 512;

[[noreturn]] void failWrite(const QString& file, const QString& fault)
{
    throw DbfError(DbfError::Kind::WriteFailed, file, fault);
}

// Opens a file the journal reads or puts back, refusing anything but a regular file at once.
void openFile(QFile& file, const QString& path, QIODevice::OpenMode mode)
{
    errno = 0;
    if (!RawFileName::open(file, path, mode))
        throw DbfError(
            DbfError::Kind::CannotOpen, path,
            QStringLiteral("Die Datei lässt sich nicht lesen: %1.").arg(SystemError::germanText(errno, path)));
}

QByteArray readWhole(const QString& path)
{
    QFile file;
    openFile(file, path, QIODevice::ReadOnly);
    return file.readAll();
}

// Replaces the file as a whole: a crash leaves the old content or the new one.
void writeWhole(const QString& path, const QByteArray& bytes)
{
    errno = 0;
    if (!RawFileName::writeWhole(path, bytes))
        failWrite(path,
                  QStringLiteral("Die Datei ließ sich nicht schreiben: %1.").arg(SystemError::germanText(errno, path)));
}

// The first four bytes of a memo file: the next free block.
qint64 nextFreeBlock(const QString& memoPath)
{
    QFile memo;
    const QByteArray head = RawFileName::open(memo, memoPath, QIODevice::ReadOnly) ? memo.read(4) : QByteArray();
    if (head.size() != 4)
        throw DbfError(DbfError::Kind::CannotOpen, memoPath,
                       QStringLiteral("Der Kopf der Memo-Datei ist nicht lesbar."));
    return qFromLittleEndian<quint32>(head.constData());
}

QByteArray fingerprint(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
}

QString fileName(const QString& path)
{
    return QFileInfo(path).fileName();
}

// A table file as bytes, read apart from the table engine: the fingerprints are of the file as it
// lies on the disk. Only a file that cannot be read at all raises DbfError; a damaged one simply
// reads differently.
class RawTable
{
public:
    explicit RawTable(const QString& path)
    {
        openFile(m_file, path, QIODevice::ReadOnly);
        m_header = m_file.read(tableHeaderSize);
        if (m_header.size() == tableHeaderSize) {
            const qint64 headerLength = qFromLittleEndian<quint16>(m_header.constData() + 8);
            m_header += m_file.read(qMax<qint64>(0, headerLength - tableHeaderSize));
            m_count = qFromLittleEndian<quint32>(m_header.constData() + 4);
            m_recordLength = qFromLittleEndian<quint16>(m_header.constData() + 10);
            // The lock byte and the record count are what the game itself changes.
            m_header[0] = 0;
            m_header.replace(4, 4, QByteArray(4, '\0'));
        }
    }

    qint64 count() const { return m_count; }
    // The header without lock byte and record count.
    const QByteArray& header() const { return m_header; }
    // Whether the file ends right behind that many records, with the end mark.
    bool endsBehind(qint64 records)
    {
        const qint64 end = m_header.size() + records * m_recordLength;
        return m_file.size() == end + 1 && m_file.seek(end) && m_file.read(1) == QByteArray(1, '\x1A');
    }
    // The record's bytes, shorter or empty where the file ends.
    QByteArray record(qint64 recno)
    {
        if (recno < 1 || !m_file.seek(m_header.size() + (recno - 1) * m_recordLength))
            return {};
        return m_file.read(m_recordLength);
    }

private:
    QFile m_file;
    QByteArray m_header;
    qint64 m_count = 0;
    qint64 m_recordLength = 0;
};

// The header and the last record before the import: the import changes neither.
QByteArray questionsPrint(RawTable& table, int questions)
{
    return fingerprint(table.header() + table.record(questions));
}

// The memo file's last block before the import, without the pointer to the next free block:
// new memos go behind it, so the import changes nothing there.
QByteArray memoPrint(const QString& memoPath, qint64 size)
{
    QFile memo;
    const qint64 from = qMax<qint64>(4, size - memoBlockSize);
    openFile(memo, memoPath, QIODevice::ReadOnly);
    return fingerprint(from < size && memo.seek(from) ? memo.read(size - from) : QByteArray());
}

} // namespace

ImportJournal::ImportJournal(QString dataDirectory)
    : m_dataDirectory(std::move(dataDirectory))
{
}

QString ImportJournal::journalPath() const
{
    return FileLookup::resolve(m_dataDirectory, journalName());
}

QString ImportJournal::backupPath() const
{
    return FileLookup::resolve(m_dataDirectory, backupName());
}

bool ImportJournal::exists() const
{
    return QFile::exists(journalPath());
}

void ImportJournal::begin(int number, const DbfTable& questions, const QString& topicTable, const DbfTable& newCatalog,
                          const QList<int>& sourceFields) const
{
    writeWhole(backupPath(), readWhole(topicTable));

    NamedVariables journal;
    journal.set(numberName, number);
    journal.set(questionsName, questions.recordCount());
    const QString memo = questions.memoPath();
    const qint64 memoSize = memo.isEmpty() ? -1 : QFile(memo).size();
    journal.set(memoSizeName, memoSize);
    journal.set(memoNextName, memo.isEmpty() ? 0 : nextFreeBlock(memo));
    journal.set(addedName, newCatalog.recordCount());
    RawTable questionsFile(questions.path());
    journal.set(questionsPrintName, QString::fromLatin1(questionsPrint(questionsFile, questions.recordCount())));
    const QByteArray firstAdded = newCatalog.recordCount() > 0
        ? fingerprint(questions.nextCopy(newCatalog, 1, sourceFields))
        : QByteArray();
    journal.set(firstAddedPrintName, QString::fromLatin1(firstAdded));
    journal.set(memoPrintName, memo.isEmpty() ? QString() : QString::fromLatin1(memoPrint(memo, memoSize)));
    SettingsFile::save(journalPath(), QStringLiteral("*"), journal);
}

ImportJournal::Before ImportJournal::read() const
{
    NamedVariables journal;
    SettingsFile::restore(journalPath(), journal);
    const auto whole = [&](const QString& name) {
        const QVariant value = journal.value(name);
        if (value.typeId() != QMetaType::Double)
            throw SettingsError(SettingsError::Kind::Damaged, journalPath(), 0,
                                QStringLiteral("Die Angabe „%1“ fehlt oder ist keine Zahl.").arg(name));
        return qint64(value.toDouble());
    };
    const auto text = [&](const QString& name) {
        const QVariant value = journal.value(name);
        if (value.typeId() != QMetaType::QString)
            throw SettingsError(SettingsError::Kind::Damaged, journalPath(), 0,
                                QStringLiteral("Die Angabe „%1“ fehlt oder ist kein Text.").arg(name));
        return value.toString().toLatin1();
    };
    Before before;
    before.number = int(whole(numberName));
    before.questions = int(whole(questionsName));
    before.memoSize = whole(memoSizeName);
    before.memoNextBlock = whole(memoNextName);
    before.fingerprinted = journal.contains(addedName);
    if (before.fingerprinted) {
        before.added = int(whole(addedName));
        before.questionsPrint = text(questionsPrintName);
        before.firstAddedPrint = text(firstAddedPrintName);
        before.memoPrint = text(memoPrintName);
    }
    return before;
}

int ImportJournal::catalogNumber() const
{
    return read().number;
}

// The memo file beside a table, found as the table engine finds it.
QString ImportJournal::memoBeside(const QString& table)
{
    const QFileInfo info(table);
    return FileLookup::resolve(info.absolutePath(), info.completeBaseName() + QStringLiteral(".DBT"));
}

// The import only appends: the questions before it stay as they were, and behind them comes the
// first question of the new catalog, or nothing yet.
QString ImportJournal::questionsMismatch(const QString& path, const Before& before)
{
    RawTable table(path);
    const QString name = fileName(path);
    if (table.count() < before.questions)
        return QStringLiteral("%1 hat %2 Fragen, vor dem Einspielen waren es %3")
            .arg(name)
            .arg(table.count())
            .arg(before.questions);
    if (!before.fingerprinted)
        return {};
    if (table.count() > before.questions + before.added)
        return QStringLiteral("%1 hat %2 Fragen, das Einspielen hätte aus %3 Fragen höchstens %4 gemacht")
            .arg(name)
            .arg(table.count())
            .arg(before.questions)
            .arg(before.questions + before.added);
    if (questionsPrint(table, before.questions) != before.questionsPrint)
        return QStringLiteral("In %1 sind der Tabellenkopf oder die Frage %2, die letzte vor dem Einspielen, nicht "
                              "mehr dieselben")
            .arg(name)
            .arg(before.questions);
    if (table.count() > before.questions && fingerprint(table.record(before.questions + 1)) != before.firstAddedPrint)
        return QStringLiteral("In %1 folgt auf die Frage %2 nicht die erste Frage des eingespielten Katalogs")
            .arg(name)
            .arg(before.questions);
    return {};
}

QString ImportJournal::memoMismatch(const QString& memoPath, const Before& before)
{
    if (!QFileInfo(memoPath).isFile())
        return QStringLiteral("Die Memo-Datei %1 fehlt").arg(fileName(memoPath));
    const qint64 size = QFileInfo(memoPath).size();
    if (size < before.memoSize)
        return QStringLiteral("%1 ist mit %2 Byte kleiner als vor dem Einspielen (%3 Byte)")
            .arg(fileName(memoPath))
            .arg(size)
            .arg(before.memoSize);
    if (before.fingerprinted && memoPrint(memoPath, before.memoSize) != before.memoPrint)
        return QStringLiteral("%1 ist nicht mehr dieselbe Memo-Datei").arg(fileName(memoPath));
    return {};
}

// The import raises counts and appends topics: the names of the topics that were there stay.
QString ImportJournal::topicsMismatch(const QString& path) const
{
    const QString differs = QStringLiteral("%1 passt nicht mehr zu der Kopie %2, die beim Einspielen angelegt wurde")
                                .arg(fileName(path), backupName());
    RawTable backupFile(backupPath());
    RawTable topicsFile(path);
    if (topicsFile.header() != backupFile.header() || topicsFile.count() < backupFile.count())
        return differs;
    const auto backup = DbfTable::open(backupPath());
    const auto topics = DbfTable::open(path);
    const int name = topics->requireField(QStringLiteral("name"));
    for (int recno = 1; recno <= backup->recordCount(); ++recno) {
        if (topics->value(recno, name) != backup->value(recno, name))
            return differs;
    }
    return {};
}

// The first question behind the old ones is the first one the import appended: the table holds
// at least part of the import, whatever else changed.
bool ImportJournal::holdsFirstAdded(const QString& path, const Before& before)
{
    RawTable table(path);
    return before.fingerprinted && table.count() > before.questions
        && fingerprint(table.record(before.questions + 1)) == before.firstAddedPrint;
}

ImportJournal::Undo ImportJournal::undo(const QString& questionTable, const QString& topicTable,
                                        const QStringList& replaced) const
{
    const Before before = read();
    Undo result;
    result.number = before.number;
    result.questionsBefore = before.questions;
    result.fingerprinted = before.fingerprinted;
    const auto replacedWhy = [&](const QString& path) {
        return replaced.contains(path)
            ? QStringLiteral("%1 wurde während des Einspielens durch eine andere Datei ersetzt").arg(fileName(path))
            : QString();
    };

    result.why = replacedWhy(questionTable);
    if (result.why.isEmpty())
        result.why = questionsMismatch(questionTable, before);
    if (!result.why.isEmpty()) {
        result.questions = !replaced.contains(questionTable) && holdsFirstAdded(questionTable, before)
            ? Undo::Questions::HoldsPartOfTheImport
            : Undo::Questions::OtherTable;
        return result;
    }
    const QByteArray topics = readWhole(backupPath());
    result.questionsRemoved = cutQuestions(questionTable, before);

    if (before.memoSize >= 0) {
        const QString memo = memoBeside(questionTable);
        QString why = replacedWhy(memo);
        if (why.isEmpty())
            why = memoMismatch(memo, before);
        if (!why.isEmpty())
            result.leftAlone << why;
        else if (QFileInfo(memo).size() != before.memoSize || nextFreeBlock(memo) != before.memoNextBlock)
            cutMemoFile(memo, before);
    }

    QString why = replacedWhy(topicTable);
    if (why.isEmpty())
        why = topicsMismatch(topicTable);
    if (!why.isEmpty())
        result.leftAlone << why;
    else if (readWhole(topicTable) != topics)
        putBackInPlace(topicTable, topics);
    return result;
}

// Only what the import reached is written back. An import killed before its first write, or a
// table write-protected since, would otherwise keep the journal, and its message, coming back at
// every start with nothing to take back. Returns how many records were cut off.
int ImportJournal::cutQuestions(const QString& path, const Before& before)
{
    RawTable table(path);
    if (table.endsBehind(before.questions))
        return 0;
    const int found = int(table.count());
    auto questions = DbfTable::open(path);
    questions->truncate(before.questions);
    questions->commit();
    return qMax(0, found - before.questions);
}

// The topic table is written back over itself: it is never smaller than before the import, so this
// needs no room on a full disk. Should it stop half way, the journal and the backup are still
// there and the next start does it again.
void ImportJournal::putBackInPlace(const QString& path, const QByteArray& bytes)
{
    QFile file;
    errno = 0;
    if (!RawFileName::open(file, path, QIODevice::ReadWrite) || file.write(bytes) != bytes.size()
        || !file.resize(bytes.size()) || !file.flush() || ::fsync(file.handle()) != 0)
        failWrite(
            path,
            QStringLiteral("Die Datei ließ sich nicht zurückschreiben: %1.").arg(SystemError::germanText(errno, path)));
}

// Memos are only ever appended behind the end, so the file's first size bytes are as they were but
// for the pointer to the next free block.
void ImportJournal::cutMemoFile(const QString& memoPath, const Before& before)
{
    QFile memo;
    QByteArray pointer(4, '\0');
    qToLittleEndian<quint32>(quint32(before.memoNextBlock), pointer.data());
    errno = 0;
    if (!RawFileName::open(memo, memoPath, QIODevice::ReadWrite | QIODevice::ExistingOnly)
        || (memo.size() > before.memoSize && !memo.resize(before.memoSize)) || !memo.seek(0)
        || memo.write(pointer) != pointer.size() || !memo.flush() || ::fsync(memo.handle()) != 0)
        failWrite(memoPath,
                  QStringLiteral("Die Memo-Datei ließ sich nicht zurücksetzen: %1.")
                      .arg(SystemError::germanText(errno, memoPath)));
}

void ImportJournal::finish() const
{
    QFile::remove(journalPath());
    QFile::remove(backupPath());
}
