/*
 * Changes the window scale by tenths, resizes and recentres the main window, lays out the play
 * field anew and stores the scale in screen.xpf. bild runs these steps in order after checking the
 * new outer size against the desktop. fittingScale picks a factor that fits a given desktop, and
 * desktopSize supplies that desktop.
 */
#include "app/windowscale.h"
#include "data/gamefiles.h"

#include "app/mainwindow.h"
#include "game/gamestate.h"
#include "game/questiontexts.h"
#include "platform/bottomleft.h"
#include "platform/dbf/database.h"
#include "platform/desktopcenter.h"
#include "platform/messageboxes.h"
#include "platform/namedvariables.h"
#include "platform/settingserror.h"
#include "platform/settingsfile.h"
#include "view/playfield.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

WindowScale::WindowScale(GameState& state, NamedVariables& variables, MessageBoxes& boxes, Parts parts)
    : m_state(state)
    , m_variables(variables)
    , m_boxes(boxes)
    , m_parts(std::move(parts))
{
}

QSize WindowScale::desktopSize(const MainWindow* window)
{
    // Falls back to the primary screen while the window is on none; with no screen at all the size
    // is empty, which fittingScale accepts as fitting anything.
    const QScreen* screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize();
}

double WindowScale::fittingScale(double wanted, QSizeF unscaledSize, QSize desktop)
{
    const auto fits = [&](double F) {
        return unscaledSize.width() * F <= desktop.width() && unscaledSize.height() * F <= desktop.height();
    };
    if (desktop.isEmpty() || fits(wanted))
        return wanted;
    // Example: 796×562 on a 1024×768 desktop gives min(1.286, 1.367) = 1.286, so a wanted 1.5,
    // which does not fit, becomes 1.2.
    const double largest = std::min(desktop.width() / unscaledSize.width(), desktop.height() / unscaledSize.height());
    // A hair above the quotient's tenth, so 1.3 that fits exactly is not cut to 1.2 by rounding.
    const double tenths = std::floor(largest * 10 + 1e-9) / 10;
    // The result is never below 1, even when factor 1 does not fit the desktop either.
    return std::max(1.0, std::min(wanted, tenths));
}

void WindowScale::bild(WindowStep step)
{
    const QSize desktop = desktopSize(m_parts.window);
    const double scaleBefore = m_state.windowScale;
    const bool larger = step == WindowStep::Larger;
    // Kept on whole tenths, so repeated steps do not drift and "screen.xpf" reads 1.4, not 1.4000000000000001.
    m_state.windowScale = std::round((scaleBefore + (larger ? 0.1 : -0.1)) * 10) / 10;
    // Stepping down from 1 gives 0.9: the scale is set back to 1, and nothing is resized, saved or
    // asked.
    if (m_state.windowScale < 1) {
        m_state.windowScale = 1;
        return;
    }
    const QSizeF outer = m_state.windowSize();
    // Only a larger step is refused for exceeding the desktop, and it restores the old factor, so
    // nothing changes.
    if (larger && (outer.width() > desktop.width() || outer.height() > desktop.height())) {
        m_state.windowScale = scaleBefore;
        return;
    }

    // Resize first, then lay out the buttons at the new scale, then save. A failed save only
    // warns, and the window keeps its new size.
    resizeWindow();
    updateButtons();
    saveScale();

    const QString question = QStringLiteral("Unter Umständen ist die graphische Darstellung erst nach einem "
                                            "Neustart des Programmes zu 100% in Ordnung. Quiz neu starten?");
    // The second button is the default for this question.
    if (m_boxes.yesNo(nullptr, question, QString(), MessageBoxes::QuestionStyle, MessageBoxes::DefaultSecond)
            == MessageBoxes::Yes
        && m_parts.restart)
        m_parts.restart();
}

void WindowScale::resizeWindow()
{
    const QSizeF outer = m_state.windowSize();
    // Setting both minimum and maximum to the client size keeps the player from dragging the
    // window to another size.
    m_parts.window->setFixedOuterSize(outer.width(), outer.height());
    DesktopCenter::center(m_parts.window);
}

// The buttons keep their question, as stored in the record, blanks included.
void WindowScale::updateButtons()
{
    // The current record of work area 1 supplies the question texts the buttons show again.
    m_parts.playField->rescale(QuestionTexts::ofRecord(m_parts.database->area(GameFiles::catalogArea)));
}

void WindowScale::saveScale()
{
    // The factor goes into the variable screen, which the pattern scree* selects for the file.
    m_variables.set(QStringLiteral("screen"), m_state.windowScale);
    try {
        SettingsFile::save(QDir(m_state.dataDirectory).filePath(QStringLiteral("screen.xpf")), QStringLiteral("scree*"),
                           m_variables);
    } catch (const SettingsError& error) {
        m_boxes.notice(nullptr, error.message() + QStringLiteral("\n\nDie Fenstergröße gilt nur bis zum Programmende."),
                       QStringLiteral("Hinweis"));
    }
}
