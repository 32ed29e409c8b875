/*
 * Reads the text form of a question catalog into checked records and a list of faults. read opens
 * the file and hands its bytes to parse. parse strips a UTF-8 byte order mark, splits the text
 * into lines and passes each line, numbered from 1, to parseLine. parseLine collects the current
 * record's fields in m_fields and marks the record broken on any fault. A blank line calls
 * endRecord, which keeps the record only when it is whole and has no fault, then resets the
 * per-record state.
 */
#include "data/catalogsource.h"

#include "data/cataloglayout.h"
#include "platform/cp850.h"
#include "platform/rawfilename.h"
#include "platform/systemerror.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <cerrno>

namespace {

// Position of STUFE in the question catalog's field order, right after GEBIET.
constexpr int stufeField = 1;
// The tables' end-of-file mark; a value must not contain it.
constexpr char32_t endOfFile = 0x1A;

// Offset of the first byte that does not belong to a well-formed UTF-8 sequence (no overlong
// forms, no surrogates, nothing above U+10FFFF), -1 when the bytes are UTF-8.
qsizetype invalidUtf8At(const QByteArray& bytes)
{
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        int more = 0;
        // Bounds for the byte after the lead byte; the lead-byte cases below narrow them.
        unsigned char low = 0x80, high = 0xBF;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            // E0 needs A0 or above to rule out overlong forms, and ED allows at most 9F to rule
            // out surrogates.
            if (c == 0xE0)
                low = 0xA0;
            else if (c == 0xED)
                high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            // F0 needs 90 or above to rule out overlong forms, and F4 allows at most 8F so nothing
            // lies above U+10FFFF.
            if (c == 0xF0)
                low = 0x90;
            else if (c == 0xF4)
                high = 0x8F;
        } else {
            return i;
        }
        for (int k = 1; k <= more; ++k) {
            // A sequence cut off by the end of the line is reported at its lead byte.
            if (i + k >= n)
                return i;
            const unsigned char d = s[i + k];
            // Only the first continuation byte has narrowed bounds; the later ones take 80 to BF.
            const unsigned char lo = k == 1 ? low : 0x80;
            const unsigned char hi = k == 1 ? high : 0xBF;
            if (d < lo || d > hi)
                return i;
        }
        i += more + 1;
    }
    return -1;
}

// A text from the file quoted for a message, shortened when it is long.
QString quoted(const QString& text)
{
    constexpr int shown = 40;
    return QStringLiteral("„%1“").arg(text.size() > shown ? text.left(shown) + QStringLiteral("…") : text);
}

QString codePoint(char32_t c)
{
    // For example, 0x1F gives "U+001F".
    return QStringLiteral("U+") + QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

QString fieldList()
{
    return CatalogSource::fieldNames().join(QStringLiteral(", "));
}

} // namespace

QString CatalogSource::Error::text(const QString& file) const
{
    return line > 0 ? QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(message)
                    : QStringLiteral("%1: %2").arg(file, message);
}

QStringList CatalogSource::fieldNames()
{
    QStringList names;
    for (const DbfField& f : CatalogLayout::questionCatalog())
        names << f.name.toLower();
    return names;
}

CatalogSource CatalogSource::read(const QString& path)
{
    // A named pipe or a device in the text's place is refused at once, not waited for.
    QFile file;
    if (!RawFileName::open(file, path, QIODevice::ReadOnly)) {
        CatalogSource source;
        source.addError(
            0, QStringLiteral("Die Datei lässt sich nicht lesen: %1.").arg(SystemError::germanText(errno, path)));
        return source;
    }
    return parse(file.readAll());
}

CatalogSource CatalogSource::parse(const QByteArray& utf8)
{
    CatalogSource source;
    source.m_names = fieldNames();
    source.m_layout = CatalogLayout::questionCatalog();
    // One Field per catalog field, with the same index as in m_names.
    source.m_fields.resize(source.m_names.size());
    QByteArray text = utf8;
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);

    int line = 0;
    qsizetype start = 0;
    // The loop test is "<=" so that a last line without a line break is still read. For "a\n" the
    // second pass has start = end = size and is skipped, so an empty text yields no line at all.
    while (start <= text.size()) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        QByteArray bytes = text.mid(start, end - start);
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        ++line;
        // A final line break does not start another line.
        if (!(end == text.size() && bytes.isEmpty() && start == end))
            source.parseLine(line, bytes);
        start = end + 1;
    }
    // Closes the last record when the text does not end in a blank line.
    source.endRecord();

    // Only when nothing else went wrong, so a file of faulty records does not also get this
    // message.
    if (source.m_records.isEmpty() && source.m_errors.isEmpty())
        source.addError(0, QStringLiteral("Die Datei enthält keine Frage."));
    // endRecord adds its fault under the record's first line after the faults of later lines. The
    // stable sort puts them back in line order and keeps the order among faults on the same line.
    std::stable_sort(source.m_errors.begin(), source.m_errors.end(),
                     [](const Error& a, const Error& b) { return a.line < b.line; });
    return source;
}

void CatalogSource::addError(int line, const QString& message)
{
    m_errors.append(Error{line, message});
}

void CatalogSource::parseLine(int line, const QByteArray& bytes)
{
    // Invalid UTF-8 is reported, but the line is still decoded and parsed, so its other faults
    // appear too; only its value is left unchecked.
    const qsizetype bad = invalidUtf8At(bytes);
    if (bad >= 0) {
        addError(line,
                 QStringLiteral("Die Zeile ist kein gültiges UTF-8 (Byte 0x%1 an Stelle %2); "
                                "die Datei muss als UTF-8 gespeichert sein.")
                     .arg(QString::number(uint(static_cast<unsigned char>(bytes[bad])), 16).toUpper())
                     .arg(bad + 1));
    }
    const QString text = QString::fromUtf8(bytes);
    const QString trimmed = text.trimmed();
    // A line with invalid bytes that is blank once trimmed does not end the record.
    if (trimmed.isEmpty() && bad < 0) {
        endRecord();
        return;
    }
    // Comment lines neither end nor start a record.
    if (trimmed.startsWith(QLatin1Char('#')))
        return;

    if (m_recordLine == 0)
        m_recordLine = line;
    if (bad >= 0)
        m_recordBroken = true;

    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        addError(line, QStringLiteral("Die Zeile hat nicht die Form „feld: wert“."));
        m_recordBroken = true;
        return;
    }
    const QString name = text.left(colon).trimmed();
    // The match is case-sensitive; a capitalised name gets its own message below.
    const int field = int(m_names.indexOf(name));
    if (field < 0) {
        if (name.isEmpty())
            addError(line, QStringLiteral("Vor dem Doppelpunkt fehlt der Feldname."));
        else if (m_names.contains(name.toLower()))
            addError(line,
                     QStringLiteral("Feldnamen werden klein geschrieben: %1 statt %2.")
                         .arg(quoted(name.toLower()), quoted(name)));
        else
            addError(line, QStringLiteral("Unbekanntes Feld %1; die Felder sind: %2.").arg(quoted(name), fieldList()));
        m_recordBroken = true;
        return;
    }

    const QString& fieldName = m_names.at(field);
    // The first occurrence is kept, and the later one is reported along with the line of the
    // first.
    if (m_fields[field].line > 0) {
        addError(line,
                 QStringLiteral("Das Feld %1 steht zweimal in der Frage (zuerst in Zeile %2).")
                     .arg(quoted(fieldName))
                     .arg(m_fields[field].line));
        m_recordBroken = true;
        return;
    }
    // A field out of order is still stored. m_lastField keeps the highest index seen so far, so
    // "fr1" after "info" is reported even when other fields lie between them.
    if (field < m_lastField) {
        addError(line,
                 QStringLiteral("Das Feld %1 steht nach %2; die Reihenfolge ist: %3.")
                     .arg(quoted(fieldName), quoted(m_names.at(m_lastField)), fieldList()));
        m_recordBroken = true;
    }
    m_lastField = std::max(m_lastField, field);

    Field& f = m_fields[field];
    f.line = line;
    // NFC composes "a" plus a combining diaeresis into "ä". The value then counts as one character
    // and can pass the Codepage 850 test.
    f.value = text.mid(colon + 1).trimmed().normalized(QString::NormalizationForm_C);
    // An unchecked value belongs to a record already marked broken.
    f.checked = bad < 0;
    if (f.checked && !checkValue(field, f))
        m_recordBroken = true;
}

// Checks one value against its field; adds an error for every fault and returns whether it is good.
bool CatalogSource::checkValue(int field, const Field& f)
{
    const QString name = quoted(m_names.at(field));
    const DbfField& layout = m_layout.at(field);
    bool good = true;
    const auto fault = [&](const QString& message) {
        addError(f.line, message);
        good = false;
    };

    // Each distinct character is reported once per value, while characters still counts every one.
    QSet<char32_t> named;
    qsizetype characters = 0;
    // toUcs4 makes a character outside the BMP count as one character, not as two UTF-16 units.
    for (char32_t c : f.value.toUcs4()) {
        ++characters;
        if (named.contains(c))
            continue;
        named.insert(c);
        if (c == U';')
            fault(QStringLiteral("%1 enthält „;“; das Zeichen trennt im Spiel die Zeilen.").arg(name));
        else if (c == U'~')
            fault(
                QStringLiteral("%1 enthält „~“; das Zeichen markiert im Spiel den Tastenkürzel-Buchstaben.").arg(name));
        else if (c == endOfFile)
            fault(QStringLiteral("%1 enthält das Zeichen 0x1A, das Dateiende-Zeichen der Tabellen.").arg(name));
        else if (c < 0x20 || c == 0x7F)
            fault(QStringLiteral("%1 enthält das Steuerzeichen %2.").arg(name, codePoint(c)));
        else if (c > 0xFFFF || !Cp850::canEncode(QChar(char16_t(c))))
            fault(QStringLiteral("%1 enthält das Zeichen %2 (%3), das es im Zeichensatz der Tabellen "
                                 "(Codepage 850) nicht gibt.")
                      .arg(name, QString::fromUcs4(&c, 1), codePoint(c)));
    }

    if (field == stufeField) {
        // STUFE must be exactly one ASCII digit: "10" is refused because of its length.
        if (f.value.size() != 1 || f.value[0] < QLatin1Char('0') || f.value[0] > QLatin1Char('9'))
            fault(QStringLiteral("%1 muss eine ganze Zahl von 0 bis 9 sein, nicht %2.").arg(name, quoted(f.value)));
    } else if (layout.type == 'C' && characters > layout.length) {
        fault(
            QStringLiteral("%1 ist %2 Zeichen lang; das Feld fasst %3.").arg(name).arg(characters).arg(layout.length));
    }
    return good;
}

void CatalogSource::endRecord()
{
    // Nothing was opened, as with several blank lines in a row or a block of only comments.
    if (m_recordLine == 0)
        return;
    QStringList missing;
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].line == 0)
            missing << m_names.at(i);
    }
    if (!missing.isEmpty()) {
        addError(m_recordLine,
                 missing.size() == 1
                     ? QStringLiteral("Der Frage fehlt das Feld %1.").arg(quoted(missing.first()))
                     : QStringLiteral("Der Frage fehlen die Felder %1.").arg(missing.join(QStringLiteral(", "))));
        m_recordBroken = true;
    }
    if (!m_recordBroken) {
        Record record;
        record.line = m_recordLine;
        for (int i = 0; i < m_fields.size(); ++i) {
            record.fieldLines << m_fields[i].line;
            // The value is a single digit checked earlier, so toInt cannot fail here.
            if (i == stufeField)
                record.values << QVariant(m_fields[i].value.toInt());
            else
                record.values << QVariant(m_fields[i].value);
        }
        m_records.append(record);
    }
    // Resets the record state; fill keeps one Field per catalog field for the next record.
    m_recordLine = 0;
    m_recordBroken = false;
    m_lastField = -1;
    m_fields.fill(Field{});
}
