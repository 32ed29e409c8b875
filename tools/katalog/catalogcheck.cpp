/*
 * Checks one catalog the way the game will use it. Each question is first checked on its own:
 * fields present, a one-digit level, four distinct answers, lines that fit their buttons, and no
 * quotation split across the question lines. The whole file is then checked for repeated question
 * and information texts, and so is each comparison file. Checks record problems in the CatalogFile
 * through addProblem. run then sorts them stably by question number, so that faults in one
 * question keep the order of detection, and prints them, then any notes about cut information,
 * then a summary line.
 */
#include "catalogcheck.h"

#include "buttonfit.h"
#include "catalogfile.h"

#include "game/zusatzinfotext.h"

#include <QHash>

#include <algorithm>

namespace {

using Question = CatalogFile::Question;

// The two lines of each answer; the right one first.
constexpr int answerFields[4][2] = {{CatalogFile::Ar11, CatalogFile::Ar12},
                                    {CatalogFile::Af21, CatalogFile::Af22},
                                    {CatalogFile::Af31, CatalogFile::Af32},
                                    {CatalogFile::Af41, CatalogFile::Af42}};
// Indexed like answerFields, so answerNames[0] names the right answer.
const char* const answerNames[4] = {"die richtige Antwort", "die erste falsche Antwort", "die zweite falsche Antwort",
                                    "die dritte falsche Antwort"};

// Texts that a player would read as the same: case and spacing do not count.
QString normalised(const QString& text)
{
    // simplified trims the text and collapses inner whitespace to one space, and case folding
    // ignores case. "  Paris\tFrance " and "paris france" therefore compare equal.
    return text.simplified().toCaseFolded();
}

// A text that must not come twice in a catalog: the question (both lines together, however they
// are broken) and the information. The messages name the earlier place, in this file or another.
struct Unique
{
    QList<int> fields;
    const char* sameHere;  // %1: the earlier question
    const char* sameThere; // %1: the other file, %2: its question
};

// Each entry names the field to report and the two messages, one for a repeat within the file and
// one for a repeat in another file.
const Unique uniqueTexts[] = {
    {{CatalogFile::Fr1, CatalogFile::Fr2},
     "Dieselbe Frage steht schon als %1.",
     "Dieselbe Frage steht auch in %1 als %2."},
    {{CatalogFile::Info},
     "Dieselbe Zusatzinformation steht schon bei %1.",
     "Dieselbe Zusatzinformation steht auch in %1 bei %2."},
};

QString uniqueKey(const Question& question, const Unique& unique)
{
    QStringList parts;
    for (int field : unique.fields)
        parts << question.values.at(field);
    // Fields are joined with a space before normalising, so a differently placed break still
    // matches. "Wer schrieb" / "den Faust?" and "Wer schrieb den" / "Faust?" both give "wer
    // schrieb den faust?".
    return normalised(parts.join(QLatin1Char(' ')));
}

bool hasFields(const CatalogFile& file, const Unique& unique)
{
    // A file lacking any of the fields gets no repetition check for that text at all.
    return std::all_of(unique.fields.begin(), unique.fields.end(), [&](int field) { return file.hasField(field); });
}

QString answerKey(const Question& question, int answer)
{
    return normalised(question.values.at(answerFields[answer][0]) + QLatin1Char(' ')
                      + question.values.at(answerFields[answer][1]));
}

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

void checkPresence(CatalogFile& file, const Question& question)
{
    const auto missing = [&](int field) {
        // A field that the file lacks, or whose value could not be read, is never called missing;
        // only a readable value that is blank after trimming is.
        return file.hasField(field) && !question.unreadable.contains(field) && isBlank(question.values.at(field));
    };
    if (missing(CatalogFile::Gebiet))
        file.addProblem(question, CatalogFile::Gebiet, QStringLiteral("Das Sachgebiet fehlt."));
    if (missing(CatalogFile::Fr1))
        file.addProblem(question, CatalogFile::Fr1, QStringLiteral("Die Frage fehlt (ihre erste Zeile ist leer)."));
    for (int answer = 0; answer < 4; ++answer) {
        // Only the first line of each answer is required; its second line may be blank.
        if (missing(answerFields[answer][0]))
            file.addProblem(
                question, answerFields[answer][0],
                QStringLiteral("Es fehlt %1 (ihre erste Zeile ist leer).").arg(QLatin1String(answerNames[answer])));
    }
    if (missing(CatalogFile::Info))
        file.addProblem(question, CatalogFile::Info, QStringLiteral("Die Zusatzinformation fehlt."));
}

void checkLevel(CatalogFile& file, const Question& question)
{
    const QString level = question.values.at(CatalogFile::Stufe);
    // The level passes only as exactly one character from 0 to 9, or when the file has no level
    // field. "10", " 5" and an empty level all fail.
    if (!file.hasField(CatalogFile::Stufe)
        || (level.size() == 1 && level[0] >= QLatin1Char('0') && level[0] <= QLatin1Char('9')))
        return;
    file.addProblem(question, CatalogFile::Stufe,
                    QStringLiteral("Die Stufe muss eine Ziffer von 0 bis 9 sein, nicht „%1“.").arg(level));
}

// The player must be able to tell the four answers apart.
void checkAnswersDiffer(CatalogFile& file, const Question& question)
{
    // Each answer is compared with the earlier ones, and only the first match is reported. If
    // answers 0, 2 and 3 are equal, answer 2 is reported against 0 and answer 3 against 0. Answers
    // whose two lines are both blank have an empty key and are skipped.
    for (int second = 1; second < 4; ++second) {
        const QString key = answerKey(question, second);
        for (int first = 0; first < second && !key.isEmpty(); ++first) {
            if (key != answerKey(question, first))
                continue;
            file.addProblem(
                question, answerFields[second][0],
                QStringLiteral("Die Antwort ist dieselbe wie in %1 („%2“).")
                    .arg(file.fieldName(answerFields[first][0]), question.values.at(answerFields[second][0])));
            break;
        }
    }
}

void checkWidths(CatalogFile& file, const Question& question)
{
    // This walks every field from Fr1 to Af42 in enum order. Fr1 and Fr2 are measured against the
    // question field; every other field in that range is measured against an answer button.
    for (int field = CatalogFile::Fr1; field <= CatalogFile::Af42; ++field) {
        const bool isQuestion = field == CatalogFile::Fr1 || field == CatalogFile::Fr2;
        const ButtonFit::Button button = isQuestion ? ButtonFit::Button::Question : ButtonFit::Button::Answer;
        const int width = ButtonFit::width(question.values.at(field), button);
        const int room = ButtonFit::room(button);
        if (width > room)
            file.addProblem(
                question, field,
                QStringLiteral("Die Zeile ist %1 Pixel breit; %2 ist Platz für %3 Pixel.")
                    .arg(width)
                    .arg(isQuestion ? QStringLiteral("auf dem Fragefeld") : QStringLiteral("auf einem Antwortknopf"))
                    .arg(room));
    }
}

// The closing mark of a quotation opened by mark, or a null QChar when mark opens none. Single
// marks are left out: the apostrophe of "geht's" or "Rock 'n' Roll" would be taken for one.
QChar closingMark(QChar mark)
{
    // The straight double quote closes itself. The two guillemets each close a quotation opened by
    // the other.
    switch (mark.unicode()) {
    case u'"':
        return u'"';
    case u'„':
        return u'“';
    case u'»':
        return u'«';
    case u'«':
        return u'»';
    default:
        return {};
    }
}

// A quotation still open at the end of a line: where its opening mark stands (-1: none is open)
// and the mark that will close it.
struct OpenQuotation
{
    qsizetype start = -1;
    QChar closing;
};

OpenQuotation openQuotation(const QString& line)
{
    OpenQuotation open;
    // While a quotation is open, only its own closing mark ends it, and other marks are ignored.
    // 'Wer schrieb "Der' ends with start 12 and closing mark '"'.
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (open.start >= 0) {
            if (line[i] == open.closing)
                open = {};
        } else if (const QChar closing = closingMark(line[i]); !closing.isNull()) {
            open = {i, closing};
        }
    }
    return open;
}

// A title broken over the two question lines ('Wer schrieb "Der | kleine Prinz"?') is hard to
// read on the play field; the break belongs before the quotation.
void checkQuotationOnOneLine(CatalogFile& file, const Question& question)
{
    if (!file.hasField(CatalogFile::Fr1) || !file.hasField(CatalogFile::Fr2))
        return;
    const QString& first = question.values.at(CatalogFile::Fr1);
    const QString& second = question.values.at(CatalogFile::Fr2);
    const OpenQuotation open = openQuotation(first);
    // Only a quotation left open at the end of the first line counts, and only if the second line
    // contains its closing mark. For second line 'kleine Prinz"?', end is 12 and the message
    // quotes '"Der kleine Prinz"'.
    const qsizetype end = open.start < 0 ? -1 : second.indexOf(open.closing);
    if (end < 0)
        return;
    file.addProblem(question, CatalogFile::Fr1,
                    QStringLiteral("Das Zitat %1 ist auf beide Fragezeilen verteilt; die Frage sollte vor dem "
                                   "Anführungszeichen umbrechen.")
                        .arg(first.mid(open.start) + QLatin1Char(' ') + second.left(end + 1)));
}

// An information longer than its box shows is no fault: the table keeps it whole, and the player
// reads its beginning and a closing "…". The author is told, in a line of its own that does not
// count as a fault.
QString cutInformation(const CatalogFile& file, const Question& question)
{
    if (!file.hasField(CatalogFile::Info) || !ZusatzinfoText::isCut(question.values.at(CatalogFile::Info)))
        return {};
    // The information field's own line is preferred, then the question's line. A number of 0 or
    // less leaves the place as the bare path.
    const int line = question.fieldLines.value(CatalogFile::Info, question.line);
    const QString place = line > 0 ? QStringLiteral("%1:%2").arg(file.path()).arg(line) : file.path();
    return QStringLiteral("%1: %2, %3: Hinweis: Die Zusatzinformation ist länger, als das Spiel sie zeigt; "
                          "es zeigt nur ihre ersten %4 Zeilen zu %5 Zeichen und darunter „…“.")
        .arg(place, file.questionName(question.number), file.fieldName(CatalogFile::Info))
        .arg(ZusatzinfoText::maxMemoLines - 1)
        .arg(ZusatzinfoText::lineLength);
}

void checkUnique(CatalogFile& file, const Unique& unique)
{
    if (!hasFields(file, unique))
        return;
    // Maps each key to the number of the question where it first appears. Since later repeats are
    // never inserted, questions 7 and 9 repeating question 3 are both reported against question 3.
    QHash<QString, int> first;
    for (const Question& question : file.questions()) {
        const QString key = uniqueKey(question, unique);
        if (key.isEmpty())
            continue;
        if (first.contains(key))
            file.addProblem(question, unique.fields.first(),
                            QString::fromUtf8(unique.sameHere).arg(file.questionName(first.value(key))));
        else
            first.insert(key, question.number);
    }
}

void checkNotIn(CatalogFile& file, const CatalogFile& other, const Unique& unique)
{
    if (!hasFields(file, unique))
        return;
    QHash<QString, int> theirs;
    // A key that repeats in the other file keeps the number of its last question there.
    for (const Question& question : other.questions())
        theirs.insert(uniqueKey(question, unique), question.number);
    for (const Question& question : file.questions()) {
        const QString key = uniqueKey(question, unique);
        // 0 stands for a key not found, so this relies on question numbers being positive. Blank
        // texts never count as repeats.
        const int number = theirs.value(key, 0);
        if (number > 0 && !key.isEmpty())
            file.addProblem(question, unique.fields.first(),
                            QString::fromUtf8(unique.sameThere).arg(other.path(), other.questionName(number)));
    }
}

void checkNotIn(CatalogFile& file, const QString& otherPath)
{
    const CatalogFile other = CatalogFile::load(otherPath);
    // A comparison file with its own faults is still used, but only its readable questions take
    // part, as the message says.
    if (!other.problems().isEmpty())
        file.addProblem(QStringLiteral("Die Vergleichsdatei %1 hat selbst %2 Fehler; verglichen wurde nur mit ihren "
                                       "lesbaren Fragen (sie lässt sich mit „brimora-katalog check“ prüfen).")
                            .arg(otherPath, QString::number(other.problems().size())));
    for (const Unique& unique : uniqueTexts)
        checkNotIn(file, other, unique);
}

} // namespace

int CatalogCheck::run(const Options& options, QTextStream& out, QTextStream& /*err*/)
{
    CatalogFile file = CatalogFile::load(options.file);
    QStringList notes;
    // The order of these calls fixes the order of one question's faults in the output, because the
    // later sort is stable.
    for (const Question& question : file.questions()) {
        if (const QString note = cutInformation(file, question); !note.isEmpty())
            notes << note;
        checkPresence(file, question);
        checkLevel(file, question);
        checkAnswersDiffer(file, question);
        checkWidths(file, question);
        checkQuotationOnOneLine(file, question);
    }
    for (const Unique& unique : uniqueTexts)
        checkUnique(file, unique);
    for (const QString& other : options.others)
        checkNotIn(file, other);

    QList<CatalogFile::Problem> problems = file.problems();
    std::stable_sort(problems.begin(), problems.end(),
                     [](const CatalogFile::Problem& a, const CatalogFile::Problem& b) { return a.number < b.number; });
    for (const CatalogFile::Problem& problem : problems)
        out << problem.text << '\n';
    // Notes are printed after every fault and, as the summary shows, are counted apart from them.
    for (const QString& note : std::as_const(notes))
        out << note << '\n';
    const QString questions = file.count() == 1 ? QStringLiteral("1 Frage")
                                                : QStringLiteral("%1 Fragen").arg(file.count());
    const QString faults = problems.isEmpty() ? QStringLiteral("keine Fehler")
                                              : QStringLiteral("%1 Fehler").arg(problems.size());
    // The hint part stays empty when there are no notes, giving for example "3 Fragen, keine
    // Fehler".
    const QString hints = notes.isEmpty() ? QString()
        : notes.size() == 1               ? QStringLiteral(", 1 Hinweis")
                                          : QStringLiteral(", %1 Hinweise").arg(notes.size());
    out << QStringLiteral("%1: %2, %3%4\n").arg(options.file, questions, faults, hints);
    out.flush();
    // Notes alone never make the status 1.
    return problems.isEmpty() ? 0 : 1;
}
