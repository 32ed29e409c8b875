/*
 * Moves a cursor over the records of one DbfTable, either in record-number order or in the order
 * of the first active index, turning zero-based positions into one-based record numbers and back
 * through positionOf and recnoAt. Every move ends on a real record or on the phantom record count
 * + 1 with eof set. A field write goes to the table first and only then to the indexes whose key
 * it may touch.
 */
#include "platform/dbf/workarea.h"

#include "platform/dbf/database.h"

WorkArea::WorkArea(const Database& database, int number, std::unique_ptr<DbfTable> table, QString alias)
    : m_database(database)
    , m_number(number)
    , m_table(std::move(table))
    , m_alias(std::move(alias))
{
    // A new work area starts at the first record in order, or at eof with bof set when the table
    // is empty.
    goTop();
}

int WorkArea::positionOf(int recno) const
{
    // Without an index, position p is record p + 1: record 1 sits at position 0.
    return m_indexes.empty() ? recno - 1 : m_indexes.front()->positionOf(recno);
}

int WorkArea::recnoAt(int position) const
{
    return m_indexes.empty() ? position + 1 : m_indexes.front()->recnoAt(position);
}

void WorkArea::goPhantom()
{
    m_recno = recCount() + 1;
    m_eof = true;
}

void WorkArea::goToPosition(int position)
{
    if (position < 0 || position >= recCount()) {
        goPhantom();
        return;
    }
    m_recno = recnoAt(position);
    m_eof = false;
}

void WorkArea::goTop()
{
    goToPosition(0);
    // Position 0 is out of range only in an empty table, so only then are bof and eof both set
    // here.
    m_bof = m_eof;
}

void WorkArea::goBottom()
{
    goToPosition(recCount() - 1);
    m_bof = m_eof;
}

void WorkArea::goTo(int recno)
{
    m_bof = false;
    // A number outside 1 … count lands on the phantom record with bof cleared.
    if (recno < 1 || recno > recCount()) {
        goPhantom();
        return;
    }
    m_recno = recno;
    m_eof = false;
}

void WorkArea::skip(int count)
{
    if (recCount() == 0) {
        goPhantom();
        m_bof = true;
        return;
    }
    m_bof = false;
    // Each step moves one position; stepping past the last sets eof and ends the loop. With 4
    // records, skip(5) from position 2 reaches position 3, then the phantom record, after two
    // steps.
    for (; count > 0 && !m_eof; --count)
        goToPosition(positionOf(m_recno) + 1);
    for (; count < 0; ++count) {
        // From eof a backward step lands on the last position in order, so skip(-1) at the end of
        // file reaches the last record.
        if (m_eof) {
            goToPosition(recCount() - 1);
            continue;
        }
        const int position = positionOf(m_recno);
        // At the first position a backward step sets bof and stays on that record.
        if (position <= 0) {
            m_bof = true;
            break;
        }
        goToPosition(position - 1);
    }
}

bool WorkArea::deleted() const
{
    return !m_eof && m_table->isDeleted(m_recno);
}

QVariant WorkArea::fieldGet(const QString& name) const
{
    return fieldGet(m_table->requireField(name));
}

QVariant WorkArea::fieldGet(int field) const
{
    return m_eof ? m_table->blankValue(field) : m_table->value(m_recno, field);
}

void WorkArea::fieldPut(const QString& name, const QVariant& value)
{
    fieldPut(m_table->requireField(name), value);
}

void WorkArea::fieldPut(int field, const QVariant& value)
{
    if (m_eof)
        throw DbfError(DbfError::Kind::NotPositioned, m_table->path(),
                       QStringLiteral("Kein Datensatz ist ausgewählt (Dateiende)."));
    m_table->setValue(m_recno, field, value);
    // Reached only when setValue did not raise, so a rejected value leaves the indexes untouched.
    indexesTake(m_recno, field);
}

void WorkArea::append(const QList<QVariant>& values)
{
    m_recno = m_table->appendRecord(values);
    m_eof = m_bof = false;
    // Field -1 makes every active index take the new record.
    indexesTake(m_recno, -1);
}

void WorkArea::appendCopy(const DbfTable& source, int recno, const QList<int>& sourceFields)
{
    m_recno = m_table->appendCopy(source, recno, sourceFields);
    m_eof = m_bof = false;
    indexesTake(m_recno, -1);
}

// Keeps every active index in step with a changed (field >= 0) or new (field -1) record.
void WorkArea::indexesTake(int recno, int field)
{
    for (const auto& index : m_indexes) {
        if (field < 0 || index->keyField() == field)
            index->update(recno);
    }
}

void WorkArea::createIndex(const QString& name, const QString& keyExpression)
{
    auto index = std::make_unique<DbfIndex>(m_database.indexPath(name), keyExpression, *m_table);
    const DbfIndex& built = *index;
    m_indexes.clear();
    m_indexes.push_back(std::move(index));
    goTop();
    // The order lives in memory; the file only records the key. When it cannot be written (a full
    // disk) the fault is raised, but the records already follow the new index, so a caller that
    // goes on does not write into the wrong record.
    built.writeFile();
}

void WorkArea::clearIndexes()
{
    m_indexes.clear();
}

void WorkArea::setIndex(const QString& name)
{
    const QString path = m_database.indexPath(name);
    m_indexes.push_back(std::make_unique<DbfIndex>(path, DbfIndex::readKeyExpression(path), *m_table));
    // Only the first index added changes the order, so only then does the cursor go to the top.
    if (m_indexes.size() == 1)
        goTop();
}

bool WorkArea::seek(const QVariant& key)
{
    if (m_indexes.empty())
        throw DbfError(DbfError::Kind::BadIndex, m_table->path(),
                       QStringLiteral("Suchen geht nur mit einem aktiven Index."));
    const int position = m_indexes.front()->seek(key);
    m_found = position >= 0;
    m_bof = false;
    // Position -1 sends goToPosition to the phantom record.
    goToPosition(m_found ? position : -1);
    return m_found;
}
