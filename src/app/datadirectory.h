#pragma once

#include <QString>
#include <QStringList>

// Where the game keeps its data: a folder named like the working directory's last component,
// found at the drive root ("/" here) or in the all-users profile, when it holds quiz.QUZ;
// otherwise the working directory itself. An installed game started where none of these holds a
// catalog (from the desktop's menu, say) plays in the player's own data folder instead.
class DataDirectory
{
public:
    // The two folders of an installed game.
    struct Installation
    {
        QString demoData;   // the shipped tables and sounds, <prefix>/share/brimora; only read
        QString playerData; // the player's own folder, filled from demoData on the first start
    };

    // workingDirectory is an absolute path; allUsersProfile the value of ALLUSERSPROFILE (may be empty).
    // With an installation whose demo data holds a catalog, a search that finds none ends in its
    // player folder, which is created and filled first when it holds no catalog yet. When that
    // fails, or without an installation, the answer is the working directory, as ever.
    static QString find(const QString& workingDirectory, const QString& allUsersProfile,
                        const Installation& installation = {});

    // This program's installation: the demo data beside the bin folder it runs from, and the
    // player folder Brimora in the XDG data home (~/.local/share unless XDG_DATA_HOME says otherwise).
    static Installation installation();

    // The working directory by the bytes on disk: also a folder whose name is no UTF-8 (one copied
    // from an old Windows machine, "k\xE4se"), which Qt's own answer names with replacement characters.
    static QString workingDirectory();
    // A path under which Qt reaches the folder: the folder itself, or, when its name holds bytes that
    // are no UTF-8 (Qt cannot name them), this process's link to it in /proc, held open for the life
    // of the process. Every file of the game is then found through it.
    static QString reachable(const QString& folder);

    // What a player reads when none of the places holds a catalog: the folders searched, and how
    // to get the demo data.
    static QString noCatalogText(const QString& workingDirectory, const QString& allUsersProfile);

private:
    static QStringList candidates(const QString& workingDirectory, const QString& allUsersProfile);
    static bool fillPlayerData(const Installation& installation);
};
