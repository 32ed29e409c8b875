/*
 * Drives the shell of the game on an offscreen desktop of 1024 × 768, which main sets up before
 * QApplication exists. Each slot builds its own Game: a fresh data folder with generated tables,
 * optional screen.xpf and standard.cfg contents and any extra preparation, then a started
 * Application. By default the message boxes are scripted; the slots compare the texts recorded in
 * `shown()` with the expected questions and notices. Menu items are found by their exact visible
 * text and triggered directly. Window steps go through `bild` and a sound choice with a restart
 * through `mus`.
 */
#include "app/application.h"
#include "app/mainwindow.h"
#include "app/menusystem.h"
#include "app/windowscale.h"
#include "platform/qtmessageboxes.h"
#include "platform/scriptedmessageboxes.h"
#include "ui/bdbutton.h"
#include "ui/staticpart.h"
#include "view/playfield.h"

#include <QDesktopServices>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include "gamedata.h"
#include "modalscript.h"
#include "offscreendesktop.h"
#include "patience.h"
#include "recordingsoundplayer.h"
#include "testfiles.h"
#include "urlcatcher.h"

#include "fifoguard.h"

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

// The shell around the play field on a desktop of 1024 × 768 pixels: the menu bar and what its
// items do, the sound setting, the window size steps, quitting and the restart.
class TestShell : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order, so `app`, declared last, goes first, while the
    // folder, state, boxes and sounds it refers to still exist.
    struct Game
    {
        QTemporaryDir dir;
        GameState state;
        ScriptedMessageBoxes scripted;
        QtMessageBoxes real;
        RecordingSoundPlayer sounds;
        QList<int> exits;
        std::unique_ptr<Application> app;

        // scale: the content of "screen.xpf"; sound: that of "standard.cfg" (none: no file);
        // prepare: anything else done in the data folder before the start.
        explicit Game(QList<int> answers = {}, double scale = 1.0, std::optional<int> sound = {},
                      bool realBoxes = false, QString executable = {},
                      const std::function<void(const QString& folder)>& prepare = {})
            : scripted(std::move(answers))
        {
            // The tables are written before anything else, so the Application finds a catalog as
            // soon as it starts.
            GameData::createMainFiles(dir.path(), 3);
            write("screen.xpf", QStringLiteral("screen = %1\n").arg(scale));
            // Without a sound value no standard.cfg is written, which is the first-start case.
            if (sound)
                write("standard.cfg", QStringLiteral("musik = %1\n").arg(*sound));
            // `prepare` runs after the standard files, so it can overwrite standard.cfg or put
            // something that is not a file in its place before the start.
            if (prepare)
                prepare(dir.path());
            // The two box types differ, so both operands are cast to the common MessageBoxes
            // reference. The real Qt boxes are used only when a slot answers them through a
            // ModalScript.
            MessageBoxes& boxes = realBoxes ? static_cast<MessageBoxes&>(real) : scripted;
            app = std::make_unique<Application>(
                state, boxes, sounds, [this](int status) { exits << status; },
                Application::Environment{dir.path(), QString(), executable});
            app->start();
        }

        void write(const char* name, const QString& text) { TestFiles::write(path(name), text.toUtf8()); }
        QString read(const char* name) { return QString::fromUtf8(TestFiles::read(path(name))); }
        QString path(const char* name) { return dir.filePath(QLatin1String(name)); }
        BDbutton* button(int name) { return findButton(app->mainWindow()->clientArea(), name); }
        QMenuBar* bar() { return app->mainWindow()->menuBar(); }
        // A null menu stands for the menu bar itself.
        QList<QAction*> items(QMenu* menu) { return menu ? menu->actions() : bar()->actions(); }
        // Compares the whole text, so the padding spaces in the menu texts must match exactly. It
        // returns null when no item matches.
        QAction* item(QMenu* menu, const QString& text)
        {
            for (QAction* action : items(menu))
                if (action->text() == text)
                    return action;
            return nullptr;
        }
        // One flag per item of the sound menu, in menu order: off, standard, alternative.
        QList<bool> soundChecks()
        {
            QList<bool> checks;
            for (QAction* action : items(app->menu().soundMenu()))
                checks << action->isChecked();
            return checks;
        }
        // The frame geometry includes the window decoration, so the desktop limits are checked
        // against the whole window.
        QSize windowSize() { return app->mainWindow()->frameGeometry().size(); }
    };

    static QStringList texts(const QList<QAction*>& actions)
    {
        QStringList result;
        // Separators have no text and are shown as "--", so the expected lists show where the
        // menus are divided.
        for (QAction* action : actions)
            result << (action->isSeparator() ? QStringLiteral("--") : action->text());
        return result;
    }

    // Defined after the class, below the slots.
    static const QString restartQuestion;
    static const QString scaleQuestion;

private slots:
    void theMenuBarHoldsTheItemsInTheirOrder()
    {
        Game game;
        // The trailing and surrounding spaces are part of the texts the player sees and are
        // compared as they are.
        QCOMPARE(texts(game.items(nullptr)), (QStringList{"&Einstellungen   ", "&Hilfe ", "   +   ", "   -   "}));
        QCOMPARE(texts(game.items(game.app->menu().settingsMenu())),
                 (QStringList{"&Sound  ", "--", "Highscore-Liste zurücksetzen", "--", "anderen Katalog spielen", "--",
                              "beenden    "}));
        QCOMPARE(texts(game.items(game.app->menu().soundMenu())), (QStringList{"&aus     ", "&Standard", "&Extase"}));
        QCOMPARE(texts(game.items(game.app->menu().helpMenu())),
                 (QStringList{"Hilfe ", "--", "online spielen", "--", "Info "}));
        // The first settings item opens the sound submenu rather than acting itself.
        QCOMPARE(game.items(game.app->menu().settingsMenu()).first()->menu(), game.app->menu().soundMenu());
    }

    void aStoredScaleIsLimitedToWhatFitsTheDesktop_data()
    {
        QTest::addColumn<double>("stored");
        QTest::addColumn<double>("scale");
        // The desktop is 1024 x 768: the window fits up to 1.2.
        QTest::newRow("fits") << 1.1 << 1.1;
        // 1.3 is one step too large and falls back to the largest step that fits, 1.2.
        QTest::newRow("one step too large") << 1.3 << 1.2;
        QTest::newRow("huge") << 99.0 << 1.2;
        // Huge, infinite and NaN values all end at the same 1.2, so no stored number can open a
        // window beyond the desktop.
        QTest::newRow("largest number") << 1e308 << 1.2;
        QTest::newRow("infinite") << qInf() << 1.2;
        QTest::newRow("not a number") << qQNaN() << 1.2;
    }

    // A window larger than the screen could not even be reached to make it smaller.
    void aStoredScaleIsLimitedToWhatFitsTheDesktop()
    {
        QFETCH(double, stored);
        QFETCH(double, scale);
        Game game({}, stored);
        // An exact comparison: the stored 1.1 survives unchanged, and a limited value is exactly
        // 1.2.
        QCOMPARE(game.state.windowScale, scale);
        const QRect window = game.app->mainWindow()->frameGeometry();
        QVERIFY2(window.width() <= 1024 && window.height() <= 768,
                 qPrintable(QStringLiteral("%1 x %2").arg(window.width()).arg(window.height())));
    }

    void theSoundSettingIsReadOrFirstWritten_data()
    {
        QTest::addColumn<std::optional<int>>("stored");
        QTest::addColumn<QList<bool>>("checks");
        QTest::newRow("first start") << std::optional<int>() << QList<bool>{false, true, false};
        QTest::newRow("off") << std::optional<int>(1) << QList<bool>{true, false, false};
        QTest::newRow("standard") << std::optional<int>(2) << QList<bool>{false, true, false};
        QTest::newRow("alternative") << std::optional<int>(3) << QList<bool>{false, false, true};
        // The standard sounds play for any other value, so the menu ticks them.
        QTest::newRow("any other value") << std::optional<int>(7) << QList<bool>{false, true, false};
    }

    void theSoundSettingIsReadOrFirstWritten()
    {
        QFETCH(std::optional<int>, stored);
        QFETCH(QList<bool>, checks);
        Game game({}, 1.0, stored);
        QCOMPARE(game.soundChecks(), checks);
        // For a stored value the file still holds that value; for 7 it reads "musik = 7", so an
        // unknown value is read but not rewritten.
        QVERIFY(game.read("standard.cfg").contains(QStringLiteral("musik = %1").arg(stored.value_or(2))));
        // No notice appears for any of these values, including 7.
        QVERIFY(game.scripted.shown().isEmpty());
    }

    void aSoundItemStoresTheSettingMovesTheMarkAndOffersARestart()
    {
        // Two No answers, one for each restart question the two sound choices below ask.
        Game game({MessageBoxes::No, MessageBoxes::No});
        const QString soundBefore = game.button(666)->Caption;
        // Choosing "off" stores "musik = 1", moves the tick and asks the restart question; the
        // answer No keeps the game running.
        game.item(game.app->menu().soundMenu(), QStringLiteral("&aus     "))->trigger();
        QCOMPARE(game.soundChecks(), (QList<bool>{true, false, false}));
        QVERIFY(game.read("standard.cfg").contains(QStringLiteral("musik = 1")));
        QCOMPARE(game.scripted.shown(), QStringList{restartQuestion});
        QVERIFY(game.exits.isEmpty());

        // The item that already carries the mark still stores and asks.
        TestFiles::write(game.path("standard.cfg"), "musik = 1 # gleich neu geschrieben\n");
        game.item(game.app->menu().soundMenu(), QStringLiteral("&aus     "))->trigger();
        QVERIFY(!game.read("standard.cfg").contains(QStringLiteral("gleich")));
        // The second choice of the same item asks again: two questions in all.
        QCOMPARE(game.scripted.shown().size(), 2);
        QCOMPARE(game.soundChecks(), (QList<bool>{true, false, false}));
        // Declining the restart leaves database area 1 open.
        QVERIFY(game.app->database().isOpen(1));
    }

    // A damaged standard.cfg, which the player may have written by hand, was silently written over.
    // It is kept as "standard.cfg.defekt" (an older one stays: the next is "standard.cfg.2.defekt"),
    // the notice names it, and a new file with the standard sounds takes its place.
    void aDamagedSoundSettingIsKeptAndTheNoticeNamesTheCopy_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("olderCopy");
        QTest::addColumn<QString>("keptAs");
        QTest::newRow("one bad line") << QByteArray("# von Hand\nmusik = zwei\n") << false << "standard.cfg.defekt";
        // 2 MiB of '#' is treated like a damaged file, as the other rows are.
        QTest::newRow("too large") << QByteArray(2 * 1024 * 1024, '#') << false << "standard.cfg.defekt";
        QTest::newRow("an older copy kept before") << QByteArray("musik = drei\n") << true << "standard.cfg.2.defekt";
    }

    void aDamagedSoundSettingIsKeptAndTheNoticeNamesTheCopy()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, olderCopy);
        QFETCH(QString, keptAs);
        // The damaged content, and for one row the older copy, are written before the start, so
        // the notice comes during startup.
        Game game({}, 1.0, {}, false, {}, [&](const QString& folder) {
            TestFiles::write(QDir(folder).filePath(QStringLiteral("standard.cfg")), content);
            if (olderCopy)
                TestFiles::write(QDir(folder).filePath(QStringLiteral("standard.cfg.defekt")), "musik = alt\n");
        });

        // Startup shows exactly one text, the notice.
        QCOMPARE(game.scripted.shown().size(), 1);
        const QString notice = game.scripted.shown().first();
        QVERIFY2(notice.contains(game.path("standard.cfg")), qPrintable(notice));
        // The copy's name appears in German quotation marks, „ and “.
        QVERIFY2(notice.contains(QStringLiteral("„%1“").arg(keptAs)), qPrintable(notice));
        QVERIFY2(notice.contains(QStringLiteral("Standard-Klänge")), qPrintable(notice));
        // The kept copy holds the damaged bytes unchanged.
        QCOMPARE(TestFiles::read(game.path(qPrintable(keptAs))), content);
        if (olderCopy)
            QCOMPARE(TestFiles::read(game.path("standard.cfg.defekt")), QByteArray("musik = alt\n"));
        // The new file carries the standard sounds, value 2, which the menu ticks as well.
        QVERIFY(game.read("standard.cfg").contains(QStringLiteral("musik = 2")));
        QCOMPARE(game.soundChecks(), (QList<bool>{false, true, false}));
    }

    // A named pipe, a folder or a device in standard.cfg's place held the game up or was replaced by
    // a regular file. It is named in the notice and stays as it is, also when a sound is chosen.
    void aSoundSettingThatIsNoFileIsNamedAndLeftAlone_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("what");
        QTest::newRow("named pipe") << "fifo" << QStringLiteral("eine Named Pipe (FIFO)");
        QTest::newRow("folder") << "folder" << QStringLiteral("ein Ordner");
        QTest::newRow("device") << "device" << QStringLiteral("ein Gerät");
    }

    void aSoundSettingThatIsNoFileIsNamedAndLeftAlone()
    {
        QFETCH(QString, kind);
        QFETCH(QString, what);
        // A device node is first tried in a separate temporary folder, so the slot is skipped
        // before a game is started when this process may not make one.
        QTemporaryDir probe;
        const QByteArray probeNode = QFile::encodeName(probe.filePath(QStringLiteral("gerät")));
        if (kind == QLatin1String("device") && ::mknod(probeNode.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            QSKIP("only root may make a device node");
        QString pipe;
        std::unique_ptr<FifoGuard> guard;
        Game game({MessageBoxes::No}, 1.0, {}, false, {}, [&](const QString& folder) {
            pipe = QDir(folder).filePath(QStringLiteral("standard.cfg"));
            const QByteArray bytes = QFile::encodeName(pipe);
            if (kind == QLatin1String("fifo"))
                ::mkfifo(bytes.constData(), 0644);
            else if (kind == QLatin1String("folder"))
                QDir(folder).mkdir(QStringLiteral("standard.cfg"));
            else
                ::mknod(bytes.constData(), S_IFCHR | 0666, makedev(1, 3));
            guard = std::make_unique<FifoGuard>(QStringList{pipe});
        });
        // `lstat` reports the node itself rather than what it leads to. The lambda returns 0 when
        // the path is missing.
        const auto typeOf = [&] {
            struct stat status
            {
            };
            return ::lstat(QFile::encodeName(pipe).constData(), &status) == 0 ? status.st_mode & S_IFMT : 0;
        };
        const mode_t type = typeOf();
        // After the start, the node is still in place and is not a regular file.
        QVERIFY(type != 0 && type != S_IFREG);

        QCOMPARE(game.scripted.shown().size(), 1);
        const QString notice = game.scripted.shown().first();
        // The notice names the path and the kind of node, using the German words from the data
        // row.
        QVERIFY2(notice.contains(game.path("standard.cfg")) && notice.contains(what), qPrintable(notice));
        QVERIFY2(notice.contains(QStringLiteral("lässt die Datei, wie sie ist")), qPrintable(notice));
        // The standard sound is ticked, even though nothing could be read.
        QCOMPARE(game.soundChecks(), (QList<bool>{false, true, false}));

        // Choosing a sound: the setting holds until the end, and the file is not replaced.
        game.item(game.app->menu().soundMenu(), QStringLiteral("&Extase"))->trigger();
        QCOMPARE(game.state.soundMode, 3);
        // The refusal is the second text shown after the start notice; three texts are shown in
        // all.
        QCOMPARE(game.scripted.shown().size(), 3);
        const QString refusal = game.scripted.shown().at(1);
        QVERIFY2(refusal.contains(what) && refusal.contains(QStringLiteral("nur bis zum Programmende")),
                 qPrintable(refusal));
        // After the sound choice the node is still the same kind, so nothing replaced it.
        QCOMPARE(typeOf(), type);
        QVERIFY2(!guard->fired(), "the game waited on the named pipe");
    }

    // standard.cfg as a link: read through it, but a sound chosen replaces the link by a file in the
    // data folder; what the link pointed to (a text elsewhere, a device) stays as it was.
    void aSoundSettingLinkedElsewhereIsReplacedNotWrittenThrough_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("text file elsewhere") << "text";
        QTest::newRow("device") << "device";
        QTest::newRow("named pipe") << "fifo";
    }

    void aSoundSettingLinkedElsewhereIsReplacedNotWrittenThrough()
    {
        QFETCH(QString, target);
        QTemporaryDir elsewhere;
        const QString pointedTo = elsewhere.filePath(QStringLiteral("klang.txt"));
        const QByteArray bytes = QFile::encodeName(pointedTo);
        if (target == QLatin1String("text"))
            QVERIFY(TestFiles::write(pointedTo, "musik = 3\n"));
        else if (target == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(bytes.constData(), 0644), 0);
        else if (::mknod(bytes.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            QSKIP("only root may make a device node");
        const auto typeOf = [&](const QString& path) {
            struct stat status
            {
            };
            return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & S_IFMT : 0;
        };
        const mode_t typeBefore = typeOf(pointedTo);
        // Created before the game starts, so a wait on the named pipe target during startup is
        // caught as well.
        const FifoGuard guard({pointedTo});

        Game game({MessageBoxes::No}, 1.0, {}, false, {}, [&](const QString& folder) {
            // standard.cfg is a symbolic link to the prepared target, made before the start.
            QFile::link(pointedTo, QDir(folder).filePath(QStringLiteral("standard.cfg")));
        });
        // The text target is read through the link and gives 3. A device or a pipe give nothing
        // readable, so the standard sound 2 applies.
        QCOMPARE(game.state.soundMode, target == QLatin1String("text") ? 3 : 2);
        // Reading through the link leaves it a link.
        QVERIFY(QFileInfo(game.path("standard.cfg")).isSymLink());

        game.item(game.app->menu().soundMenu(), QStringLiteral("&aus     "))->trigger();
        // A choice of sound puts a regular file in the data folder in place of the link.
        QCOMPARE(typeOf(game.path("standard.cfg")), mode_t(S_IFREG));
        QVERIFY(game.read("standard.cfg").contains(QStringLiteral("musik = 1")));
        QCOMPARE(typeOf(pointedTo), typeBefore);
        if (target == QLatin1String("text"))
            QCOMPARE(TestFiles::read(pointedTo), QByteArray("musik = 3\n"));
        // The other folder still holds only the target, so nothing else was written there.
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("klang.txt")});
        QVERIFY(!guard.fired());
    }

    void eachMenuItemCallsItsAction()
    {
        // Three No answers, for the highscore reset, the close question and the window-size
        // question.
        Game game({MessageBoxes::No, MessageBoxes::No, MessageBoxes::No});
        game.item(game.app->menu().settingsMenu(), QStringLiteral("Highscore-Liste zurücksetzen"))->trigger();
        QVERIFY(game.scripted.shown().last().contains(QStringLiteral("Highscore")));

        game.item(game.app->menu().helpMenu(), QStringLiteral("Hilfe "))->trigger();
        QVERIFY(game.scripted.shown().last().startsWith(QStringLiteral("Kurzanleitung: ")));

        UrlCatcher catcher;
        // Both URL schemes are caught so that no browser opens. The handlers are removed right
        // after the item is triggered.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
        game.item(game.app->menu().helpMenu(), QStringLiteral("online spielen"))->trigger();
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        // The item opens exactly one address.
        QCOMPARE(catcher.opened.size(), 1);

        // "beenden" asks the question of the close box; the answer no keeps the game going.
        game.item(game.app->menu().settingsMenu(), QStringLiteral("beenden    "))->trigger();
        // Polled until the close question is the last text shown.
        QTRY_COMPARE_WITH_TIMEOUT(game.scripted.shown().last(), QStringLiteral("Ende: Programm jetzt beenden ?"),
                                  Patience::limitMs);
        QVERIFY(game.exits.isEmpty());

        // "+" steps from 1.0 to 1.1 and "-" steps back. The test uses a tolerance because steps of
        // 0.1 do not add up exactly in binary floating point.
        game.item(nullptr, QStringLiteral("   +   "))->trigger();
        QVERIFY(qAbs(game.state.windowScale - 1.1) < 1e-9);
        game.item(nullptr, QStringLiteral("   -   "))->trigger();
        QVERIFY(qAbs(game.state.windowScale - 1.0) < 1e-9);
        // The last text shown is the question after a window step.
        QCOMPARE(game.scripted.shown().last(), scaleQuestion);
    }

    void aStepDownAtTheSmallestSizeDoesNothing()
    {
        Game game;
        const QSize size = game.windowSize();
        const QString stored = game.read("screen.xpf");
        // At 1.0 a smaller step changes neither the scale, the size or screen.xpf, nor asks
        // anything.
        game.app->bild(WindowStep::Smaller);
        QCOMPARE(game.state.windowScale, 1.0);
        QCOMPARE(game.windowSize(), size);
        QCOMPARE(game.read("screen.xpf"), stored);
        QVERIFY(game.scripted.shown().isEmpty());
    }

    void aStepBeyondTheDesktopIsRefused()
    {
        Game game({}, 1.2);
        // The size the game uses must be the one main configured, or the step limits below would
        // not apply.
        QCOMPARE(WindowScale::desktopSize(game.app->mainWindow()), QSize(1024, 768));
        const QSize size = game.windowSize();
        const QString stored = game.read("screen.xpf");
        game.app->bild(WindowStep::Larger); // 1.3 would need 1034.8 pixels
        QCOMPARE(game.state.windowScale, 1.2);
        QCOMPARE(game.windowSize(), size);
        QCOMPARE(game.read("screen.xpf"), stored);
        QVERIFY(game.scripted.shown().isEmpty());
    }

    void oneStepLargerScalesWindowButtonsAndFonts()
    {
        // Yes answers the joker's question, and No answers the question after the window step.
        Game game({MessageBoxes::Yes, MessageBoxes::No});
        // the 50/50 joker: used (pink), two answers hidden; the step keeps that
        game.app->joker(QuizRound::Joker::FiftyFifty);
        const QList<BDbutton*> answers{game.button(666), game.button(777), game.button(888), game.button(999)};
        // After the 50/50 joker its button has background colour 3.
        QCOMPARE(game.button(333)->colorBG(), std::optional<int>(3));
        const QStringList shownBefore = game.scripted.shown();

        game.app->bild(WindowStep::Larger);

        QVERIFY(qAbs(game.state.windowScale - 1.1) < 1e-9);
        // At 1.1 the window is 876 × 618: 796 pixels of width at 1.0 give 875.6, and the same
        // width at 1.3 would be the 1034.8 noted above.
        QCOMPARE(game.windowSize(), QSize(876, 618));
        // A minimum equal to the maximum keeps the player from resizing the window by hand.
        QCOMPARE(game.app->mainWindow()->minimumSize(), game.app->mainWindow()->maximumSize());
        // The window is centred on the desktop: (1024 - 876) / 2 = 74 and (768 - 618) / 2 = 75.
        QCOMPARE(game.app->mainWindow()->frameGeometry().topLeft(), QPoint((1024 - 876) / 2, (768 - 618) / 2));
        // Each font string is compared whole, with its size and its name.
        QCOMPARE(game.button(111)->font, QStringLiteral("15.Arial"));
        QCOMPARE(game.button(112)->font, QStringLiteral("15.Arial"));
        QCOMPARE(game.button(222)->font, QStringLiteral("13.Arial"));
        QCOMPARE(game.button(333)->font, QStringLiteral("13.Arial"));
        QCOMPARE(game.button(555)->font, QStringLiteral("15.Helv"));
        for (BDbutton* answer : answers)
            QCOMPARE(answer->font, QStringLiteral("11.Helv"));

        // The answers keep their places in the layout in use, and the question its captions.
        const QuizRound::Layout& p = game.state.round.layout();
        for (int i = 0; i < 4; ++i) {
            // Each answer stands at its place in the layout times 1.1: a place at 4, 4 becomes
            // 4.4, 4.4.
            QCOMPARE(answers[i]->position(), QPointF(p[2 * i] * 1.1, p[2 * i + 1] * 1.1));
            // Each answer is 380 × 45 at scale 1.0, which becomes 418 × 49.5.
            QCOMPARE(answers[i]->currentSize(), QSizeF(380 * 1.1, 45 * 1.1));
        }
        // The last asked record number names the current question, "Frage n?", which must still be
        // its caption after the step.
        const int recno = game.state.round.askedQuestions().last();
        QVERIFY(game.button(555)->oStatic->text().startsWith(QStringLiteral("Frage %1?").arg(recno)));
        QVERIFY(game.button(666)->oStatic->text().startsWith(QStringLiteral("richtig")));
        QCOMPARE(game.button(333)->colorBG(), std::optional<int>(3));
        // The joker's state survives the step: 777 and 999 stay hidden and 888 is visible.
        QVERIFY(game.button(777)->isHidden() && game.button(999)->isHidden() && !game.button(888)->isHidden());

        // The logo keeps its size and stays centred above the play field.
        QCOMPARE(game.app->playField().logoArea().logo()->x(), (876 - 784) / 2);
        QVERIFY(game.read("screen.xpf").contains(QStringLiteral("screen = 1.1")));
        // The step added exactly one text, the window-size question.
        QCOMPARE(game.scripted.shown().mid(shownBefore.size()), QStringList{scaleQuestion});
        QVERIFY(game.exits.isEmpty());
    }

    void controlsKeepTheirDistanceToTheBottomEdge()
    {
        Game game({MessageBoxes::No});
        QWidget* area = game.app->mainWindow()->clientArea();
        // The client area gets its height only once it is laid out, so the gap is measured after
        // that.
        QTRY_VERIFY_WITH_TIMEOUT(area->height() > 0, Patience::limitMs);
        // The gap is measured from the first counter's bottom edge to the bottom of the area, and
        // it should grow by the same factor as the scale.
        const int counterGap = area->height() - game.button(111)->geometry().bottom();
        game.app->bild(WindowStep::Larger);
        // Whole pixels: the distance may be rounded either way.
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(area->height() - game.button(111)->geometry().bottom() - counterGap * 1.1) <= 1.0,
                                 Patience::limitMs);
    }

    void declinedQuitGivesTheFocusBackToTheAnswer()
    {
        // The real Qt boxes are used here, so ModalScript can click the No button of the close
        // question.
        Game game({}, 1.0, {}, true);
        BDbutton* answer = game.button(888);
        game.app->mainWindow()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(game.app->mainWindow(), Patience::limitMs));
        // The answer is made focusable so that it can hold the focus while the question is open.
        answer->setFocusPolicy(Qt::StrongFocus);
        answer->setFocus();
        ModalScript script;
        script.expect(QStringLiteral("yesNoBox"), ModalScript::click(QStringLiteral("no")));
        // Closing the window asks whether to quit. The No answer keeps the game running and the
        // exits list empty.
        game.app->mainWindow()->close();
        QVERIFY2(script.done(), qPrintable(script.failure()));
        QVERIFY(game.exits.isEmpty());
        // The focus comes back after the box has gone, so the test polls for it.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), answer, Patience::limitMs);
    }

    void quittingASpecialCatalogLocksItsOwnFiles()
    {
        Game game({MessageBoxes::Yes});
        // The special catalog's files are copied from the main ones: SPORT.QUZ and SPORT.DBT from
        // QUIZ.QUZ and QUIZ.DBT, and HSC_SPORT.QUZ from HIGHSCOR.QUZ.
        for (const char* copy : {"SPORT.QUZ", "SPORT.DBT", "HSC_SPORT.QUZ"}) {
            const QString original = QString::fromLatin1(copy).startsWith("HSC_")
                ? QStringLiteral("HIGHSCOR.QUZ")
                : QStringLiteral("QUIZ.") + QFileInfo(QLatin1String(copy)).suffix();
            QVERIFY(QFile::copy(game.dir.filePath(original), game.path(copy)));
        }
        // The state is set as if the special catalog and its high-score list were in play.
        game.state.catalogInPlay = QStringLiteral("SPORT.QUZ");
        game.state.highScoreTable = QStringLiteral("HSC_SPORT.QUZ");
        game.app->mainWindow()->close();
        // The Yes answer to the close question ends the game with status 0.
        QCOMPARE(game.exits, QList<int>{0});
        // Each file the game used has 0x1A as its first byte after quitting; GEBIET.QUZ comes from
        // the generated main files.
        QCOMPARE(GameData::firstByte(game.path("SPORT.QUZ")), 0x1A);
        QCOMPARE(GameData::firstByte(game.path("GEBIET.QUZ")), 0x1A);
        QCOMPARE(GameData::firstByte(game.path("HSC_SPORT.QUZ")), 0x1A);
        // The main catalog and its list were in use before: they are locked as well.
        QCOMPARE(GameData::firstByte(game.path("QUIZ.QUZ")), 0x1A);
        QCOMPARE(GameData::firstByte(game.path("HIGHSCOR.QUZ")), 0x1A);
    }

    // The real game is started anew; it opens the tables only once this one has locked them, and
    // plays with the sound just chosen.
    void agreeingToARestartStartsTheGameAnew()
    {
        // Yes answers the restart question. The executable path is the built game, which the
        // restart launches.
        Game game({MessageBoxes::Yes}, 1.0, {}, false, QStringLiteral(BRIMORA_GAME_EXECUTABLE));
        const QString log = game.path("neustart.log");
        // The new game starts in the data folder, and the test's own directory is restored once
        // `mus` has returned.
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(game.dir.path()));
        qputenv("BRIMORA_ANSWERS", "");

        // The new game inherits our standard error: let it write into a file.
        fflush(stderr);
        // The test's standard error is saved so it can be put back after the new game has
        // inherited the log file in its place.
        const int savedError = dup(STDERR_FILENO);
        const int logFile = ::open(QFile::encodeName(log).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(logFile, STDERR_FILENO);
        // Choosing the alternative sound and agreeing to the restart ends this game and starts the
        // new one.
        game.app->mus(3);
        // Flushed before the descriptor is restored, so nothing buffered in this process lands in
        // the log.
        fflush(stderr);
        dup2(savedError, STDERR_FILENO);
        ::close(logFile);
        ::close(savedError);
        QDir::setCurrent(previous);

        // The old game reported exit status 0.
        QCOMPARE(game.exits, QList<int>{0});
        // The new game writes "Sound 3" into the log, which shows it plays with the sound just
        // chosen.
        QTRY_VERIFY_WITH_TIMEOUT(TestFiles::read(log).contains("Sound 3"), Patience::limitMs);
        // The old game had locked the catalog before the new one unlocked and opened it.
        QVERIFY(GameData::isHeldOpen(game.path("QUIZ.QUZ")));
        // The catalog's first byte is 0x83 now that the new game has opened it.
        QCOMPARE(GameData::firstByte(game.path("QUIZ.QUZ")), 0x83);

        // The first line of the lock file holds the new game's process id, which must differ from
        // this process.
        const pid_t pid = TestFiles::read(game.path(".brimora.lock")).split('\n').first().toInt();
        QVERIFY(pid > 0 && pid != getpid());
        ::kill(pid, SIGKILL);
        QTRY_VERIFY_WITH_TIMEOUT(!GameData::isHeldOpen(game.path("QUIZ.QUZ")), Patience::limitMs);
    }
};

// The question asked after a sound choice; the test compares it whole, line breaks included.
const QString TestShell::restartQuestion = QStringLiteral(
    "Sicherheitsabfrage: Änderungen werden erst beim\nnächsten Programmstart wirksam !\n\nProgramm jetzt neu starten?");
// The question asked after a window step.
const QString TestShell::scaleQuestion = QStringLiteral(
    ": Unter Umständen ist die graphische Darstellung erst nach einem Neustart des Programmes zu 100% in Ordnung. "
    "Quiz neu starten?");

// The window size steps need a desktop of a known size: 1024 × 768 pixels.
int main(int argc, char* argv[])
{
    // Declared before the QApplication, so the folder outlives it.
    QTemporaryDir screens;
    // Called before the QApplication is built, because the platform and its screens are chosen
    // when that object is constructed.
    OffscreenDesktop::use(screens, 1024, 768);
    QApplication app(argc, argv);
    TestShell test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shell.moc"
