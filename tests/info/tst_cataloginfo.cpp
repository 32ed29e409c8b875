/*
 * Tests the program information feature through a Game fixture that builds a temporary data
 * directory, opens the topic table in work area 5 and a catalog in work area 1, and shows a main
 * window with a focused control. Game::runInfo calls CatalogInfo::info, which stays blocked while
 * the modal about box is up. While it waits, a ModalScript callback records the box's title, label
 * texts, details button, label width and focus into an AboutSeen, then runs an optional action and
 * a closing action. Each test compares that record, and the alerts captured by ScriptedAlertBoxes,
 * with what the box should show for the catalog, the katalog.XPF file, the keys used and the topic
 * index.
 */
#define QTEST_QPA_MOUSE_HANDLING
#include <QDesktopServices>
#include <QScopeGuard>
#include <QtTest>

#include "data/cataloglayout.h"
#include "game/gamestate.h"
#include "info/aboutbox.h"
#include "info/cataloginfo.h"
#include "info/links.h"
#include "platform/dbf/database.h"
#include "platform/dbf/dbftable.h"
#include "platform/namedvariables.h"
#include "platform/scriptedmessageboxes.h"
#include "platform/settingsfile.h"

#include "gamedata.h"
#include "modalscript.h"
#include "patience.h"
#include "scriptedalertboxes.h"
#include "testfiles.h"
#include "urlcatcher.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace {

// What the about box showed while it was open.
struct AboutSeen
{
    QString title;
    QMap<QString, QString> texts; // by object name
    bool details = false;
    // Width of the aboutLine3 label while the box was open; the tests expect 180 when the box has
    // a details button and 240 when it has none.
    int firstInfoWidth = 0;
    QString focus;             // object name of the control with the focus
    bool endedByAction = true; // the closing action really ended the box
    QString failure;           // the box did not come as expected
};

// A data directory with the main tables (or a special catalog in work area 1), the tables open as in
// the game, and a main window with a control that has the focus.
struct Game
{
    // Declared first so it is destroyed last, after the database and the tables it opened from
    // this directory are gone.
    QTemporaryDir dir;
    GameState state;
    Database database;
    NamedVariables variables;
    ScriptedAlertBoxes alerts;
    ScriptedMessageBoxes boxes;
    QWidget mainWindow;
    // Parented to mainWindow, which deletes it; mainWindow is declared above so that it exists
    // when this initializer runs.
    QLineEdit* focusedControl = new QLineEdit(&mainWindow);
    // Declared last so it is destroyed first, while the state, database, variables, boxes and
    // window it was built with still exist.
    std::unique_ptr<CatalogInfo> info;

    // catalog: the base name of the table in work area 1; alias: its alias (default from the name).
    explicit Game(const QString& catalog = QStringLiteral("quiz"), const QString& alias = {})
    {
        // A catalog other than "quiz" gets its own table beside the main files, e.g. "sport"
        // becomes SPORT.QUZ with the question catalog layout.
        GameData::createMainFiles(dir.path());
        if (catalog != QLatin1String("quiz"))
            DbfTable::create(QDir(dir.path()).filePath(catalog.toUpper() + QStringLiteral(".QUZ")),
                             CatalogLayout::questionCatalog());
        state.dataDirectory = dir.path();
        database.setDataDirectory(dir.path());
        database.setDefaultExtensions(QStringLiteral("QUZ"), QStringLiteral("QUI"));
        // The topic table goes to work area 5 and the catalog to work area 1 under the given
        // alias.
        database.use(5, QStringLiteral("gebiet"));
        database.use(1, catalog, alias);
        // Built only after both tables are open.
        info = std::make_unique<CatalogInfo>(state, database, variables, alerts, boxes, &mainWindow);
        focusedControl->setObjectName(QStringLiteral("focusedControl"));
        mainWindow.resize(400, 300);
        // The window is shown, made active and focused so that tests can see the focus move to the
        // about box and come back to focusedControl.
        mainWindow.show();
        QApplication::setActiveWindow(&mainWindow);
        focusedControl->setFocus();
    }

    // Replaces the topic table by one with these (name, anz) records, in this order.
    void setTopics(const QList<QPair<QString, int>>& topics)
    {
        // Area 5 is closed first so its file can be created anew at the same path as an empty
        // topic table.
        database.close(5);
        const QString path = QDir(dir.path()).filePath(QStringLiteral("GEBIET.QUZ"));
        DbfTable::create(path, CatalogLayout::topicTable());
        auto table = DbfTable::open(path);
        // Records go in the given order, so without an index they come back in this order.
        for (const auto& [name, anz] : topics)
            table->appendRecord({name, anz});
        // This handle is closed before area 5 reopens the file, so the area finds the appended
        // records.
        table.reset();
        database.use(5, QStringLiteral("gebiet"));
        // Selects the catalog area 1 again after area 5 was reopened.
        database.select(1);
    }

    // Runs "Info ": reads the about box, runs during on it, then ends it with end.
    AboutSeen runInfo(const std::function<void(QWidget*)>& end = ModalScript::click(QStringLiteral("aboutOk")),
                      const std::function<void(QWidget*)>& during = {})
    {
        AboutSeen seen;
        ModalScript script;
        // The callback runs when a modal widget named aboutBox appears, while info() below is
        // still blocked in it; everything is read before any action changes the box.
        script.expect(QStringLiteral("aboutBox"), [&](QWidget* box) {
            seen.title = box->windowTitle();
            // Keyed by object name, so labels without a name or with a shared name end up in one
            // entry.
            for (QLabel* label : box->findChildren<QLabel*>())
                seen.texts[label->objectName()] = label->text();
            seen.details = box->findChild<QPushButton*>(QStringLiteral("aboutDetails")) != nullptr;
            seen.firstInfoWidth = box->findChild<QLabel*>(QStringLiteral("aboutLine3"))->width();
            // Empty when no widget has the focus.
            seen.focus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            if (during)
                during(box);
            end(box);
            // A box that stays open would keep info() from returning: end it and say so.
            if (box->isVisible()) {
                seen.endedByAction = false;
                static_cast<QDialog*>(box)->done(0);
            }
        });
        // Returns only after the about box has ended.
        info->info();
        // script.done() false means the box never came; otherwise failure() holds what went wrong
        // and is empty when all went as expected.
        seen.failure = script.done() ? script.failure() : QStringLiteral("the about box did not come");
        return seen;
    }
};

// Builds a closing action that sends one key press and release to the box's native window, the way
// a key typed by the player arrives.
std::function<void(QWidget*)> pressKey(Qt::Key key)
{
    return [key](QWidget* box) { QTest::keyClick(box->windowHandle(), key); };
}

} // namespace

class TestCatalogInfo : public QObject
{
    Q_OBJECT

private slots:
    void aboutBoxDescribesTheCatalogInPlay_data();
    void aboutBoxDescribesTheCatalogInPlay();
    void damagedImportRecordIsReported();
    void oddCatalogNumbersAreReportedAsDamage_data();
    void oddCatalogNumbersAreReportedAsDamage();
    void enterEscAndCloseBoxEndTheAboutBox_data();
    void enterEscAndCloseBoxEndTheAboutBox();
    void detailsShowsTheTopicsWithoutEndingTheAboutBox();
    void enterOnALinkButtonOpensItsLink();
    void topicListFollowsTheActiveIndex_data();
    void topicListFollowsTheActiveIndex();
};

// Each row gives the catalog and alias for Game, the catalog numbers stored in katalog.XPF, the
// expected third and fourth label texts and whether a details button is expected.
void TestCatalogInfo::aboutBoxDescribesTheCatalogInPlay_data()
{
    QTest::addColumn<QString>("catalog");
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QVariant>("katnr"); // invalid: no "katalog.XPF"
    QTest::addColumn<QString>("usw1");
    QTest::addColumn<QString>("usw2");
    QTest::addColumn<bool>("details");

    // Third line for the main catalog, built from topicCount 12 and questionCount 345 set by the
    // test, the counts padded with blanks.
    const QString topics = QStringLiteral("  12 Sachgebiete mit   345 Fragen");
    QTest::newRow("main catalog, nothing imported")
        << "quiz" << QString() << QVariant() << topics << "eingespielte Kataloge :      keine" << true;
    // Stored as 9, 2 but listed as 2, 9: the numbers come out sorted, each followed by a comma.
    QTest::newRow("main catalog, catalogs 9 and 2 imported")
        << "quiz" << QString() << QVariant(QVariantList{9, 2}) << topics << "eingespielte Kataloge :  2, 9," << true;
    // The table is still quiz, under an alias that starts with quiz, and the box treats it as the
    // main catalog, with details.
    QTest::newRow("main catalog under an alias beginning with quiz")
        << "quiz"
        << "quizneu" << QVariant(QVariantList{3}) << topics << "eingespielte Kataloge :  3," << true;
    // A special catalog shows its name in upper case and its question count instead, and has no
    // details button.
    QTest::newRow("special catalog") << "sport" << QString() << QVariant(QVariantList{1}) << "Spezialkatalog < SPORT >"
                                     << "enthält   345 Fragen" << false;
}

void TestCatalogInfo::aboutBoxDescribesTheCatalogInPlay()
{
    QFETCH(QString, catalog);
    QFETCH(QString, alias);
    QFETCH(QVariant, katnr);
    QFETCH(QString, usw1);
    QFETCH(QString, usw2);
    QFETCH(bool, details);

    Game game(catalog, alias);
    game.state.topicCount = 12;
    game.state.questionCount = 345;
    // katalog.XPF is written only for rows with catalog numbers; an invalid QVariant leaves the
    // directory without the file.
    if (katnr.isValid()) {
        NamedVariables stored;
        stored.set(QStringLiteral("katnr"), katnr);
        SettingsFile::save(QDir(game.dir.path()).filePath(QStringLiteral("katalog.XPF")), QStringLiteral("katn*"),
                           stored);
    }

    const AboutSeen seen = game.runInfo();

    QVERIFY2(seen.failure.isEmpty(), qPrintable(seen.failure));
    QCOMPARE(seen.title, QStringLiteral("Programm Information "));
    QCOMPARE(seen.texts.value(QStringLiteral("aboutLine1")), QStringLiteral("Brimora 2.0"));
    QCOMPARE(seen.texts.value(QStringLiteral("aboutLine3")), usw1);
    QCOMPARE(seen.texts.value(QStringLiteral("aboutLine4")), usw2);
    // The sixth label holds six newline-separated lines; only their count is checked.
    QCOMPARE(seen.texts.value(QStringLiteral("aboutLine6")).split(QLatin1Char('\n')).size(), 6);
    QCOMPARE(seen.details, details);
    // The label is narrower when the box has a details button: 180 against 240.
    QCOMPARE(seen.firstInfoWidth, details ? 180 : 240);
    QVERIFY(seen.endedByAction);
    // A readable or absent katalog.XPF raises no alert.
    QVERIFY(game.alerts.calls().isEmpty());
}

void TestCatalogInfo::damagedImportRecordIsReported()
{
    Game game;
    // The list in the file is never closed, so the file cannot be read.
    QVERIFY(TestFiles::write(QDir(game.dir.path()).filePath(QStringLiteral("katalog.XPF")), "katnr = {9, \n"));
    game.variables.set(QStringLiteral("katnr"), QVariantList{4}); // imported in this run

    const AboutSeen seen = game.runInfo();

    QVERIFY2(seen.failure.isEmpty(), qPrintable(seen.failure));
    // Exactly one alert, naming the file; the fourth line then lists only catalog 4 from this run
    // and drops the 9 of the damaged file.
    QCOMPARE(game.alerts.calls().size(), 1);
    QVERIFY(game.alerts.calls().first().text.contains(QStringLiteral("katalog.XPF")));
    QCOMPARE(seen.texts.value(QStringLiteral("aboutLine4")), QStringLiteral("eingespielte Kataloge :  4,"));
}

// katnr holds the numbers 1 to 9 of the imported catalogs; any other value is a damaged file, said
// as such, and the line lists what this run knows.
void TestCatalogInfo::oddCatalogNumbersAreReportedAsDamage_data()
{
    QTest::addColumn<QByteArray>("file");
    // One bad element spoils the whole list: the valid 9 beside it is dropped as well, since the
    // fourth line shows only 4.
    QTest::newRow("a huge number") << QByteArray("katnr = {9, 1e300}\n");
    QTest::newRow("a number beyond the last catalog") << QByteArray("katnr = 10\n");
    QTest::newRow("no catalog 0") << QByteArray("katnr = {0}\n");
    QTest::newRow("a fraction") << QByteArray("katnr = {2.5}\n");
    QTest::newRow("a text") << QByteArray("katnr = \"123\"\n");
    QTest::newRow("a text in the list") << QByteArray("katnr = {3, \"x\"}\n");
    QTest::newRow("a logical") << QByteArray("katnr = .T.\n");
    QTest::newRow("a list in the list") << QByteArray("katnr = {{1}}\n");
}

void TestCatalogInfo::oddCatalogNumbersAreReportedAsDamage()
{
    QFETCH(QByteArray, file);
    Game game;
    QVERIFY(TestFiles::write(QDir(game.dir.path()).filePath(QStringLiteral("katalog.XPF")), file));
    game.variables.set(QStringLiteral("katnr"), QVariantList{4}); // imported in this run

    const AboutSeen seen = game.runInfo();

    QVERIFY2(seen.failure.isEmpty(), qPrintable(seen.failure));
    // One alert per run, naming both the file and the variable, whatever kind of damage the row
    // has.
    QCOMPARE(game.alerts.calls().size(), 1);
    const QString message = game.alerts.calls().first().text;
    QVERIFY2(message.contains(QStringLiteral("katalog.XPF")) && message.contains(QStringLiteral("katnr")),
             qPrintable(message));
    QCOMPARE(seen.texts.value(QStringLiteral("aboutLine4")), QStringLiteral("eingespielte Kataloge :  4,"));
}

// Each row is a closing action for runInfo, which must end the box by itself.
void TestCatalogInfo::enterEscAndCloseBoxEndTheAboutBox_data()
{
    QTest::addColumn<std::function<void(QWidget*)>>("end");
    QTest::newRow("Enter") << pressKey(Qt::Key_Return);
    QTest::newRow("Esc") << pressKey(Qt::Key_Escape);
    // What the window system sends when the player clicks the close box of the title bar.
    QTest::newRow("close box") << std::function<void(QWidget*)>([](QWidget* box) {
        // A plain close event sent to the box's native window, not to the widget, so it takes the
        // path of a close request from the window system.
        QCloseEvent close;
        QCoreApplication::sendEvent(box->windowHandle(), &close);
    });
}

void TestCatalogInfo::enterEscAndCloseBoxEndTheAboutBox()
{
    QFETCH(std::function<void(QWidget*)>, end);
    Game game;
    // The main window must be active and focusedControl focused before the box opens, or the focus
    // check after the box could pass without the focus ever having moved.
    QVERIFY(QTest::qWaitForWindowActive(&game.mainWindow, Patience::limitMs));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), game.focusedControl, Patience::limitMs);

    const AboutSeen seen = game.runInfo(end);

    QVERIFY2(seen.failure.isEmpty(), qPrintable(seen.failure));
    // While open, the box gives the focus to its Ok button.
    QCOMPARE(seen.focus, QStringLiteral("aboutOk"));
    QVERIFY(seen.endedByAction);
    // After the box ends, the focus returns to the control that had it; QTRY waits because the
    // focus change arrives through events.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), game.focusedControl, Patience::limitMs);
    QVERIFY(game.alerts.calls().isEmpty());
}

void TestCatalogInfo::detailsShowsTheTopicsWithoutEndingTheAboutBox()
{
    Game game;
    bool openAfterDetails = false;
    int selectedAfterDetails = 0;
    const AboutSeen seen = game.runInfo(ModalScript::click(QStringLiteral("aboutOk")), [&](QWidget* box) {
        auto* details = box->findChild<QPushButton*>(QStringLiteral("aboutDetails"));
        // Details is clicked twice to show that it can be used again and never ends the box.
        details->click();
        details->click();
        openAfterDetails = box->isVisible();
        // Read while the box is still open.
        selectedAfterDetails = game.database.selected();
    });

    QVERIFY2(seen.failure.isEmpty(), qPrintable(seen.failure));
    QVERIFY(openAfterDetails);
    // Showing the topics leaves work area 1 selected.
    QCOMPARE(selectedAfterDetails, 1);
    // One alert per click, the second titled as the topic list.
    QCOMPARE(game.alerts.calls().size(), 2);
    QCOMPARE(game.alerts.calls().at(1).title, QStringLiteral("Info Sachgebiete"));
}

// A player who tabbed onto a link button and presses Enter means that button, not "Ok".
void TestCatalogInfo::enterOnALinkButtonOpensItsLink()
{
    Game game;
    UrlCatcher catcher;
    // http and https go to the catcher, so no browser starts and the opened URLs can be compared;
    // the guard removes the handlers even when a check returns early.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    const auto unset = qScopeGuard([] {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    });
    bool openAfterEnter = false;
    const AboutSeen seen = game.runInfo(ModalScript::click(QStringLiteral("aboutOk")), [&](QWidget* box) {
        // TabFocusReason makes the focus look as if the player had tabbed onto the button.
        box->findChild<QPushButton*>(QStringLiteral("aboutHome"))->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box->windowHandle(), Qt::Key_Return);
        openAfterEnter = box->isVisible();
    });

    QVERIFY2(seen.failure.isEmpty(), qPrintable(seen.failure));
    QVERIFY(openAfterEnter);
    // Exactly one URL was opened, the product website, while the box stayed open.
    QCOMPARE(catcher.opened, QList<QUrl>{QUrl(Links::productWebsite)});
}

void TestCatalogInfo::topicListFollowsTheActiveIndex_data()
{
    QTest::addColumn<bool>("indexed");
    QTest::addColumn<QString>("text");

    // One entry per topic: count, x, the name padded with blanks and a semicolon, with nothing
    // between entries.
    const QString sport = QStringLiteral("       5  x  Sport                    ;");
    const QString history = QStringLiteral("   123  x  Geschichte               ;");
    const QString space = QStringLiteral("     42  x  Astronomie               ;");
    // Without an index the entries keep the record order given to setTopics.
    QTest::newRow("record order without index") << false << sport + history + space;
    // With the index quizg on the name field they come in alphabetical order.
    QTest::newRow("name order with the index quizg") << true << space + history + sport;
}

void TestCatalogInfo::topicListFollowsTheActiveIndex()
{
    QFETCH(bool, indexed);
    QFETCH(QString, text);
    Game game;
    game.setTopics(
        {{QStringLiteral("Sport"), 5}, {QStringLiteral("Geschichte"), 123}, {QStringLiteral("Astronomie"), 42}});
    if (indexed)
        game.database.area(5).createIndex(QStringLiteral("quizg"), QStringLiteral("name"));
    // Area 2 is selected before the call, so the last check shows that info2 leaves area 1
    // selected, not the area it found.
    game.database.select(2);

    // info2 is called directly, without the about box.
    game.info->info2();

    QCOMPARE(game.alerts.calls().size(), 1);
    const ScriptedAlertBoxes::Call& call = game.alerts.calls().first();
    QCOMPARE(call.text, text);
    // The alert has no owner window.
    QCOMPARE(call.owner.data(), nullptr);
    QCOMPARE(call.captions, QStringList{QStringLiteral("      OK      ")});
    // The icon value, captions and title must match exactly.
    QCOMPARE(call.icon, std::optional<int>(11));
    QCOMPARE(call.title, QStringLiteral("Info Sachgebiete"));
    QCOMPARE(game.database.selected(), 1);
}

QTEST_MAIN(TestCatalogInfo)
#include "tst_cataloginfo.moc"
