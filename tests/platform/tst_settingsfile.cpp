/*
 * Checks NamedVariables, a set of named values whose names match without regard to case, and
 * SettingsFile, which saves the variables that match a wildcard pattern as name = value lines and
 * restores them into a set. The tests cover the value types that survive a round trip, the written
 * form of numbers, the hand-written syntax the reader accepts, and damaged files it refuses with a
 * line number while changing nothing. SettingsError kinds tell a missing file, an unreadable or
 * unwritable one, damage and a value that cannot be stored apart. Named pipes, links and device
 * nodes made with POSIX calls show that restore never waits on them and that save replaces a link
 * with a regular file but never writes over a pipe, folder or device; a FifoGuard on each pipe
 * tells afterwards whether the call waited on it.
 */
#include "platform/namedvariables.h"
#include "platform/settingserror.h"
#include "platform/settingsfile.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include "fifoguard.h"
#include "testfiles.h"

#include <cmath>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// lstat does not follow links, so a symbolic link reports S_IFLNK instead of its target's type; a
// missing path gives 0.
mode_t typeOf(const QString& path)
{
    // Zero-initialised so no field holds garbage should lstat fail.
    struct stat status
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

// A device node of the test's own, like /dev/null (1, 3); only root may make one. Should the game
// write over it, this node suffers, never the system's /dev/null.
bool makeDevice(const QString& path)
{
    // Returns false when mknod fails; callers then skip the test.
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

} // namespace

class TestSettingsFile : public QObject
{
    Q_OBJECT

private slots:
    void namedVariables_matchNamesWithoutRegardToCase();
    void roundTrip_keepsEveryValueType_data();
    void roundTrip_keepsEveryValueType();
    void numbers_areWrittenInShortestForm_data();
    void numbers_areWrittenInShortestForm();
    void save_writesOnlyVariablesMatchingPattern_data();
    void save_writesOnlyVariablesMatchingPattern();
    void save_refusesVariableWithoutWrittenForm_data();
    void save_refusesVariableWithoutWrittenForm();
    void save_intoReadOnlyDirectory_reportsErrorAndKeepsOldFile();
    void restore_addsVariablesOverwritingWithoutRegardToCase();
    void withDefaultExtension_addsXpfOnlyWithoutExtension_data();
    void withDefaultExtension_addsXpfOnlyWithoutExtension();
    void fileName_isFoundWithoutRegardToCaseAndExtension();
    void restore_handWrittenFileWithCommentsCrlfAndBom();
    void restore_damagedFile_reportsLineAndChangesNothing_data();
    void restore_damagedFile_reportsLineAndChangesNothing();
    void restore_missingFile_isToldApartFromDamage();
    void restore_unreadableFile_reportsErrorAndChangesNothing();
    void restore_fileThatIsNotRegular_isRefusedWithoutWaiting_data();
    void restore_fileThatIsNotRegular_isRefusedWithoutWaiting();
    void save_throughALink_replacesTheLinkAndNotWhatItPointsTo_data();
    void save_throughALink_replacesTheLinkAndNotWhatItPointsTo();
    void save_overAFileThatIsNotRegular_isRefusedAndLeavesIt_data();
    void save_overAFileThatIsNotRegular_isRefusedAndLeavesIt();
    void keepAside_keepsADamagedFileWithoutReplacingAnOlderCopy();
};

// The variables of a file, read into an empty set.
static NamedVariables restored(const QString& path)
{
    // Errors are thrown as SettingsError, so a file that cannot be restored fails the calling
    // test.
    NamedVariables vars;
    SettingsFile::restore(path, vars);
    return vars;
}

void TestSettingsFile::namedVariables_matchNamesWithoutRegardToCase()
{
    NamedVariables vars;
    vars.set(QStringLiteral("c_Cb"), 3);
    // Setting C_CB after c_Cb replaces the value but keeps the first spelling and position.
    vars.set(QStringLiteral("C_CB"), 5);
    vars.set(QStringLiteral("musik"), 2);

    QCOMPARE(vars.names(), (QStringList{QStringLiteral("c_Cb"), QStringLiteral("musik")}));
    // Numbers come back as double: the int 5 reads as 5.0.
    QCOMPARE(vars.value(QStringLiteral("c_cb")), QVariant(5.0));
    QVERIFY(vars.contains(QStringLiteral("MUSIK")));
    // An unknown name gives an invalid QVariant.
    QVERIFY(!vars.value(QStringLiteral("screen")).isValid());
    // remove matches without regard to case as well.
    vars.remove(QStringLiteral("Musik"));
    QCOMPARE(vars.names(), QStringList{QStringLiteral("c_Cb")});
}

void TestSettingsFile::roundTrip_keepsEveryValueType_data()
{
    QTest::addColumn<QVariant>("value");

    QTest::newRow("decimal") << QVariant(1.3);
    QTest::newRow("whole") << QVariant(2.0);
    QTest::newRow("negative") << QVariant(-2.0);
    QTest::newRow("one tenth") << QVariant(0.1);
    QTest::newRow("third") << QVariant(1.0 / 3.0);
    // Doubles from 1e300 down to the smallest subnormal, 5e-324, must come back bit for bit from
    // their text form.
    QTest::newRow("large") << QVariant(1e300);
    QTest::newRow("tiny") << QVariant(5e-324);
    QTest::newRow("negative zero") << QVariant(-0.0);
    QTest::newRow("empty string") << QVariant(QString());
    QTest::newRow("umlauts") << QVariant(QStringLiteral("Größe: ÄÖÜ äöü ß – €"));
    QTest::newRow("quotes and backslashes") << QVariant(QStringLiteral(R"(Er sagte "C:\Pfad\" \\)"));
    QTest::newRow("line breaks and tab") << QVariant(QStringLiteral("Zeile 1\r\nZeile 2\n\tEnde"));
    // Text that looks like a comment, a list or a boolean must stay a string.
    QTest::newRow("comment sign") << QVariant(QStringLiteral("# kein Kommentar"));
    QTest::newRow("list-like text") << QVariant(QStringLiteral("{1, 2} = .T."));
    QTest::newRow("blanks kept") << QVariant(QStringLiteral("  Sport   "));
    QTest::newRow("true") << QVariant(true);
    QTest::newRow("false") << QVariant(false);
    QTest::newRow("empty list") << QVariant(QVariantList{});
    QTest::newRow("catalog numbers") << QVariant(QVariantList{1.0, 3.0, 9.0});
    QTest::newRow("mixed list") << QVariant(QVariantList{1.5, QStringLiteral("drei, \"vier\""), true});
    // The inner string holds a closing brace, which must not end the list.
    QTest::newRow("nested lists") << QVariant(
        QVariantList{QVariantList{}, QVariantList{4.0, QVariantList{QStringLiteral("}")}}});
}

void TestSettingsFile::roundTrip_keepsEveryValueType()
{
    QFETCH(QVariant, value);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("test.xpf"));
    NamedVariables vars;
    vars.set(QStringLiteral("wert"), value);

    // The pattern * matches every name.
    SettingsFile::save(path, QStringLiteral("*"), vars);
    const QVariant back = restored(path).value(QStringLiteral("wert"));

    QCOMPARE(back, value);
    // -0.0 == 0.0 holds, so the comparison above cannot tell negative zero apart; the sign bit is
    // checked on its own.
    if (value.typeId() == QMetaType::Double)
        QCOMPARE(std::signbit(back.toDouble()), std::signbit(value.toDouble()));
}

void TestSettingsFile::numbers_areWrittenInShortestForm_data()
{
    QTest::addColumn<double>("number");
    QTest::addColumn<QByteArray>("line");

    QTest::newRow("scale factor") << 1.3 << QByteArray("screen = 1.3");
    QTest::newRow("whole number") << 2.0 << QByteArray("screen = 2");
    QTest::newRow("negative") << -2.0 << QByteArray("screen = -2");
    // 1.3 * 1.1 is not exactly 1.43 as a double, so the shortest text that reads back to the same
    // value needs 17 significant digits.
    QTest::newRow("after arithmetic") << 1.3 * 1.1 << QByteArray("screen = 1.4300000000000002");
}

void TestSettingsFile::numbers_areWrittenInShortestForm()
{
    QFETCH(double, number);
    QFETCH(QByteArray, line);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("screen.xpf"));
    NamedVariables vars;
    vars.set(QStringLiteral("screen"), number);

    // scree* selects only screen.
    SettingsFile::save(path, QStringLiteral("scree*"), vars);

    // The file is one fixed comment line, then one line per variable, each ending in a plain line
    // feed.
    QCOMPARE(TestFiles::read(path), QByteArray("# Brimora 2.0 – Einstellungen\n") + line + '\n');
}

void TestSettingsFile::save_writesOnlyVariablesMatchingPattern_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("screen") << "scree*" << QStringList{"screen"};
    QTest::newRow("sound") << "musi*" << QStringList{"musik", "Musikant"};
    // Pattern and name both match without regard to case: musi* and MUSI* pick musik and Musikant.
    QTest::newRow("pattern in capitals") << "MUSI*" << QStringList{"musik", "Musikant"};
    QTest::newRow("catalogs") << "katn*" << QStringList{"katnr"};
    QTest::newRow("title panel") << "c_*" << QStringList{"c_Cb", "c_name1", "c_name2"};
    QTest::newRow("star inside") << "c_*1" << QStringList{"c_name1"};
    // ? stands for exactly one character, so ?usik matches musik but not Musikant.
    QTest::newRow("question mark") << "?usik" << QStringList{"musik"};
    // Names are written in the order they were set.
    QTest::newRow("everything") << "*" << QStringList{"screen",  "musik",   "katnr",    "c_Cb",
                                                      "c_name1", "c_name2", "Musikant", "cx"};
    // A pattern matching nothing still writes a file, since restoring it must not throw.
    QTest::newRow("no match") << "nichts*" << QStringList{};
}

void TestSettingsFile::save_writesOnlyVariablesMatchingPattern()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("auswahl.xpf"));
    NamedVariables vars;
    vars.set(QStringLiteral("screen"), 1.3);
    vars.set(QStringLiteral("musik"), 2);
    vars.set(QStringLiteral("katnr"), QVariantList{1.0, 2.0});
    vars.set(QStringLiteral("c_Cb"), 1);
    vars.set(QStringLiteral("c_name1"), QStringLiteral("SPORT"));
    vars.set(QStringLiteral("c_name2"), QStringLiteral("Spezialkatalog"));
    vars.set(QStringLiteral("Musikant"), QStringLiteral("x"));
    vars.set(QStringLiteral("cx"), 5);

    SettingsFile::save(path, pattern, vars);

    const NamedVariables back = restored(path);
    QCOMPARE(back.names(), expected);
    // Each value written comes back equal.
    for (const QString& name : expected)
        QCOMPARE(back.value(name), vars.value(name));
}

void TestSettingsFile::save_refusesVariableWithoutWrittenForm_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("value");

    // Names with umlauts or blanks, NaN, infinity and a date, also inside a list, have no written
    // form.
    QTest::newRow("name with umlaut") << QStringLiteral("größe") << QVariant(1.0);
    QTest::newRow("name with blank") << QStringLiteral("c name") << QVariant(1.0);
    QTest::newRow("not a number") << QStringLiteral("screen") << QVariant(std::nan(""));
    QTest::newRow("infinite") << QStringLiteral("screen") << QVariant(HUGE_VAL);
    QTest::newRow("date") << QStringLiteral("datum") << QVariant(QDate(2024, 1, 1));
    QTest::newRow("date in a list") << QStringLiteral("katnr") << QVariant(QVariantList{1.0, QDate(2024, 1, 1)});
}

void TestSettingsFile::save_refusesVariableWithoutWrittenForm()
{
    QFETCH(QString, name);
    QFETCH(QVariant, value);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("test.xpf"));
    NamedVariables vars;
    vars.set(name, value);

    try {
        SettingsFile::save(path, QStringLiteral("*"), vars);
        // Reached only if save returns without throwing.
        QFAIL("no error reported");
    } catch (const SettingsError& error) {
        QCOMPARE(error.kind(), SettingsError::Kind::CannotStore);
        // The error names the variable that cannot be stored.
        QVERIFY2(error.message().contains(name), qPrintable(error.message()));
    }
    // No file appears, so the check happens before anything is written.
    QVERIFY(!QFile::exists(path));
}

void TestSettingsFile::save_intoReadOnlyDirectory_reportsErrorAndKeepsOldFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("standard.cfg"));
    NamedVariables vars;
    vars.set(QStringLiteral("musik"), 2);
    // This save runs while the folder is still writable and sets the contents to compare later.
    SettingsFile::save(path, QStringLiteral("musi*"), vars);
    const QByteArray before = TestFiles::read(path);
    // Owner may read and enter the folder but not create files in it.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    // The guard gives write permission and the override back so the temporary folder can be
    // removed, even after a failed check.
    const auto restore = qScopeGuard([&] {
        TestFiles::setPermissionOverride(true);
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    TestFiles::setPermissionOverride(false);
    // If a probe file can still be written, this user bypasses permissions and the error cannot be
    // provoked, so the test is skipped.
    if (TestFiles::write(dir.filePath(QStringLiteral("probe")), "x"))
        QSKIP("this user may write into read-only directories");

    vars.set(QStringLiteral("musik"), 3);
    try {
        SettingsFile::save(path, QStringLiteral("musi*"), vars);
        QFAIL("no error reported");
    } catch (const SettingsError& error) {
        QCOMPARE(error.kind(), SettingsError::Kind::CannotWrite);
        QCOMPARE(error.fileName(), path);
        QVERIFY2(error.message().contains(path), qPrintable(error.message()));
    }

    // The old file keeps its contents and no temporary file is left beside it.
    QCOMPARE(TestFiles::read(path), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("standard.cfg")});
}

void TestSettingsFile::restore_addsVariablesOverwritingWithoutRegardToCase()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("standard.cfg"));
    QVERIFY(TestFiles::write(path, "musik = 3\nneu = \"da\"\n"));
    NamedVariables vars;
    vars.set(QStringLiteral("MUSIK"), 1);
    vars.set(QStringLiteral("screen"), 1.3);

    SettingsFile::restore(path, vars);

    // New names go to the end; an existing name keeps its spelling (MUSIK) and takes the file's
    // value.
    QCOMPARE(vars.names(), (QStringList{QStringLiteral("MUSIK"), QStringLiteral("screen"), QStringLiteral("neu")}));
    QCOMPARE(vars.value(QStringLiteral("musik")), QVariant(3.0));
    // Variables the file does not mention keep their values.
    QCOMPARE(vars.value(QStringLiteral("screen")), QVariant(1.3));
    QCOMPARE(vars.value(QStringLiteral("NEU")), QVariant(QStringLiteral("da")));
}

void TestSettingsFile::withDefaultExtension_addsXpfOnlyWithoutExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    // .xpf is added in lower case only when the last path component has no full stop; a full stop
    // in a directory does not count, and any other extension in any case is kept.
    QTest::newRow("bare name") << "screen"
                               << "screen.xpf";
    QTest::newRow("own extension in capitals") << "katalog.XPF"
                                               << "katalog.XPF";
    QTest::newRow("other extension") << "standard.cfg"
                                     << "standard.cfg";
    QTest::newRow("path with bare name") << "/daten/screen"
                                         << "/daten/screen.xpf";
    QTest::newRow("dot only in the directory") << "/daten.alt/katalog"
                                               << "/daten.alt/katalog.xpf";
    QTest::newRow("catalog settings") << "/daten/SPORT.CFG"
                                      << "/daten/SPORT.CFG";
}

void TestSettingsFile::withDefaultExtension_addsXpfOnlyWithoutExtension()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(SettingsFile::withDefaultExtension(name), expected);
}

void TestSettingsFile::fileName_isFoundWithoutRegardToCaseAndExtension()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // On disk the file carries the extension in capitals.
    QVERIFY(TestFiles::write(dir.filePath(QStringLiteral("katalog.XPF")), "katnr = {1}\n"));
    const QString name = dir.filePath(QStringLiteral("katalog"));

    // exists finds katalog.XPF from the bare name: the default extension is added and case is
    // ignored.
    QVERIFY(SettingsFile::exists(name));
    QCOMPARE(restored(name).value(QStringLiteral("katnr")), QVariant(QVariantList{1.0}));

    NamedVariables vars;
    vars.set(QStringLiteral("katnr"), QVariantList{1.0, 2.0});
    // Saving to KATALOG writes over the existing katalog.XPF instead of making a second file.
    SettingsFile::save(dir.filePath(QStringLiteral("KATALOG")), QStringLiteral("katn*"), vars);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("katalog.XPF")});
    QCOMPARE(restored(name).value(QStringLiteral("katnr")), vars.value(QStringLiteral("katnr")));
    QVERIFY(!SettingsFile::exists(dir.filePath(QStringLiteral("screen"))));
}

void TestSettingsFile::restore_handWrittenFileWithCommentsCrlfAndBom()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("SPORT.CFG"));
    // Byte order mark, blank line, indented and unspaced assignments, trailing comments, a #
    // inside quotes, booleans as .t., FALSE and true, exponent and leading-point numbers, loosely
    // spaced lists, CRLF endings and a last line without one.
    QVERIFY(TestFiles::write(path,
                             "\xEF\xBB\xBF# Titel des Sportkatalogs\r\n"
                             "\r\n"
                             "   c_Cb=4   # grün\r\n"
                             "c_name1 = \"SPORT\"\r\n"
                             "\tc_oben =\t\"Fußball, Tennis # und mehr\"\r\n"
                             "an = .t.\r\n"
                             "aus = FALSE\r\n"
                             "ja = true\r\n"
                             "tausend = 1e3\r\n"
                             "halb = -.5\r\n"
                             "liste = { 1 ,{ },\"x\" }\r\n"
                             "c_Cb = 5\r\n"
                             "# Ende"));

    const NamedVariables vars = restored(path);

    // c_Cb, given twice, keeps its first position and takes the later value 5.
    QCOMPARE(vars.names(), (QStringList{"c_Cb", "c_name1", "c_oben", "an", "aus", "ja", "tausend", "halb", "liste"}));
    QCOMPARE(vars.value(QStringLiteral("c_Cb")), QVariant(5.0));
    QCOMPARE(vars.value(QStringLiteral("c_name1")), QVariant(QStringLiteral("SPORT")));
    // A # inside quotes belongs to the string and starts no comment.
    QCOMPARE(vars.value(QStringLiteral("c_oben")), QVariant(QStringLiteral("Fußball, Tennis # und mehr")));
    QCOMPARE(vars.value(QStringLiteral("an")), QVariant(true));
    QCOMPARE(vars.value(QStringLiteral("aus")), QVariant(false));
    QCOMPARE(vars.value(QStringLiteral("ja")), QVariant(true));
    QCOMPARE(vars.value(QStringLiteral("tausend")), QVariant(1000.0));
    QCOMPARE(vars.value(QStringLiteral("halb")), QVariant(-0.5));
    QCOMPARE(vars.value(QStringLiteral("liste")), QVariant(QVariantList{1.0, QVariantList{}, QStringLiteral("x")}));
}

void TestSettingsFile::restore_damagedFile_reportsLineAndChangesNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("line");

    // Every file begins with a good line, which must not be applied either.
    QTest::newRow("unterminated string") << QByteArray("musik = 3\nc_name1 = \"SPORT\n") << 2;
    QTest::newRow("string ends in backslash") << QByteArray("musik = 3\nc_name1 = \"SPORT\\\n") << 2;
    QTest::newRow("unknown escape") << QByteArray("musik = 3\nc_name1 = \"a\\qb\"\n") << 2;
    QTest::newRow("missing equals sign") << QByteArray("musik = 3\n# Kopf\n\nscreen 1.3\n") << 4;
    QTest::newRow("name only") << QByteArray("musik = 3\nscreen\n") << 2;
    QTest::newRow("missing value") << QByteArray("musik = 3\nscreen =   # leer\n") << 2;
    QTest::newRow("name starts with digit") << QByteArray("musik = 3\n1screen = 1.3\n") << 2;
    QTest::newRow("name with umlaut") << QByteArray("musik = 3\ngr\xC3\xB6\xC3\x9F"
                                                    "e = 1\n")
                                      << 2;
    QTest::newRow("two dots") << QByteArray("musik = 3\nscreen = 1.3.4\n") << 2;
    QTest::newRow("letters in number") << QByteArray("musik = 3\nscreen = 12abc\n") << 2;
    QTest::newRow("decimal comma") << QByteArray("musik = 3\nscreen = 1,3\n") << 2;
    QTest::newRow("exponent without digits") << QByteArray("musik = 3\nscreen = 1e\n") << 2;
    QTest::newRow("number too large") << QByteArray("musik = 3\nscreen = 1e999\n") << 2;
    QTest::newRow("unquoted text") << QByteArray("musik = 3\nc_name1 = SPORT\n") << 2;
    QTest::newRow("unclosed list") << QByteArray("musik = 3\nkatnr = {1, 2\n") << 2;
    QTest::newRow("list without commas") << QByteArray("musik = 3\nkatnr = {1 2}\n") << 2;
    QTest::newRow("trailing comma in list") << QByteArray("musik = 3\nkatnr = {1, }\n") << 2;
    // 100000 opening braces: nesting this deep is refused as damage on its line.
    QTest::newRow("lists nested too deep") << QByteArray("musik = 3\nkatnr = ") + QByteArray(100000, '{') << 2;
    QTest::newRow("text after value") << QByteArray("musik = 3\nc_name1 = \"SPORT\" \"2\"\n") << 2;
    QTest::newRow("binary garbage") << QByteArray("musik = 3\r\n")
            + QByteArray::fromHex("ff fe 00 89 50 4e 47 0d 0a 1a 0a 00 c3")
                                    << 2;
    QTest::newRow("zero bytes") << QByteArray("musik = 3\n\n") + QByteArray(16, '\0') << 3;
    // A UTF-8 lead byte without its continuation byte inside quotes is not valid text.
    QTest::newRow("cut UTF-8 sequence") << QByteArray("musik = 3\nc_name1 = \"Gr\xC3\"\n") << 2;
}

void TestSettingsFile::restore_damagedFile_reportsLineAndChangesNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(int, line);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("SPORT.CFG"));
    QVERIFY(TestFiles::write(path, content));
    NamedVariables vars;
    // Every damaged file's first line, musik = 3, would change these values; afterwards they must
    // be as before, so nothing is applied unless the whole file reads.
    vars.set(QStringLiteral("musik"), 2);
    vars.set(QStringLiteral("c_name1"), QStringLiteral("vorher"));

    try {
        SettingsFile::restore(path, vars);
        QFAIL("no error reported");
    } catch (const SettingsError& error) {
        QCOMPARE(error.kind(), SettingsError::Kind::Damaged);
        QCOMPARE(error.line(), line);
        QCOMPARE(error.fileName(), path);
        // The message names path and line as "path, Zeile n".
        QVERIFY2(error.message().contains(QStringLiteral("%1, Zeile %2").arg(path).arg(line)),
                 qPrintable(error.message()));
    }

    QCOMPARE(vars.names(), (QStringList{QStringLiteral("musik"), QStringLiteral("c_name1")}));
    QCOMPARE(vars.value(QStringLiteral("musik")), QVariant(2.0));
    QCOMPARE(vars.value(QStringLiteral("c_name1")), QVariant(QStringLiteral("vorher")));
}

void TestSettingsFile::restore_missingFile_isToldApartFromDamage()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    NamedVariables vars;

    try {
        SettingsFile::restore(dir.filePath(QStringLiteral("TIERE.CFG")), vars);
        QFAIL("no error reported");
    } catch (const SettingsError& error) {
        QCOMPARE(error.kind(), SettingsError::Kind::FileMissing);
        QCOMPARE(error.line(), 0);
        QVERIFY2(error.message().contains(QStringLiteral("TIERE.CFG")), qPrintable(error.message()));
    }
    // A missing file adds nothing to the set.
    QVERIFY(vars.isEmpty());
}

void TestSettingsFile::restore_unreadableFile_reportsErrorAndChangesNothing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("screen.xpf"));
    QVERIFY(TestFiles::write(path, "screen = 2\n"));
    // Removing every permission makes the file unreadable for an ordinary user.
    QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
    // The guard turns the override back on even when a check returns early.
    const auto restore = qScopeGuard([] { TestFiles::setPermissionOverride(true); });
    TestFiles::setPermissionOverride(false);
    // If the file still opens, this user bypasses permissions and the test is skipped.
    if (QFile(path).open(QIODevice::ReadOnly))
        QSKIP("this user may read unreadable files");
    NamedVariables vars;
    vars.set(QStringLiteral("screen"), 1.3);

    try {
        SettingsFile::restore(path, vars);
        QFAIL("no error reported");
    } catch (const SettingsError& error) {
        QCOMPARE(error.kind(), SettingsError::Kind::CannotRead);
        QVERIFY2(error.message().contains(path), qPrintable(error.message()));
        // In the player's words, not the system's English ones.
        QCOMPARE(error.fault(),
                 QStringLiteral("Die Datei kann nicht gelesen werden: Das Betriebssystem verweigert "
                                "den Zugriff (fehlende Berechtigung)."));
    }
    QCOMPARE(vars.value(QStringLiteral("screen")), QVariant(1.3));
}

// A named pipe or a device in place of a settings file: reading it would wait for a writer, or
// never end. It is refused as unreadable, at once, and changes nothing.
void TestSettingsFile::restore_fileThatIsNotRegular_isRefusedWithoutWaiting_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("named pipe") << "fifo";
    QTest::newRow("link to a named pipe") << "link to fifo";
    QTest::newRow("link to a device") << "link to /dev/zero";
}

void TestSettingsFile::restore_fileThatIsNotRegular_isRefusedWithoutWaiting()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("screen.xpf"));
    // In the fifo row the pipe sits at the settings path itself; in the link rows path is a link
    // and any pipe lies beside it.
    const QString pipe = kind == QLatin1String("fifo") ? path : dir.filePath(QStringLiteral("pipe"));
    if (kind.contains(QLatin1String("fifo")))
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    if (kind.startsWith(QLatin1String("link")))
        QVERIFY(QFile::link(kind.endsWith(QLatin1String("fifo")) ? pipe : QStringLiteral("/dev/zero"), path));
    // exists reports true for a pipe or a link to one, so refusing is left to restore.
    QVERIFY(SettingsFile::exists(path));
    NamedVariables vars;
    vars.set(QStringLiteral("screen"), 1.3);

    // The guard watches the pipe so that fired() tells afterwards whether restore waited on it.
    const FifoGuard guard({pipe});
    try {
        SettingsFile::restore(path, vars);
        QFAIL("no error reported");
    } catch (const SettingsError& error) {
        QCOMPARE(error.kind(), SettingsError::Kind::CannotRead);
        QVERIFY2(error.message().contains(path), qPrintable(error.message()));
        QVERIFY2(error.fault().contains(QStringLiteral("keine gewöhnliche Datei")), qPrintable(error.fault()));
        // What lies there, in German.
        QVERIFY2(error.fault().contains(kind.endsWith(QLatin1String("/dev/zero"))
                                            ? QStringLiteral("ein Gerät")
                                            : QStringLiteral("Named Pipe (FIFO)")),
                 qPrintable(error.fault()));
    }
    QVERIFY2(!guard.fired(), "restore() waited on the named pipe");
    QCOMPARE(vars.value(QStringLiteral("screen")), QVariant(1.3));
}

// standard.cfg as a link to a file elsewhere, or to a device or a named pipe: the game wrote
// "musik = 2" into that file, or put a regular file in the device's place. Now the link itself is
// replaced by a regular file in the data folder, and what it pointed to stays as it was.
void TestSettingsFile::save_throughALink_replacesTheLinkAndNotWhatItPointsTo_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("text file elsewhere") << "text";
    QTest::newRow("named pipe") << "fifo";
    QTest::newRow("device") << "device";
    QTest::newRow("nothing") << "nothing";
}

void TestSettingsFile::save_throughALink_replacesTheLinkAndNotWhatItPointsTo()
{
    QFETCH(QString, target);
    QTemporaryDir data;
    QTemporaryDir elsewhere;
    QVERIFY(data.isValid() && elsewhere.isValid());
    const QString path = data.filePath(QStringLiteral("standard.cfg"));
    const QString pointedTo = elsewhere.filePath(QStringLiteral("notizen.txt"));
    // The link targets: a text file, a named pipe, a device node (root only) or nothing, which
    // leaves the link dangling.
    if (target == QLatin1String("text"))
        QVERIFY(TestFiles::write(pointedTo, "Meine Notizen\n"));
    else if (target == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(pointedTo).constData(), 0644), 0);
    else if (target == QLatin1String("device") && !makeDevice(pointedTo))
        QSKIP("only root may make a device node");
    QVERIFY(QFile::link(pointedTo, path));
    // Taken with lstat, so the type of the target itself; 0 when nothing is there.
    const mode_t typeBefore = typeOf(pointedTo);

    const FifoGuard guard({pointedTo});
    NamedVariables vars;
    vars.set(QStringLiteral("musik"), 2);
    SettingsFile::save(path, QStringLiteral("musi*"), vars);

    QVERIFY(!guard.fired());
    // typeOf does not follow links, so S_IFREG shows the link itself was replaced by a regular
    // file.
    QCOMPARE(typeOf(path), mode_t(S_IFREG));
    QCOMPARE(restored(path).value(QStringLiteral("musik")), QVariant(2.0));
    // The target keeps its type: a pipe stays a pipe, a device a device.
    QCOMPARE(typeOf(pointedTo), typeBefore);
    if (target == QLatin1String("text"))
        QCOMPARE(TestFiles::read(pointedTo), QByteArray("Meine Notizen\n"));
    // Save adds nothing in the other folder: it still holds only the target, or nothing when the
    // link dangled.
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size(),
             target == QLatin1String("nothing") ? 0 : 1);
}

// A folder, a named pipe or a device in the settings file's place is never written over or
// replaced; the error says what lies there.
void TestSettingsFile::save_overAFileThatIsNotRegular_isRefusedAndLeavesIt_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("what");
    QTest::newRow("named pipe") << "fifo" << QStringLiteral("eine Named Pipe (FIFO)");
    QTest::newRow("folder") << "folder" << QStringLiteral("ein Ordner");
    QTest::newRow("device") << "device" << QStringLiteral("ein Gerät");
}

void TestSettingsFile::save_overAFileThatIsNotRegular_isRefusedAndLeavesIt()
{
    QFETCH(QString, kind);
    QFETCH(QString, what);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("standard.cfg"));
    // What lies at the settings path: a named pipe, a folder, or a device node when run as root.
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("standard.cfg")));
    else if (!makeDevice(path))
        QSKIP("only root may make a device node");
    const mode_t typeBefore = typeOf(path);

    const FifoGuard guard({path});
    NamedVariables vars;
    vars.set(QStringLiteral("musik"), 2);
    try {
        SettingsFile::save(path, QStringLiteral("musi*"), vars);
        QFAIL("no error reported");
    } catch (const SettingsError& error) {
        QCOMPARE(error.kind(), SettingsError::Kind::CannotWrite);
        QVERIFY2(error.message().contains(path), qPrintable(error.message()));
        QVERIFY2(error.fault().contains(what), qPrintable(error.fault()));
    }
    // Save did not wait on the pipe.
    QVERIFY(!guard.fired());
    QCOMPARE(typeOf(path), typeBefore);
    // The folder still holds only standard.cfg, hidden entries included, so no temporary file is
    // left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("standard.cfg")});
}

// A damaged file the player may have written by hand is kept under a free name; an older copy
// kept before is never replaced.
void TestSettingsFile::keepAside_keepsADamagedFileWithoutReplacingAnOlderCopy()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("standard.cfg"));
    // musik = zwei is unquoted text, which the reader refuses as damage.
    QVERIFY(TestFiles::write(path, "musik = zwei\n"));
    // The first copy gets .defekt appended, and the file leaves its place.
    QCOMPARE(SettingsFile::keepAside(path), path + QStringLiteral(".defekt"));
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(TestFiles::read(path + QStringLiteral(".defekt")), QByteArray("musik = zwei\n"));

    QVERIFY(TestFiles::write(path, "musik = drei\n"));
    // With .defekt taken, the next free name puts .2 before .defekt, and the older copy keeps its
    // contents.
    QCOMPARE(SettingsFile::keepAside(path), dir.filePath(QStringLiteral("standard.cfg.2.defekt")));
    QCOMPARE(TestFiles::read(path + QStringLiteral(".defekt")), QByteArray("musik = zwei\n"));
    QCOMPARE(TestFiles::read(dir.filePath(QStringLiteral("standard.cfg.2.defekt"))), QByteArray("musik = drei\n"));

    // Nothing there: nothing is kept.
    QCOMPARE(SettingsFile::keepAside(path), QString());
}

// The settings tests need no GUI, unlike the bitmap tests.
QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
