/*
 * Supplies a fixed sample table: a field list in the table engine's notation, eight records
 * covering umlauts, empty and blank values, one deleted record and memos of 510 to 512 characters
 * and longer, and a JSON form of those records in which each value keeps a type.
 */
#include "samplecatalog.h"

#include <QDate>
#include <QJsonObject>

namespace {

// A German text of exactly length characters.
QString text(int length, const QString& pattern = QStringLiteral("Köln liegt am Rhein; Straße, Größe, Übermaß. "))
{
    QString result;
    // Repeats the pattern until there are at least length characters, then cuts. For example, 600
    // with the 45-character default pattern takes 14 copies (630 characters) and keeps 600. A
    // length of 0 gives an empty text.
    while (result.size() < length)
        result += pattern;
    return result.left(length);
}

QJsonValue peerValue(const QVariant& value)
{
    // An invalid QVariant (blank) becomes JSON null, a date becomes ISO yyyy-MM-dd text, integers
    // and doubles become numbers, and anything else becomes its string.
    if (!value.isValid())
        return QJsonValue::Null;
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::Double:
        return value.toDouble();
    default:
        return value.toString();
    }
}

} // namespace

QString SampleCatalog::fields()
{
    return QStringLiteral(
        "GEBIET C(30); STUFE N(1,0); FR1 C(40); FR2 C(40); AR11 C(30); INFO M; DATUM D; PUNKTE N(7,2)");
}

QList<SampleCatalog::Record> SampleCatalog::records()
{
    // The lambdas fix each value's QVariant type: n gives LongLong and d gives Double, so
    // peerValue writes both as JSON numbers.
    const auto s = [](const QString& t) { return QVariant(t); };
    const auto n = [](qlonglong v) { return QVariant(v); };
    const auto d = [](double v) { return QVariant(v); };
    const QVariant blank;
    // Each record gives its deleted flag first, then its eight values in the order of fields().
    return {
        {false,
         {s(QStringLiteral("Geografie")), n(3), s(QStringLiteral("Wo liegt Köln?")),
          s(QStringLiteral("Größte Stadt an der Straße")), s(QStringLiteral("Am Rhein")), s(text(600)),
          QDate(1999, 12, 31), d(12.5)}},
        {false,
         {s(QStringLiteral("Sprache")), n(1), s(QStringLiteral("Was heißt ß?")), s(QString()),
          s(QStringLiteral("Eszett")), s(text(1100, QStringLiteral("Zeile mit Ä, Ö und Ü.\r\n"))), QDate(2024, 2, 29),
          d(-3.25)}},
        {false,
         {s(QStringLiteral("Leer")), blank, s(QString()), s(QString()), s(QString()), s(QString()), blank, blank}},
        {true,
         {s(QStringLiteral("Gelöscht")), n(2), s(QStringLiteral("Ist das gelöscht?")), s(QString()),
          s(QStringLiteral("Ja")), s(QStringLiteral("kurz")), QDate(2000, 1, 1), d(0.5)}},
        {false,
         {s(QStringLiteral("Grenzfall ½ ± ° µ ¿ ¡")), n(9), s(text(39) + QStringLiteral("Ü")),
          s(QStringLiteral("éèêàçñ ÆØÅ æøå")), s(text(30)), s(text(510)), QDate(1900, 1, 1), d(9999.99)}},
        {false,
         {s(QStringLiteral("Grenzfall")), n(0), s(QStringLiteral("Memo über die Blockgrenze")), s(QString()),
          s(QStringLiteral("Nein")), s(text(511)), QDate(2038, 1, 19), d(-99.99)}},
        {false,
         {s(QStringLiteral("Grenzfall")), n(5), s(QStringLiteral("Memo von genau einem Block")), s(QString()),
          s(QStringLiteral("Vielleicht")), s(text(512)), blank, d(1.0)}},
        {false,
         {s(QStringLiteral("Ohne Memo")), n(4), s(QStringLiteral("Kein Memo-Block")), s(QString()),
          s(QStringLiteral("Gar keins")), blank, QDate(2023, 10, 3), blank}},
    };
}

QJsonArray SampleCatalog::forPeer(const QList<Record>& records)
{
    QJsonArray result;
    for (const Record& r : records) {
        QJsonArray values;
        for (const QVariant& v : r.values)
            values.append(peerValue(v));
        // Each record becomes an object holding its deleted flag and its values array in field
        // order.
        result.append(QJsonObject{{QStringLiteral("deleted"), r.deleted}, {QStringLiteral("values"), values}});
    }
    return result;
}
