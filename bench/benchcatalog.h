#pragma once

// Catalogs of many questions for the benchmarks, as the shipped catalogs are made: each question
// with a memo of about 300 characters, spread over a dozen topics.
#include "data/cataloglayout.h"
#include "platform/dbf/dbftable.h"

#include <QDir>

namespace BenchCatalog {

constexpr int topics = 12;

inline QString topic(int i)
{
    return QStringLiteral("Sachgebiet %1").arg(i % topics);
}

inline QList<QVariant> question(int i)
{
    return {topic(i),
            1 + i % 3,
            QStringLiteral("Frage Nummer %1 über").arg(i),
            QStringLiteral("ein Gebiet?"),
            QStringLiteral("richtig"),
            QString(),
            QStringLiteral("falsch eins"),
            QString(),
            QStringLiteral("falsch zwei"),
            QString(),
            QStringLiteral("falsch drei"),
            QString(),
            CatalogLayout::infoForTable(
                QStringLiteral("Zusatzinformation %1 mit Umlauten äöü und ß. ").arg(i).repeated(6))};
}

inline void makeCatalog(const QString& path, int questions, int first)
{
    DbfTable::create(path, CatalogLayout::questionCatalog());
    auto table = DbfTable::open(path);
    for (int i = first; i < first + questions; ++i)
        table->appendRecord(question(i));
}

// QUIZ.QUZ with its memo file, and GEBIET.QUZ with its topics.
inline void makeMainFiles(const QDir& dir, int questions)
{
    makeCatalog(dir.filePath(QStringLiteral("QUIZ.QUZ")), questions, 0);
    DbfTable::create(dir.filePath(QStringLiteral("GEBIET.QUZ")), CatalogLayout::topicTable());
    auto table = DbfTable::open(dir.filePath(QStringLiteral("GEBIET.QUZ")));
    for (int t = 0; t < topics; ++t)
        table->appendRecord({topic(t), questions / topics});
}

} // namespace BenchCatalog
