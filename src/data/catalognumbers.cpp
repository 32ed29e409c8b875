/*
 * Turns the "katnr" setting into catalog numbers. A single value is read as a one-entry list. Any
 * entry that is not a whole Double from lowest to highest makes fromKatnr throw SettingsError for
 * the whole file, so no partial list is returned.
 */
#include "data/catalognumbers.h"

#include "platform/settingserror.h"

#include <cmath>

namespace {

bool isCatalogNumber(const QVariant& value)
{
    // Only a Double counts, so the text "3" is refused even though it would convert to a number.
    if (value.typeId() != QMetaType::Double)
        return false;
    const double number = value.toDouble();
    return number >= CatalogNumbers::lowest && number <= CatalogNumbers::highest && std::floor(number) == number;
}

} // namespace

QList<int> CatalogNumbers::fromKatnr(const QVariant& katnr, const QString& fileName)
{
    if (!katnr.isValid())
        return {};
    // A value that is itself a list is read entry by entry, so a nested list fails the Double
    // test.
    const QVariantList entries = katnr.typeId() == QMetaType::QVariantList ? katnr.toList() : QVariantList{katnr};
    QList<int> numbers;
    for (const QVariant& entry : entries) {
        if (!isCatalogNumber(entry))
            throw SettingsError(SettingsError::Kind::Damaged, fileName, 0,
                                QStringLiteral("„katnr“ muss eine Liste von Katalognummern von %1 bis %2 sein.")
                                    .arg(lowest)
                                    .arg(highest));
        numbers << entry.toInt();
    }
    return numbers;
}
