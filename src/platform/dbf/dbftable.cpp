#include "platform/dbf/dbftable.h"

#include "platform/cp850.h"
#include "platform/filelookup.h"
#include "platform/rawfilename.h"
#include "platform/systemerror.h"

#include <QDate>
#include <QFileInfo>
#include <QMap>
#include <QtEndian>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int fileHeaderSize = 32;
constexpr int descriptorSize = 32;
constexpr int memoBlockSize = 512;
constexpr char fieldTerminator = 0x0D;
constexpr char endOfFile = 0x1A;
// Reads go through windows of about this size; deferred appends are flushed at about this size.
constexpr qint64 readWindowBytes = 64 * 1024;
constexpr qint64 pendingBytesLimit = 4 * 1024 * 1024;

using Kind = DbfError::Kind;

bool consistsOf(const QByteArray& bytes, QByteArrayView allowed)
{
    for (char c : bytes) {
        if (!allowed.contains(c))
            return false;
    }
    return true;
}

QByteArray trimmed(const QByteArray& bytes)
{
    qsizetype start = 0;
    qsizetype end = bytes.size();
    while (start < end && (bytes[start] == ' ' || bytes[start] == '\0'))
        ++start;
    while (end > start && (bytes[end - 1] == ' ' || bytes[end - 1] == '\0'))
        --end;
    return bytes.mid(start, end - start);
}

QByteArray rightAligned(const QByteArray& text, int width)
{
    return QByteArray(width - text.size(), ' ') + text;
}

QString typeName(char type)
{
    switch (type) {
    case 'C':
        return QStringLiteral("Text");
    case 'N':
        return QStringLiteral("Zahl");
    case 'D':
        return QStringLiteral("Datum");
    case 'M':
        return QStringLiteral("Memo");
    case 'L':
        return QStringLiteral("Logisch");
    }
    return QString(QChar(type));
}

// Whether an open file has lost its last name: deleted while the table was open.
bool hasLostItsName(const QFile& file)
{
    struct stat status
    {
    };
    return file.isOpen() && ::fstat(file.handle(), &status) == 0 && status.st_nlink == 0;
}

// Writes content into the new file fd and gives it the permissions mode; 0, or the errno of the fault.
int writeWholeFile(int fd, const QByteArray& content, mode_t mode)
{
    qsizetype done = 0;
    while (done < content.size()) {
        const ssize_t written = ::write(fd, content.constData() + done, size_t(content.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? errno : ENOSPC;
        done += written;
    }
    if (::fsync(fd) != 0 || ::fchmod(fd, mode) != 0)
        return errno;
    return 0;
}

// Gives the file from the new name, unless that name is taken (EEXIST then); 0, or the errno of the
// fault. A file system that cannot rename without replacing gets a second link and loses the first.
int renameToFreeName(const QByteArray& from, const QByteArray& to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    if (::link(from.constData(), to.constData()) != 0)
        return errno;
    ::unlink(from.constData());
    return 0;
}

// What took the place of a deleted file, in the words of the refusal.
QString occupantText(const QByteArray& path)
{
    struct stat status
    {
    };
    if (::stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode))
        return QStringLiteral("an ihrer Stelle liegt jetzt ein Ordner, den das Spiel nicht anrührt");
    return QStringLiteral("an ihrer Stelle liegt jetzt eine andere Datei, die das Spiel nicht überschreibt");
}

// Exact length each fixed-size field type must have.
int requiredLength(char type)
{
    switch (type) {
    case 'D':
        return 8;
    case 'M':
        return 10;
    case 'L':
        return 1;
    }
    return 0;
}

} // namespace

std::unique_ptr<DbfTable> DbfTable::open(const QString& path)
{
    std::unique_ptr<DbfTable> table(new DbfTable);
    table->m_path = path;
    // A folder, a named pipe or a device in the table's place is named as what it is; it is not
    // opened (RawFileName::open refuses it without waiting, also one that comes after this look).
    const QString there = RawFileName::whatIsThere(path);
    if (!there.isEmpty())
        table->fail(Kind::CannotOpen,
                    QStringLiteral("An Stelle der Tabelle %1 liegt %2.")
                        .arg(RawFileName::readable(QFileInfo(path).fileName()), there));
    if (!RawFileName::isFile(path))
        table->fail(Kind::FileMissing, QStringLiteral("Die Tabelle ist nicht vorhanden."));

    if (!RawFileName::open(table->m_file, path, QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        table->m_readOnly = true;
        if (!RawFileName::open(table->m_file, path, QIODevice::ReadOnly | QIODevice::Unbuffered))
            table->fail(
                Kind::CannotOpen,
                QStringLiteral("Die Tabelle lässt sich nicht öffnen: %1.").arg(SystemError::germanText(errno, path)));
    }
    if (::flock(table->m_file.handle(), LOCK_EX | LOCK_NB) != 0)
        table->fail(Kind::InUse, QStringLiteral("Die Tabelle wird gerade von einem anderen Programm benutzt."));

    table->readHeader();
    table->openMemo();
    return table;
}

void DbfTable::create(const QString& path, const QList<DbfField>& fields)
{
    const auto failCreate = [&](const QString& file, const QString& fault) {
        throw DbfError(Kind::WriteFailed, file, fault);
    };
    bool withMemo = false;
    int recordLength = 1;
    QByteArray descriptors;
    for (const DbfField& f : fields) {
        const QByteArray name = f.name.toUpper().toLatin1();
        const int fixed = requiredLength(f.type);
        if (name.isEmpty() || name.size() > 10 || !QByteArrayLiteral("CNDML").contains(f.type) || f.length < 1
            || f.length > 255 || (fixed && f.length != fixed))
            failCreate(path, QStringLiteral("Das Feld „%1“ lässt sich so nicht anlegen.").arg(f.name));
        QByteArray d(descriptorSize, '\0');
        d.replace(0, name.size(), name);
        d[11] = f.type;
        d[16] = char(f.length);
        d[17] = char(f.type == 'N' ? f.decimals : 0);
        descriptors += d;
        recordLength += f.length;
        withMemo = withMemo || f.type == 'M';
    }
    if (fields.isEmpty())
        failCreate(path, QStringLiteral("Eine Tabelle braucht mindestens ein Feld."));

    QByteArray header(fileHeaderSize, '\0');
    const QDate today = QDate::currentDate();
    header[0] = char(withMemo ? 0x83 : 0x03);
    header[1] = char(today.year() % 100);
    header[2] = char(today.month());
    header[3] = char(today.day());
    qToLittleEndian<quint16>(quint16(fileHeaderSize + descriptors.size() + 1), header.data() + 8);
    qToLittleEndian<quint16>(quint16(recordLength), header.data() + 10);
    header[29] = 0x02; // language driver: code page 850

    // Never through a link to elsewhere, never over a folder, a named pipe or a device.
    const auto write = [&](const QString& file, const QByteArray& bytes) {
        if (!RawFileName::writeWhole(file, bytes))
            failCreate(
                file,
                QStringLiteral("Die Datei ließ sich nicht anlegen: %1.").arg(SystemError::germanText(errno, file)));
    };
    if (withMemo) {
        QByteArray memoHeader(memoBlockSize, '\0');
        qToLittleEndian<quint32>(1, memoHeader.data());
        memoHeader[16] = 0x03; // dBASE III memo file
        const QFileInfo info(path);
        write(info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".DBT"), memoHeader);
    }
    write(path, header + descriptors + QByteArray(1, fieldTerminator) + QByteArray(1, endOfFile));
}

DbfTable::~DbfTable()
{
    // Deferred appends whose writing fails here are lost, as in a crash; whoever deferred them
    // commits before closing and sees the fault there.
    try {
        flush();
    } catch (const DbfError&) {
    }
    // Closing the files releases their locks.
    m_memo.close();
    m_file.close();
}

void DbfTable::fail(DbfError::Kind kind, const QString& fault, const QString& file) const
{
    throw DbfError(kind, file.isEmpty() ? m_path : file, fault);
}

void DbfTable::readHeader()
{
    const qint64 fileSize = m_file.size();
    m_file.seek(0);
    const QByteArray head = m_file.read(fileHeaderSize);
    if (head.size() < fileHeaderSize)
        fail(Kind::ShortHeader, QStringLiteral("Die Datei ist kürzer als ein Tabellenkopf (%1 Byte).").arg(fileSize));

    m_version = static_cast<unsigned char>(head[0]);
    // The game unlocks its tables by writing byte 0 back; a write-protected one it cannot unlock.
    if (m_version == 0x1A && m_readOnly)
        fail(Kind::Locked,
             QStringLiteral("Die Datei ist schreibgeschützt, das Spiel muss aber in sie schreiben "
                            "können: Beim Beenden sperrt es seine Tabellen, beim Start entsperrt es "
                            "sie wieder, und diese ist noch gesperrt (das erste Byte ist 1A). Bitte "
                            "den Schreibschutz der Datei aufheben."));
    if (m_version == 0x1A)
        fail(Kind::Locked, QStringLiteral("Die Tabelle ist gesperrt (das erste Byte ist 1A)."));
    if (m_version != 0x03 && m_version != 0x83)
        fail(Kind::BadVersion,
             QStringLiteral("Das ist keine dBASE-III-Tabelle (Versionsbyte %1).")
                 .arg(QString::number(m_version, 16).toUpper().rightJustified(2, QLatin1Char('0'))));

    const auto* raw = reinterpret_cast<const uchar*>(head.constData());
    const quint32 count = qFromLittleEndian<quint32>(raw + 4);
    m_headerLength = qFromLittleEndian<quint16>(raw + 8);
    m_recordLength = qFromLittleEndian<quint16>(raw + 10);

    if (m_headerLength < fileHeaderSize + 1 || m_headerLength > fileSize)
        fail(Kind::BadHeaderLength,
             QStringLiteral("Die Kopflänge %1 passt nicht zur Dateigröße %2.").arg(m_headerLength).arg(fileSize));

    const QByteArray descriptors = m_file.read(m_headerLength - fileHeaderSize);
    int offset = 1; // after the deleted flag
    bool terminated = false;
    for (int pos = 0; pos < descriptors.size(); pos += descriptorSize) {
        if (descriptors[pos] == fieldTerminator) {
            terminated = true;
            break;
        }
        if (pos + descriptorSize > descriptors.size())
            break;
        const QByteArray d = descriptors.mid(pos, descriptorSize);
        DbfField field;
        const qsizetype nul = d.indexOf('\0');
        field.name = QString::fromLatin1(d.left(qMin<qsizetype>(nul < 0 ? 11 : nul, 11))).trimmed().toUpper();
        field.type = static_cast<char>(QChar::toUpper(static_cast<uchar>(d[11])));
        field.length = static_cast<uchar>(d[16]);
        field.decimals = static_cast<uchar>(d[17]);
        field.offset = offset;
        const int fixed = requiredLength(field.type);
        if (field.name.isEmpty() || !QByteArrayLiteral("CNDML").contains(field.type) || field.length == 0
            || (fixed && field.length != fixed))
            fail(Kind::BadField,
                 QStringLiteral("Die Feldbeschreibung %1 ist ungültig (Typ %2, Länge %3).")
                     .arg(m_fields.size() + 1)
                     .arg(QChar(field.type))
                     .arg(field.length));
        offset += field.length;
        m_fields.append(field);
    }
    if (!terminated)
        fail(Kind::NoFieldTerminator, QStringLiteral("Die Feldliste ist nicht mit dem Zeichen 0D abgeschlossen."));
    if (m_fields.isEmpty())
        fail(Kind::NoFields, QStringLiteral("Die Tabelle hat keine Felder."));
    if (offset != m_recordLength)
        fail(Kind::BadRecordLength,
             QStringLiteral("Die Satzlänge %1 passt nicht zu den Feldern (%2 Byte).").arg(m_recordLength).arg(offset));
    if (qint64(count) * m_recordLength > fileSize - m_headerLength)
        fail(Kind::RecordCountTooLarge,
             QStringLiteral("Der Kopf zählt %1 Datensätze, die Datei enthält nur %2.")
                 .arg(count)
                 .arg((fileSize - m_headerLength) / m_recordLength));
    m_recordCount = int(count);
    m_recordsOnDisk = m_recordCount;
}

void DbfTable::openMemo()
{
    bool hasMemoField = false;
    for (const DbfField& f : m_fields)
        hasMemoField = hasMemoField || f.type == 'M';
    m_hasMemo = hasMemoField || m_version == 0x83;
    if (!m_hasMemo)
        return;

    const QFileInfo info(m_path);
    const QString memo = FileLookup::resolve(info.absolutePath(), info.completeBaseName() + QStringLiteral(".DBT"));
    const QString memoName = RawFileName::readable(QFileInfo(memo).fileName());
    const QString there = RawFileName::whatIsThere(memo);
    if (!there.isEmpty())
        fail(Kind::CannotOpen, QStringLiteral("An Stelle der Memo-Datei %1 liegt %2.").arg(memoName, there), memo);
    if (!RawFileName::isFile(memo))
        fail(Kind::MemoMissing, QStringLiteral("Die Memo-Datei %1 fehlt.").arg(memoName));
    m_memoPath = memo;
    const auto mode = m_readOnly ? QIODevice::ReadOnly : QIODevice::ReadWrite;
    if (!RawFileName::open(m_memo, memo, mode | QIODevice::Unbuffered)) {
        const int error = errno;
        // The information texts of new catalogs go into the memo file of a table the game writes.
        if (!m_readOnly && SystemError::isWriteProtection(error)
            && RawFileName::open(m_memo, memo, QIODevice::ReadOnly))
            fail(Kind::ReadOnly,
                 QStringLiteral("Die Memo-Datei ist schreibgeschützt, das Spiel muss aber in sie schreiben können: "
                                "Dort legt es die Zusatzinfos neuer Fragen ab. Bitte den Schreibschutz der Datei "
                                "aufheben."),
                 memo);
        fail(Kind::CannotOpen,
             QStringLiteral("Die Memo-Datei lässt sich nicht öffnen: %1.").arg(SystemError::germanText(error, memo)),
             memo);
    }
    if (::flock(m_memo.handle(), LOCK_EX | LOCK_NB) != 0)
        fail(Kind::InUse, QStringLiteral("Die Memo-Datei wird gerade von einem anderen Programm benutzt."), memo);

    // The pointer to the next free block is kept in memory from here on; a file whose pointer lags
    // behind its blocks (a crash between a memo and its pointer) gets new memos behind the blocks.
    m_memoFileSize = m_memo.size();
    uchar pointer[4] = {};
    const bool pointerRead = m_memoFileSize >= 4 && ::pread(m_memo.handle(), pointer, 4, 0) == 4;
    m_memoNextBlockOnDisk = pointerRead ? qFromLittleEndian<quint32>(pointer) : -1;
    const qint64 blocksInFile = (m_memoFileSize + memoBlockSize - 1) / memoBlockSize;
    m_memoNextBlock = qMax(qMax<qint64>(m_memoNextBlockOnDisk, 1), blocksInFile);
}

QString DbfTable::memoPath() const
{
    return m_memoPath;
}

int DbfTable::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int DbfTable::requireField(const QString& name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        fail(Kind::UnknownField, QStringLiteral("Die Tabelle hat kein Feld „%1“.").arg(name));
    return i;
}

qint64 DbfTable::recordOffset(int recno) const
{
    return m_headerLength + qint64(recno - 1) * m_recordLength;
}

void DbfTable::checkRecordNumber(int recno) const
{
    if (recno < 1 || recno > m_recordCount)
        fail(Kind::NotPositioned,
             QStringLiteral("Datensatz %1 gibt es nicht (die Tabelle hat %2).").arg(recno).arg(m_recordCount));
}

// Reads up to size bytes at offset; the number read.
qint64 DbfTable::readAt(const QFile& file, qint64 offset, char* into, qint64 size) const
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pread(file.handle(), into + done, size_t(size - done), offset + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    return done;
}

void DbfTable::flushIfPending() const
{
    if (!m_pendingRecords.isEmpty() || !m_pendingMemoBlocks.isEmpty())
        const_cast<DbfTable*>(this)->flush();
}

QByteArrayView DbfTable::readRecord(int recno) const
{
    checkRecordNumber(recno);
    if (recno > m_recordsOnDisk)
        flushIfPending();
    const int windowRecords = int(m_recordWindow.size() / m_recordLength);
    if (m_windowFirstRecno == 0 || recno < m_windowFirstRecno || recno >= m_windowFirstRecno + windowRecords) {
        // A record right behind the window continues a pass over the table: it and the ones after
        // it, as far as the window reaches. Any other record alone.
        const bool passing = m_windowFirstRecno != 0 && recno == m_windowFirstRecno + windowRecords;
        const int wanted = passing
            ? int(qBound(qint64(1), readWindowBytes / m_recordLength, qint64(m_recordsOnDisk - recno + 1)))
            : 1;
        m_recordWindow.resize(qsizetype(wanted) * m_recordLength);
        const qint64 got = readAt(m_file, recordOffset(recno), m_recordWindow.data(), m_recordWindow.size());
        m_recordWindow.truncate(got / m_recordLength * m_recordLength);
        m_windowFirstRecno = recno;
        if (m_recordWindow.isEmpty()) {
            m_windowFirstRecno = 0;
            fail(Kind::RecordCountTooLarge, QStringLiteral("Datensatz %1 ist unvollständig.").arg(recno));
        }
    }
    return QByteArrayView(m_recordWindow).sliced(qsizetype(recno - m_windowFirstRecno) * m_recordLength, m_recordLength);
}

QByteArray DbfTable::fieldBytes(int recno, int field) const
{
    const DbfField& f = m_fields.at(field);
    return readRecord(recno).sliced(f.offset, f.length).toByteArray();
}

bool DbfTable::isDeleted(int recno) const
{
    return readRecord(recno).at(0) == '*';
}

QVariant DbfTable::blankValue(int field) const
{
    switch (m_fields.at(field).type) {
    case 'C':
        return QString(m_fields.at(field).length, QLatin1Char(' '));
    case 'D':
        return QDate();
    case 'M':
        return QString();
    }
    return QVariant();
}

qint64 DbfTable::memoBlock(int recno, int field) const
{
    const QByteArray digits = trimmed(fieldBytes(recno, field));
    if (digits.isEmpty())
        return 0;
    bool ok = false;
    const qint64 block = digits.toLongLong(&ok);
    if (!ok || block < 0)
        fail(Kind::InvalidValue,
             QStringLiteral("Datensatz %1, Feld %2: „%3“ ist keine Memo-Blocknummer.")
                 .arg(recno)
                 .arg(m_fields.at(field).name, QString::fromLatin1(digits)));
    return block;
}

QVariant DbfTable::value(int recno, int field) const
{
    const DbfField& f = m_fields.at(field);
    const QByteArray bytes = fieldBytes(recno, field);
    auto invalid = [&]() {
        fail(Kind::InvalidValue,
             QStringLiteral("Datensatz %1, Feld %2: „%3“ ist kein gültiger Wert vom Typ %4.")
                 .arg(recno)
                 .arg(f.name, Cp850::decode(bytes), typeName(f.type)));
    };
    switch (f.type) {
    case 'C':
        return Cp850::decode(bytes);
    case 'N': {
        QByteArray text = trimmed(bytes);
        while (text.startsWith('*') || text.endsWith('*'))
            text = text.startsWith('*') ? text.mid(1) : text.chopped(1);
        if (text.isEmpty())
            return QVariant();
        bool ok = false;
        const qlonglong whole = text.toLongLong(&ok);
        if (ok)
            return whole;
        const double number = text.replace(',', '.').toDouble(&ok);
        if (!ok)
            invalid();
        return number;
    }
    case 'D': {
        if (consistsOf(bytes, QByteArrayView(" 0\0", 3)))
            return QDate();
        const QDate date = QDate::fromString(QString::fromLatin1(bytes), QStringLiteral("yyyyMMdd"));
        if (!date.isValid())
            invalid();
        return date;
    }
    case 'L': {
        const char c = bytes.at(0);
        if (QByteArrayLiteral("TtYy").contains(c))
            return true;
        if (QByteArrayLiteral("FfNn").contains(c))
            return false;
        if (c == ' ' || c == '?')
            return QVariant();
        invalid();
        return QVariant();
    }
    case 'M': {
        const qint64 block = memoBlock(recno, field);
        return block == 0 ? QString() : readMemo(block);
    }
    }
    return QVariant();
}

QString DbfTable::readMemo(qint64 block) const
{
    return Cp850::decode(readMemoBytes(block));
}

// The memo text of a memo field as the memo file holds it; empty when there is none.
QByteArray DbfTable::memoBytes(int recno, int field) const
{
    const qint64 block = memoBlock(recno, field);
    return block == 0 ? QByteArray() : readMemoBytes(block);
}

// A memo block must lie in the memo file; 0 means no memo.
void DbfTable::checkMemoBlock(qint64 block) const
{
    if (block != 0 && block * memoBlockSize >= m_memoFileSize)
        fail(Kind::MemoBlockOutOfRange,
             QStringLiteral("Memo-Block %1 liegt hinter dem Ende der Memo-Datei.").arg(block), m_memoPath);
}

QByteArray DbfTable::readMemoBytes(qint64 block) const
{
    if (!m_pendingMemoBlocks.isEmpty() && block >= m_pendingMemoFirstBlock)
        flushIfPending();
    checkMemoBlock(block);
    const qint64 start = block * memoBlockSize;
    // The text runs to its end mark, or to the end of the file.
    QByteArray text;
    for (qint64 at = start; at < m_memoFileSize;) {
        if (at < m_memoWindowStart || at >= m_memoWindowStart + m_memoWindow.size()) {
            // Right behind the window a pass over the memos goes on; elsewhere a few blocks do.
            const bool passing = !m_memoWindow.isEmpty() && at == m_memoWindowStart + m_memoWindow.size();
            m_memoWindow.resize(qMin(passing ? readWindowBytes : 4 * memoBlockSize, m_memoFileSize - at));
            m_memoWindow.truncate(readAt(m_memo, at, m_memoWindow.data(), m_memoWindow.size()));
            m_memoWindowStart = at;
            if (m_memoWindow.isEmpty())
                break;
        }
        const QByteArrayView rest = QByteArrayView(m_memoWindow).sliced(at - m_memoWindowStart);
        const qsizetype end = rest.indexOf(endOfFile);
        if (end >= 0) {
            text += rest.first(end);
            break;
        }
        text += rest;
        at += rest.size();
    }
    return text;
}

void DbfTable::checkWritable() const
{
    if (m_readOnly)
        fail(Kind::ReadOnly, QStringLiteral("Die Tabelle ist schreibgeschützt."));
}

QByteArray DbfTable::encodeValue(int field, const QVariant& value) const
{
    const DbfField& f = m_fields.at(field);
    auto doesNotFit = [&](const QString& why) {
        fail(Kind::ValueDoesNotFit, QStringLiteral("Feld %1: %2").arg(f.name, why));
    };
    auto wrongType = [&]() {
        fail(Kind::WrongType,
             QStringLiteral("Feld %1 (%2) nimmt keinen Wert vom Typ %3 auf.")
                 .arg(f.name, typeName(f.type), QString::fromLatin1(value.typeName())));
    };
    const bool blank = !value.isValid() || value.isNull();
    switch (f.type) {
    case 'C': {
        if (!blank && value.typeId() != QMetaType::QString)
            wrongType();
        QString text = blank ? QString() : value.toString();
        bool ok = true;
        QByteArray bytes = Cp850::encode(text, &ok);
        if (!ok)
            doesNotFit(QStringLiteral("„%1“ enthält Zeichen, die die Tabelle nicht speichern kann.").arg(text));
        while (bytes.size() > f.length && bytes.endsWith(' '))
            bytes.chop(1);
        if (bytes.size() > f.length)
            doesNotFit(QStringLiteral("„%1“ ist länger als %2 Zeichen.").arg(text).arg(f.length));
        return bytes + QByteArray(f.length - bytes.size(), ' ');
    }
    case 'N': {
        if (blank)
            return QByteArray(f.length, ' ');
        const int t = value.typeId();
        if (t != QMetaType::Int && t != QMetaType::LongLong && t != QMetaType::UInt && t != QMetaType::ULongLong
            && t != QMetaType::Double && t != QMetaType::Float)
            wrongType();
        const double number = value.toDouble();
        if (!std::isfinite(number))
            doesNotFit(QStringLiteral("%1 ist keine endliche Zahl.").arg(number));
        const QByteArray text = QByteArray::number(number, 'f', f.decimals);
        if (text.size() > f.length)
            doesNotFit(QStringLiteral("%1 hat mehr als %2 Stellen.").arg(QString::fromLatin1(text)).arg(f.length));
        return rightAligned(text, f.length);
    }
    case 'D': {
        if (blank)
            return QByteArray(8, ' ');
        if (value.typeId() != QMetaType::QDate)
            wrongType();
        const QDate date = value.toDate();
        if (!date.isValid() || date.year() < 1 || date.year() > 9999)
            doesNotFit(QStringLiteral("Das Datum liegt außerhalb der Jahre 1 bis 9999."));
        return date.toString(QStringLiteral("yyyyMMdd")).toLatin1();
    }
    case 'L':
        if (blank)
            return QByteArray(1, ' ');
        if (value.typeId() != QMetaType::Bool)
            wrongType();
        return QByteArray(1, value.toBool() ? 'T' : 'F');
    }
    return QByteArray(f.length, ' ');
}

// The memo text as the memo file will hold it; refused when it cannot be stored there. Nothing is written.
QByteArray DbfTable::memoText(int field, const QVariant& value) const
{
    const bool blank = !value.isValid() || value.isNull();
    if (!blank && value.typeId() != QMetaType::QString)
        fail(Kind::WrongType,
             QStringLiteral("Feld %1: Ein Memo-Feld nimmt nur Text auf.").arg(m_fields.at(field).name));
    bool ok = true;
    const QByteArray bytes = blank ? QByteArray() : Cp850::encode(value.toString(), &ok);
    if (!ok || bytes.contains(endOfFile))
        fail(Kind::ValueDoesNotFit,
             QStringLiteral("Feld %1: Der Memo-Text enthält Zeichen, die die Memo-Datei nicht "
                            "speichern kann.")
                 .arg(m_fields.at(field).name));
    return bytes;
}

// Writes a memo text to new blocks at the end of the memo file and returns the field's bytes.
// Old blocks of a changed memo are left where they are, as dBASE III does; nothing is overwritten.
QByteArray DbfTable::memoField(const QByteArray& text)
{
    if (text.isEmpty())
        return QByteArray(10, ' ');
    return rightAligned(QByteArray::number(writeMemo(text)), 10);
}

// Queues a memo text for new blocks behind the last one and returns its first block. The blocks
// reach the file at the next flush, before any record that points to them.
qint64 DbfTable::writeMemo(const QByteArray& text)
{
    const qint64 blocks = memoBlockCount(text);
    if (m_memoNextBlock + blocks > std::numeric_limits<quint32>::max())
        fail(Kind::ValueDoesNotFit, QStringLiteral("Die Memo-Datei ist voll."), m_memoPath);
    if (m_pendingMemoBlocks.isEmpty())
        m_pendingMemoFirstBlock = m_memoNextBlock;
    const qsizetype start = m_pendingMemoBlocks.size();
    m_pendingMemoBlocks.resize(start + blocks * memoBlockSize, '\0');
    char* data = m_pendingMemoBlocks.data() + start;
    std::memcpy(data, text.constData(), size_t(text.size()));
    data[text.size()] = endOfFile;
    data[text.size() + 1] = endOfFile;
    const qint64 block = m_memoNextBlock;
    m_memoNextBlock += blocks;
    return block;
}

// The blocks a memo text takes with its two end marks.
qint64 DbfTable::memoBlockCount(const QByteArray& text)
{
    return (text.size() + 2 + memoBlockSize - 1) / memoBlockSize;
}

void DbfTable::writeAt(QFile& file, qint64 offset, QByteArrayView bytes)
{
    m_writtenSinceCommit = true;
    qint64 written = 0;
    int error = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::pwrite(file.handle(), bytes.data() + written, size_t(bytes.size() - written),
                                   offset + written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? errno : 0;
            break;
        }
        written += n;
    }
    if (written == bytes.size())
        return;
    // A write the system cut short reports no error of its own: the disk has no more room.
    const QString reason = error == 0
        ? QStringLiteral("nur %1 von %2 Bytes passten auf den Datenträger").arg(written).arg(bytes.size())
        : SystemError::germanText(error);
    fail(Kind::WriteFailed, QStringLiteral("Schreiben ist fehlgeschlagen: %1.").arg(reason),
         &file == &m_memo ? m_memoPath : m_path);
}

void DbfTable::setWritesDeferred(bool deferred)
{
    m_writesDeferred = deferred;
    if (!deferred)
        flush();
}

void DbfTable::flush()
{
    if (m_pendingRecords.isEmpty() && m_pendingMemoBlocks.isEmpty())
        return;
    m_windowFirstRecno = 0;
    m_recordWindow.clear();
    m_memoWindow.clear();
    try {
        restoreDeletedFiles();
        // The memo texts first, then the pointer to the next free block: a crash in between only
        // leaves blocks that the next memo overwrites.
        if (!m_pendingMemoBlocks.isEmpty()) {
            writeAt(m_memo, m_pendingMemoFirstBlock * memoBlockSize, m_pendingMemoBlocks);
            m_memoFileSize = qMax(m_memoFileSize, m_pendingMemoFirstBlock * memoBlockSize + m_pendingMemoBlocks.size());
            m_pendingMemoBlocks.resize(0); // keeps its room for the next ones
        }
        if (m_memo.isOpen() && m_memoNextBlockOnDisk != m_memoNextBlock) {
            uchar pointer[4];
            qToLittleEndian<quint32>(quint32(m_memoNextBlock), pointer);
            writeAt(m_memo, 0, QByteArrayView(pointer, 4));
            m_memoNextBlockOnDisk = m_memoNextBlock;
        }
        writePendingRecords();
    } catch (const DbfError&) {
        dropPending();
        throw;
    }
}

// The collected records go behind the counted ones in one write, the end mark behind them. Until
// the header counts them, every reader must still end the table where it did: so a batch of several
// records reaches the file with the end mark still in place of the first one's deletion flag, and
// only then gets that flag, then the header's count. A crash leaves either bytes behind the end mark,
// which no reader looks at, or whole records with the end mark behind them that the header does not
// count yet, as a single append does between its record and its count.
void DbfTable::writePendingRecords()
{
    if (m_pendingRecords.isEmpty())
        return;
    const int records = int(m_pendingRecords.size() / m_recordLength);
    const qint64 start = recordOffset(m_recordsOnDisk + 1);
    const char firstFlag = m_pendingRecords.at(0);
    m_pendingRecords += endOfFile;
    if (records > 1)
        m_pendingRecords[0] = endOfFile;
    writeAt(m_file, start, m_pendingRecords);
    if (records > 1)
        writeAt(m_file, start, QByteArrayView(&firstFlag, 1));
    uchar count[4];
    qToLittleEndian<quint32>(quint32(m_recordsOnDisk + records), count);
    writeAt(m_file, 4, QByteArrayView(count, 4));
    m_recordsOnDisk += records;
    m_pendingRecords.resize(0); // keeps its room for the next ones
}

// After a failed flush: the table is what the disk holds.
void DbfTable::dropPending()
{
    m_pendingRecords.clear();
    m_pendingMemoBlocks.clear();
    m_recordCount = m_recordsOnDisk;
    if (m_memo.isOpen()) {
        m_memoFileSize = m_memo.size();
        m_memoNextBlock = qMax(qMax<qint64>(m_memoNextBlockOnDisk, 1),
                               (m_memoFileSize + memoBlockSize - 1) / memoBlockSize);
    }
}

void DbfTable::setValue(int recno, int field, const QVariant& value)
{
    checkWritable();
    checkRecordNumber(recno);
    if (field < 0 || field >= m_fields.size())
        fail(Kind::UnknownField, QStringLiteral("Feld %1 gibt es nicht.").arg(field + 1));
    const QByteArray bytes = m_fields.at(field).type == 'M' ? memoField(memoText(field, value))
                                                            : encodeValue(field, value);
    restoreDeletedFiles();
    // A new memo and any record still in memory go first.
    flush();
    m_windowFirstRecno = 0;
    writeAt(m_file, recordOffset(recno) + m_fields.at(field).offset, bytes);
}

QByteArray DbfTable::blankRecord() const
{
    return QByteArray(m_recordLength, ' ');
}

int DbfTable::appendRecord(const QList<QVariant>& values)
{
    checkWritable();
    // Check every value before anything is written; then the memo blocks, then the record.
    QMap<int, QByteArray> memos;
    return appendEncoded(encodeRecord(values, &memos), memos);
}

int DbfTable::appendCopy(const DbfTable& source, int recno, const QList<int>& sourceFields)
{
    checkWritable();
    QMap<int, QByteArray> memos;
    return appendEncoded(copiedRecord(source, recno, sourceFields, &memos), memos);
}

void DbfTable::checkCopy(const DbfTable& source, int recno, const QList<int>& sourceFields) const
{
    copiedRecord(source, recno, sourceFields, nullptr);
}

// The memos get their blocks as appendEncoded hands them out: in field order, one behind the other,
// an empty memo none.
QByteArray DbfTable::nextCopy(const DbfTable& source, int recno, const QList<int>& sourceFields) const
{
    QMap<int, QByteArray> memos;
    QByteArray record = copiedRecord(source, recno, sourceFields, &memos);
    qint64 block = m_memoNextBlock;
    for (auto memo = memos.cbegin(); memo != memos.cend(); ++memo) {
        if (memo.value().isEmpty())
            continue;
        record.replace(m_fields[memo.key()].offset, 10, rightAligned(QByteArray::number(block), 10));
        block += memoBlockCount(memo.value());
    }
    return record;
}

// Appends a record whose values were checked and encoded, its memo fields still blank.
int DbfTable::appendEncoded(QByteArray record, const QMap<int, QByteArray>& memos)
{
    const int recno = m_recordCount + 1;
    if (qint64(recno) * m_recordLength + m_headerLength > std::numeric_limits<qint32>::max())
        fail(Kind::ValueDoesNotFit, QStringLiteral("Die Tabelle ist voll."));
    for (auto memo = memos.cbegin(); memo != memos.cend(); ++memo)
        record.replace(m_fields[memo.key()].offset, 10, memoField(memo.value()));
    m_pendingRecords += record;
    m_recordCount = recno;
    if (!m_writesDeferred || m_pendingRecords.size() + m_pendingMemoBlocks.size() >= pendingBytesLimit)
        flush();
    return recno;
}

// The record for the values with its memo fields still blank; the memo texts go into memos by field.
QByteArray DbfTable::encodeRecord(const QList<QVariant>& values, QMap<int, QByteArray>* memos) const
{
    QByteArray record = blankRecord();
    for (int i = 0; i < values.size() && i < m_fields.size(); ++i) {
        if (m_fields[i].type == 'M')
            memos->insert(i, memoText(i, values[i]));
        else if (values[i].isValid())
            record.replace(m_fields[i].offset, m_fields[i].length, encodeValue(i, values[i]));
    }
    return record;
}

// A text field into a text field at least as long, and a memo into a memo, keep their bytes: both
// tables hold code page 850, so decoding and encoding again would give the same bytes, and they
// always fit. Every other field goes through its value, as appendRecord takes it. Without memos
// only checks: a memo is then not read, only its block number and place in the memo file are.
QByteArray DbfTable::copiedRecord(const DbfTable& source, int recno, const QList<int>& sourceFields,
                                  QMap<int, QByteArray>* memos) const
{
    QByteArray record;
    QByteArray from;
    if (memos) {
        record = blankRecord();
        from = source.readRecord(recno).toByteArray();
    }
    for (int i = 0; i < sourceFields.size() && i < m_fields.size(); ++i) {
        const int sourceField = sourceFields[i];
        if (sourceField < 0)
            continue;
        const DbfField& to = m_fields[i];
        const DbfField& field = source.m_fields.at(sourceField);
        if (to.type == 'C' && field.type == 'C' && field.length <= to.length) {
            if (memos)
                record.replace(to.offset, field.length, QByteArrayView(from).sliced(field.offset, field.length));
        } else if (to.type == 'M' && field.type == 'M') {
            if (memos)
                memos->insert(i, source.memoBytes(recno, sourceField));
            else
                source.checkMemoBlock(source.memoBlock(recno, sourceField));
        } else if (to.type == 'M') {
            const QByteArray text = memoText(i, source.value(recno, sourceField));
            if (memos)
                memos->insert(i, text);
        } else {
            const QByteArray bytes = encodeValue(i, source.value(recno, sourceField));
            if (memos)
                record.replace(to.offset, to.length, bytes);
        }
    }
    return record;
}

void DbfTable::checkValues(const QList<QVariant>& values) const
{
    QMap<int, QByteArray> memos;
    encodeRecord(values, &memos);
}

void DbfTable::truncate(int count)
{
    checkWritable();
    if (count < 0 || count > m_recordCount)
        fail(Kind::NotPositioned,
             QStringLiteral("Die Tabelle lässt sich nicht auf %1 Datensätze kürzen (sie hat %2).")
                 .arg(count)
                 .arg(m_recordCount));
    restoreDeletedFiles();
    flush();
    // The header first: from then on every reader stops at the kept records.
    QByteArray countBytes(4, '\0');
    qToLittleEndian<quint32>(quint32(count), countBytes.data());
    writeAt(m_file, 4, countBytes);
    m_recordCount = count;
    m_recordsOnDisk = count;
    m_windowFirstRecno = 0;
    const qint64 end = recordOffset(count + 1);
    writeAt(m_file, end, QByteArray(1, endOfFile));
    if (::ftruncate(m_file.handle(), end + 1) != 0)
        fail(Kind::WriteFailed,
             QStringLiteral("Die Tabelle ließ sich nicht kürzen: %1.").arg(SystemError::germanText(errno)));
}

void DbfTable::commit()
{
    if (m_readOnly)
        return;
    // A file deleted since the last write would take that write with it at closing. A table that
    // has not been written has nothing to save, and is left alone.
    if (m_writtenSinceCommit)
        restoreDeletedFiles();
    flush();
    if (::fsync(m_file.handle()) != 0 || (m_memo.isOpen() && ::fsync(m_memo.handle()) != 0))
        fail(Kind::WriteFailed, QStringLiteral("Die Daten ließen sich nicht auf die Platte schreiben."));
    m_writtenSinceCommit = false;
}

bool DbfTable::hasDeletedFiles() const
{
    return hasLostItsName(m_file) || hasLostItsName(m_memo);
}

void DbfTable::restoreDeletedFiles()
{
    QStringList restored;
    // The paths come from the table: a file opened by its raw bytes has no QFile name to go by.
    for (const auto& [file, path] : {std::pair<QFile*, const QString*>{&m_file, &m_path}, {&m_memo, &m_memoPath}}) {
        if (hasLostItsName(*file)) {
            restoreFile(*file, *path);
            restored << *path;
        }
    }
    if (!restored.isEmpty() && m_restored)
        m_restored(restored);
}

// The open file still holds every byte: they go to a new file beside it, which then takes the old
// name, so a crash leaves the whole file or none. A file someone put there in the meantime is theirs
// and stays; the write is refused instead. Everything goes by the name's bytes, so a name in
// Windows-1252 comes back as it was.
void DbfTable::restoreFile(QFile& file, const QString& path) const
{
    const auto refuse = [&](const QString& why) {
        fail(Kind::WriteFailed,
             QStringLiteral("Die Datei wurde gelöscht, während das Spiel sie offen hatte, und %1.").arg(why), path);
    };
    const auto cannotCreate = [&](int error) {
        refuse(QStringLiteral("ließ sich nicht wieder anlegen: %1").arg(SystemError::germanText(error)));
    };
    struct stat status
    {
    };
    if (::fstat(file.handle(), &status) != 0)
        refuse(QStringLiteral("ihr Inhalt ist nicht mehr lesbar"));
    QByteArray content(qsizetype(status.st_size), Qt::Uninitialized);
    if (readAt(file, 0, content.data(), content.size()) != content.size())
        refuse(QStringLiteral("ihr Inhalt ist nicht mehr lesbar"));

    const QByteArray target = RawFileName::toDisk(path);
    QByteArray copyName = target + QByteArrayLiteral(".XXXXXX");
    const int copy = ::mkostemp(copyName.data(), O_CLOEXEC);
    if (copy < 0)
        cannotCreate(errno);
    const int copyError = writeWholeFile(copy, content, status.st_mode & 07777);
    ::close(copy);
    if (copyError != 0) {
        ::unlink(copyName.constData());
        cannotCreate(copyError);
    }
    // Never over another file: the new name is taken only while it is free.
    const int renameError = renameToFreeName(copyName, target);
    if (renameError != 0) {
        ::unlink(copyName.constData());
        if (renameError == EEXIST)
            refuse(occupantText(target));
        cannotCreate(renameError);
    }

    file.close();
    errno = 0;
    if (!RawFileName::open(file, path, QIODevice::ReadWrite | QIODevice::Unbuffered)
        || ::flock(file.handle(), LOCK_EX | LOCK_NB) != 0)
        refuse(QStringLiteral("die wieder angelegte Datei lässt sich nicht öffnen: %1")
                   .arg(SystemError::germanTextAfter(file)));
}
