/*
 * Tests FileLookup on real files in temporary directories. resolve maps a name to the directory
 * entry that matches it regardless of case and joins it to the directory; exists answers the same
 * question for a directory, and among answers it for a listing that entries has already read.
 * Matching covers upper and lower case, umlauts in either case and umlauts stored decomposed. Only
 * whole names match, so a name without its extension is another name.
 */
#include "platform/filelookup.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestFileLookup : public QObject
{
    Q_OBJECT

private slots:
    void resolve_findsNameWithoutRegardToCase_data();
    void resolve_findsNameWithoutRegardToCase();
    void resolve_returnsAbsoluteNameAsItIs();
    void exists_findsNameWithoutRegardToCase();
    void among_findsNamesInOneListing();
};

// Each file holds its own name in UTF-8, and the name is written to disk exactly as given,
// decomposed umlaut included.
static void createFiles(const QString& dir, const QStringList& names)
{
    for (const QString& name : names) {
        QFile file(dir + QLatin1Char('/') + name);
        QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
        file.write(name.toUtf8());
    }
}

void TestFileLookup::resolve_findsNameWithoutRegardToCase_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected"); // the entry found, or the name itself when none matches

    const QStringList catalog{QStringLiteral("QUIZ.QUZ"), QStringLiteral("QUIZ.DBT")};
    QTest::newRow("exact") << catalog << "QUIZ.QUZ"
                           << "QUIZ.QUZ";
    QTest::newRow("lower base name") << catalog << "quiz.QUZ"
                                     << "QUIZ.QUZ";
    QTest::newRow("mixed case") << catalog << "Quiz.quz"
                                << "QUIZ.QUZ";
    QTest::newRow("stored in lower case") << QStringList{"katalog.xpf"} << "KATALOG.XPF"
                                          << "katalog.xpf";
    QTest::newRow("umlaut upper-cased") << QStringList{"höhlen.QUZ"} << "HÖHLEN.QUZ"
                                        << "höhlen.QUZ";
    // On disk this is o followed by a combining diaeresis, yet the precomposed HÖHLEN.QUZ resolves
    // to it and the disk spelling is kept.
    QTest::newRow("umlaut decomposed on disk")
        << QStringList{QStringLiteral("ho\u0308hlen.QUZ")} << "HÖHLEN.QUZ" << QStringLiteral("ho\u0308hlen.QUZ");
    // When several entries match, one spelled exactly as asked wins. With none exact, the first in
    // sorted order wins: QUIZ.QUZ sorts before quiz.quz because capitals come first.
    QTest::newRow("exact match preferred") << QStringList{"QUIZ.QUZ", "Quiz.Quz", "quiz.quz"} << "Quiz.Quz"
                                           << "Quiz.Quz";
    QTest::newRow("first in sorted order") << QStringList{"quiz.quz", "QUIZ.QUZ"} << "Quiz.Quz"
                                           << "QUIZ.QUZ";
    QTest::newRow("no extension is another name") << catalog << "QUIZ"
                                                  << "QUIZ";
    // A name that matches nothing is joined to the directory unchanged, in an empty directory too.
    QTest::newRow("missing keeps its spelling") << catalog << "Kat001.quz"
                                                << "Kat001.quz";
    QTest::newRow("empty directory") << QStringList{} << "screen.xpf"
                                     << "screen.xpf";
}

void TestFileLookup::resolve_findsNameWithoutRegardToCase()
{
    QFETCH(QStringList, files);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    createFiles(dir.path(), files);

    // The expected path is the directory, a slash and the entry, with the directory as given.
    QCOMPARE(FileLookup::resolve(dir.path(), name), dir.path() + QLatin1Char('/') + expected);
}

void TestFileLookup::resolve_returnsAbsoluteNameAsItIs()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    createFiles(dir.path(), {QStringLiteral("QUIZ.QUZ")});
    // The absolute name keeps its own spelling even though the disk says QUIZ.QUZ, and the base
    // directory passed is ignored.
    const QString absolute = dir.path() + QStringLiteral("/quiz.quz");

    QCOMPARE(FileLookup::resolve(QStringLiteral("/elsewhere"), absolute), absolute);
}

void TestFileLookup::exists_findsNameWithoutRegardToCase()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    createFiles(dir.path(), {QStringLiteral("HIGHSCOR.QUZ")});

    QVERIFY(FileLookup::exists(dir.path(), QStringLiteral("highscor.QUZ")));
    QVERIFY(FileLookup::exists(dir.path(), QStringLiteral("HIGHSCOR.QUZ")));
    // HIGHSCOR without its extension is not HIGHSCOR.QUZ.
    QVERIFY(!FileLookup::exists(dir.path(), QStringLiteral("HIGHSCOR")));
    QVERIFY(!FileLookup::exists(dir.path(), QStringLiteral("GEBIET.QUZ")));
}

void TestFileLookup::among_findsNamesInOneListing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    createFiles(dir.path(), {QStringLiteral("kat003.quz"), QStringLiteral("höhlen.QUZ")});
    // entries comes back sorted, so höhlen comes before kat003.
    const QStringList entries = FileLookup::entries(dir.path());

    QCOMPARE(entries, (QStringList{QStringLiteral("höhlen.QUZ"), QStringLiteral("kat003.quz")}));
    QVERIFY(FileLookup::among(entries, QStringLiteral("KAT003.QUZ")));
    QVERIFY(FileLookup::among(entries, QStringLiteral("HÖHLEN.QUZ")));
    QVERIFY(!FileLookup::among(entries, QStringLiteral("KAT001.QUZ")));
    // The base name alone is not found among the entries.
    QVERIFY(!FileLookup::among(entries, QStringLiteral("kat003")));
}

QTEST_GUILESS_MAIN(TestFileLookup)
#include "tst_filelookup.moc"
