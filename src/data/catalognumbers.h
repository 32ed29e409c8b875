#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// The numbers of the imported catalogs KAT001 … KAT009, as katalog.XPF keeps them in "katnr": a
// list of whole numbers from 1 to 9, or one such number alone.
class CatalogNumbers
{
public:
    static constexpr int lowest = 1;
    static constexpr int highest = 9;

    // The numbers katnr holds; none when it is not set. Anything else (a text, a fraction, a number
    // out of range, a nested list) makes the file damaged: throws SettingsError (Damaged) naming
    // fileName.
    static QList<int> fromKatnr(const QVariant& katnr, const QString& fileName);
};
