#pragma once

#include "platform/namedvariables.h"

#include <QString>

// The game's settings files ("screen.xpf", "standard.cfg", "katalog.XPF", a special catalog's ".CFG"):
// plain UTF-8 text, one "name = value" per line, described for catalog authors in
// docs/einstellungsdateien.md.
//
// A path names the file in its directory without regard to case, and a name without extension gets
// ".xpf": "katalog" in a directory holding "katalog.XPF" is that file. Failures throw SettingsError.
class SettingsFile
{
public:
    // Writes every variable whose name matches the wildcard pattern ("*" any run of characters, "?"
    // one character, without regard to case). The file is replaced as a whole or not at all, so a
    // crash or a full disk never leaves half a file. Only a regular file is written over: a symbolic
    // link is replaced by the file itself (what it points to stays as it is), and a folder, a named
    // pipe or a device is refused. Throws SettingsError (CannotStore, CannotWrite).
    static void save(const QString& path, const QString& pattern, const NamedVariables& vars);

    // Adds the file's variables to vars, overwriting variables of the same name (without regard to
    // case). The whole file is checked before anything is set: a damaged file changes nothing.
    // Throws SettingsError (FileMissing, CannotRead, Damaged with the line).
    static void restore(const QString& path, NamedVariables& vars);

    // Moves a damaged settings file out of the way, so that a new one may be written without losing
    // what the player wrote into the old one: "standard.cfg" becomes "standard.cfg.defekt", or
    // "standard.cfg.2.defekt" and on when that name is taken (an older copy is never replaced). A
    // link is moved itself. The new path, or empty when the file stays where it is (a write-protected
    // folder, all names taken).
    static QString keepAside(const QString& path);

    // Whether the settings file exists, under the same rules for case and extension as save/restore.
    static bool exists(const QString& path);

    // The file that path stands for: the default extension added, the name found in its directory
    // without regard to case.
    static QString resolvedPath(const QString& path);

    // name with ".xpf" appended when its last component has no extension.
    static QString withDefaultExtension(QString name);

    // Whether name matches the wildcard pattern, without regard to case.
    static bool matches(const QString& name, const QString& pattern);
};
