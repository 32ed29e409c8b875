#pragma once

#include <QString>

class MessageBoxes;

// The game's web and mail addresses, kept in this one place, and the way a link is opened: with
// the program the desktop has registered for it (the web browser or the mail program).
class Links
{
public:
    static const QString productWebsite; // the game's web site
    static const QString productMail;    // the game's contact mail address (callers add "mailto:")
    static const QString advertiserPage; // the advertiser's web page, written without scheme
    static const QString makerMail;      // the maker's mail address for advertising (callers add "mailto:")

    // Hands a web address or a "mailto:" link to the desktop and returns at once. When the desktop
    // has no program for it, the player is told, with the address to type or copy. Returns whether
    // the desktop took the link.
    static bool openRegisteredFile(const QString& target, MessageBoxes& boxes);
    // What the player reads when a link cannot be opened.
    static QString notOpenedText(const QString& target);
};
