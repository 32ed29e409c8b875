/*
 * Fills the about box of the menu's "Info " with what the catalog in play holds and, for the main
 * catalog, offers a topic list behind "Details". info decides by the alias of work area 1 whether
 * the main catalog is in play. For it, the first info line counts topics and questions from the
 * game state, and the second lists the imported catalogs, restored from a settings file into the
 * named variable `katnr`. Otherwise both lines describe the special catalog. info2 walks the topic
 * area, shows one line per record in an alert box, and then selects the catalog area again.
 */
#include "info/cataloginfo.h"
#include "data/gamefiles.h"
#include "platform/gametext.h"

#include "data/catalognumbers.h"
#include "game/gamestate.h"
#include "info/aboutbox.h"
#include "platform/alertboxes.h"
#include "platform/dbf/database.h"
#include "platform/namedvariables.h"
#include "platform/settingserror.h"
#include "platform/settingsfile.h"

#include <QDir>
#include <algorithm>
#include <cmath>

namespace {

// A number right-aligned in width characters, without decimals.
QString number(double value, int width)
{
    // std::llround rounds half away from zero, so 2.5 shows as 3, and no decimals ever appear.
    return GameText::rightAligned(std::llround(value), width);
}

// The lines to the player below the maker's notice, each ended by a carriage return alone.
QString textBlock()
{
    const QStringList lines{
        QStringLiteral("Sie haben Vorschläge zur Verbesserung"),
        QStringLiteral("dieses Programmes oder benötigen eine"),
        QStringLiteral("preiswerte Lösung für eine spezielle"),
        QStringLiteral("Verwaltungs-oder Organisationssoftware ?"),
        QStringLiteral("Sie möchten sich / Ihre Firma oder Ihren"),
        QStringLiteral("Verein gerne im Internet präsentieren ? "),
    };
    // The lines are joined by carriage returns alone; the about box turns these into line breaks.
    return lines.join(QLatin1Char('\r'));
}

} // namespace

CatalogInfo::CatalogInfo(GameState& state, Database& database, NamedVariables& variables, AlertBoxes& alerts,
                         MessageBoxes& boxes, QWidget* owner)
    : m_state(state)
    , m_database(database)
    , m_variables(variables)
    , m_alerts(alerts)
    , m_boxes(boxes)
    , m_owner(owner)
{
}

void CatalogInfo::info()
{
    // Decided once, so the two info lines and the offer of "Details" always agree.
    const bool mainCatalog = isMainCatalog();
    QString usw1;
    QString usw2;
    if (mainCatalog) {
        usw2 = importedCatalogs();
        usw1 = number(m_state.topicCount, 4) + QStringLiteral(" Sachgebiete mit ") + number(m_state.questionCount, 5)
            + QStringLiteral(" Fragen");
    } else {
        usw1 = QStringLiteral("Spezialkatalog < ") + m_database.area(GameFiles::catalogArea).alias()
            + QStringLiteral(" >");
        usw2 = QStringLiteral("enthält ") + number(m_state.questionCount, 5) + QStringLiteral(" Fragen");
    }

    AboutBox::Texts texts;
    texts.title = QStringLiteral("Programm Information ");
    texts.productLine = QStringLiteral("Brimora 2.0");
    // The game costs nothing; the advertising banner pays for it.
    texts.distributionLine = QStringLiteral("Freeware");
    texts.infoLine1 = usw1;
    texts.infoLine2 = usw2;
    texts.noticeLine = QStringLiteral("Ein Spiel der Brimora-Redaktion");
    texts.textBlock = textBlock();
    std::function<void()> details;
    // An empty std::function makes the about box leave the "Details" button out, so special
    // catalogs never get it.
    if (mainCatalog)
        details = [this] { info2(); };
    AboutBox::aboutBox(m_owner, texts, m_boxes, details);
}

void CatalogInfo::info2()
{
    QString text;
    // Selecting the topic area makes current() return it. The catalog area is selected again at
    // the end, so later work on the current area reaches the catalog.
    m_database.select(GameFiles::topicArea);
    WorkArea& topics = m_database.current();
    for (topics.goTop(); !topics.eof(); topics.skip())
        text += topicLine(topics.fieldGet(QStringLiteral("anz")), topics.fieldGet(QStringLiteral("name")).toString());
    m_alerts.alertBox(nullptr, text, {QStringLiteral("      OK      ")}, AlertBoxes::InformationIcon,
                      QStringLiteral("Info Sachgebiete"));
    m_database.select(GameFiles::catalogArea);
}

bool CatalogInfo::isMainCatalog()
{
    // The prefix test ignores case: "quiz" and "Quiz1" count as the main catalog, "XQUIZ" does
    // not.
    return m_database.area(GameFiles::catalogArea).alias().toUpper().startsWith(QLatin1String("QUIZ"));
}

QString CatalogInfo::importedCatalogs()
{
    const QString file = QDir(m_state.dataDirectory).filePath(GameFiles::importedCatalogs());
    // A missing file means no imports, and `katnr` is left untouched.
    if (!SettingsFile::exists(file))
        return QStringLiteral("eingespielte Kataloge :      keine");
    // The value from before the restore is kept, so a failed restore or check can put it back.
    const QVariant known = m_variables.value(QStringLiteral("katnr"));
    try {
        SettingsFile::restore(file, m_variables);
        // A SettingsError from either step is caught below, after the restore may already have
        // changed variables.
        CatalogNumbers::fromKatnr(m_variables.value(QStringLiteral("katnr")), file);
    } catch (const SettingsError& error) {
        // A damaged record of the imports is said as such; the line then lists what this run knows.
        m_variables.set(QStringLiteral("katnr"), known);
        // Newlines in the message become ";", which is the alert box's line separator.
        m_alerts.alertBox(nullptr, error.message().replace(QLatin1Char('\n'), QLatin1Char(';')),
                          {QStringLiteral("~Ok")}, AlertBoxes::InformationIcon, QStringLiteral("Hinweis"));
    }
    QString list;
    // Every number gets a comma, the last one too: `katnr` {12, 3} gives " 3,12,".
    for (double catalog : katnr())
        list += number(catalog, 2) + QLatin1Char(',');
    return QStringLiteral("eingespielte Kataloge : ") + list;
}

QList<double> CatalogInfo::katnr() const
{
    const QVariant value = m_variables.value(QStringLiteral("katnr"));
    // A single value is wrapped into a list, and entries that are not doubles are skipped, so an
    // unset or text value gives no numbers.
    const QVariantList entries = value.typeId() == QMetaType::QVariantList ? value.toList() : QVariantList{value};
    QList<double> numbers;
    for (const QVariant& entry : entries) {
        if (entry.typeId() == QMetaType::Double)
            numbers.append(entry.toDouble());
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

QString CatalogInfo::topicLine(const QVariant& anz, const QString& name)
{
    const double count = anz.toDouble();
    // Each extra digit drops two leading spaces: 7 gives seven spaces and "7", 42 gives five
    // spaces and "42", 150 gives three spaces and "150".
    const int width = count < 10 ? 8 : count < 100 ? 7 : 6;
    return number(count, width) + QStringLiteral("  x  ") + name + QLatin1Char(';');
}
