/*
 * Runs the catalog tool's check command as a child process on catalogs placed in a temporary
 * directory, and reads its standard output as fault lines followed by one summary line. A catalog
 * is a list of questions, each a list of thirteen strings indexed by the Field enum. clean() gives
 * a faultless three-question catalog, and changed() and the helpers after it derive faulty or
 * overlapping variants from it. place() writes a catalog as a text or as a built table, check()
 * passes it with any comparison catalogs, and report() and verifyOneFault() split and judge the
 * output. Table faults the build cannot make are written directly with writeTable() or by patching
 * record bytes.
 */
#include "data/cataloglayout.h"
#include "game/zusatzinfotext.h"
#include "platform/dbf/dbftable.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include "katalogfixture.h"

// "brimora-katalog check", run as the real tool: every fault of a catalog text or a built table is
// reported on a line of its own with the question's number and field, the exit status is 1, and
// only a faultless catalog passes with status 0.
class TestKatalogCheck : public QObject
{
    Q_OBJECT

private slots:
    void cleanCatalog_passesWithASummary_data();
    void cleanCatalog_passesWithASummary();
    void textFault_isReportedOnceWithItsPlace_data();
    void textFault_isReportedOnceWithItsPlace();
    void tableFault_isReportedWithItsPlace_data();
    void tableFault_isReportedWithItsPlace();
    void severalFaults_areAllReportedInQuestionOrder();
    void informationLongerThanShown_isANoteNotAFault_data();
    void informationLongerThanShown_isANoteNotAFault();
    void namedPipe_isRefusedAtOnceSayingWhatItIs_data();
    void namedPipe_isRefusedAtOnceSayingWhatItIs();
};

using Questions = QList<QStringList>;

// Positions of the thirteen fields within one question's string list, in the table's field order;
// writeTable() and tableFault_isReportedWithItsPlace() also use them as indexes into
// CatalogLayout::questionCatalog(), so this order must match that layout.
enum Field { Gebiet, Stufe, Fr1, Fr2, Ar11, Ar12, Af21, Af22, Af31, Af32, Af41, Af42, Info };

// Three faultless questions: umlauts, two-line questions, answers of one and of two lines.
static Questions clean()
{
    // Every list holds all thirteen fields, empty strings included, because changed() and the
    // fixture index them by Field position.
    return {
        {"Erdkunde", "2", "Welcher Fluss fließt durch Köln", "und durch Düsseldorf?", "der Rhein", "", "die Donau", "",
         "die Elbe", "", "die Weser", "",
         "Der Rhein ist rund 1230 km lang und mündet in den Niederlanden in die Nordsee."},
        {"Musik", "1", "Wie viele Saiten hat eine", "gewöhnliche Gitarre?", "sechs", "", "vier", "", "fünf", "",
         "sieben", "", "Die sechs Saiten sind meist auf E, A, d, g, h und e gestimmt."},
        {"Geschichte", "3", "Wer schrieb das Drama", "Die Räuber?", "Friedrich", "Schiller", "Johann Wolfgang",
         "von Goethe", "Gotthold Ephraim", "Lessing", "Heinrich Heine", "",
         "Schillers Räuber wurden 1782 in Mannheim uraufgeführt."},
    };
}

// The question number is 1-based and the field is a 0-based Field value. The list is taken by
// value, so the caller's catalog stays as it was; for example, changed(clean(), 2, Fr1, "")
// returns clean() with only the first question line of question 2 emptied.
static Questions changed(Questions questions, int question, int field, const QString& value)
{
    questions[question - 1][field] = value;
    return questions;
}

// A catalog that shares no question and no information with clean().
static Questions unrelated()
{
    // Starts from clean()'s question 1 and replaces its first question line and its information.
    // The second line and the answers stay the same, but the joined question text no longer
    // matches.
    const Questions bonn = changed(changed(clean(), 1, Fr1, QStringLiteral("Welcher Fluss fließt durch Bonn")), 1, Info,
                                   QStringLiteral("In Bonn tagte von 1949 bis 1999 der Bundestag."));
    // Only the altered first question is kept, so the result is a one-question catalog.
    return {bonn.first()};
}

// unrelated() and a second question of its own that has the information of clean()'s question n.
static Questions sharingInformationWith(int question)
{
    // A second copy of unrelated()'s question, given its own first line and clean()'s information
    // for question n.
    const Questions mainz = changed(changed(unrelated(), 1, Fr1, QStringLiteral("Welcher Fluss fließt durch Mainz")), 1,
                                    Info, clean().at(question - 1).at(Info));
    // Appended after unrelated()'s question, the shared information sits in question 2 of the
    // comparison catalog, which is why the expected messages name "Frage 2" or "Datensatz 2".
    return unrelated() << mainz;
}

// unrelated() and question n of clean() with an information of its own.
static Questions sharingQuestionWith(int question)
{
    // clean()'s question n with its information replaced, so that only the question text is
    // shared.
    const Questions asked = {
        changed(clean(), question, Info, QStringLiteral("Eine andere Zusatzinformation.")).at(question - 1)};
    // As above, the shared question becomes question or record 2 of the comparison catalog.
    return unrelated() << asked;
}

// clean() with question 3 asking for a title broken over the two question lines as given.
static Questions titleBroken(const char* first, const char* second)
{
    return changed(changed(clean(), 3, Fr1, QString::fromUtf8(first)), 3, Fr2, QString::fromUtf8(second));
}

// The tool's report: the fault lines and the summary line after them.
struct Report
{
    QStringList faults;
    QString summary;
};

// Only standard output is read. Empty lines are dropped, the last remaining line is taken as the
// summary and all earlier ones as faults; with no output at all, both stay empty.
static Report report(const ChildProcess& check)
{
    QStringList lines = QString::fromUtf8(check.out()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    Report result;
    result.summary = lines.isEmpty() ? QString() : lines.takeLast();
    result.faults = lines;
    return result;
}

// The check of file found exactly one fault: the line starts with file + where and contains also.
static void verifyOneFault(const ChildProcess& tool, const QString& file, const QString& where, const QString& also)
{
    // A failing QVERIFY or QCOMPARE here returns only from this helper, so every caller calls it
    // as its last statement.
    QVERIFY2(tool.finished(), qPrintable(tool.describe()));
    QCOMPARE(tool.exitCode(), 1);
    const Report result = report(tool);
    QVERIFY2(result.faults.size() == 1, qPrintable(QString::fromUtf8(tool.out())));
    QVERIFY2(result.faults.first().startsWith(file + where), qPrintable(result.faults.first()));
    QVERIFY2(result.faults.first().contains(also), qPrintable(result.faults.first()));
    // The count of three matches every catalog the callers pass, since all are derived from
    // clean().
    QCOMPARE(result.summary, file + QStringLiteral(": 3 Fragen, 1 Fehler"));
}

static ChildProcess check(const QString& file, const QStringList& others = {})
{
    // Each comparison catalog gets its own "--gegen" flag, in the order given.
    QStringList arguments{QStringLiteral("check"), file};
    for (const QString& other : others)
        arguments << QStringLiteral("--gegen") << other;
    return KatalogFixture::tool(arguments);
}

// Writes the questions as a text "name.txt" or builds them into the table "NAME.QUZ".
static QString place(const QDir& dir, const QString& name, const Questions& questions, bool asTable)
{
    // A table is built by the fixture; a text is written as name.txt. A failed write returns an
    // empty path, which the callers test.
    if (asTable)
        return KatalogFixture::buildTable(dir, name, questions);
    const QString path = dir.filePath(name + QStringLiteral(".txt"));
    return TestFiles::write(path, KatalogFixture::text(questions)) ? path : QString();
}

void TestKatalogCheck::cleanCatalog_passesWithASummary_data()
{
    QTest::addColumn<Questions>("questions");
    QTest::addColumn<bool>("asTable");
    QTest::addColumn<Questions>("other");
    // The two rows with another catalog prove that comparing against a catalog that shares nothing
    // adds no fault.
    QTest::newRow("text") << clean() << false << Questions{};
    QTest::newRow("table") << clean() << true << Questions{};
    QTest::newRow("text against another catalog") << clean() << false << unrelated();
    QTest::newRow("table against another catalog") << clean() << true << unrelated();
    // A quoted title that stays within one question line is accepted, even when a second title
    // follows on the next line.
    QTest::newRow("title on the first line, another on the second")
        << titleBroken("Wer schrieb \"Die Räuber\"", "und \"Kabale und Liebe\"?") << false << Questions{};
    QTest::newRow("title on the second line")
        << titleBroken("Wer schrieb das Drama", "\"Die Räuber\"?") << true << Questions{};
    // Apostrophes that open on one line and close on the next are not treated as a broken title.
    QTest::newRow("apostrophes across the lines")
        << titleBroken("Wer sang 'Rock 'n'", "Roll' im Jahr 1956?") << false << Questions{};
}

void TestKatalogCheck::cleanCatalog_passesWithASummary()
{
    QFETCH(Questions, questions);
    QFETCH(bool, asTable);
    QFETCH(Questions, other);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The file is named after the catalog, so the summary line must start with this exact path.
    const QString file = place(dir.path(), QStringLiteral("sauber"), questions, asTable);
    QVERIFY(!file.isEmpty());
    QStringList others;
    if (!other.isEmpty())
        others << place(dir.path(), QStringLiteral("andere"), other, false);

    const ChildProcess tool = check(file, others);
    // The tool's output is added to the failure message so that an unexpected fault is visible in
    // the test log.
    QVERIFY2(tool.finished() && tool.exitCode() == 0, qPrintable(tool.describe() + QString::fromUtf8(tool.out())));
    const Report result = report(tool);
    QCOMPARE(result.faults, QStringList());
    QCOMPARE(result.summary, file + QStringLiteral(": 3 Fragen, keine Fehler"));
}

void TestKatalogCheck::textFault_isReportedOnceWithItsPlace_data()
{
    QTest::addColumn<Questions>("questions");
    QTest::addColumn<Questions>("other");
    QTest::addColumn<bool>("otherAsTable");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("also");

    // A fault is reported at the line of its field; the fixture writes the fields in table order,
    // one line each.
    const QStringList fieldOrder{"gebiet", "stufe", "fr1",  "fr2",  "ar11", "ar12", "af21",
                                 "af22",   "af31",  "af32", "af41", "af42", "info"};
    // Builds the expected start of a fault line, ":<line>: Frage <n>, <field>:". The line is the
    // question's first line plus the field's position in fieldOrder; for question 2 and "fr1",
    // that is firstLine(2) + 2.
    const auto at = [fieldOrder](int question, const char* field) {
        return QStringLiteral(":%1: Frage %2, %3:")
            .arg(KatalogFixture::firstLine(question) + fieldOrder.indexOf(QLatin1String(field)))
            .arg(question)
            .arg(QLatin1String(field));
    };
    const Questions none;
    QTest::newRow("empty topic") << changed(clean(), 2, Gebiet, "") << none << false << at(2, "gebiet") << "Sachgebiet";
    QTest::newRow("empty question") << changed(clean(), 2, Fr1, "") << none << false << at(2, "fr1") << "Frage fehlt";
    QTest::newRow("empty answer, its second line given")
        << changed(clean(), 3, Af31, "") << none << false << at(3, "af31") << "zweite falsche Antwort";
    // "DER  rhein" equals question 1's right answer "der Rhein" once case and doubled blanks are
    // ignored, so the fault lies at af41 and names ar11.
    QTest::newRow("two equal answers, case and blanks aside")
        << changed(clean(), 1, Af41, "DER  rhein") << none << false << at(1, "af41") << "ar11";
    // Both lines of the fourth answer are made equal to the two lines of the right answer,
    // differing only in case, so the comparison covers the whole two-line answer.
    QTest::newRow("two equal two-line answers") << changed(changed(clean(), 3, Af41, "Friedrich"), 3, Af42, "schiller")
                                                << none << false << at(3, "af41") << "ar11";
    // Joined, "welcher Fluss  fließt" and "durch Köln und durch Düsseldorf?" give question 1's
    // text up to case and blanks. Questions are therefore compared over both lines together, not
    // line by line.
    QTest::newRow("question twice, broken differently")
        << changed(changed(clean(), 3, Fr1, "welcher Fluss  fließt"), 3, Fr2, "durch Köln und durch Düsseldorf?")
        << none << false << at(3, "fr1") << "als Frage 1.";
    QTest::newRow("question also in a text to compare with")
        << clean() << sharingQuestionWith(2) << false << at(2, "fr1") << "als Frage 2.";
    QTest::newRow("question also in a table to compare with")
        << clean() << sharingQuestionWith(3) << true << at(3, "fr1") << "als Datensatz 2.";
    // Forty wide letters exceed what the answer button shows; the same idea with forty-five
    // letters is used for the question field below.
    QTest::newRow("answer line too wide")
        << changed(clean(), 1, Ar12, QString(40, QLatin1Char('W'))) << none << false << at(1, "ar12") << "Antwortknopf";
    QTest::newRow("question line too wide")
        << changed(clean(), 2, Fr2, QString(45, QLatin1Char('W'))) << none << false << at(2, "fr2") << "Fragefeld";
    QTest::newRow("empty information") << changed(clean(), 3, Info, "") << none << false << at(3, "info")
                                       << "Zusatzinformation";
    QTest::newRow("title broken over the question lines")
        << titleBroken("Wer schrieb das Drama \"Die", "Räuber\"?") << none << false << at(3, "fr1")
        << "\"Die Räuber\" ist auf beide Fragezeilen";
    QTest::newRow("title in guillemets broken over the question lines")
        << titleBroken("Wer schrieb »Die Räuber« und »Kabale", "und Liebe«?") << none << false << at(3, "fr1")
        << "»Kabale und Liebe«";
    // Question 1's information in upper case with every blank doubled still counts as the same
    // information.
    QTest::newRow("information twice, case and blanks aside")
        << changed(clean(), 3, Info, clean().at(0).at(Info).toUpper().replace(QLatin1Char(' '), QStringLiteral("  ")))
        << none << false << at(3, "info") << "bei Frage 1.";
    QTest::newRow("information also in a text to compare with")
        << clean() << sharingInformationWith(2) << false << at(2, "info") << "bei Frage 2.";
    QTest::newRow("information also in a table to compare with")
        << clean() << sharingInformationWith(3) << true << at(3, "info") << "bei Datensatz 2.";
    // A faulty level is placed at the STUFE line (first line plus 1) but without a field name
    // after the question number, so only "stufe" somewhere in the line is required.
    QTest::newRow("level not a digit") << changed(clean(), 2, Stufe, "x") << none << false
                                       << QStringLiteral(":%1: Frage 2:").arg(KatalogFixture::firstLine(2) + 1)
                                       << "stufe";
}

void TestKatalogCheck::textFault_isReportedOnceWithItsPlace()
{
    QFETCH(Questions, questions);
    QFETCH(Questions, other);
    QFETCH(bool, otherAsTable);
    QFETCH(QString, where);
    QFETCH(QString, also);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The catalog under test is always a text here; only the comparison catalog can be a table.
    const QString file = place(dir.path(), QStringLiteral("quelle"), questions, false);
    QStringList others;
    if (!other.isEmpty())
        others << place(dir.path(), QStringLiteral("andere"), other, otherAsTable);

    verifyOneFault(check(file, others), file, where, also);
}

// Table faults that the tool's build never writes: made by the table engine or by changing bytes.
enum class TableFault { MemoLinkBeyondMemoFile, FieldMissing, LevelOutOfRange, ControlCharacter };
// Registers TableFault so that QTest::addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(TableFault)

// Writes the clean questions into path with the given field list, the information stored as the
// build stores it.
static bool writeTable(const QString& path, const QList<DbfField>& fields, const Questions& questions)
{
    // Every record holds values only for the given fields, in their order. Each value is taken
    // from the question list at the position the field has in the full layout, so leaving a field
    // out does not shift the rest. DbfError is caught and turned into a warning and false, so the
    // caller's QVERIFY fails instead of the test throwing.
    try {
        DbfTable::create(path, fields);
        const auto table = DbfTable::open(path);
        const QList<DbfField> layout = CatalogLayout::questionCatalog();
        for (const QStringList& question : questions) {
            QList<QVariant> values;
            for (const DbfField& field : fields) {
                // The field's position in the full layout, matched by name; for the layout's own
                // fields it equals the Field value.
                const int index = int(
                    std::find_if(layout.begin(), layout.end(), [&](const DbfField& f) { return f.name == field.name; })
                    - layout.begin());
                // STUFE is written as a number and INFO in the form the build stores it; every
                // other field is the plain string.
                if (field.name == QLatin1String("STUFE"))
                    values << question[index].toInt();
                else if (field.name == QLatin1String("INFO"))
                    values << CatalogLayout::infoForTable(question[index]);
                else
                    values << question[index];
            }
            table->appendRecord(values);
        }
        // Records are written to disk only by commit(), which must come before the tool reads the
        // table.
        table->commit();
        return true;
    } catch (const DbfError& error) {
        qWarning().noquote() << error.message();
        return false;
    }
}

void TestKatalogCheck::tableFault_isReportedWithItsPlace_data()
{
    QTest::addColumn<TableFault>("fault");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("also");
    QTest::newRow("memo link beyond the memo file") << TableFault::MemoLinkBeyondMemoFile << ": Datensatz 2, INFO:"
                                                    << "Memo-Block 9999";
    QTest::newRow("field missing") << TableFault::FieldMissing << ": Der Tabelle fehlt"
                                   << "AF42";
    QTest::newRow("level out of range") << TableFault::LevelOutOfRange << ": Datensatz 3, STUFE:"
                                        << "„12“";
    QTest::newRow("control character in a text") << TableFault::ControlCharacter << ": Datensatz 1, AR11:"
                                                 << "U+0009";
}

void TestKatalogCheck::tableFault_isReportedWithItsPlace()
{
    QFETCH(TableFault, fault);
    QFETCH(QString, where);
    QFETCH(QString, also);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The table is written and checked directly, without any comparison catalog.
    const QString table = dir.filePath(QStringLiteral("KATALOG.QUZ"));
    QList<DbfField> fields = CatalogLayout::questionCatalog();
    switch (fault) {
    case TableFault::MemoLinkBeyondMemoFile:
        QVERIFY(writeTable(table, fields, clean()));
        // Replaces record 2's INFO memo link with block 9999, which the memo file written from
        // clean() does not reach.
        QVERIFY(KatalogFixture::patchRecord(table, 2, QStringLiteral("INFO"), "      9999"));
        break;
    case TableFault::FieldMissing:
        // Drops AF42 from the layout; writeTable() matches fields by name, so the remaining values
        // stay in place.
        fields.removeAt(Af42);
        QVERIFY(writeTable(table, fields, clean()));
        break;
    case TableFault::LevelOutOfRange:
        // Widens STUFE to two characters so that writeTable() can store the level 12 in record 3.
        fields[Stufe].length = 2;
        QVERIFY(writeTable(table, fields, changed(clean(), 3, Stufe, "12")));
        break;
    case TableFault::ControlCharacter:
        QVERIFY(writeTable(table, fields, clean()));
        // Puts a tab between the two words of record 1's first answer line; the expected message
        // names it as U+0009.
        QVERIFY(KatalogFixture::patchRecord(table, 1, QStringLiteral("AR11"), "der\tRhein"));
        break;
    }

    verifyOneFault(check(table), table, where, also);
}

void TestKatalogCheck::severalFaults_areAllReportedInQuestionOrder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Four faults are made in the order question 3, 1, 2, 2, so the report's order cannot simply
    // follow the order in which they were made.
    Questions questions = changed(clean(), 3, Info, "");
    questions = changed(questions, 1, Af21, QString(40, QLatin1Char('M')));
    questions = changed(questions, 2, Gebiet, "");
    // "Sechs" repeats question 2's right answer "sechs" up to case, giving a duplicate-answer
    // fault at af31.
    questions = changed(questions, 2, Af31, "Sechs");
    const QString file = dir.filePath(QStringLiteral("quelle.txt"));
    QVERIFY(TestFiles::write(file, KatalogFixture::text(questions)));

    const ChildProcess tool = check(file);
    QVERIFY2(tool.finished(), qPrintable(tool.describe()));
    QCOMPARE(tool.exitCode(), 1);
    const Report result = report(tool);
    QCOMPARE(result.faults.size(), 4);
    // Questions in ascending order, and within question 2 the fields in table order, gebiet before
    // af31.
    const QStringList places{"Frage 1, af21:", "Frage 2, gebiet:", "Frage 2, af31:", "Frage 3, info:"};
    for (int i = 0; i < places.size(); ++i)
        QVERIFY2(result.faults[i].contains(places[i]), qPrintable(result.faults.join(QLatin1Char('\n'))));
    QCOMPARE(result.summary, file + QStringLiteral(": 3 Fragen, 4 Fehler"));
}

void TestKatalogCheck::informationLongerThanShown_isANoteNotAFault_data()
{
    QTest::addColumn<bool>("asTable");
    QTest::addColumn<QString>("info");
    QTest::addColumn<bool>("cut");
    // 18 lines of 36 characters are shown whole; one character more, and the game shows 17 and "…".
    const QString fits = QStringLiteral("Die Zugspitze ist 2962 Meter hoch. ").repeated(19).left(18 * 36);
    QTest::newRow("text, as much as the game shows") << false << fits << false;
    QTest::newRow("table, as much as the game shows") << true << fits << false;
    QTest::newRow("text, a character more") << false << fits + QStringLiteral("!") << true;
    QTest::newRow("table, a character more") << true << fits + QStringLiteral("!") << true;
    // 22 characters × 48000 copies give 1,056,000 characters, tried only as a table, whose memo
    // holds the information.
    QTest::newRow("table, a megabyte") << true << QStringLiteral("Ein sehr langer Text. ").repeated(48000) << true;
}

void TestKatalogCheck::informationLongerThanShown_isANoteNotAFault()
{
    QFETCH(bool, asTable);
    QFETCH(QString, info);
    QFETCH(bool, cut);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = place(dir.path(), QStringLiteral("lang"), changed(clean(), 2, Info, info), asTable);
    QVERIFY(!file.isEmpty());

    const ChildProcess tool = check(file);
    QVERIFY2(tool.finished() && tool.exitCode() == 0, qPrintable(tool.describe() + QString::fromUtf8(tool.out())));
    // Checks that each row's expected cut agrees with the game's own rule, so the rows and the
    // tool are judged by the same measure.
    QCOMPARE(ZusatzinfoText::isCut(info), cut);
    const Report result = report(tool);
    // A cut information is a note: the exit status stays 0, and the summary still says "keine
    // Fehler" before it counts the note.
    if (!cut) {
        QCOMPARE(result.faults, QStringList());
        QCOMPARE(result.summary, file + QStringLiteral(": 3 Fragen, keine Fehler"));
        return;
    }
    QCOMPARE(result.faults.size(), 1);
    const QString where = asTable
        ? QStringLiteral(": Datensatz 2, INFO: Hinweis: ")
        : QStringLiteral(":%1: Frage 2, info: Hinweis: ").arg(KatalogFixture::firstLine(2) + Info);
    QVERIFY2(result.faults.first().startsWith(file + where), qPrintable(result.faults.first()));
    QVERIFY2(result.faults.first().contains(QStringLiteral("ersten 17 Zeilen")), qPrintable(result.faults.first()));
    QCOMPARE(result.summary, file + QStringLiteral(": 3 Fragen, keine Fehler, 1 Hinweis"));
}

// A named pipe in the place of a catalog text or table held the tool up in open() for ever; it is
// refused at once, and the fault says what lies there.
void TestKatalogCheck::namedPipe_isRefusedAtOnceSayingWhatItIs_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fault");
    QTest::newRow("text") << "fragen.txt"
                          << QStringLiteral("fragen.txt: Die Datei lässt sich nicht lesen: An ihrer Stelle liegt eine "
                                            "Named Pipe (FIFO), keine gewöhnliche Datei.");
    QTest::newRow("table") << "KATALOG.QUZ"
                           << QStringLiteral("An Stelle der Tabelle KATALOG.QUZ liegt eine Named Pipe (FIFO).");
}

void TestKatalogCheck::namedPipe_isRefusedAtOnceSayingWhatItIs()
{
    QFETCH(QString, name);
    QFETCH(QString, fault);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    // Creates a FIFO where the catalog is expected; opening one for reading blocks until a writer
    // appears, and no writer ever does here.
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    QElapsedTimer timer;
    timer.start();

    const ChildProcess tool = check(path);

    // The child process's limit is a minute; a tool that waits on the pipe is stopped there.
    QVERIFY2(tool.finished(), qPrintable(tool.describe()));
    // Twenty seconds is well under the child's one-minute limit, so passing shows that the pipe
    // was refused without waiting on it.
    QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(tool.exitCode(), 1);
    // Only containment is checked, so the tool may put any path before the file name in the text
    // case.
    QVERIFY2(QString::fromUtf8(tool.out()).contains(fault), qPrintable(QString::fromUtf8(tool.out())));
}

QTEST_GUILESS_MAIN(TestKatalogCheck)
#include "tst_katalogcheck.moc"
