/*
 * Builds the settings and help menus and the two window-step items on a menu bar, and keeps the
 * sound choice in standard.cfg in the data directory. createMenuSystem must run first: it creates
 * the three checkable sound items that setSoundChecks and mus use. It also restores the stored
 * choice before the check marks are set. A sound item puts its number into the shared game state
 * and the named variables, saves the file and offers a restart; the other items only call the
 * actions handed in.
 */
#include "app/menusystem.h"
#include "app/windowscale.h"
#include "platform/gametext.h"

#include "game/gamestate.h"
#include "platform/messageboxes.h"
#include "platform/namedvariables.h"
#include "platform/settingserror.h"
#include "platform/settingsfile.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

namespace {

// Passed to every save of the sound setting; it matches the variable name musik.
const QString soundPattern = QStringLiteral("musi*");

} // namespace

MenuSystem::MenuSystem(GameState& state, NamedVariables& variables, MessageBoxes& boxes, Actions actions)
    : m_state(state)
    , m_variables(variables)
    , m_boxes(boxes)
    , m_actions(std::move(actions))
{
}

QString MenuSystem::settingsFile() const
{
    return QDir(m_state.dataDirectory).filePath(QStringLiteral("standard.cfg"));
}

void MenuSystem::createMenuSystem(QMenuBar* bar)
{
    // The action is checked before each call, so an empty function in Actions gives an item that
    // does nothing instead of throwing bad_function_call.
    auto item = [](QMenu* menu, const QString& caption, std::function<void()> action) {
        QAction* added = menu->addAction(GameText::withMnemonic(caption));
        QObject::connect(added, &QAction::triggered, menu, [action] {
            if (action)
                action();
        });
        return added;
    };

    m_settingsMenu = new QMenu(GameText::withMnemonic(QStringLiteral("~Einstellungen   ")), bar);
    m_settingsMenu->setObjectName(QStringLiteral("menuSettings"));
    m_soundMenu = new QMenu(GameText::withMnemonic(QStringLiteral("~Sound  ")), m_settingsMenu);
    m_soundMenu->setObjectName(QStringLiteral("menuSound"));
    const QString soundCaptions[3] = {QStringLiteral("~aus     "), QStringLiteral("~Standard"),
                                      QStringLiteral("~Extase")};
    // n runs from 1 to 3 like the sound modes, so item n-1 sets mode n: aus 1, Standard 2, Extase
    // 3.
    for (int n = 1; n <= 3; ++n) {
        m_soundItems[n - 1] = item(m_soundMenu, soundCaptions[n - 1], [this, n] { mus(n); });
        m_soundItems[n - 1]->setCheckable(true);
    }
    m_settingsMenu->addMenu(m_soundMenu);

    // Must come before setSoundChecks, which ticks the item for the mode restored here.
    restoreSoundSetting();
    setSoundChecks();

    m_settingsMenu->addSeparator();
    item(m_settingsMenu, QStringLiteral("Highscore-Liste zurücksetzen"), m_actions.nullSc);
    m_settingsMenu->addSeparator();
    item(m_settingsMenu, QStringLiteral("anderen Katalog spielen"), m_actions.spezial);
    m_settingsMenu->addSeparator();
    item(m_settingsMenu, QStringLiteral("beenden    "), m_actions.quitRequest);
    bar->addMenu(m_settingsMenu);

    m_helpMenu = new QMenu(GameText::withMnemonic(QStringLiteral("~Hilfe ")), bar);
    m_helpMenu->setObjectName(QStringLiteral("menuHelp"));
    item(m_helpMenu, QStringLiteral("Hilfe "), m_actions.help);
    m_helpMenu->addSeparator();
    item(m_helpMenu, QStringLiteral("online spielen"), m_actions.playOnline);
    m_helpMenu->addSeparator();
    item(m_helpMenu, QStringLiteral("Info "), m_actions.info);
    bar->addMenu(m_helpMenu);

    QAction* larger = bar->addAction(GameText::withMnemonic(QStringLiteral("   +   ")));
    QObject::connect(larger, &QAction::triggered, bar, [this] { m_actions.bild(WindowStep::Larger); });
    QAction* smaller = bar->addAction(GameText::withMnemonic(QStringLiteral("   -   ")));
    QObject::connect(smaller, &QAction::triggered, bar, [this] { m_actions.bild(WindowStep::Smaller); });
}

// The first start writes the standard sounds; later starts read what the player chose. A damaged
// file, which the player may have written by hand, is kept under another name before a new one is
// written; one that cannot be read (a folder, a named pipe, a device, no permission) stays as it is.
void MenuSystem::restoreSoundSetting()
{
    const QString file = settingsFile();
    // Mode 2 stands unless a readable file gives a valid value, so a missing or faulty file still
    // leaves the standard sounds.
    m_state.soundMode = 2;
    try {
        if (SettingsFile::exists(file)) {
            SettingsFile::restore(file, m_variables);
            const int stored = m_variables.value(QStringLiteral("musik")).toInt();
            // Any other value plays the standard sounds, and the menu ticks what plays.
            m_state.soundMode = stored >= 1 && stored <= 3 ? stored : 2;
            return;
        }
    } catch (const SettingsError& error) {
        // A FileMissing fault shows no notice and falls through to writing a new file.
        if (error.kind() != SettingsError::Kind::FileMissing) {
            // Only a damaged file is moved aside. Any other kind leaves kept empty, and then the
            // notice says the file stays and the method returns before anything is written over
            // it.
            const QString kept = error.kind() == SettingsError::Kind::Damaged ? SettingsFile::keepAside(file)
                                                                              : QString();
            const QString what = kept.isEmpty()
                ? QStringLiteral("Das Spiel verwendet die Standard-Klänge und lässt die Datei, wie sie ist.")
                : QStringLiteral("Die Datei bleibt als „%1“ im selben Ordner erhalten. Das Spiel verwendet die "
                                 "Standard-Klänge und legt %2 neu an.")
                      .arg(QFileInfo(kept).fileName(), QFileInfo(error.fileName()).fileName());
            m_boxes.notice(nullptr, error.message() + QStringLiteral("\n\n") + what, QStringLiteral("Hinweis"));
            if (kept.isEmpty())
                return;
        }
    }
    // Reached when no file exists, on FileMissing, or after a damaged file was kept aside; the
    // mode written is then 2.
    saveSoundSetting();
}

void MenuSystem::saveSoundSetting()
{
    // Stored as a double in the variables; restoreSoundSetting reads it back with toInt.
    m_variables.set(QStringLiteral("musik"), double(m_state.soundMode));
    try {
        SettingsFile::save(settingsFile(), soundPattern, m_variables);
    } catch (const SettingsError& error) {
        m_boxes.notice(nullptr, error.message() + QStringLiteral("\n\nDie Einstellung gilt nur bis zum Programmende."),
                       QStringLiteral("Hinweis"));
    }
}

void MenuSystem::setSoundChecks()
{
    // Maps the mode to an item index: 1 gives 0, 2 gives 1, any other value gives 2.
    const int checked = m_state.soundMode == 1 ? 0 : m_state.soundMode == 2 ? 1 : 2;
    for (int i = 0; i < 3; ++i)
        m_soundItems[i]->setChecked(i == checked);
}

bool MenuSystem::mus(int n)
{
    // The setting is saved before the restart question, so it is kept whichever answer the player
    // gives.
    m_state.soundMode = n;
    saveSoundSetting();
    setSoundChecks();
    m_soundMenu->update();
    const QString question = QStringLiteral("Änderungen werden erst beim\r"
                                            "nächsten Programmstart wirksam !\r"
                                            "\r"
                                            "Programm jetzt neu starten?");
    // The restart runs only on Yes and only when a restart action was handed in; the return value
    // is always true.
    if (m_boxes.yesNo(nullptr, question, QStringLiteral("Sicherheitsabfrage"), MessageBoxes::QuestionStyle)
            == MessageBoxes::Yes
        && m_actions.restart)
        m_actions.restart();
    return true;
}
