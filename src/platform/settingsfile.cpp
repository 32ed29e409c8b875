/*
 * Saves chosen variables of a NamedVariables set to a settings text file and restores them from
 * one. save() filters names by a wildcard pattern, turns each value into text with formatValue()
 * and hands the whole text to RawFileName::writeWhole(). restore() opens only a regular file,
 * reads at most the size limit, and has parse() check every line with the recursive parseLine()
 * and parseValue() readers before any variable is set. Each fault becomes a SettingsError carrying
 * its kind, the path, the line number (0 when there is none) and a German sentence. keepAside()
 * moves a damaged file out of the way under a free numbered name.
 */
#include "platform/settingsfile.h"

#include "platform/filelookup.h"
#include "platform/rawfilename.h"
#include "platform/settingserror.h"
#include "platform/systemerror.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <iterator>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Settings files are a few lines long; anything bigger is not one of ours.
constexpr qint64 maximumFileSize = 1024 * 1024;
// Lists in lists: deep enough for any setting, shallow enough to stop a runaway "{{{{…".
constexpr int maximumListDepth = 32;
// Damaged files kept aside: "standard.cfg.defekt", then "standard.cfg.2.defekt" and on up to this.
constexpr int maximumKeptCopies = 99;

using Variable = std::pair<QString, QVariant>;

// Only ASCII letters and the underscore count; an umlaut can neither start nor continue a name.
bool isNameStart(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        || c == QLatin1Char('_');
}

// Only ASCII digits count, unlike QChar::isDigit(), which also accepts digits of other scripts.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isNameChar(QChar c)
{
    return isNameStart(c) || isDigit(c);
}

// Uses the same rule parseLine() reads names with, so save() never writes a name that restore()
// would refuse.
bool isValidName(const QString& name)
{
    if (name.isEmpty() || !isNameStart(name.front()))
        return false;
    for (QChar c : name) {
        if (!isNameChar(c))
            return false;
    }
    return true;
}

// A piece of the line for a message, cut short and with invisible characters made visible.
QString quoted(QStringView text)
{
    // Shows twenty characters at most; a longer piece gets an ellipsis, so a 25-character rest
    // shows its first 20 characters and "…".
    constexpr qsizetype shown = 20;
    QString result;
    for (QChar c : text.left(shown))
        result += c.isPrint() ? c : QChar(0xFFFD);
    if (text.size() > shown)
        result += QChar(0x2026);
    return QStringLiteral("„%1“").arg(result);
}

void skipSpaces(const QString& line, qsizetype& pos)
{
    // Only blanks and tabs count as space; pos stops on the first other character or at the end of
    // the line.
    while (pos < line.size() && (line[pos] == QLatin1Char(' ') || line[pos] == QLatin1Char('\t')))
        ++pos;
}

bool atLineEnd(const QString& line, qsizetype pos)
{
    // A "#" ends the line wherever a name or value may follow; inside quotes parseString() reads
    // it as text, so a quoted "a#b" stays whole.
    return pos >= line.size() || line[pos] == QLatin1Char('#');
}

// The run of characters that belongs to a value token, for messages about it.
QStringView token(const QString& line, qsizetype from)
{
    const QString stops = QStringLiteral(" \t,}#");
    qsizetype end = from;
    while (end < line.size() && !stops.contains(line[end]))
        ++end;
    // Returns at least one character where the line has one left, so a message about a stray ","
    // or "}" still quotes it.
    return QStringView(line).mid(from, std::max<qsizetype>(end - from, 1));
}

// Declared ahead because lists hold values and parseValue() calls parseList() in turn.
bool parseValue(const QString& line, qsizetype& pos, int depth, QVariant& value, QString& fault);

bool parseString(const QString& line, qsizetype& pos, QVariant& value, QString& fault)
{
    QString text;
    // On entry pos stands on the opening quote; on success it ends just after the closing one.
    ++pos; // the opening quote
    while (pos < line.size()) {
        const QChar c = line[pos++];
        if (c == QLatin1Char('"')) {
            value = text;
            return true;
        }
        if (c != QLatin1Char('\\')) {
            text += c;
            continue;
        }
        // A backslash at the very end leaves the loop and gives the fault for an unclosed text.
        if (pos >= line.size())
            break;
        const QChar escaped = line[pos++];
        switch (escaped.unicode()) {
        case '"':
            text += QLatin1Char('"');
            break;
        case '\\':
            text += QLatin1Char('\\');
            break;
        case 'n':
            text += QLatin1Char('\n');
            break;
        case 'r':
            text += QLatin1Char('\r');
            break;
        case 't':
            text += QLatin1Char('\t');
            break;
        default:
            // Quotes the backslash and the character after it, for example "\x".
            fault = QStringLiteral("Unbekannte Escape-Folge %1 im Text (erlaubt sind \\\" \\\\ \\n \\r \\t).")
                        .arg(quoted(QStringView(line).mid(pos - 2, 2)));
            return false;
        }
    }
    fault = QStringLiteral("Der Text ist nicht mit einem Anführungszeichen \" abgeschlossen.");
    return false;
}

bool parseList(const QString& line, qsizetype& pos, int depth, QVariant& value, QString& fault)
{
    // depth is the number of lists around this one, 0 for a value right after "="; a list met at
    // depth 32 is refused, so 32 nested lists can still be read.
    if (depth >= maximumListDepth) {
        fault = QStringLiteral("Die Listen sind zu tief verschachtelt (höchstens %1 Ebenen).").arg(maximumListDepth);
        return false;
    }
    QVariantList list;
    ++pos; // the opening brace
    skipSpaces(line, pos);
    // "{}" and "{ }" both give an empty list.
    if (pos < line.size() && line[pos] == QLatin1Char('}')) {
        ++pos;
        value = list;
        return true;
    }
    for (;;) {
        QVariant element;
        if (!parseValue(line, pos, depth + 1, element, fault))
            return false;
        list.append(element);
        skipSpaces(line, pos);
        // A "#" counts as the line end here, so "{1 # x" is an unclosed list.
        if (atLineEnd(line, pos)) {
            fault = QStringLiteral("Die Liste ist nicht mit „}“ abgeschlossen.");
            return false;
        }
        if (line[pos] == QLatin1Char('}')) {
            ++pos;
            value = list;
            return true;
        }
        if (line[pos] != QLatin1Char(',')) {
            fault = QStringLiteral("In der Liste wird „,“ oder „}“ erwartet, gefunden: %1.")
                        .arg(quoted(QStringView(line).mid(pos)));
            return false;
        }
        // A value must follow the comma, so "{1,}" fails in parseValue() on the "}".
        ++pos;
    }
}

bool parseNumber(const QString& line, qsizetype& pos, int depth, QVariant& value, QString& fault)
{
    // Reads an optional sign, digits with an optional fraction, and an optional exponent whose
    // digits are required; the mantissa needs at least one digit, so "-" or "." alone is refused.
    const qsizetype start = pos;
    auto digits = [&] {
        const qsizetype from = pos;
        while (pos < line.size() && isDigit(line[pos]))
            ++pos;
        return pos - from;
    };
    if (pos < line.size() && (line[pos] == QLatin1Char('+') || line[pos] == QLatin1Char('-')))
        ++pos;
    qsizetype mantissa = digits();
    if (pos < line.size() && line[pos] == QLatin1Char('.')) {
        ++pos;
        mantissa += digits();
    }
    bool wellFormed = mantissa > 0;
    if (wellFormed && pos < line.size() && (line[pos] == QLatin1Char('e') || line[pos] == QLatin1Char('E'))) {
        ++pos;
        if (pos < line.size() && (line[pos] == QLatin1Char('+') || line[pos] == QLatin1Char('-')))
            ++pos;
        wellFormed = digits() > 0;
    }
    // A name character or a second "." right after the number makes the whole token invalid:
    // "12abc" and "1.2.3" are refused, not cut short.
    if (pos < line.size() && (isNameChar(line[pos]) || line[pos] == QLatin1Char('.')))
        wellFormed = false;
    if (!wellFormed) {
        fault = QStringLiteral("%1 ist keine gültige Zahl.").arg(quoted(token(line, start)));
        return false;
    }
    // This check is skipped inside a list, where "{1,3}" means the two numbers 1 and 3.
    if (depth == 0 && pos + 1 < line.size() && line[pos] == QLatin1Char(',') && isDigit(line[pos + 1])) {
        // "1,3" outside a list is a German decimal comma.
        fault = QStringLiteral("%1 ist keine gültige Zahl: Das Dezimalzeichen ist der Punkt.")
                    .arg(quoted(line.mid(start, pos + 1 - start) + token(line, pos + 1).toString()));
        return false;
    }
    const QString text = line.mid(start, pos - start);
    bool ok = false;
    // QLocale::c() reads "." as the decimal point whatever the system locale is.
    const double number = QLocale::c().toDouble(text, &ok);
    // An exponent beyond the range of a double, such as "1e999", ends here.
    if (!ok || !std::isfinite(number)) {
        fault = QStringLiteral("Die Zahl %1 ist zu groß.").arg(quoted(text));
        return false;
    }
    value = number;
    return true;
}

bool parseWord(const QString& line, qsizetype& pos, QVariant& value, QString& fault)
{
    const qsizetype start = pos;
    // Takes the whole run of name characters, so "trueish" is one unknown word, not true followed
    // by more text.
    while (pos < line.size() && isNameChar(line[pos]))
        ++pos;
    const QStringView word = QStringView(line).mid(start, pos - start);
    // "true" and "false" are read in any case, although save() writes .T. and .F.
    if (word.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
        value = true;
        return true;
    }
    if (word.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
        value = false;
        return true;
    }
    fault = QStringLiteral("Unbekannter Wert %1: Texte stehen in Anführungszeichen, Wahrheitswerte heißen .T. "
                           "und .F.")
                .arg(quoted(token(line, start)));
    return false;
}

bool parseValue(const QString& line, qsizetype& pos, int depth, QVariant& value, QString& fault)
{
    skipSpaces(line, pos);
    if (atLineEnd(line, pos)) {
        // Running out of line inside a list, as in "{1,", means the list was not closed.
        fault = depth == 0 ? QStringLiteral("Nach „=“ fehlt der Wert.")
                           : QStringLiteral("Die Liste ist nicht mit „}“ abgeschlossen.");
        return false;
    }
    const QChar c = line[pos];
    // The first character chooses the reader; the dotted boolean is tried before the number
    // because both may start with ".".
    if (c == QLatin1Char('"'))
        return parseString(line, pos, value, fault);
    if (c == QLatin1Char('{'))
        return parseList(line, pos, depth, value, fault);
    // Only ".T.", ".t.", ".F." and ".f." are booleans; ".5." falls through to parseNumber() and is
    // refused there.
    if (c == QLatin1Char('.') && pos + 2 < line.size() && line[pos + 2] == QLatin1Char('.')) {
        const QChar letter = line[pos + 1].toUpper();
        if (letter == QLatin1Char('T') || letter == QLatin1Char('F')) {
            value = letter == QLatin1Char('T');
            pos += 3;
            return true;
        }
    }
    if (isNameStart(c))
        return parseWord(line, pos, value, fault);
    if (isDigit(c) || c == QLatin1Char('.') || c == QLatin1Char('+') || c == QLatin1Char('-'))
        return parseNumber(line, pos, depth, value, fault);
    fault = QStringLiteral("Hier wird ein Wert erwartet, gefunden: %1.").arg(quoted(QStringView(line).mid(pos)));
    return false;
}

// One line of the file: nothing (blank or comment), or one variable.
bool parseLine(const QString& line, std::optional<Variable>& variable, QString& fault)
{
    qsizetype pos = 0;
    skipSpaces(line, pos);
    // A blank or comment line leaves variable empty and is not a fault.
    if (atLineEnd(line, pos))
        return true;
    const qsizetype nameStart = pos;
    if (!isNameStart(line[pos])) {
        fault = QStringLiteral("Eine Zeile beginnt mit einem Namen aus Buchstaben, Ziffern und Unterstrichen "
                               "(zuerst ein Buchstabe oder Unterstrich), gefunden: %1.")
                    .arg(quoted(QStringView(line).mid(pos)));
        return false;
    }
    while (pos < line.size() && isNameChar(line[pos]))
        ++pos;
    const QString name = line.mid(nameStart, pos - nameStart);
    skipSpaces(line, pos);
    // The message quotes what stands where "=" should be, unless the line ends or a comment starts
    // there.
    if (pos >= line.size() || line[pos] != QLatin1Char('=')) {
        if (pos < line.size() && line[pos] != QLatin1Char('#')) {
            fault = QStringLiteral("Nach dem Namen „%1“ fehlt das Gleichheitszeichen „=“ (gefunden: %2).")
                        .arg(name, quoted(QStringView(line).mid(pos)));
        } else {
            fault = QStringLiteral("Nach dem Namen „%1“ fehlt das Gleichheitszeichen „=“.").arg(name);
        }
        return false;
    }
    ++pos;
    QVariant value;
    if (!parseValue(line, pos, 0, value, fault))
        return false;
    skipSpaces(line, pos);
    // Text after the value is refused: "x = 1 2" is not a variable, but "x = 1 # eins" is.
    if (!atLineEnd(line, pos)) {
        fault = QStringLiteral("Nach dem Wert folgt noch %1; ein Kommentar beginnt mit „#“.")
                    .arg(quoted(QStringView(line).mid(pos)));
        return false;
    }
    variable = Variable(name, value);
    return true;
}

QList<Variable> parse(QByteArray content, const QString& fileName)
{
    // A byte order mark is dropped only at the very start of the file.
    if (content.startsWith("\xEF\xBB\xBF"))
        content.remove(0, 3);
    QList<Variable> variables;
    int lineNumber = 0;
    // A final line feed leaves an empty last line, which reads as blank.
    for (const QByteArrayView bytes : content.split('\n')) {
        ++lineNumber;
        // Each line is decoded on its own, so a bad byte is reported with its own line.
        // ConvertInitialBom keeps a mark at the start of a line as U+FEFF instead of skipping it,
        // and no line may begin with that character.
        QStringDecoder decoder(QStringDecoder::Utf8,
                               QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        QString line = decoder.decode(bytes);
        if (decoder.hasError()) {
            throw SettingsError(SettingsError::Kind::Damaged, fileName, lineNumber,
                                QStringLiteral("Die Zeile ist kein gültiger UTF-8-Text."));
        }
        // One carriage return is cut, so lines ending in CR LF read like LF lines.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        std::optional<Variable> variable;
        QString fault;
        if (!parseLine(line, variable, fault))
            throw SettingsError(SettingsError::Kind::Damaged, fileName, lineNumber, fault);
        if (variable)
            variables.append(std::move(*variable));
    }
    return variables;
}

QString formatNumber(double number)
{
    // The shortest text that reads back as the same double: 1.3 stays "1.3", 2 stays "2", -0 stays "-0".
    char text[32];
    // std::to_chars without a precision gives the shortest form that reads back as the same
    // double, exponent included, such as "1e+100", which parseNumber() accepts.
    const auto result = std::to_chars(std::begin(text), std::end(text), number);
    return QString::fromLatin1(text, result.ptr - text);
}

QString formatString(const QString& text)
{
    // Escapes exactly the five characters parseString() unescapes, so any text, line breaks
    // included, reads back the same from a single line.
    QString result = QStringLiteral("\"");
    for (QChar c : text) {
        switch (c.unicode()) {
        case '"':
            result += QLatin1String("\\\"");
            break;
        case '\\':
            result += QLatin1String("\\\\");
            break;
        case '\n':
            result += QLatin1String("\\n");
            break;
        case '\r':
            result += QLatin1String("\\r");
            break;
        case '\t':
            result += QLatin1String("\\t");
            break;
        default:
            result += c;
        }
    }
    return result + QLatin1Char('"');
}

// The written form of a value, or a description of why it has none.
bool formatValue(const QVariant& value, QString& text, QString& fault)
{
    // Only doubles, texts, booleans and lists of these have a written form; an int is refused with
    // its type name, and an empty QVariant as "kein Wert".
    switch (value.typeId()) {
    case QMetaType::Double: {
        const double number = value.toDouble();
        // NaN and the infinities are refused, since no number text that parseNumber() accepts
        // reads back as them.
        if (!std::isfinite(number)) {
            fault = QStringLiteral("keine endliche Zahl");
            return false;
        }
        text = formatNumber(number);
        return true;
    }
    case QMetaType::QString:
        text = formatString(value.toString());
        return true;
    case QMetaType::Bool:
        text = value.toBool() ? QStringLiteral(".T.") : QStringLiteral(".F.");
        return true;
    case QMetaType::QVariantList: {
        QStringList elements;
        for (const QVariant& element : value.toList()) {
            QString elementText;
            // A faulty element fails the whole list, which reports the element's fault.
            if (!formatValue(element, elementText, fault))
                return false;
            elements.append(elementText);
        }
        // An empty list becomes "{}", which parseList() reads back.
        text = QLatin1Char('{') + elements.join(QLatin1String(", ")) + QLatin1Char('}');
        return true;
    }
    default:
        fault = value.isValid() ? QStringLiteral("Typ %1").arg(QString::fromLatin1(value.typeName()))
                                : QStringLiteral("kein Wert");
        return false;
    }
}

// Gives the file from the new name, unless that name is taken (EEXIST then); 0, or the errno of the
// fault. A file system that cannot rename without replacing gets a second link and loses the first;
// one without links is asked whether the name is free just before.
int renameToFreeName(const QByteArray& from, const QByteArray& to)
{
    // RENAME_NOREPLACE does the check for a taken name and the move in one step.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    // EINVAL or ENOSYS mean the flag or the call is not supported; any other error, EEXIST among
    // them, is returned as it is.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // link() never replaces an existing name: a taken name fails with EEXIST, which the next test
    // returns.
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
        return 0;
    }
    // EPERM or EOPNOTSUPP mean this file system has no links, so the last way is a look at the
    // name followed by a plain rename().
    if (errno != EPERM && errno != EOPNOTSUPP)
        return errno;
    struct stat status
    {
    };
    if (::lstat(to.constData(), &status) == 0)
        return EEXIST;
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

} // namespace

void SettingsFile::save(const QString& path, const QString& pattern, const NamedVariables& vars)
{
    // The path as used, with its extension added and looked up, is the one every error names.
    const QString fileName = resolvedPath(path);
    // The whole text is built before the disk is touched, so a name or value without a written
    // form throws and leaves the old file as it was.
    QString text = QStringLiteral("# Brimora 2.0 – Einstellungen\n");
    for (const QString& name : vars.names()) {
        // pattern takes "*" and "?" as matches() reads them, so "*" saves every variable.
        if (!matches(name, pattern))
            continue;
        if (!isValidName(name)) {
            throw SettingsError(
                SettingsError::Kind::CannotStore, fileName, 0,
                QStringLiteral("Der Name „%1“ kann nicht in einer Einstellungsdatei stehen.").arg(name));
        }
        QString valueText;
        QString fault;
        if (!formatValue(vars.value(name), valueText, fault)) {
            throw SettingsError(SettingsError::Kind::CannotStore, fileName, 0,
                                QStringLiteral("Der Wert von „%1“ kann nicht in einer Einstellungsdatei "
                                               "stehen (%2).")
                                    .arg(name, fault));
        }
        // Writes one variable per line as "name = value", for example "farbe = {1, 2.5, .T.}".
        text += name + QLatin1String(" = ") + valueText + QLatin1Char('\n');
    }

    // Only over a regular file, or in the place of a link (what it points to is not written); never
    // over a folder, a named pipe or a device. The whole text or the old file, never a part.
    if (!RawFileName::writeWhole(fileName, text.toUtf8())) {
        // errno is read right after writeWhole() fails, before another call can change it.
        throw SettingsError(SettingsError::Kind::CannotWrite, fileName, 0,
                            QStringLiteral("Die Datei kann nicht geschrieben werden: %1.")
                                .arg(SystemError::germanText(errno, fileName)));
    }
}

void SettingsFile::restore(const QString& path, NamedVariables& vars)
{
    const QString fileName = resolvedPath(path);
    // Only a regular file is opened: opening a named pipe waits for a writer that never comes, and a
    // device may never end. Both are refused at once.
    QFile file;
    if (!RawFileName::open(file, fileName, QIODevice::ReadOnly)) {
        // errno is saved before anything else runs that could change it.
        const int error = errno;
        // Only a missing file is FileMissing; a folder, a named pipe or a missing permission gives
        // CannotRead.
        if (error == ENOENT) {
            throw SettingsError(SettingsError::Kind::FileMissing, fileName, 0,
                                QStringLiteral("Die Datei ist nicht vorhanden."));
        }
        throw SettingsError(
            SettingsError::Kind::CannotRead, fileName, 0,
            QStringLiteral("Die Datei kann nicht gelesen werden: %1.").arg(SystemError::germanText(error, fileName)));
    }
    // A buffer of the file's own size, not of the limit: the game reads its few-line files often.
    // One byte more than the limit still shows a file that is too big.
    errno = 0;
    // A 3-byte file asks for 4 bytes; a 2 MiB file asks for 1 MiB + 1 and gets that many, which
    // the size test below refuses.
    const QByteArray content = file.read(std::min(file.size(), maximumFileSize) + 1);
    if (file.error() != QFileDevice::NoError) {
        throw SettingsError(
            SettingsError::Kind::CannotRead, fileName, 0,
            QStringLiteral("Die Datei kann nicht gelesen werden: %1.").arg(SystemError::germanTextAfter(file)));
    }
    if (content.size() > maximumFileSize) {
        throw SettingsError(SettingsError::Kind::Damaged, fileName, 0,
                            QStringLiteral("Die Datei ist zu groß für eine Einstellungsdatei."));
    }
    // parse() reads the whole file before the first set(), so a damaged file changes no variable;
    // the variables are then set in the order of their lines.
    for (const Variable& variable : parse(content, fileName))
        vars.set(variable.first, variable.second);
}

QString SettingsFile::keepAside(const QString& path)
{
    const QString fileName = resolvedPath(path);
    const QByteArray from = RawFileName::toDisk(fileName);
    // A taken name moves on to the next number; any other error ends the search with an empty
    // result, and so does finding all 99 names taken.
    for (int number = 1; number <= maximumKeptCopies; ++number) {
        const QString kept = number == 1 ? fileName + QStringLiteral(".defekt")
                                         : QStringLiteral("%1.%2.defekt").arg(fileName).arg(number);
        const int error = renameToFreeName(from, RawFileName::toDisk(kept));
        if (error == 0)
            return kept;
        if (error != EEXIST)
            return {};
    }
    return {};
}

bool SettingsFile::exists(const QString& path)
{
    // Looks at the resolved path, so "standard" asks for "standard.xpf".
    return QFileInfo::exists(resolvedPath(path));
}

QString SettingsFile::resolvedPath(const QString& path)
{
    // "cfg/standard" becomes "cfg/standard.xpf" and is looked up as the folder "cfg/" with the
    // name "standard.xpf"; a bare name goes with an empty folder.
    const QString name = withDefaultExtension(path);
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return FileLookup::resolve(QString(), name);
    return FileLookup::resolve(name.left(slash + 1), name.mid(slash + 1));
}

QString SettingsFile::withDefaultExtension(QString name)
{
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    // Only the last part of the path counts: "a.b/c" gets ".xpf", while "c." and ".c" stay as they
    // are.
    if (!name.mid(slash + 1).contains(QLatin1Char('.')))
        name += QLatin1String(".xpf");
    return name;
}

bool SettingsFile::matches(const QString& name, const QString& pattern)
{
    // Wildcards the usual way: on a mismatch go back to the last "*" and let it take one more character.
    auto same = [](QChar a, QChar b) { return a == b || a.toCaseFolded() == b.toCaseFolded(); };
    qsizetype n = 0;
    qsizetype p = 0;
    qsizetype star = -1;
    qsizetype starName = 0;
    // Trace of "farbe1" against "f*1": "f" matches and "*" is noted; "1" then fails on "a", "r",
    // "b" and "e", and each time the star takes one more letter, until "1" meets "1" and both ends
    // are reached.
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            star = p++;
            starName = n;
        } else if (p < pattern.size() && (pattern[p] == QLatin1Char('?') || same(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (star >= 0) {
            p = star + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    // Stars left at the end of the pattern match the empty rest; an empty pattern matches only an
    // empty name.
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}
