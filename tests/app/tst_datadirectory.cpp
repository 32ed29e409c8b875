#include "app/datadirectory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "filesnapshot.h"
#include "gamedata.h"

// The data folder of an installed game: the player's own folder in the XDG data home, filled from
// the installed demo data on the first start; every place searched before it keeps its precedence.
class TestDataDirectory : public QObject
{
    Q_OBJECT

private:
    // A temporary tree: an installed demo data folder (real tables, a sound, a special catalog's
    // settings, all read-only as a package installs them), an empty working directory and a
    // player folder that does not exist yet.
    struct Tree
    {
        QTemporaryDir base;
        QString demoData = base.filePath(QStringLiteral("usr/share/brimora"));
        QString working = base.filePath(QStringLiteral("home/spieler"));
        QString playerData = base.filePath(QStringLiteral("home/spieler/.local/share/Brimora"));

        Tree()
        {
            QDir().mkpath(demoData);
            QDir().mkpath(working);
            GameData::createMainFiles(demoData);
            writeFile(demoData + QStringLiteral("/ja.wav"), "RIFF sound");
            writeFile(demoData + QStringLiteral("/EUROPA.CFG"), "titel = \"Europa\"\n");
            for (const QString& file : QDir(demoData).entryList(QDir::Files))
                QFile::setPermissions(QDir(demoData).filePath(file),
                                      QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        }

        DataDirectory::Installation installation() const { return {demoData, playerData}; }
        QString find() const { return DataDirectory::find(working, QString(), installation()); }
    };

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static QByteArray content(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void theFirstStartCopiesTheDemoDataIntoThePlayerFolder()
    {
        Tree tree;
        QVERIFY(tree.base.isValid());
        const FileSnapshot installed(tree.demoData);

        QCOMPARE(tree.find(), tree.playerData);

        const QStringList demoFiles = QDir(tree.demoData).entryList(QDir::Files);
        QCOMPARE(QDir(tree.playerData).entryList(QDir::Files), demoFiles);
        for (const QString& file : demoFiles) {
            const QString copy = QDir(tree.playerData).filePath(file);
            QCOMPARE(content(copy), content(QDir(tree.demoData).filePath(file)));
            QVERIFY2(QFile::permissions(copy) & QFile::WriteOwner, qPrintable(copy)); // the game writes its tables
        }
        QCOMPARE(installed.changes(), QStringList());
        QVERIFY(!QFile::exists(QDir(tree.working).filePath(QStringLiteral("QUIZ.QUZ"))));
    }

    void theNextStartKeepsWhatThePlayerHas()
    {
        Tree tree;
        QCOMPARE(tree.find(), tree.playerData);
        // The player's high scores and a sound they removed: a later start copies nothing over them.
        const QString scores = QDir(tree.playerData).filePath(QStringLiteral("HIGHSCOR.QUZ"));
        QFile::remove(scores);
        writeFile(scores, "the player's own list");
        QVERIFY(QFile::remove(QDir(tree.playerData).filePath(QStringLiteral("ja.wav"))));
        const FileSnapshot played(tree.playerData);

        QCOMPARE(tree.find(), tree.playerData);

        QCOMPARE(played.changes(), QStringList());
        QCOMPARE(content(scores), QByteArray("the player's own list"));
    }

    void thePlacesSearchedBeforeKeepTheirPrecedence_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("working directory") << "working";
        QTest::newRow("all-users profile") << "profile";
    }

    void thePlacesSearchedBeforeKeepTheirPrecedence()
    {
        QFETCH(QString, where);
        Tree tree;
        const QString profile = tree.base.filePath(QStringLiteral("profil"));
        const QString expected = where == "working" ? tree.working : profile + QStringLiteral("/spieler");
        QVERIFY(QDir().mkpath(expected));
        GameData::createMainFiles(expected);

        QCOMPARE(DataDirectory::find(tree.working, profile, tree.installation()), expected);
        QVERIFY(!QFileInfo::exists(tree.playerData));
    }

    void aGameWithoutInstalledDemoDataKeepsToTheWorkingDirectory()
    {
        // A game run from its build folder: nothing beside it, so no player folder appears.
        Tree tree;
        QVERIFY(QDir(tree.demoData).removeRecursively());

        QCOMPARE(tree.find(), tree.working);
        QVERIFY(!QFileInfo::exists(tree.playerData));
    }

    void aPlayerFolderThatCannotBeMadeLeavesTheWorkingDirectory()
    {
        // The data home is a file: the folder cannot be created, and the game reports the missing
        // catalog in the working directory as it always has.
        Tree tree;
        const QString blocked = tree.base.filePath(QStringLiteral("kein-ordner"));
        writeFile(blocked, "a file");
        const DataDirectory::Installation installation{tree.demoData, blocked + QStringLiteral("/Brimora")};

        QCOMPARE(DataDirectory::find(tree.working, QString(), installation), tree.working);
    }

    void theInstallationIsFoundBesideTheProgramAndInTheXdgDataHome()
    {
        QTemporaryDir dataHome;
        const QByteArray before = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
        const DataDirectory::Installation installation = DataDirectory::installation();
        if (before.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", before);

        QCOMPARE(installation.playerData, dataHome.path() + QStringLiteral("/Brimora"));
        QCOMPARE(installation.demoData,
                 QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/brimora")));
    }
};

QTEST_GUILESS_MAIN(TestDataDirectory)
#include "tst_datadirectory.moc"
