#include "ui/gamestyle.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QtTest>

#include "mappedfiles.h"

// The game's style: the desktop's style, but Qt's menu bar no longer loads image plugins for an
// overflow arrow it does not show, and the arrow still looks as the desktop draws it when it does.
class TestGameStyle : public QObject
{
    Q_OBJECT

private:
    static QImage arrow(const QStyle& style, QStyle::StandardPixmap icon, Qt::LayoutDirection direction)
    {
        QStyleOption option;
        option.direction = direction;
        return style.standardIcon(icon, &option).pixmap(QSize(16, 16)).toImage();
    }

private slots:
    void initTestCase() { QApplication::setStyle(new GameStyle); }

    // Runs first: once a plugin is loaded it stays.
    void aMainWindowWithItsMenusLoadsNoImagePlugin()
    {
        QCOMPARE(MappedFiles::containing("/imageformats/"), 0);
        QMainWindow window;
        window.menuBar()->addMenu(QStringLiteral("Einstellungen"))->addAction(QStringLiteral("Bildgröße"));
        window.menuBar()->addMenu(QStringLiteral("Hilfe"))->addAction(QStringLiteral("Info"));
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        QCOMPARE(MappedFiles::containing("/imageformats/"), 0);
    }

    void theOverflowArrowLooksAsTheDesktopDrawsIt_data()
    {
        QTest::addColumn<int>("icon");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("horizontal") << int(QStyle::SP_ToolBarHorizontalExtensionButton) << Qt::LeftToRight;
        QTest::newRow("horizontal, right to left")
            << int(QStyle::SP_ToolBarHorizontalExtensionButton) << Qt::RightToLeft;
        QTest::newRow("vertical") << int(QStyle::SP_ToolBarVerticalExtensionButton) << Qt::LeftToRight;
    }

    void theOverflowArrowLooksAsTheDesktopDrawsIt()
    {
        QFETCH(int, icon);
        QFETCH(Qt::LayoutDirection, direction);
        const auto kind = QStyle::StandardPixmap(icon);
        GameStyle game;
        const QImage drawn = arrow(game, kind, direction);
        QVERIFY(!drawn.isNull());
        const std::unique_ptr<QStyle> desktop(QStyleFactory::create(game.baseStyle()->name()));
        QCOMPARE(drawn, arrow(*desktop, kind, direction));
    }
};

QTEST_MAIN(TestGameStyle)
#include "tst_gamestyle.moc"
