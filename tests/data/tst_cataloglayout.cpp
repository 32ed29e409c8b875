/*
 * Checks that CatalogLayout::infoForTable breaks info text at word boundaries into CR LF separated
 * lines of at most 36 characters, with a longer single word kept whole on its own line, and that
 * infoFromTable turns the stored text back into the original.
 */
#include "data/cataloglayout.h"

#include <QtTest>

// The additional information is stored in lines the game shows whole: the game cuts after every
// 36th character, so the catalog breaks the text at word boundaries before that.
class TestCatalogLayout : public QObject
{
    Q_OBJECT

private slots:
    void infoIsBrokenAtWordsIntoLinesTheGameShowsWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("short") << "Ein Satz." << QStringList{"Ein Satz."};
        QTest::newRow("exactly 36") << QString(36, 'a') << QStringList{QString(36, 'a')};
        // "Der Rhein entspringt in den" is 27 characters; adding " Schweizer" would make 37, so
        // the break comes there; the next line reaches 33 with "in die", and " Nordsee." would
        // make it 42.
        QTest::newRow("two lines") << "Der Rhein entspringt in den Schweizer Alpen und mündet in die Nordsee."
                                   << QStringList{"Der Rhein entspringt in den", "Schweizer Alpen und mündet in die",
                                                  "Nordsee."};
        QTest::newRow("a word longer than a line stays whole")
            << "Das Wort Donaudampfschifffahrtsgesellschaftskapitän ist lang."
            << QStringList{"Das Wort", "Donaudampfschifffahrtsgesellschaftskapitän", "ist lang."};
        QTest::newRow("empty") << "" << QStringList{};
    }

    void infoIsBrokenAtWordsIntoLinesTheGameShowsWhole()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        const QString stored = CatalogLayout::infoForTable(text);
        // An empty QString splits into one empty string, so an empty stored text is mapped to an
        // empty list first.
        QCOMPARE(stored.isEmpty() ? QStringList{} : stored.split(QStringLiteral("\r\n")), lines);
        // The round trip must give back the exact input, so joining the lines again restores the
        // single blanks that the breaks replaced.
        QCOMPARE(CatalogLayout::infoFromTable(stored), text);
    }
};

// The .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestCatalogLayout)
#include "tst_cataloglayout.moc"
