/*
 * Tests the chooser of special catalogs and the switch of a running game between catalogs. Each
 * test builds a temporary data directory with the main files and extra question tables, starts the
 * Application on it, and drives the modal chooser through ModalScript steps. The Game fixture owns
 * everything the Application is built on: directory, game state, scripted message and alert boxes,
 * recorded sounds and exit codes. Tests then check the window title, the game state, the aliases
 * of work areas 1 and 2, the high score records and the first byte of files on disk. Static
 * helpers read and write high score records, build tables that lack a field, and rename files to
 * raw byte names.
 */
#define QTEST_QPA_MOUSE_HANDLING
#include "app/application.h"
#include "app/mainwindow.h"
#include "data/cataloglayout.h"
#include "highscore/highscorelist.h"
#include "info/links.h"
#include "platform/dbf/dbftable.h"
#include "platform/filelookup.h"
#include "platform/palette.h"
#include "platform/rawfilename.h"
#include "platform/scriptedmessageboxes.h"
#include "special/specialcatalogs.h"
#include "ui/bdbutton.h"
#include "ui/staticpart.h"
#include "view/playfield.h"

#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "filesnapshot.h"
#include "gamedata.h"
#include "modalscript.h"
#include "offscreendesktop.h"
#include "recordingsoundplayer.h"
#include "roundscore.h"
#include "scriptedalertboxes.h"
#include "testfiles.h"
#include "urlcatcher.h"

// Playing another catalog: the chooser "Katalogauswahl" over a data directory with special
// catalogs, and the switch of a running game to the chosen one and back to the main catalog.
class TestSpecialCatalogs : public QObject
{
    Q_OBJECT

private:
    // One game on its own data directory. Members are constructed in declaration order and
    // destroyed in reverse. So everything the Application gets by reference exists before app is
    // made in the constructor body, and app, the last member, goes before them.
    struct Game
    {
        // The data directory of the game. Every table, settings file and link the tests make lives
        // here.
        QTemporaryDir dir;
        GameState state;
        ScriptedMessageBoxes boxes;
        ScriptedAlertBoxes alerts;
        RecordingSoundPlayer sounds;
        // Filled by the exit callback given to the Application; quitting tests expect exactly one
        // status 0.
        QList<int> exits;
        std::unique_ptr<Application> app;

        // catalogs: file name → number of questions; the game starts on the main catalog (3 questions).
        explicit Game(const QMap<QString, int>& catalogs, QList<int> answers = {}, QList<int> alertAnswers = {},
                      double scale = 1.0)
            : boxes(std::move(answers))
            , alerts(std::move(alertAnswers))
        {
            // Main files with three questions per main catalog, as the note above the constructor
            // says; the chooser shows them as "QUIZ Hauptkatalog  (    3 Fragen )".
            GameData::createMainFiles(dir.path(), 3);
            // With scale 1.3 the file reads "screen = 1.3". The chooser sizes are expected
            // multiplied by this factor, and the title panel test checks that a catalog's settings
            // file leaves this variable at 1.0.
            TestFiles::write(path("screen.xpf"), QStringLiteral("screen = %1\n").arg(scale).toUtf8());
            // QMap iterates by key in case-sensitive order, so the tables are created sorted by
            // their file names.
            for (auto it = catalogs.cbegin(); it != catalogs.cend(); ++it)
                addCatalog(it.key(), it.value());
            // The lambda appends each exit status to exits. Environment gets the data directory
            // and two empty strings.
            app = std::make_unique<Application>(
                state, boxes, sounds, [this](int status) { exits << status; },
                Application::Environment{dir.path(), QString(), QString()}, &alerts);
            // The game is running on the main catalog when the constructor returns, so tests can
            // read the shown question right after construction.
            app->start();
        }

        // QTemporaryDir does not see names that are no UTF-8, and could not remove the folder.
        ~Game()
        {
            // Only names holding raw bytes are unlinked here, by their byte form on disk; every
            // other file is left to QTemporaryDir's own removal.
            for (const QString& name : FileLookup::entries(dir.path())) {
                if (RawFileName::holdsRawBytes(name))
                    ::unlink(RawFileName::toDisk(dir.filePath(name)).constData());
            }
        }

        // Full path of a file in the data directory; the name is not checked or encoded.
        QString path(const QString& name) const { return dir.filePath(name); }

        // Creates an empty table of the question-catalog layout, then reopens it to append the
        // records; questions 0 leaves it empty, as LEER is.
        void addCatalog(const QString& file, int questions)
        {
            DbfTable::create(path(file), CatalogLayout::questionCatalog());
            auto table = DbfTable::open(path(file));
            // The part before the first dot, keeping its case: "Sportwelt.QUZ" gives "Sportwelt",
            // so its questions read "Sportwelt-Frage 1?" to "Sportwelt-Frage 5?".
            const QString name = file.section(QLatin1Char('.'), 0, 0);
            // Thirteen values in layout order per record. Only the question text changes, which
            // lets tests tell from the shown question's prefix which catalog it came from.
            for (int i = 1; i <= questions; ++i)
                table->appendRecord({"Thema", 1, QStringLiteral("%1-Frage %2?").arg(name).arg(i), "", "richtig", "",
                                     "falsch 1", "", "falsch 2", "", "falsch 3", "", "Info"});
        }

        // Opens the chooser; step answers it. The entries it showed are returned.
        QStringList openChooser(const ModalScript::Step& step)
        {
            // Filled inside the handler, which runs while spezial() has not yet returned.
            QStringList shown;
            ModalScript script;
            // The handler reads the rows before step acts, so the returned entries are the ones
            // the chooser opened with; a missing list leaves them empty.
            script.expect(QStringLiteral("specialChooser"), [&](QWidget* dialog) {
                auto* list = dialog->findChild<QListWidget*>(QStringLiteral("specialList"));
                for (int row = 0; list && row < list->count(); ++row)
                    shown << list->item(row)->text();
                step(dialog);
            });
            // Opens the chooser; the script's handler answers it and closes it.
            app->specialCatalogs().spezial();
            // A non-empty failure means the expected dialog did not come up or the script broke.
            // qFail reports it under this file and line.
            if (!script.failure().isEmpty())
                QTest::qFail(qPrintable(script.failure()), __FILE__, __LINE__);
            return shown;
        }

        // Chooses the entry that begins with name by a double click.
        void choose(const QString& name)
        {
            // The step looks for the item and double clicks it. The choice then takes effect in
            // the game before openChooser returns.
            openChooser([name](QWidget* dialog) {
                auto* list = dialog->findChild<QListWidget*>(QStringLiteral("specialList"));
                // The "  (" after the name keeps prefixes apart: "SPORT  (" matches the SPORT
                // entry but not "SPORTWELT  (    5 Fragen )".
                const QList<QListWidgetItem*> items = list->findItems(name + QStringLiteral("  ("),
                                                                      Qt::MatchStartsWith);
                // Inside the lambda QVERIFY returns only from the lambda, so a missing entry
                // records a failure and leaves the chooser open to the script.
                QVERIFY(!items.isEmpty());
                // Scrolling first puts the item's rectangle inside the viewport, so the click at
                // its centre hits it even in a long list.
                list->scrollToItem(items.first());
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.first()).center());
            });
        }

        QString title() const { return app->mainWindow()->windowTitle(); }
        LogoArea& logoArea() { return app->playField().logoArea(); }
        // Looks a button up by its number among the main window's client area; the tests read
        // button 555's static text as the question shown.
        BDbutton* button(int name) { return findButton(app->mainWindow()->clientArea(), name); }
        QString panelText(const char* name)
        {
            auto* label = logoArea().titlePanel() ? logoArea().titlePanel()->findChild<QLabel*>(QLatin1String(name))
                                                  : nullptr;
            return label ? label->text() : QStringLiteral("<none>");
        }
        // Counts only direct children named titlePanel. A panel that was hidden instead of deleted
        // would still count, which the switch test rules out by expecting 1 and 0.
        int titlePanels()
        {
            return int(app->mainWindow()
                           ->clientArea()
                           ->findChildren<QWidget*>(QStringLiteral("titlePanel"), Qt::FindDirectChildrenOnly)
                           .size());
        }
        // Alias of work area 1, the question catalog in play: "QUIZ" for the main catalog, else
        // the catalog's name such as "SPORT".
        QString playingAlias() { return app->database().area(1).alias(); }
    };

    // The records of a high score table as "richtige|name|datum", in record order.
    static QStringList highScores(const DbfTable& table)
    {
        // Records are numbered from 1 up to recordCount. An empty record reads "0||", since an
        // empty name trims to nothing and a null date formats as an empty string.
        QStringList rows;
        for (int recno = 1; recno <= table.recordCount(); ++recno)
            rows << QStringLiteral("%1|%2|%3")
                        .arg(table.value(recno, 0).toInt())
                        .arg(table.value(recno, 1).toString().trimmed())
                        .arg(table.value(recno, 2).toDate().toString(Qt::ISODate));
        return rows;
    }

    // The high score table in use, open in work area 2.
    static QStringList highScores(Game& game) { return highScores(game.app->database().area(2).table()); }

    // The shape of a fresh list: records rows of "0||"; the tests expect 11.
    static QStringList emptyHighScores(int records) { return QStringList(records, QStringLiteral("0||")); }

    // A result in the high score table in use.
    static void enterScore(Game& game, int recno, int richtige, const QString& name)
    {
        // Writes the result straight into the table of work area 2, without the name dialog, so a
        // test can see whether a later switch keeps or drops it.
        DbfTable& table = game.app->database().area(2).table();
        table.setValue(recno, 0, richtige);
        table.setValue(recno, 1, name);
        table.setValue(recno, 2, QDate(2026, 3, 14));
    }

private slots:
    // Row "playing" empty means the game stays on the main catalog; otherwise that catalog is
    // chosen before the chooser is counted.
    void theChooserListsTheSpecialCatalogs_data()
    {
        QTest::addColumn<QString>("playing");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("catalogFiles");

        // Entries are upper case and sorted, each as name, two spaces and the count right-aligned
        // in five places: sport.quz with 4 questions shows "SPORT  (    4 Fragen )".
        QTest::newRow("main catalog in play")
            << QString()
            << QStringList{"GESCHICHTE  (    2 Fragen )", "LEER  (    0 Fragen )", "SPORT  (    4 Fragen )",
                           "SPORTWELT  (    5 Fragen )"}
            << QStringList{"GESCHICHTE.QUZ", "LEER.QUZ", "SPORT.QUZ", "SPORTWELT.QUZ"};
        // While SPORT is played, the main catalog heads the list as "QUIZ Hauptkatalog" and SPORT
        // itself is missing. catalogFiles holds only the special catalog files.
        QTest::newRow("SPORT in play") << "SPORT"
                                       << QStringList{"QUIZ Hauptkatalog  (    3 Fragen )",
                                                      "GESCHICHTE  (    2 Fragen )", "LEER  (    0 Fragen )",
                                                      "QUIZNEU  (    1 Fragen )"}
                                       << QStringList{"GESCHICHTE.QUZ", "LEER.QUZ", "QUIZNEU.QUZ"};
    }

    void theChooserListsTheSpecialCatalogs()
    {
        QFETCH(QString, playing);
        QFETCH(QStringList, entries);
        QFETCH(QStringList, catalogFiles);
        // Names in any case; the game's own tables, templates, high score tables and hidden files are
        // no catalogs, and the empty catalog LEER is listed all the same.
        Game game({{"sport.quz", 4},
                   {"GESCHICHTE.QUZ", 2},
                   {"Sportwelt.QUZ", 5},
                   {"LEER.QUZ", 0},
                   {"QUIZNEU.QUZ", 1},
                   {"TEMPLATE.QUZ", 1},
                   {"sachgeb.quz", 1},
                   {"HSC_X.QUZ", 1},
                   {"hsc_tennis.quz", 1},
                   {".versteckt.QUZ", 1}});
        // The switch happens before counting, so the chooser is checked as it looks during a
        // special game.
        if (!playing.isEmpty()) {
            game.choose(playing);
            QCOMPARE(game.playingAlias(), playing);
        }

        // Cancel closes the chooser without a choice; the counted list is still kept by
        // specialCatalogs().
        const QStringList shown = game.openChooser(ModalScript::click(QStringLiteral("specialCancel")));
        QCOMPARE(shown, entries);
        QCOMPARE(game.app->specialCatalogs().chooserList().catalogFiles, catalogFiles);
        // onlySpecialCatalogs is true exactly when the main catalog is in play, matching the first
        // entry in the other row.
        QCOMPARE(game.app->specialCatalogs().chooserList().onlySpecialCatalogs, playing.isEmpty());
        // Counting left the game's tables as they were, and work area 1 current.
        QCOMPARE(game.app->database().selected(), 1);
        QCOMPARE(game.playingAlias(), playing.isEmpty() ? QStringLiteral("QUIZ") : playing);
        // Besides the catalog in area 1, the tables of areas 2 and 5 are still open after
        // counting.
        QVERIFY(game.app->database().isOpen(2) && game.app->database().isOpen(5));
        // Every catalog counted is locked again.
        QCOMPARE(GameData::firstByte(game.path("GESCHICHTE.QUZ")), 0x1A);
    }

    void theChooserGrowsWithTheWindowAndLinksTheWebSite_data()
    {
        // Scale factor written to screen.xpf by the Game constructor.
        QTest::addColumn<double>("F");
        QTest::newRow("1.0") << 1.0;
        QTest::newRow("1.3") << 1.3;
    }

    void theChooserGrowsWithTheWindowAndLinksTheWebSite()
    {
        QFETCH(double, F);
        Game game({{"SPORT.QUZ", 4}}, {}, {}, F);
        UrlCatcher catcher;
        // The https handler routes the web button's URL to the catcher instead of a browser; it is
        // removed again below, so later tests are not affected.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        game.openChooser([&](QWidget* dialog) {
            auto* list = dialog->findChild<QListWidget*>(QStringLiteral("specialList"));
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Katalogauswahl"));
            QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
            // Base size 289 x 400 times the factor, rounded: at 1.3 the width is qRound(375.7) =
            // 376 and the height is 520.
            QCOMPARE(dialog->frameGeometry().size(), QSize(qRound(289 * F), qRound(400 * F)));
            QCOMPARE(list->size(), QSize(qRound(279 * F), qRound(245 * F)));
            QCOMPARE(list->font().pointSize(), qRound(10 * F));
            // The first row is current and the list has focus, so arrow keys and Return act at
            // once, as aCatalogIsChosenByArrowsAndEnterToo relies on.
            QCOMPARE(list->currentRow(), 0);
            QCOMPARE(QApplication::focusWidget(), list);
            // The web link is clicked inside the still open dialog; cancel then closes it, so no
            // catalog is chosen.
            dialog->findChild<QPushButton*>(QStringLiteral("specialWeb"))->click();
            dialog->findChild<QPushButton*>(QStringLiteral("specialCancel"))->click();
        });
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        // Exactly one URL, the product web site, was opened.
        QCOMPARE(catcher.opened, QList<QUrl>{QUrl(Links::productWebsite)});
    }

    void withoutSpecialCatalogsTheChooserSaysSo()
    {
        // None of these names counts as a special catalog, so spezial() shows a message box
        // instead of the chooser.
        Game game({{"TEMPLATE.QUZ", 1}, {"HSC_QUIZ.QUZ", 1}, {"QUIZ2.QUZ", 1}});
        game.app->specialCatalogs().spezial();
        QCOMPARE(game.boxes.shown(), QStringList{"Service: keine Spezial-Kataloge gefunden !"});
        // No modal window was left open after the message.
        QVERIFY(!QApplication::activeModalWidget());
    }

    void leavingTheChooserWithoutAChoiceChangesNothing_data()
    {
        QTest::addColumn<bool>("byCloseBox");
        QTest::newRow("abbrechen") << false;
        QTest::newRow("close box") << true;
    }

    void leavingTheChooserWithoutAChoiceChangesNothing()
    {
        QFETCH(bool, byCloseBox);
        Game game({{"SPORT.QUZ", 4}, {"GESCHICHTE.QUZ", 2}});
        // Between two uses special catalogs are locked.
        GameData::setFirstByte(game.path("SPORT.QUZ"), 0x1A);
        GameData::setFirstByte(game.path("GESCHICHTE.QUZ"), 0x1A);
        // The snapshot is taken after locking, so any write to a file, the lock byte included,
        // would appear in changes().
        const FileSnapshot files(game.dir.path());
        const QString question = game.button(555)->oStatic->text();
        const QList<int> asked = game.state.round.askedQuestions().list();

        // Both ways out are checked: the close box and the cancel button named specialCancel.
        game.openChooser(byCloseBox ? ModalScript::Step([](QWidget* dialog) { dialog->close(); })
                                    : ModalScript::click(QStringLiteral("specialCancel")));

        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(files.changes(), QStringList());
        QCOMPARE(game.state.catalogInPlay, QStringLiteral("QUIZ.QUZ"));
        QCOMPARE(game.state.highScoreTable, QStringLiteral("HIGHSCOR.QUZ"));
        QCOMPARE(game.playingAlias(), QStringLiteral("QUIZ"));
        QCOMPARE(game.app->database().area(2).alias(), QStringLiteral("HIGHSCOR"));
        // The plain window title, without a catalog suffix.
        QCOMPARE(game.title(), QStringLiteral("Brimora 2.0"));
        QCOMPARE(game.button(555)->oStatic->text(), question);
        QCOMPARE(game.state.round.askedQuestions().list(), asked);
        // The main catalog shows the logo and no title panel.
        QVERIFY(!game.logoArea().titlePanel() && game.logoArea().logo()->isVisible());
    }

    void switchingCatalogsStartsANewGameWithTheirOwnListAndLook()
    {
        // Yes for both jokers; "weiter" after the swap.
        Game game({{"SPORT.QUZ", 4}, {"GESCHICHTE.QUZ", 2}}, {MessageBoxes::Yes, MessageBoxes::Yes}, {2});
        // A result in record 1 of the main list, HIGHSCOR.QUZ, checked again after the return to
        // the main catalog.
        enterScore(game, 1, 9, QStringLiteral("Hauptspieler"));
        game.app->joker(QuizRound::Joker::FiftyFifty);
        game.app->joker(QuizRound::Joker::Swap);
        // After use both buttons have colour 3; after the switch they show 5 again.
        QCOMPARE(game.button(333)->colorBG(), std::optional<int>(3));
        QCOMPARE(game.button(222)->colorBG(), std::optional<int>(3));
        // Five right and two wrong answers leave both counters non-zero, so the zeros after the
        // switch show a new round.
        for (bool right : {true, true, true, true, true, false, false})
            game.state.round.answer(right);
        // QPointer becomes null once the widget is deleted. Here it is expected to survive but be
        // hidden; after the return to the main catalog it is gone.
        QPointer<QWidget> mainLogo = game.logoArea().logo();

        game.choose(QStringLiteral("SPORT"));

        QCOMPARE(game.title(), QStringLiteral("Brimora 2.0    -   Spezialkatalog < SPORT >"));
        QCOMPARE(game.state.catalogInPlay, QStringLiteral("SPORT.QUZ"));
        QCOMPARE(game.state.highScoreTable, QStringLiteral("HSC_SPORT.QUZ"));
        QCOMPARE(game.state.questionCount, 4);
        QCOMPARE(game.playingAlias(), QStringLiteral("SPORT"));
        QCOMPARE(game.app->database().area(2).alias(), QStringLiteral("HSC_SPORT"));
        // SPORT had no list, so HSC_SPORT.QUZ is created with 11 empty records.
        QCOMPARE(highScores(game), emptyHighScores(11));
        QCOMPARE(game.state.round.wrongAnswers(), 0);
        QCOMPARE(game.state.round.rightAnswers(), 0);
        // The counters show right-aligned in three places, so zero reads "  0".
        QCOMPARE(game.button(111)->oStatic->text(), QStringLiteral("  0"));
        QCOMPARE(game.button(112)->oStatic->text(), QStringLiteral("  0"));
        QCOMPARE(game.button(333)->colorBG(), std::optional<int>(5));
        QCOMPARE(game.button(222)->colorBG(), std::optional<int>(5));
        // The new game has asked exactly one question, taken from SPORT.
        QCOMPARE(game.state.round.askedQuestions().size(), 1);
        QVERIFY(game.button(555)->oStatic->text().startsWith(QStringLiteral("SPORT-Frage")));
        QVERIFY(game.logoArea().titlePanel() && game.logoArea().titlePanel()->isVisible());
        QVERIFY(mainLogo && !mainLogo->isVisible());
        QCOMPARE(game.titlePanels(), 1);

        // A result in SPORT's list, then another special catalog: its panel replaces SPORT's.
        enterScore(game, 2, 4, QStringLiteral("Sportlerin"));
        // Null after the next switch proves the old panel was deleted, not just hidden behind the
        // new one.
        QPointer<QWidget> sportPanel = game.logoArea().titlePanel();
        game.choose(QStringLiteral("GESCHICHTE"));
        QCOMPARE(game.title(), QStringLiteral("Brimora 2.0    -   Spezialkatalog < GESCHICHTE >"));
        QVERIFY(!sportPanel);
        QCOMPARE(game.titlePanels(), 1);
        QVERIFY(game.logoArea().titlePanel()->isVisible() && !game.logoArea().logo()->isVisible());

        // Back to SPORT: its list keeps the result.
        game.choose(QStringLiteral("SPORT"));
        // Record 2 holds the result entered during the first SPORT game: "4|Sportlerin|…".
        QCOMPARE(highScores(game).at(1), QStringLiteral("4|Sportlerin|2026-03-14"));

        // Back to the main catalog: a list of its own, empty at first, the logo again, no panel.
        game.choose(QStringLiteral("QUIZ Hauptkatalog"));
        QCOMPARE(game.title(), QStringLiteral("Brimora 2.0 "));
        QCOMPARE(game.state.catalogInPlay, QStringLiteral("QUIZ.QUZ"));
        // Chosen from the chooser, the main catalog plays with HSC_QUIZ.QUZ, not the HIGHSCOR.QUZ
        // it started with.
        QCOMPARE(game.state.highScoreTable, QStringLiteral("HSC_QUIZ.QUZ"));
        QCOMPARE(game.app->database().area(2).alias(), QStringLiteral("HSC_QUIZ"));
        QCOMPARE(highScores(game), emptyHighScores(11));
        // The start list is untouched on disk and still holds the first result in record 1.
        QCOMPARE(highScores(*DbfTable::open(game.path("HIGHSCOR.QUZ"))).first(),
                 QStringLiteral("9|Hauptspieler|2026-03-14"));
        QCOMPARE(game.state.questionCount, 3);
        QVERIFY(!game.logoArea().titlePanel());
        QCOMPARE(game.titlePanels(), 0);
        QVERIFY(game.logoArea().logo() && game.logoArea().logo()->isVisible());
        QVERIFY(!mainLogo); // the hidden logo gave way to the new one
        QVERIFY(game.button(555)->oStatic->text().startsWith(QStringLiteral("Frage")));
        // After all switches work area 1 is current again.
        QCOMPARE(game.app->database().selected(), 1);
    }

    void aCatalogIsChosenByArrowsAndEnterToo()
    {
        Game game({{"GESCHICHTE.QUZ", 2}, {"SPORT.QUZ", 4}});
        game.openChooser([](QWidget* dialog) {
            auto* list = dialog->findChild<QListWidget*>(QStringLiteral("specialList"));
            // Down is pressed until the current item is SPORT. The count bound ends the loop even
            // if no such entry exists.
            for (int row = 0; row < list->count() && !list->currentItem()->text().startsWith(QStringLiteral("SPORT"));
                 ++row)
                QTest::keyClick(list, Qt::Key_Down);
            // Return on the list chooses the current entry, as the double click does.
            QTest::keyClick(list, Qt::Key_Return);
        });
        QCOMPARE(game.title(), QStringLiteral("Brimora 2.0    -   Spezialkatalog < SPORT >"));
    }

    void quittingLocksEveryTableTheGameHadInUse_data()
    {
        // True ends the game as a termination request would; false quits through app_Quit.
        QTest::addColumn<bool>("onRequest"); // SIGTERM or logout, else "beenden" → Ja
        QTest::newRow("beenden") << false;
        QTest::newRow("SIGTERM") << true;
    }

    // The main files were closed at the first switch, SPORT and its list at the second: the end of the
    // game locks them all the same, with the tables in play.
    void quittingLocksEveryTableTheGameHadInUse()
    {
        QFETCH(bool, onRequest);
        Game game({{"SPORT.QUZ", 4}, {"GESCHICHTE.QUZ", 2}});
        game.choose(QStringLiteral("SPORT"));
        game.choose(QStringLiteral("GESCHICHTE"));
        QCOMPARE(game.playingAlias(), QStringLiteral("GESCHICHTE"));
        // Both ways must end with one exit status 0 and every table locked.
        if (onRequest)
            game.app->endOnRequest();
        else
            game.app->app_Quit();
        QCOMPARE(game.exits, QList<int>{0});
        // GEBIET.QUZ and the two main tables were closed at the first switch, yet end up locked
        // too; QVERIFY2 names the failing table.
        for (const char* table : {"GESCHICHTE.QUZ", "HSC_GESCHICHTE.QUZ", "SPORT.QUZ", "HSC_SPORT.QUZ", "QUIZ.QUZ",
                                  "HIGHSCOR.QUZ", "GEBIET.QUZ"})
            QVERIFY2(GameData::firstByte(game.path(table)) == 0x1A, table);
    }

    void aSecondNameOfATableInUseIsNoCatalog_data()
    {
        // Empty: stay on the main catalog; else switch before the link is made.
        QTest::addColumn<QString>("playing"); // empty: the main catalog
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("hardLink");
        QTest::newRow("symbolic link to QUIZ.QUZ") << QString() << "QUIZ.QUZ" << false;
        QTest::newRow("hard link to QUIZ.QUZ") << QString() << "QUIZ.QUZ" << true;
        QTest::newRow("link to the special catalog in play") << "SPORT"
                                                             << "SPORT.QUZ" << false;
        QTest::newRow("link to the list in play") << "SPORT"
                                                  << "HSC_SPORT.QUZ" << false;
    }

    // Counting a second name of a table the game holds open would write the lock byte into the
    // catalog in play and call the game itself "another program".
    void aSecondNameOfATableInUseIsNoCatalog()
    {
        QFETCH(QString, playing);
        QFETCH(QString, target);
        QFETCH(bool, hardLink);
        Game game({{"SPORT.QUZ", 4}});
        if (!playing.isEmpty())
            game.choose(playing);
        // ZWEITER.QUZ becomes a second name of the target, made after the switch so the target is
        // already held open.
        const QByteArray link = QFile::encodeName(game.path(QStringLiteral("ZWEITER.QUZ")));
        const QByteArray to = QFile::encodeName(game.path(target));
        // link and symlink both return 0 on success; any other value fails the test before the
        // chooser is opened.
        QCOMPARE(hardLink ? ::link(to.constData(), link.constData()) : ::symlink(to.constData(), link.constData()), 0);
        // The first byte before counting; it must not change, as the note above this test
        // explains.
        const int byteBefore = GameData::firstByte(game.path(target));

        const QStringList shown = game.openChooser(ModalScript::click(QStringLiteral("specialCancel")));
        // The joined entries serve as the failure message, so a wrong list is shown in full.
        QVERIFY2(!shown.join(QLatin1Char(',')).contains(QStringLiteral("ZWEITER")),
                 qPrintable(shown.join(QLatin1Char(','))));
        QCOMPARE(GameData::firstByte(game.path(target)), byteBefore);
        QCOMPARE(game.boxes.shown(), QStringList());
    }

    // A file in the data directory renamed to a name of raw bytes, as an old Windows machine wrote it.
    static void renameToBytes(Game& game, const QString& from, const QByteArray& to)
    {
        // Names are passed as bytes, bypassing QFile's name encoding, so the file on disk carries
        // exactly the given bytes.
        const QByteArray directory = QFile::encodeName(game.dir.path()) + '/';
        QCOMPARE(::rename(QFile::encodeName(game.path(from)).constData(), (directory + to).constData()), 0);
    }

    // Reads the first byte of a file named by raw bytes; -1 when the file cannot be opened or is
    // empty.
    static int firstByteOf(Game& game, const QByteArray& name)
    {
        QFile file;
        // POSIX open with the byte name, since a QString path may not reach such a name.
        // AutoCloseHandle hands the descriptor to the QFile, which closes it.
        const int fd = ::open((QFile::encodeName(game.dir.path()) + '/' + name).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            return -1;
        const QByteArray first = file.read(1);
        return first.isEmpty() ? -1 : static_cast<unsigned char>(first.at(0));
    }

    void aCatalogNamedInWindows1252IsListedAndPlayed_data()
    {
        // True: a list named HSC_K\xC4SE.QUZ in Windows-1252 exists before the game starts.
        QTest::addColumn<bool>("hasList"); // its high score table, named in Windows-1252 too, was there before
        QTest::newRow("first game: a new list") << false;
        QTest::newRow("its list from before") << true;
    }

    void aCatalogNamedInWindows1252IsListedAndPlayed()
    {
        QFETCH(bool, hasList);
        Game game({{"SPORT.QUZ", 4}, {QStringLiteral("Käse.quz"), 2}});
        // ä is 0xE4 in Windows-1252; the memo file was copied along with the catalog.
        renameToBytes(game, QStringLiteral("Käse.quz"), "k\xE4se.quz");
        renameToBytes(game, QStringLiteral("Käse.DBT"), "k\xE4se.DBT");
        if (hasList) {
            // An empty field name removes no field of the layout, so this is a full list of 11
            // equal records, the first of them checked later.
            createWithout(game.path("list.tmp"), CatalogLayout::highScoreTable(), QString(),
                          {7, QStringLiteral("Käsefreund"), QDate(2026, 3, 1)}, 11);
            renameToBytes(game, QStringLiteral("list.tmp"), "HSC_K\xC4SE.QUZ");
        }

        const QStringList shown = game.openChooser(ModalScript::click(QStringLiteral("specialCancel")));
        // The raw name is shown upper case as KÄSE and sorts before SPORT.
        QCOMPARE(shown,
                 (QStringList{QStringLiteral("KÄSE  (    2 Fragen )"), QStringLiteral("SPORT  (    4 Fragen )")}));
        // catalogFiles holds the decoded name "KÄSE.QUZ", not the bytes on disk.
        QCOMPARE(game.app->specialCatalogs().chooserList().catalogFiles.first(), QStringLiteral("KÄSE.QUZ"));

        game.choose(QStringLiteral("KÄSE"));
        QCOMPARE(game.boxes.shown(), QStringList());
        QCOMPARE(game.title(), QStringLiteral("Brimora 2.0    -   Spezialkatalog < KÄSE >"));
        QCOMPARE(game.state.questionCount, 2);
        QCOMPARE(game.playingAlias(), QStringLiteral("KÄSE"));
        QCOMPARE(game.app->database().area(2).alias(), QStringLiteral("HSC_KÄSE"));
        QVERIFY2(game.button(555)->oStatic->text().startsWith(QStringLiteral("Käse-Frage")),
                 qPrintable(game.button(555)->oStatic->text()));
        if (hasList) {
            QCOMPARE(highScores(game).first(), QStringLiteral("7|Käsefreund|2026-03-01"));
            // The existing raw-named list was used, so no second list under the UTF-8 name was
            // made.
            QVERIFY(!QFileInfo::exists(game.path(QStringLiteral("HSC_KÄSE.QUZ"))));
        } else {
            // A list the game makes gets a UTF-8 name.
            QCOMPARE(highScores(game), emptyHighScores(11));
            QVERIFY(QFileInfo::exists(game.path(QStringLiteral("HSC_KÄSE.QUZ"))));
        }
        // The playing catalog is no choice of its own while it is played.
        const QStringList whilePlaying = game.openChooser(ModalScript::click(QStringLiteral("specialCancel")));
        // While KÄSE is played it is left out, and the main catalog appears at the top.
        QCOMPARE(whilePlaying,
                 (QStringList{QStringLiteral("QUIZ Hauptkatalog  (    3 Fragen )"),
                              QStringLiteral("SPORT  (    4 Fragen )")}));

        game.app->app_Quit();
        QCOMPARE(game.exits, QList<int>{0});
        // The lock byte reaches the catalog under its raw name too.
        QCOMPARE(firstByteOf(game, "k\xE4se.quz"), 0x1A);
        // The list locked is either the raw-named one from before, or the one the game made under
        // the UTF-8 name, where Ä is the two bytes C3 84.
        QCOMPARE(firstByteOf(game, hasList ? QByteArray("HSC_K\xC4SE.QUZ") : QByteArray("HSC_K\xC3\x84SE.QUZ")), 0x1A);
    }

    // Plays a game to its name dialog and enters name.
    static void enterName(Game& game, const QString& name)
    {
        // The script waits for scoreNameDialog, types name into nameEdit and clicks okButton.
        ModalScript player;
        player.expect(QStringLiteral("scoreNameDialog"), [name](QWidget* dialog) {
            QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("nameEdit")), name);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
        });
        // scoreName() brings up the name dialog, so the script runs while this call is inside.
        game.app->highScores().scoreName();
        QVERIFY2(player.failure().isEmpty(), qPrintable(player.failure()));
        // done() stays false if the dialog never came up, which a failure string alone would not
        // show.
        QVERIFY2(player.done(), "the name dialog never became the active modal window");
    }

    // A list named in Windows-1252 is deleted during play: the entry writes it back under its own
    // bytes, with everything it held and the new entry.
    void aDeletedListNamedInWindows1252ComesBackWithTheEntry()
    {
        Game game({{QStringLiteral("Käse.quz"), 2}});
        renameToBytes(game, QStringLiteral("Käse.quz"), "k\xE4se.quz");
        renameToBytes(game, QStringLiteral("Käse.DBT"), "k\xE4se.DBT");
        createWithout(game.path("list.tmp"), CatalogLayout::highScoreTable(), QString(),
                      {7, QStringLiteral("Käsefreund"), QDate(2026, 3, 1)}, 11);
        renameToBytes(game, QStringLiteral("list.tmp"), "HSC_K\xC4SE.QUZ");
        game.choose(QStringLiteral("KÄSE"));
        const QByteArray list = QFile::encodeName(game.dir.path()) + "/HSC_K\xC4SE.QUZ";
        // The list is removed after the switch, while the game holds it open, so the entry finds
        // no file under its name.
        QCOMPARE(::unlink(list.constData()), 0);

        // The round reaches a score of 12, enough that scoreName asks for a name, which enterName
        // requires.
        reachScore(game.state.round, 12);
        enterName(game, QStringLiteral("Neu"));
        // Exactly one message, telling that the list was deleted during play and written back.
        QCOMPARE(game.boxes.shown().size(), 1);
        QVERIFY2(game.boxes.shown().first().contains(QStringLiteral(
                     "Die Datei HSC_KÄSE.QUZ wurde gelöscht, während das Spiel lief. Das Spiel hat sie")),
                 qPrintable(game.boxes.shown().first()));
        game.app->app_Quit();
        // The written-back list carries the lock byte under its original raw name.
        QCOMPARE(firstByteOf(game, "HSC_K\xC4SE.QUZ"), 0x1A);
        // Unlocked again, the list reads as any table: the old entry first, the new one behind it.
        QFile file;
        const int fd = ::open(list.constData(), O_RDWR | O_CLOEXEC);
        QVERIFY(fd >= 0 && file.open(fd, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle));
        // The first byte is set to 0x03, the value of an unlocked table, so DbfTable reads the
        // list as any table.
        file.write("\x03", 1);
        file.close();
        // fromDisk turns the byte path into the string form DbfTable accepts for a raw name.
        const auto table = DbfTable::open(RawFileName::fromDisk(list));
        QStringList rows = highScores(*table);
        // Still 11 records: the old first record stays, and exactly one record holds the new name.
        QCOMPARE(rows.size(), 11);
        QCOMPARE(rows.first(), QStringLiteral("7|Käsefreund|2026-03-01"));
        QVERIFY2(rows.filter(QStringLiteral("|Neu|")).size() == 1, qPrintable(rows.join(QLatin1Char(','))));
    }

    // A folder now stands where the deleted list was: the message says so, the game keeps list and
    // entry open, and once the folder is gone the end of the game writes both back.
    void aFolderInPlaceOfTheDeletedListIsNamedAndTheListWaits()
    {
        Game game({{"SPORT.QUZ", 4}});
        // The list is replaced by a folder of the same name before any score is entered.
        QVERIFY(QFile::remove(game.path("HIGHSCOR.QUZ")));
        QVERIFY(QDir(game.dir.path()).mkdir(QStringLiteral("HIGHSCOR.QUZ")));

        reachScore(game.state.round, 12);
        enterName(game, QStringLiteral("Neu"));
        QCOMPARE(game.boxes.shown().size(), 1);
        const QString told = game.boxes.shown().first();
        QVERIFY2(told.contains(QStringLiteral("an ihrer Stelle liegt jetzt ein Ordner"))
                     && told.contains(QStringLiteral("hält die Liste und das neue Ergebnis fest")),
                 qPrintable(told));

        // Only after the folder is gone can quitting write the list back to its name.
        QVERIFY(QDir(game.dir.path()).rmdir(QStringLiteral("HIGHSCOR.QUZ")));
        game.app->app_Quit();
        QCOMPARE(game.exits, QList<int>{0});
        QCOMPARE(GameData::firstByte(game.path("HIGHSCOR.QUZ")), 0x1A);
        // Unlocked by hand with 0x03 so the list can be opened and its records read.
        GameData::setFirstByte(game.path("HIGHSCOR.QUZ"), 0x03);
        QVERIFY2(highScores(*DbfTable::open(game.path("HIGHSCOR.QUZ"))).filter(QStringLiteral("|Neu|")).size() == 1,
                 "the entry did not come back with the list");
    }

    // "HSC_" and a catalog name of 251 characters make a name longer than the file system takes.
    void aListThatCannotBeMadeSaysWhy()
    {
        // 250 letters and ".QUZ" make a catalog file name of 254 characters; "HSC_" in front makes
        // its list name 258.
        const QString longName = QString(250, QLatin1Char('L'));
        // Made under a short name: a table is written through a temporary file with a longer name.
        Game game({{QStringLiteral("KURZ.QUZ"), 2}});
        // Renamed through raw bytes because the table was made under the short name KURZ.QUZ, as
        // the note above says.
        renameToBytes(game, QStringLiteral("KURZ.QUZ"), longName.toLatin1() + ".QUZ");
        renameToBytes(game, QStringLiteral("KURZ.DBT"), longName.toLatin1() + ".DBT");
        // Its entry is wider than the chooser: it is chosen as the chooser's double click does.
        game.openChooser(ModalScript::click(QStringLiteral("specialCancel")));
        game.app->specialCatalogs().zeigeSp({1});
        // One message, ending with the file system's reason that the name is too long.
        QCOMPARE(game.boxes.shown().size(), 1);
        QVERIFY2(game.boxes.shown().first().contains(
                     QStringLiteral("kann nicht angelegt werden:\nDer Dateiname ist zu lang.")),
                 qPrintable(game.boxes.shown().first()));
    }

    void theTitlePanelTakesNothingFromTheCatalogBefore_data()
    {
        // Written as GESCHICHTE.CFG, or no file at all when empty.
        QTest::addColumn<QByteArray>("settings"); // GESCHICHTE.CFG; empty: no file
        QTest::addColumn<QStringList>("texts");   // name1, name2, oben, unten, copy
        QTest::addColumn<QList<int>>("colours");  // c_Cb, c_Co, c_Cu

        // What GESCHICHTE shows without usable settings: its own name, "Spezialkatalog" and empty
        // texts, with colours 8, -2 and -2.
        const QStringList defaults{"GESCHICHTE", "Spezialkatalog", "", "", ""};
        QTest::newRow("no settings file") << QByteArray() << defaults << QList<int>{8, -2, -2};
        // The unterminated quote makes the whole file unusable, so even the valid "c_Cb = 4" is
        // not taken and the background stays 8.
        QTest::newRow("damaged file") << QByteArray("c_Cb = 4\nc_name1 = \"offen\n") << defaults
                                      << QList<int>{8, -2, -2};
        // A text colour, the out-of-range 99, the fraction 2.5 and a number as a name all fall
        // back. Only the string c_oben is taken, and "screen = 3" reaches no game variable.
        QTest::newRow("bad values and gaps")
            << QByteArray("c_Cb = \"rot\"\nc_Co = 99\nc_Cu = 2.5\nc_name1 = 1066\nc_oben = \"Ritter\"\nscreen = 3\n")
            << QStringList{"GESCHICHTE", "Spezialkatalog", "Ritter", "", ""} << QList<int>{8, -2, -2};
        // Every value is set; trailing spaces are trimmed, and -1 is taken as a colour.
        QTest::newRow("complete") << QByteArray(
            "c_Cb = 12\nc_name1 = \"Geschichte  \"\nc_name2 = \"Von der Steinzeit bis heute \"\n"
            "c_oben = \"oben\"\nc_Co = 6\nc_unten = \"unten\"\nc_Cu = -1\nc_copy = \"(c) Redaktion \"\n")
                                  << QStringList{"Geschichte", "Von der Steinzeit bis heute", "oben", "unten",
                                                 "(c) Redaktion"}
                                  << QList<int>{12, 6, -1};
    }

    void theTitlePanelTakesNothingFromTheCatalogBefore()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QStringList, texts);
        QFETCH(QList<int>, colours);
        Game game({{"SPORT.QUZ", 4}, {"GESCHICHTE.QUZ", 2}});
        // SPORT's file sets every value, so anything left over after the switch to GESCHICHTE
        // would show in the panel.
        TestFiles::write(game.path("SPORT.CFG"),
                         "c_Cb = 10\nc_name1 = \"SPORT\"\nc_name2 = \"Ballspiele\"\nc_oben = \"Tore\"\nc_Co = 4\n"
                         "c_unten = \"Punkte\"\nc_Cu = 3\nc_copy = \"(c) Sport\"\n");
        if (!settings.isEmpty())
            TestFiles::write(game.path("GESCHICHTE.CFG"), settings);
        game.choose(QStringLiteral("SPORT"));
        // Confirms SPORT's settings were read before the switch.
        QCOMPARE(game.panelText("titleOben"), QStringLiteral("Tore"));

        game.choose(QStringLiteral("GESCHICHTE"));

        QCOMPARE(game.state.catalogInPlay, QStringLiteral("GESCHICHTE.QUZ"));
        QCOMPARE((QStringList{game.panelText("titleName1"), game.panelText("titleName2"), game.panelText("titleOben"),
                              game.panelText("titleUnten"), game.panelText("titleCopy")}),
                 texts);
        // Colour numbers map to the game's palette through Palette::color, for the panel
        // background and the two labels.
        QCOMPARE(game.logoArea().titlePanel()->palette().color(QPalette::Window), Palette::color(colours[0]));
        QCOMPARE(game.logoArea().titlePanel()->findChild<QLabel*>("titleOben")->palette().color(QPalette::WindowText),
                 Palette::color(colours[1]));
        QCOMPARE(game.logoArea().titlePanel()->findChild<QLabel*>("titleUnten")->palette().color(QPalette::WindowText),
                 Palette::color(colours[2]));
        // c_oben and c_Cb also land in the game's variables and must match the panel.
        NamedVariables& variables = game.app->variables();
        QCOMPARE(variables.value("c_oben").toString(), texts[2]);
        QCOMPARE(variables.value("c_Cb").toInt(), colours[0]);
        // The catalog's file sets no other variable of the game.
        QCOMPARE(variables.value("screen").toDouble(), 1.0);
    }

    void aCatalogThatCannotBePlayedLeavesTheGameAsItWas_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("hasList"); // its high score table was there before
        // LEER opens but has no questions.
        QTest::newRow("no questions") << "LEER"
                                      << "Katalogauswahl: Der Katalog LEER enthält keine Fragen.\n"
                                         "Es geht mit dem bisherigen Katalog weiter."
                                      << false;
        // Only the start is compared, since the reason the table cannot be opened follows the
        // colon.
        QTest::newRow("damaged") << "DEFEKT"
                                 << "Katalogauswahl: Der Katalog DEFEKT kann nicht geöffnet werden:\n"
                                 << false;
        QTest::newRow("a question field missing") << "LUECKE"
                                                  << "Katalogauswahl: Der Katalog LUECKE kann nicht gespielt "
                                                     "werden:\nDer Datei LUECKE.QUZ fehlt das Feld „FR2“.\n"
                                                     "Es geht mit dem bisherigen Katalog weiter."
                                                  << false;
        // LISTE's questions are complete, but its existing list lacks DATUM, so the list makes the
        // catalog unusable.
        QTest::newRow("a high score field missing") << "LISTE"
                                                    << "Katalogauswahl: Die Bestenliste HSC_LISTE.QUZ kann nicht "
                                                       "benutzt werden:\nDer Datei fehlt das Feld „DATUM“.\n"
                                                       "Es geht mit dem bisherigen Katalog weiter."
                                                    << true;
    }

    // A table of the given layout without the named field, with records of the given values.
    static void createWithout(const QString& path, QList<DbfField> layout, const QString& field, QList<QVariant> values,
                              int records)
    {
        // Removes the first field named field, and the value at the same index so records stay
        // aligned. With no match, layout and values stay whole.
        for (qsizetype i = 0; i < layout.size(); ++i) {
            if (layout.at(i).name == field) {
                layout.removeAt(i);
                values.removeAt(i);
                break;
            }
        }
        DbfTable::create(path, layout);
        auto table = DbfTable::open(path);
        // Every record gets the same values; records 0 leaves the table empty.
        for (int i = 0; i < records; ++i)
            table->appendRecord(values);
    }

    void aCatalogThatCannotBePlayedLeavesTheGameAsItWas()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, message);
        QFETCH(bool, hasList);
        Game game({{"SPORT.QUZ", 4}, {"LEER.QUZ", 0}, {"LISTE.QUZ", 4}});
        const QList<QVariant> record{"Thema", 1,          "Frage?", "",         "richtig", "",    "falsch 1",
                                     "",      "falsch 2", "",       "falsch 3", "",        "Info"};
        createWithout(game.path("LUECKE.QUZ"), CatalogLayout::questionCatalog(), QStringLiteral("FR2"), record, 4);
        // The list keeps two of its three values, since DATUM is removed from the layout together
        // with its value.
        createWithout(game.path("HSC_LISTE.QUZ"), CatalogLayout::highScoreTable(), QStringLiteral("DATUM"),
                      {0, "", QVariant()}, 11);
        // Nine bytes starting with 0x03 and followed by text: the first byte of an unlocked table,
        // but no table.
        const QByteArray damaged("\x03kein DBF", 9);
        TestFiles::write(game.path("DEFEKT.QUZ"), damaged);
        const QByteArray note("Hallo, das ist eine Notiz.\n");
        TestFiles::write(game.path("NOTIZ.QUZ"), note);
        // The game switches to SPORT first, so a failed choice must return to SPORT, not to the
        // main catalog.
        game.choose(QStringLiteral("SPORT"));
        const QString question = game.button(555)->oStatic->text();
        const QList<int> asked = game.state.round.askedQuestions().list();
        QPointer<QWidget> panel = game.logoArea().titlePanel();

        const QStringList shown = game.openChooser([chosen](QWidget* dialog) {
            auto* list = dialog->findChild<QListWidget*>(QStringLiteral("specialList"));
            const auto items = list->findItems(chosen + QStringLiteral("  ("), Qt::MatchStartsWith);
            QVERIFY(!items.isEmpty());
            // The double click as the list reports it.
            emit list->itemDoubleClicked(items.first());
        });

        // Files that cannot be counted are still listed, with "?" for the count.
        QVERIFY(shown.contains(QStringLiteral("DEFEKT  (    ? Fragen )")));
        QVERIFY(shown.contains(QStringLiteral("NOTIZ  (    ? Fragen )")));
        // The last message is compared by its start, since the damaged row gives only a prefix.
        QVERIFY2(game.boxes.shown().last().startsWith(message), qPrintable(game.boxes.shown().last()));
        QCOMPARE(game.state.catalogInPlay, QStringLiteral("SPORT.QUZ"));
        QCOMPARE(game.state.highScoreTable, QStringLiteral("HSC_SPORT.QUZ"));
        QCOMPARE(game.playingAlias(), QStringLiteral("SPORT"));
        QCOMPARE(game.title(), QStringLiteral("Brimora 2.0    -   Spezialkatalog < SPORT >"));
        QCOMPARE(game.button(555)->oStatic->text(), question);
        QCOMPARE(game.state.round.askedQuestions().list(), asked);
        QVERIFY(panel && panel->isVisible());
        // A failed choice creates no list; the list of LISTE was there before and stays.
        QCOMPARE(QFileInfo::exists(game.path("HSC_" + chosen + ".QUZ")), hasList);
        // A table is locked again; a file that is no table keeps every byte.
        QCOMPARE(GameData::firstByte(game.path("LEER.QUZ")), 0x1A);
        // DEFEKT keeps its 0x03; every readable table, LEER and the chosen one, gets 0x1A.
        QCOMPARE(GameData::firstByte(game.path(chosen + ".QUZ")), chosen == "DEFEKT" ? 0x03 : 0x1A);
        if (hasList)
            QCOMPARE(GameData::firstByte(game.path("HSC_" + chosen + ".QUZ")), 0x1A);
        // The game goes on with its catalog: the next question comes from SPORT.
        game.app->istOk(PlayControl::RightAnswer);
        QVERIFY2(game.button(555)->oStatic->text().contains(QStringLiteral("SPORT-Frage")),
                 qPrintable(game.button(555)->oStatic->text()));
        // The two files that are no tables keep every byte, not just the first.
        QCOMPARE(TestFiles::read(game.path("DEFEKT.QUZ")), damaged);
        QCOMPARE(TestFiles::read(game.path("NOTIZ.QUZ")), note);
    }
};

int main(int argc, char* argv[])
{
    QTemporaryDir screens;
    // A 1600 x 1200 offscreen desktop is set up inside a temporary directory before QApplication
    // exists. screens is declared first, so it outlives the application.
    OffscreenDesktop::use(screens, 1600, 1200);
    QApplication app(argc, argv);
    TestSpecialCatalogs test;
    // qExec runs each private slot, with the matching _data slot first for each row.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_specialcatalogs.moc"
