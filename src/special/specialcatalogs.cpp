/*
 * Carries out the menu's catalog change. spezial builds the list of catalogs, keeps it in
 * m_chooserList and runs the chooser. zeigeSp turns the chosen position back into a file name from
 * that same list and has a deleted high score list written back. It then lets CatalogSwitch do the
 * switch, and updates the window title, the title panel or logo, and the next question. Any
 * refusal ends in a notice and leaves the game on its catalog.
 */
#include "special/specialcatalogs.h"
#include "data/gamefiles.h"

#include "game/gamestate.h"
#include "platform/dbf/database.h"
#include "platform/messageboxes.h"
#include "special/cataloglook.h"
#include "special/catalogswitch.h"
#include "special/specialcataloglist.h"
#include "special/specialchooser.h"
#include "view/titlepanel.h"

#include <QDir>
#include <memory>

namespace {

// Appended to every refusal in zeigeSp, since each one leaves the old catalog in play.
const QString keepPlaying = QStringLiteral("\nEs geht mit dem bisherigen Katalog weiter.");

} // namespace

SpecialCatalogs::SpecialCatalogs(GameState& state, Parts parts, Calls calls)
    : m_state(state)
    , m_parts(parts)
    , m_calls(std::move(calls))
    , m_switch(state, parts.tables)
{
}

void SpecialCatalogs::spezial()
{
    const SpecialCatalogList list = SpecialCatalogList::build(m_state.dataDirectory, playingAlias(),
                                                              *m_parts.tables.lock);
    // Kept before the chooser runs: zeigeSp maps the chooser's row numbers onto this copy, so it
    // must be the list the player saw.
    m_chooserList = list;
    // While a special catalog is in play, the way back to the main catalog is an entry of its own:
    // the list is empty only when there is nothing at all to choose.
    if (list.entries.isEmpty()) {
        m_parts.boxes->notice(m_parts.window, QStringLiteral("keine Spezial-Kataloge gefunden !"),
                              QStringLiteral("Service"));
        return;
    }

    auto dialog = std::make_unique<SpecialChooser>(m_parts.window, m_state.windowScale, list.entries, *m_parts.boxes);
    m_chooser = dialog.get();
    const std::optional<QList<int>> chosen = dialog->run();
    // Destroying the dialog clears the QPointer m_chooser, so closeChooser then only hands the
    // focus back to the main window.
    dialog.reset();
    closeChooser();
    if (chosen)
        zeigeSp(*chosen);
}

void SpecialCatalogs::zeigeSp(const QList<int>& positions)
{
    closeChooser();
    const QString catalog = chosenCatalog(positions);
    if (catalog.isEmpty())
        return;
    // The switch closes the list in play; one deleted during play would be lost with it.
    if (m_calls.writeBackHighScores) {
        // Done before switchTo, which closes the high score list in play; a non-empty answer
        // cancels the whole change.
        const QString unsafe = m_calls.writeBackHighScores();
        if (!unsafe.isEmpty()) {
            notice(unsafe
                   + QStringLiteral("\n\nDamit sie nicht verloren geht, wechselt das Spiel den Katalog erst, wenn "
                                    "es sie wieder anlegen konnte; spätestens beim Beenden versucht es das noch "
                                    "einmal.")
                   + keepPlaying);
            return;
        }
    }
    const QString problem = m_switch.switchTo(catalog);
    if (!problem.isEmpty()) {
        notice(problem + keepPlaying);
        return;
    }

    setWindowTitle(catalog);
    showLook(catalog);
    // The next question is shown only when wahl reports that one was picked.
    if (m_calls.wahl())
        m_calls.frageNeu();
}

QString SpecialCatalogs::playingAlias() const
{
    // Work area 1's alias is preferred; catalogInPlay serves only while no catalog is open there.
    if (m_parts.tables.database->isOpen(GameFiles::catalogArea))
        return m_parts.tables.database->area(GameFiles::catalogArea).alias();
    return SpecialCatalogList::withoutExtension(m_state.catalogInPlay);
}

QString SpecialCatalogs::chosenCatalog(const QList<int>& positions) const
{
    if (positions.isEmpty())
        return {};
    // Only the first position counts. With the main catalog listed first, position 1 gives its
    // file and position 3 gives catalogFiles[1], the second special catalog; a position outside
    // the list gives an empty name, which zeigeSp ignores.
    int position = positions.first();
    if (!m_chooserList.onlySpecialCatalogs) {
        if (position == 1)
            return GameFiles::mainCatalog();
        --position;
    }
    if (position < 1 || position > m_chooserList.catalogFiles.size())
        return {};
    return m_chooserList.catalogFiles.at(position - 1);
}

void SpecialCatalogs::closeChooser()
{
    // The chooser's own loop ends with it and destroys it.
    if (m_chooser)
        m_chooser->close();
    if (m_parts.window) {
        m_parts.window->activateWindow();
        m_parts.window->setFocus();
    }
}

void SpecialCatalogs::setWindowTitle(const QString& catalog)
{
    QString title = QStringLiteral("Brimora 2.0 ");
    if (catalog != GameFiles::mainCatalog())
        title += QStringLiteral("   -   Spezialkatalog < ") + SpecialCatalogList::withoutExtension(catalog)
            + QStringLiteral(" >");
    if (m_parts.window)
        m_parts.window->setWindowTitle(title);
}

void SpecialCatalogs::showLook(const QString& catalog)
{
    // A special catalog's look comes from NAME.CFG in the data directory, for "TIERE.QUZ" the file
    // "TIERE.CFG" with "TIERE" as the heading name; the main catalog gets its logo instead.
    if (catalog != GameFiles::mainCatalog()) {
        const QString name = SpecialCatalogList::withoutExtension(catalog);
        m_calls.showTitlePanel(CatalogLook::read(QDir(m_state.dataDirectory).filePath(name + QStringLiteral(".CFG")),
                                                 *m_parts.variables, name));
    } else {
        m_calls.showLogo();
    }
}

void SpecialCatalogs::notice(const QString& text)
{
    m_parts.boxes->notice(m_parts.window, text, QStringLiteral("Katalogauswahl"));
}
