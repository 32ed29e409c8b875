/*
 * Reads a special catalog's title-panel look from its settings file. read restores the file into a
 * separate set of variables and ignores any SettingsError. It then takes each field through colour
 * or text, which fall back to the default when a value is missing or unusable. Both helpers write
 * the value they use back into the game's variables. The default look has the catalog name as
 * heading and "Spezialkatalog" beneath it.
 */
#include "special/cataloglook.h"

#include "platform/namedvariables.h"
#include "platform/palette.h"
#include "platform/settingserror.h"
#include "platform/settingsfile.h"

#include <cmath>

namespace {

// A colour number the palette knows, or the default.
int colour(const NamedVariables& file, NamedVariables& game, const QString& name, int fallback)
{
    const QVariant value = file.value(name);
    int number = fallback;
    if (value.typeId() == QMetaType::Double) {
        const double given = value.toDouble();
        // Only a whole number below 1000 in magnitude that the palette knows is taken: 3.0 gives
        // 3, while 2.5 or a text gives the fallback. The bound keeps the int conversion in range.
        if (given == std::trunc(given) && std::abs(given) < 1000 && Palette::color(int(given)).isValid())
            number = int(given);
    }
    // The fallback is stored as well, so the game's variable always holds the colour actually
    // shown.
    game.set(name, number);
    return number;
}

// A text, or the default. Line ends written Windows-style break the line once, not twice.
QString text(const NamedVariables& file, NamedVariables& game, const QString& name, const QString& fallback)
{
    const QVariant value = file.value(name);
    QString result = value.typeId() == QMetaType::QString ? value.toString() : fallback;
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    game.set(name, result);
    return result;
}

} // namespace

TitlePanel::Look CatalogLook::defaults(const QString& catalogName)
{
    TitlePanel::Look look;
    look.heading = catalogName;
    look.subheading = QStringLiteral("Spezialkatalog");
    return look;
}

TitlePanel::Look CatalogLook::read(const QString& path, NamedVariables& gameVariables, const QString& catalogName)
{
    NamedVariables file;
    try {
        // A missing or damaged file leaves file empty, so every field below takes its default.
        SettingsFile::restore(path, file);
    } catch (const SettingsError&) {
        // The catalog plays all the same; its panel shows the defaults.
    }
    const TitlePanel::Look fallback = defaults(catalogName);
    TitlePanel::Look look;
    look.backgroundColour = colour(file, gameVariables, QStringLiteral("c_Cb"), fallback.backgroundColour);
    look.heading = text(file, gameVariables, QStringLiteral("c_name1"), fallback.heading);
    look.subheading = text(file, gameVariables, QStringLiteral("c_name2"), fallback.subheading);
    look.textAbove = text(file, gameVariables, QStringLiteral("c_oben"), fallback.textAbove);
    look.textAboveColour = colour(file, gameVariables, QStringLiteral("c_Co"), fallback.textAboveColour);
    look.textBelow = text(file, gameVariables, QStringLiteral("c_unten"), fallback.textBelow);
    look.textBelowColour = colour(file, gameVariables, QStringLiteral("c_Cu"), fallback.textBelowColour);
    look.bottomLine = text(file, gameVariables, QStringLiteral("c_copy"), fallback.bottomLine);
    return look;
}
