#include "app/datadirectory.h"
#include "app/restart.h"
#include "app/singleinstance.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "fileopencounter.h"
#include "filesnapshot.h"
#include "gamedata.h"
#include "offscreendesktop.h"
#include "rootonlyrows.h"
#include "testfiles.h"
#include "watchedprocess.h"

// Start-up with the real game: where it finds its data, what it unlocks and writes on the way,
// and how it ends when a table is missing or damaged or another game already plays on the data.
class TestStartup : public QObject
{
    Q_OBJECT

private:
    // Starts the game in a working directory, answering every message box unattended.
    static void startGame(WatchedProcess& game, const QString& workingDirectory, const QString& allUsersProfile = {},
                          const QString& restartedBy = {}, const QStringList& arguments = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // What a restart leaves the new game: the old game's process id ("1" from older games).
        if (!restartedBy.isEmpty())
            env.insert(QStringLiteral("BRIMORA_RESTARTED"), restartedBy);
        // A desktop on which the window fits at every scale these tests store.
        static const QTemporaryDir screenFolder;
        env.insert(QStringLiteral("QT_QPA_PLATFORM"),
                   QString::fromLocal8Bit(OffscreenDesktop::platform(screenFolder, 1600, 1200)));
        env.insert(QStringLiteral("BRIMORA_ANSWERS"), QString());
        env.remove(QStringLiteral("ALLUSERSPROFILE"));
        if (!allUsersProfile.isEmpty())
            env.insert(QStringLiteral("ALLUSERSPROFILE"), allUsersProfile);
        QVERIFY2(game.start(QStringLiteral(BRIMORA_GAME_EXECUTABLE), arguments, env, workingDirectory),
                 qPrintable(game.report()));
    }

    // The game's start is over once it has printed the start-up line: its tables are open and it
    // writes nothing more until the player does something. Only then is it asked whether it holds
    // the main catalog of that data directory: the question takes the table's lock for a moment,
    // and a game opening the table in that moment would find it in use and end.
    static bool waitUntilPlaying(WatchedProcess& game, const QString& dataDir)
    {
        return game.waitForError("Brimora 2.0: Daten in") && GameData::isHeldOpen(QDir(dataDir).filePath("QUIZ.QUZ"));
    }

    static void lockAll(const QString& dir)
    {
        for (const char* file : {"QUIZ.QUZ", "GEBIET.QUZ", "HIGHSCOR.QUZ"})
            GameData::setFirstByte(QDir(dir).filePath(file), 0x1A);
    }

private slots:
    void firstStartUnlocksTheMainFilesAndStoresTheScale()
    {
        QTemporaryDir dir;
        GameData::createMainFiles(dir.path());
        lockAll(dir.path());

        WatchedProcess game;
        startGame(game, dir.path());
        QVERIFY2(waitUntilPlaying(game, dir.path()), qPrintable(game.report()));
        QVERIFY2(game.waitFor([&] { return GameData::firstByte(dir.filePath("HIGHSCOR.QUZ")) == 0x03; }),
                 qPrintable(game.report()));
        QCOMPARE(GameData::firstByte(dir.filePath("GEBIET.QUZ")), 0x03);
        QVERIFY(QFile::exists(dir.filePath("ihigh.QUI")));
        game.kill();

        QFile screen(dir.filePath("screen.xpf"));
        QVERIFY(screen.open(QIODevice::ReadOnly));
        QVERIFY(screen.readAll().contains("screen = 1.3"));
    }

    // The game takes no arguments: an option meant for Qt changes nothing (an unknown platform
    // plugin would end the start at once if Qt read it).
    void argumentsAreIgnored()
    {
        QTemporaryDir dir;
        GameData::createMainFiles(dir.path());
        WatchedProcess game;
        startGame(game, dir.path(), {}, {},
                  {QStringLiteral("-platform"), QStringLiteral("keine-solche-plattform"), QStringLiteral("-reverse")});
        QVERIFY2(waitUntilPlaying(game, dir.path()), qPrintable(game.report()));
        QVERIFY2(game.running(), qPrintable(game.report()));
        game.kill();
    }

    void aLogoutOrCtrlCEndsTheGameWithItsTablesLocked_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("logout (SIGTERM)") << int(SIGTERM);
        QTest::newRow("terminal closed (SIGHUP)") << int(SIGHUP);
        QTest::newRow("Ctrl+C (SIGINT)") << int(SIGINT);
    }

    // Ended from outside, the game ends as after "beenden": tables closed and locked, no lock file left.
    void aLogoutOrCtrlCEndsTheGameWithItsTablesLocked()
    {
        QFETCH(int, signal);
        QTemporaryDir dir;
        GameData::createMainFiles(dir.path());
        WatchedProcess game;
        startGame(game, dir.path());
        QVERIFY2(waitUntilPlaying(game, dir.path()), qPrintable(game.report()));

        QCOMPARE(::kill(pid_t(game.processId()), signal), 0);
        QVERIFY2(game.waitForEnd(), qPrintable(game.report()));
        QCOMPARE(game.exitStatus(), QProcess::NormalExit);
        QCOMPARE(game.exitCode(), 0);
        for (const char* table : {"QUIZ.QUZ", "GEBIET.QUZ", "HIGHSCOR.QUZ"})
            QCOMPARE(GameData::firstByte(dir.filePath(QLatin1String(table))), 0x1A);
        QVERIFY(!QFile::exists(dir.filePath(SingleInstance::lockFileName())));
    }

    // Started in a folder without data, the game says where it looked and how to get the demo data,
    // and leaves the folder as empty as it found it.
    void aFolderWithoutDataIsLeftAsItWas()
    {
        QTemporaryDir dir;
        WatchedProcess game;
        startGame(game, dir.path());
        QVERIFY2(game.waitForEnd(), qPrintable(game.report()));
        QCOMPARE(game.exitCode(), 1);
        const QString message = QString::fromUtf8(game.standardError());
        QVERIFY2(message.contains(QStringLiteral("QUIZ.QUZ")) && message.contains(QDir::cleanPath(dir.path()))
                     && message.contains(QStringLiteral("scripts/run.sh")),
                 qPrintable(game.report()));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    void aMissingOrDamagedTableEndsTheGameWithAMessage_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("damage");
        QTest::addColumn<QString>("named");
        QTest::newRow("catalog missing") << "QUIZ.QUZ" << QByteArray("delete") << "QUIZ.QUZ";
        QTest::newRow("catalog cut short") << "QUIZ.QUZ" << QByteArray("truncate") << "QUIZ.QUZ";
        QTest::newRow("memo file missing") << "QUIZ.DBT" << QByteArray("delete") << "QUIZ.DBT";
        QTest::newRow("topics cut short") << "GEBIET.QUZ" << QByteArray("truncate") << "GEBIET.QUZ";
        QTest::newRow("topics missing") << "GEBIET.QUZ" << QByteArray("delete") << "GEBIET.QUZ";
        QTest::newRow("high scores missing") << "HIGHSCOR.QUZ" << QByteArray("delete") << "HIGHSCOR.QUZ";
    }

    void aMissingOrDamagedTableEndsTheGameWithAMessage()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, damage);
        QFETCH(QString, named);
        QTemporaryDir dir;
        GameData::createMainFiles(dir.path());
        QFile::remove(dir.filePath("ihigh.QUI"));
        const QString path = dir.filePath(file);
        if (damage == "delete")
            QVERIFY(QFile::remove(path));
        else
            QVERIFY(QFile::resize(path, 20));
        // A later start: the scale and the sound are already stored.
        QVERIFY(TestFiles::write(dir.filePath("screen.xpf"), "screen = 1.3\n"));
        QVERIFY(TestFiles::write(dir.filePath("standard.cfg"), "musik = 2\n"));
        const FileSnapshot before(dir.path());

        WatchedProcess game;
        startGame(game, dir.path());
        QVERIFY2(game.waitForEnd(), qPrintable(game.report()));
        QCOMPARE(game.exitStatus(), QProcess::NormalExit);
        QCOMPARE(game.exitCode(), 1);
        const QString message = QString::fromUtf8(game.standardError());
        // Named as the game stores its files, whichever spelling it asks for.
        QVERIFY2(message.contains(named) && message.contains(QStringLiteral("Fehler")), qPrintable(game.report()));

        // Apart from the version bytes written back at the start and the index built on the
        // way, nothing in the data directory was written or added.
        QStringList changes = before.changes();
        changes.removeAll(QStringLiteral("ihigh.QUI"));
        for (const char* unlocked : {"QUIZ.QUZ", "GEBIET.QUZ", "HIGHSCOR.QUZ"})
            changes.removeAll(QString::fromLatin1(unlocked));
        QVERIFY2(changes.isEmpty(), qPrintable(changes.join(", ")));
    }

    void aSecondGameOnTheSameDataIsTurnedAway()
    {
        QTemporaryDir dir;
        GameData::createMainFiles(dir.path());
        lockAll(dir.path());
        WatchedProcess first;
        startGame(first, dir.path());
        QVERIFY2(waitUntilPlaying(first, dir.path()), qPrintable(first.report()));
        lockAll(dir.path()); // shows whether the second game writes the version bytes back
        const FileSnapshot before(dir.path());

        WatchedProcess second;
        startGame(second, dir.path());
        QVERIFY2(second.waitForEnd(), qPrintable(second.report()));
        QCOMPARE(second.exitCode(), 1);
        QVERIFY2(QString::fromUtf8(second.standardError()).contains(QStringLiteral("läuft bereits")),
                 qPrintable(second.report()));
        QCOMPARE(before.changes(), QStringList());
        QVERIFY2(first.running(), qPrintable(first.report()));
        first.kill();
    }

    // A game killed while it wrote an index leaves the index's temporary file behind; the next start
    // removes such files, and no other.
    void leftoverIndexFilesAreRemovedAtTheNextStart()
    {
        QTemporaryDir dir;
        GameData::createMainFiles(dir.path());
        const QStringList leftovers{"ihigh.QUI.Ab12Cd", "IHIGH.qui.x9Yz00", "quizg.QUI.AAAAAA"};
        const QStringList others{"ihigh.QUI.txt", "QUIZ.QUZ.Ab12Cd", "notiz.QUI.Ab12Cd7", "QUI.Ab12Cd"};
        for (const QString& name : leftovers + others)
            QVERIFY(TestFiles::write(dir.filePath(name), "qui1\nkey=descend(richtige)\n"));

        WatchedProcess game;
        startGame(game, dir.path());
        QVERIFY2(waitUntilPlaying(game, dir.path()), qPrintable(game.report()));
        game.kill();
        for (const QString& name : leftovers)
            QVERIFY2(!QFileInfo::exists(dir.filePath(name)), qPrintable(name));
        for (const QString& name : others)
            QVERIFY2(QFileInfo::exists(dir.filePath(name)), qPrintable(name));
    }

    // A named pipe in place of screen.xpf would wait for a writer for ever; the game refuses it as
    // unreadable and starts.
    void aNamedPipeAsSettingsFileDoesNotHoldUpTheStart()
    {
        QTemporaryDir dir;
        GameData::createMainFiles(dir.path());
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("screen.xpf")).constData(), 0644), 0);

        WatchedProcess game;
        startGame(game, dir.path());
        QVERIFY2(waitUntilPlaying(game, dir.path()), qPrintable(game.report()));
        QVERIFY2(game.running(), qPrintable(game.report()));
        game.kill();
    }

    // While the old game still holds the data directory, the restarted one touches nothing; once
    // the old one is gone it starts with the scale the old one stored.
    void aRestartedGameWaitsUntilTheOldOneHasEnded()
    {
        QTemporaryDir dir;
        GameData::createMainFiles(dir.path());
        lockAll(dir.path());
        QVERIFY(TestFiles::write(dir.filePath("screen.xpf"), "screen = 1.1\n"));
        auto oldGame = std::make_unique<SingleInstance>(dir.path());
        QVERIFY(oldGame->acquire());
        const FileSnapshot before(dir.path());
        FileOpenCounter opened(dir.path());
        QVERIFY(opened.isValid());

        WatchedProcess game;
        startGame(game, dir.path(), {}, QStringLiteral("1"));
        // Each time the restarted game finds the directory taken, it reads the old game's lock to
        // see whether that game still runs. Two reads: it has met the lock and waits, rather than
        // having gone on after the first.
        QVERIFY2(game.waitFor([&] { return opened.timesOpened(SingleInstance::lockFileName()) >= 2; }),
                 qPrintable(game.report()));
        QVERIFY2(game.running(), qPrintable(game.report()));
        QCOMPARE(before.changes(), QStringList());

        oldGame.reset();
        QVERIFY2(waitUntilPlaying(game, dir.path()), qPrintable(game.report()));
        QCOMPARE(GameData::firstByte(dir.filePath("QUIZ.QUZ")), 0x83);
        QVERIFY2(game.standardError().contains("Faktor 1.1"), qPrintable(game.report()));
        game.kill();
    }

    // An old game that takes longer to close than the bounded wait: while its process runs, the
    // restarted game keeps waiting rather than saying the game runs already and leaving the player
    // with none once the old window has closed.
    void aRestartedGameWaitsAsLongAsTheOldGameRuns()
    {
        QTemporaryDir dir;
        GameData::createMainFiles(dir.path());
        WatchedProcess oldGame;
        startGame(oldGame, dir.path());
        QVERIFY2(waitUntilPlaying(oldGame, dir.path()), qPrintable(oldGame.report()));

        WatchedProcess game;
        startGame(game, dir.path(), {}, QString::number(oldGame.processId()));
        QTest::qWait(Restart::waitMs + 2000);
        QVERIFY2(game.running() && oldGame.running(), qPrintable(game.report()));

        QCOMPARE(::kill(pid_t(oldGame.processId()), SIGTERM), 0);
        QVERIFY2(oldGame.waitForEnd(), qPrintable(oldGame.report()));
        QVERIFY2(waitUntilPlaying(game, dir.path()), qPrintable(game.report()));
        QCOMPARE(GameData::firstByte(dir.filePath("QUIZ.QUZ")), 0x83);
        game.kill();
    }

    // A data folder copied from an old Windows machine keeps its Windows-1252 name ("k\xE4se"), which
    // is no UTF-8: the game plays in it and names it as the player reads it.
    void aDataFolderWithAWindowsNameIsPlayed()
    {
        QTemporaryDir base;
        const QByteArray folder = QFile::encodeName(base.path()) + "/k\xE4se";
        QCOMPARE(::mkdir(folder.constData(), 0755), 0);
        // The test reaches the folder through a link of a UTF-8 name; the game's working directory
        // is the folder itself, as the system names it.
        QCOMPARE(::symlink(folder.constData(), QFile::encodeName(base.filePath("spiel")).constData()), 0);
        GameData::createMainFiles(base.filePath("spiel"));

        WatchedProcess game;
        startGame(game, base.filePath("spiel"));
        QVERIFY2(waitUntilPlaying(game, base.filePath("spiel")), qPrintable(game.report()));
        QVERIFY2(QString::fromUtf8(game.standardError())
                     .contains(QStringLiteral("Daten in %1/käse,").arg(QDir::cleanPath(base.path()))),
                 qPrintable(game.report()));
        QCOMPARE(GameData::firstByte(base.filePath("spiel/QUIZ.QUZ")), 0x83);
        QVERIFY(QFile::exists(base.filePath("spiel/") + SingleInstance::lockFileName()));
        game.kill();
        // QTemporaryDir cannot name the folder either.
        std::filesystem::remove_all(folder.toStdString());
    }

    // In a data folder made read-only while the game ran, the lock file cannot be removed at the
    // end. That costs nothing, the next game takes the file over, and is not worth Qt's English
    // words on the terminal.
    void aLockFileThatCannotBeRemovedIsLeftQuietly()
    {
        QTemporaryDir dir;
        auto instance = std::make_unique<SingleInstance>(dir.path());
        QVERIFY(instance->acquire());
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        QVERIFY(TestFiles::setPermissionOverride(false));
        static QStringList warnings;
        warnings.clear();
        const QtMessageHandler before = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { warnings << text; });
        instance.reset();
        qInstallMessageHandler(before);
        TestFiles::setPermissionOverride(true);
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QCOMPARE(warnings, QStringList());
        QVERIFY(QFile::exists(dir.filePath(SingleInstance::lockFileName())));
    }

    void theDataDirectoryIsFoundAtEachOfItsPlaces_data()
    {
        QTest::addColumn<QString>("where");
        // A folder at the file system's root needs root.
        if (RootOnlyRows::wanted(true))
            QTest::newRow("drive root") << "root";
        if (RootOnlyRows::wanted(false)) {
            QTest::newRow("all-users profile") << "profile";
            QTest::newRow("working directory") << "working";
        }
    }

    void theDataDirectoryIsFoundAtEachOfItsPlaces()
    {
        QFETCH(QString, where);
        QTemporaryDir base;
        const QString name = QFileInfo(base.path()).fileName() + QStringLiteral("-Quiz");
        const QString working = base.filePath("Spiele/" + name);
        const QString profile = base.filePath("Profil");
        QString expected = working;
        if (where == "root") {
            expected = QStringLiteral("/") + name;
            if (!QDir().mkpath(expected))
                QSKIP("the file system root is not writable here");
        } else if (where == "profile") {
            expected = profile + QLatin1Char('/') + name;
        }
        const auto cleanRoot = qScopeGuard([&] {
            if (where == "root")
                QDir(expected).removeRecursively();
        });
        QVERIFY(QDir().mkpath(working));
        QVERIFY(QDir().mkpath(expected));
        GameData::createMainFiles(expected);
        lockAll(expected);
        if (expected != working)
            QVERIFY(QDir().mkpath(profile)); // a profile without the data must not matter

        WatchedProcess game;
        startGame(game, working, profile);
        QVERIFY2(waitUntilPlaying(game, expected), qPrintable(game.report()));
        game.kill();
        QVERIFY(QFile::exists(QDir(expected).filePath("screen.xpf")));
        if (expected != working)
            QVERIFY(!QFile::exists(QDir(working).filePath("screen.xpf")));
    }

    void theDataDirectorySearchAtTheRootOfTheFileSystem()
    {
        // At the root the last component is empty: the first candidate is "/" + "" + "/quiz.QUZ".
        QCOMPARE(DataDirectory::find(QStringLiteral("/"), QString()), QStringLiteral("/"));
        // A name longer than 50 characters is cut to 50 for the candidates.
        const QString longName(60, QLatin1Char('q'));
        QCOMPARE(DataDirectory::find(QStringLiteral("/nirgends/") + longName, QString()),
                 QStringLiteral("/nirgends/") + longName);
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
