/*
 * Describes the dBASE-style field layouts of the question catalog, topic table and high-score
 * table, each built through a local helper. It also converts INFO memo text between one flowing
 * line and lines wrapped at word boundaries to infoLineLength and joined by CR LF, and finds which
 * wanted field a table lacks by case-insensitive name.
 */
#include "data/cataloglayout.h"

#include <algorithm>

namespace {

DbfField field(const char* name, char type, int length, int decimals = 0)
{
    DbfField f;
    f.name = QString::fromLatin1(name);
    f.type = type;
    f.length = length;
    f.decimals = decimals;
    return f;
}

} // namespace

QList<DbfField> CatalogLayout::questionCatalog()
{
    return {
        field("GEBIET", 'C', 25), field("STUFE", 'N', 1), field("FR1", 'C', 50),  field("FR2", 'C', 50),
        field("AR11", 'C', 40),   field("AR12", 'C', 40), field("AF21", 'C', 40), field("AF22", 'C', 40),
        field("AF31", 'C', 40),   field("AF32", 'C', 40), field("AF41", 'C', 40), field("AF42", 'C', 40),
        field("INFO", 'M', 10),
    };
}

QList<DbfField> CatalogLayout::topicTable()
{
    return {field("NAME", 'C', 25), field("ANZ", 'N', 5)};
}

QList<DbfField> CatalogLayout::highScoreTable()
{
    return {field("RICHTIGE", 'N', 4), field("NAME", 'C', 20), field("DATUM", 'D', 8)};
}

QString CatalogLayout::infoForTable(const QString& text)
{
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A line breaks only once it holds a word, so an over-long word stays whole; e.g. limit
        // 10, "ab cdefgh ij": "ab cdefgh" is 9, adding " ij" gives 12, so "ij" starts a new line.
        if (!line.isEmpty() && line.size() + 1 + word.size() > infoLineLength) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    if (!line.isEmpty())
        lines << line;
    return lines.join(QStringLiteral("\r\n"));
}

QString CatalogLayout::infoFromTable(const QString& stored)
{
    // CR LF is replaced first so each pair becomes one space, not two.
    return QString(stored)
        .replace(QStringLiteral("\r\n"), QStringLiteral(" "))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QString CatalogLayout::missingField(const QList<DbfField>& fields, const QList<DbfField>& wanted)
{
    // Wanted's order decides which absent name is returned; empty when none is missing.
    for (const DbfField& field : wanted) {
        const bool present = std::any_of(fields.cbegin(), fields.cend(), [&field](const DbfField& own) {
            return own.name.compare(field.name, Qt::CaseInsensitive) == 0;
        });
        if (!present)
            return field.name;
    }
    return {};
}
