/*
 * Runs the Python script dbfpeer.py, found relative to the fixtures directory, as a child process
 * that reads or writes a table for tests. read takes the script's standard output as one JSON
 * object per line. write stages the fields and records in a JSON file beside the target path and
 * passes that file's name to the script.
 */
#include "dbfpeer.h"

#include "childprocess.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

namespace {

const QString python = QStringLiteral("/usr/bin/python3");

} // namespace

QString DbfPeer::script()
{
    return QDir(QStringLiteral(BRIMORA_FIXTURES_DIR)).absoluteFilePath(QStringLiteral("../support/dbfpeer.py"));
}

bool DbfPeer::read(const QString& table, QList<QJsonObject>* records, QString* error)
{
    const ChildProcess run = ChildProcess::run(python, {script(), QStringLiteral("read"), table});
    // Any output on standard error fails the call, even when the exit code is zero.
    if (!run.finished() || run.exitCode() != 0 || !run.err().isEmpty()) {
        *error = run.describe();
        return false;
    }
    records->clear();
    for (const QByteArray& line : run.out().split('\n')) {
        // Blank lines, such as the one after the final newline, are skipped.
        if (line.isEmpty())
            continue;
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(line, &parseError);
        if (!doc.isObject()) {
            *error = QStringLiteral("unreadable line from dbfpeer.py: %1").arg(parseError.errorString());
            return false;
        }
        records->append(doc.object());
    }
    return true;
}

bool DbfPeer::write(const QString& path, const QString& fields, const QJsonArray& records, QString* error)
{
    const QString contentFile = path + QStringLiteral(".content.json");
    QFile content(contentFile);
    if (!content.open(QIODevice::WriteOnly)) {
        *error = content.errorString();
        return false;
    }
    content.write(
        QJsonDocument(QJsonObject{{QStringLiteral("fields"), fields}, {QStringLiteral("records"), records}}).toJson());
    content.close();
    const ChildProcess run = ChildProcess::run(python, {script(), QStringLiteral("write"), path, contentFile});
    // The staging file is removed before the result is checked, so it is gone after a failed run
    // too.
    QFile::remove(contentFile);
    if (!run.finished() || run.exitCode() != 0 || !run.err().isEmpty()) {
        *error = run.describe();
        return false;
    }
    return true;
}
