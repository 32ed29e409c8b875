/*
 * Loads a question catalog from a catalog text or from a table read through DbfTable, picking the
 * reader by file name, and turns every fault it meets into a Problem line that names the file, the
 * question and often the field. For a text, the bytes go to CatalogSource::parse, while a separate
 * line scan maps each line to a question number, so parser errors and records both carry the
 * numbers the author sees. For a table, the columns are first checked against CatalogLayout for
 * presence and type; that fills m_present, which then decides which fields each record reads and
 * what hasField reports. Every record is then checked for characters and length. Problems are
 * appended in the order found, and reading goes on past each one.
 */
#include "catalogfile.h"

#include "data/cataloglayout.h"
#include "data/catalogsource.h"
#include "platform/dbf/dbftable.h"
#include "platform/rawfilename.h"
#include "platform/systemerror.h"
#include "tabledump.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cerrno>

namespace {

// The question each line of a catalog text belongs to, grouped as the source parser groups them: a
// question begins with the first field line after a blank line; comments belong to the question
// around them. Index 0 is unused (lines count from 1); 0 means outside every question.
QList<int> questionOfLine(QByteArray text)
{
    // Drops a leading UTF-8 byte order mark, so a first line holding only the mark cannot open a
    // question on its own.
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    // The leading 0 fills index 0, so numbers.at(n) is the question of line n.
    QList<int> numbers{0};
    int question = 0;
    bool inside = false;
    // A text ending in a newline yields a final empty piece, which gets 0. Example: "a\n\nb\n"
    // gives {0, 1, 0, 2, 0}.
    for (QByteArray line : text.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const QString trimmed = QString::fromUtf8(line).trimmed();
        if (trimmed.isEmpty()) {
            // A blank line closes the current question, and the next field line opens a new one.
            inside = false;
        } else if (!inside && !trimmed.startsWith(QLatin1Char('#'))) {
            ++question;
            inside = true;
        }
        // A comment before a question's first field gets 0, while a comment inside a question
        // keeps its number because inside stays true.
        numbers << (inside ? question : 0);
    }
    return numbers;
}

QString codePoint(QChar c)
{
    // Example: ';' gives "U+003B"; rightJustified pads to four hex digits but never cuts longer
    // ones.
    return QStringLiteral("U+") + QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

// The faults of the characters of a stored text, each character named once. The memo may hold
// line breaks (CR LF); every other control character, ";" (the game's line separator) and "~"
// (its shortcut mark) are faults.
QStringList characterFaults(const QString& text, bool lineBreaksAllowed)
{
    QStringList faults;
    // Every character seen is recorded, fault or not, so a text with three ";" yields a single
    // message.
    QSet<QChar> named;
    for (QChar c : text) {
        if (named.contains(c))
            continue;
        named.insert(c);
        // CR and LF lie below 0x20, so without lineBreaksAllowed they fall through to the
        // control-character message.
        if (lineBreaksAllowed && (c == QLatin1Char('\r') || c == QLatin1Char('\n')))
            continue;
        if (c == QLatin1Char(';'))
            faults << QStringLiteral("Der Text enthält „;“; das Zeichen trennt im Spiel die Zeilen.");
        else if (c == QLatin1Char('~'))
            faults << QStringLiteral(
                "Der Text enthält „~“; das Zeichen markiert im Spiel den Tastenkürzel-Buchstaben.");
        else if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            faults << QStringLiteral("Der Text enthält das Steuerzeichen %1.").arg(codePoint(c));
    }
    return faults;
}

// STUFE as written in the table: a whole number, a number with decimals, or empty.
QString levelText(const QVariant& value)
{
    // An invalid QVariant (an empty STUFE) gives an empty string rather than "0".
    if (!value.isValid())
        return QString();
    return value.typeId() == QMetaType::LongLong ? QString::number(value.toLongLong())
                                                 : QString::number(value.toDouble());
}

} // namespace

CatalogFile CatalogFile::load(const QString& path)
{
    CatalogFile file;
    file.m_path = path;
    // The kind is decided by the name alone; the content is not inspected.
    file.m_isTable = isTablePath(path);
    if (file.m_isTable)
        file.readTable();
    else
        file.readText();
    return file;
}

bool CatalogFile::isTablePath(const QString& path)
{
    return path.endsWith(QStringLiteral(".QUZ"), Qt::CaseInsensitive);
}

QString CatalogFile::questionName(int number) const
{
    return (m_isTable ? QStringLiteral("Datensatz %1") : QStringLiteral("Frage %1")).arg(number);
}

QString CatalogFile::fieldName(int field) const
{
    const QString name = CatalogLayout::questionCatalog().at(field).name;
    return m_isTable ? name : name.toLower();
}

void CatalogFile::addProblem(const Question& question, int field, const QString& message)
{
    // A fault of a field is reported at the field's own line, where the author edits it.
    const int line = field >= 0 && field < question.fieldLines.size() ? question.fieldLines.at(field) : question.line;
    const QString file = line > 0 ? QStringLiteral("%1:%2").arg(m_path, QString::number(line)) : m_path;
    const QString where = field < 0 ? questionName(question.number)
                                    : QStringLiteral("%1, %2").arg(questionName(question.number), fieldName(field));
    m_problems.append(Problem{question.number, QStringLiteral("%1: %2: %3").arg(file, where, message)});
}

void CatalogFile::addProblem(const QString& message)
{
    // Number 0 marks a fault of the file as a whole.
    m_problems.append(Problem{0, QStringLiteral("%1: %2").arg(m_path, message)});
}

void CatalogFile::readText()
{
    // A named pipe or a device in the text's place is refused at once, saying what it is.
    QFile input;
    if (!RawFileName::open(input, m_path, QIODevice::ReadOnly)) {
        // errno is taken at once, before addProblem or any other call can change it.
        const int error = errno;
        addProblem(
            error == ENOENT
                ? QStringLiteral("Die Datei gibt es nicht.")
                : QStringLiteral("Die Datei lässt sich nicht lesen: %1.").arg(SystemError::germanText(error, m_path)));
        return;
    }
    const QByteArray bytes = input.readAll();
    const QList<int> questionAt = questionOfLine(bytes);
    // The count is the highest question number in the line scan, so it includes questions the
    // parser could not turn into records.
    m_count = questionAt.isEmpty() ? 0 : *std::max_element(questionAt.begin(), questionAt.end());
    // Lines outside the scan, such as 0 for an error without a line, count as outside every
    // question.
    const auto questionOf = [&](int line) { return line > 0 && line < questionAt.size() ? questionAt.at(line) : 0; };

    const CatalogSource source = CatalogSource::parse(bytes);
    for (const CatalogSource::Error& error : source.errors()) {
        const int number = questionOf(error.line);
        // Errors outside any question keep the parser's own wording.
        if (number == 0)
            m_problems.append(Problem{0, error.text(m_path)});
        else
            m_problems.append(
                Problem{number,
                        QStringLiteral("%1:%2: %3: %4")
                            .arg(m_path, QString::number(error.line), questionName(number), error.message)});
    }
    for (const CatalogSource::Record& record : source.records()) {
        // The number comes from the line scan, not from the record's position, so it still matches
        // the text when an earlier question produced no record.
        Question question{questionOf(record.line), record.line, record.fieldLines, {}, {}};
        for (const QVariant& value : record.values)
            question.values << value.toString();
        m_questions << question;
    }
}

void CatalogFile::readTable()
{
    std::unique_ptr<DbfTable> table;
    try {
        // When opening fails, the file keeps this one problem, no questions and a count of 0.
        table = DbfTable::open(m_path);
    } catch (const DbfError& error) {
        addProblem(error.message());
        return;
    }
    m_count = table->recordCount();
    // An empty table is reported, but its columns are still checked below.
    if (m_count == 0)
        addProblem(QStringLiteral("Die Tabelle enthält keine Frage."));

    const QList<DbfField> layout = CatalogLayout::questionCatalog();
    QList<int> columns;
    for (int field = 0; field < FieldCount; ++field) {
        const DbfField& wanted = layout.at(field);
        const int column = table->fieldIndex(wanted.name);
        // Missing fields still add an entry (negative), so columns.at(field) stays aligned with
        // Field.
        columns << column;
        if (column < 0) {
            addProblem(QStringLiteral("Der Tabelle fehlt das Feld „%1“.").arg(wanted.name));
            // A missing or mistyped field is skipped in every record, so its value stays the empty
            // string the record starts with.
            m_present[field] = false;
        } else if (table->fields().at(column).type != wanted.type) {
            addProblem(QStringLiteral("Das Feld „%1“ hat den Typ %2; ein Fragenkatalog hat es vom Typ %3.")
                           .arg(wanted.name, QChar::fromLatin1(table->fields().at(column).type),
                                QChar::fromLatin1(wanted.type)));
            m_present[field] = false;
        }
    }

    for (int recno = 1; recno <= m_count; ++recno) {
        // Records are numbered from 1; values start as FieldCount empty strings, so skipped fields
        // stay empty.
        Question question{recno, 0, {}, QStringList(FieldCount), {}};
        for (int field = 0; field < FieldCount; ++field) {
            if (!m_present.at(field))
                continue;
            try {
                const QVariant value = table->value(recno, columns.at(field));
                // STUFE is stored as written and gets no character or length check.
                if (field == Stufe) {
                    question.values[field] = levelText(value);
                    continue;
                }
                const QString text = TableDump::withoutPadding(value.toString());
                // Characters are checked before the INFO conversion, and only INFO may hold CR LF.
                for (const QString& fault : characterFaults(text, field == Info))
                    addProblem(question, field, fault);
                if (field == Info) {
                    question.values[field] = CatalogLayout::infoFromTable(text);
                } else {
                    question.values[field] = text;
                    // The length is counted in QChar units after padding is removed; for example,
                    // 41 characters in a field of 40 is reported as "41 … 40".
                    if (text.size() > layout.at(field).length)
                        addProblem(question, field,
                                   QStringLiteral("Der Text ist %1 Zeichen lang; das Feld fasst %2.")
                                       .arg(text.size())
                                       .arg(layout.at(field).length));
                }
            } catch (const DbfError& error) {
                // A field that cannot be read is reported and listed in unreadable; its value
                // stays empty, and the remaining fields are still read.
                addProblem(question, field, error.fault());
                question.unreadable << field;
            }
        }
        // Each record is kept, whatever faults it has.
        m_questions << question;
    }
}
