/*
 * Keeps one table's records ordered by a single key in memory. The constructor parses the key
 * expression, caches every record's key and sorts once; update moves one record to its new place;
 * seek binary-searches the order. m_order lists record numbers by position, m_positions is its
 * inverse and m_keys caches keys by record number, so all three must change together. The file on
 * disk holds only a magic line and the key expression.
 */
#include "platform/dbf/dbfindex.h"
#include "platform/gametext.h"

#include "platform/dbf/dbferror.h"
#include "platform/dbf/dbftable.h"
#include "platform/rawfilename.h"
#include "platform/systemerror.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <numeric>

namespace {

const QByteArray fileMagic = QByteArrayLiteral("BRIMORA-INDEX 1");

} // namespace

DbfIndex::DbfIndex(QString filePath, QString keyExpression, const DbfTable& table)
    : m_filePath(std::move(filePath))
    , m_keyExpression(keyExpression.trimmed())
    , m_table(table)
    , m_collator(QLocale(QLocale::German, QLocale::Germany))
{
    // Only descend(field) is recognised as a function; any other expression is taken as a field
    // name, so "upper(name)" looks for a field called that and is refused.
    static const QRegularExpression descend(QStringLiteral("^descend\\s*\\(\\s*(\\w+)\\s*\\)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto match = descend.match(m_keyExpression);
    m_descending = match.hasMatch();
    const QString fieldName = m_descending ? match.captured(1) : m_keyExpression;
    m_field = table.fieldIndex(fieldName);
    const char type = m_field >= 0 ? table.fields().at(m_field).type : '?';
    // A descending key needs an N field and a plain key a C field; every other combination, such
    // as descend over a C field, raises BadIndex.
    if (m_field < 0 || (m_descending ? type != 'N' : type != 'C'))
        throw DbfError(DbfError::Kind::BadIndex, m_filePath,
                       QStringLiteral("Den Indexschlüssel „%1“ kann die Tabelle nicht bilden.").arg(m_keyExpression));

    const int count = table.recordCount();
    // Slot 0 stays unused so that record numbers index m_keys directly.
    m_keys.resize(count + 1);
    for (int recno = 1; recno <= count; ++recno)
        m_keys[recno] = keyOf(recno);
    m_order.resize(count);
    std::iota(m_order.begin(), m_order.end(), 1);
    // The record-number tie-break in before() keeps equal keys in ascending record order.
    std::stable_sort(m_order.begin(), m_order.end(),
                     [this](int a, int b) { return before(m_keys[a], a, m_keys[b], b); });
    rebuildPositions();
}

QVariant DbfIndex::keyOf(int recno) const
{
    const QVariant value = m_table.value(recno, m_field);
    if (m_descending)
        return value.toDouble();
    // Trailing blanks are dropped so a padded field value matches a search term written without
    // them.
    return GameText::withoutTrailingBlanks(value.toString());
}

int DbfIndex::compareKeys(const QVariant& a, const QVariant& b) const
{
    if (m_descending) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        // The comparison is reversed so that larger numbers come first: 7 sorts before 3.
        return x > y ? -1 : (x < y ? 1 : 0);
    }
    return m_collator.compare(a.toString(), b.toString());
}

bool DbfIndex::before(const QVariant& a, int recnoA, const QVariant& b, int recnoB) const
{
    const int c = compareKeys(a, b);
    return c != 0 ? c < 0 : recnoA < recnoB;
}

void DbfIndex::rebuildPositions()
{
    m_positions.assign(m_keys.size(), -1);
    for (size_t pos = 0; pos < m_order.size(); ++pos)
        m_positions[m_order[pos]] = int(pos);
}

int DbfIndex::positionOf(int recno) const
{
    return recno > 0 && recno < int(m_positions.size()) ? m_positions[recno] : -1;
}

void DbfIndex::update(int recno)
{
    if (recno >= int(m_keys.size()))
        m_keys.resize(recno + 1);
    // The changed record is taken out first so lower_bound searches the order without it; an
    // appended record has position -1 and nothing to remove.
    const int old = positionOf(recno);
    if (old >= 0)
        m_order.erase(m_order.begin() + old);
    m_keys[recno] = keyOf(recno);
    // Because equal keys are told apart by record number, each record has exactly one slot to go
    // into.
    const auto place = std::lower_bound(m_order.begin(), m_order.end(), recno, [this](int other, int r) {
        return before(m_keys[other], other, m_keys[r], r);
    });
    m_order.insert(place, recno);
    rebuildPositions();
}

int DbfIndex::seek(const QVariant& key) const
{
    const QVariant wanted = m_descending ? QVariant(key.toDouble())
                                         : QVariant(GameText::withoutTrailingBlanks(key.toString()));
    // Comparing by key alone lands on the first of several equal keys, which is the one with the
    // lowest record number.
    const auto place = std::lower_bound(m_order.begin(), m_order.end(), wanted, [this](int other, const QVariant& k) {
        return compareKeys(m_keys[other], k) < 0;
    });
    // The result is a position for recnoAt, not a record number.
    if (place == m_order.end() || compareKeys(m_keys[*place], wanted) != 0)
        return -1;
    return int(place - m_order.begin());
}

void DbfIndex::writeFile() const
{
    // The whole file or the old one, never through a link to elsewhere or over a named pipe.
    const QByteArray bytes = fileMagic + "\nkey=" + m_keyExpression.toUtf8() + "\n";
    if (RawFileName::writeWhole(m_filePath, bytes))
        return;
    throw DbfError(
        DbfError::Kind::WriteFailed, m_filePath,
        QStringLiteral("Die Indexdatei ließ sich nicht schreiben: %1.").arg(SystemError::germanText(errno, m_filePath)));
}

QString DbfIndex::readKeyExpression(const QString& filePath)
{
    QFile file;
    if (!RawFileName::open(file, filePath, QIODevice::ReadOnly)) {
        if (errno == ENOENT)
            throw DbfError(DbfError::Kind::FileMissing, filePath, QStringLiteral("Die Indexdatei fehlt."));
        throw DbfError(
            DbfError::Kind::CannotOpen, filePath,
            QStringLiteral("Die Indexdatei lässt sich nicht öffnen: %1.").arg(SystemError::germanText(errno, filePath)));
    }
    // Only the first 4096 bytes are read, so the magic line and the key line must both lie within
    // them.
    const QList<QByteArray> lines = file.read(4096).split('\n');
    if (lines.size() < 2 || lines[0] != fileMagic || !lines[1].startsWith("key="))
        throw DbfError(DbfError::Kind::BadIndex, filePath, QStringLiteral("Die Indexdatei ist beschädigt."));
    return QString::fromUtf8(lines[1].mid(4)).trimmed();
}
