/*
 * Builds the top-level main window without a maximize button, with a central widget that paints
 * the background colour. Sizes come in as outer sizes, frame included, and are turned into client
 * sizes before resizing. Closing is left to a callback.
 */
#include "app/mainwindow.h"

#include "platform/outersize.h"

#include <QCloseEvent>

MainWindow::MainWindow()
    : QMainWindow(nullptr,
                  Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                      | Qt::WindowCloseButtonHint)
    , m_clientArea(new QWidget(this))
{
    setObjectName(QStringLiteral("mainWindow"));
    m_clientArea->setObjectName(QStringLiteral("clientArea"));
    // Without this the Window colour set in setClientColor would not be painted.
    m_clientArea->setAutoFillBackground(true);
    setCentralWidget(m_clientArea);
}

void MainWindow::setClientColor(const QColor& color)
{
    QPalette palette = m_clientArea->palette();
    palette.setColor(QPalette::Window, color);
    m_clientArea->setPalette(palette);
}

void MainWindow::setOuterSize(double width, double height)
{
    resize(OuterSize::inner(*this, width, height));
}

void MainWindow::setFixedOuterSize(double width, double height)
{
    const QSize inner = OuterSize::inner(*this, width, height);
    setMinimumSize(inner);
    setMaximumSize(inner);
    resize(inner);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The close box never closes the window by itself: the callback decides, and without one the
    // window stays open.
    event->ignore();
    if (m_onCloseRequest)
        m_onCloseRequest();
}
