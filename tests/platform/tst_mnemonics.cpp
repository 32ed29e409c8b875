/*
 * Tests Mnemonics::marked, which turns a box's button captions into Qt button texts with & before
 * each chosen letter. Each row gives the captions and the texts expected back. Letters already
 * taken are compared without regard to case, an ampersand of the caption's own is doubled, and a
 * caption with no free letter stays unmarked.
 */
#include "platform/mnemonics.h"

#include <QtTest>

// Every button of a box gets its own Alt key: the caption's "~" where it has one, otherwise its
// first letter still free.
class TestMnemonics : public QObject
{
    Q_OBJECT

private slots:
    void eachButtonGetsALetterOfItsOwn_data()
    {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("result box") << QStringList{"Zusatzinfo", "weiter"} << QStringList{"&Zusatzinfo", "&weiter"};
        // Z is taken by Zusatzinfo, so zurück takes u, its next letter.
        QTest::newRow("first letter taken")
            << QStringList{"Zusatzinfo", "zurück"} << QStringList{"&Zusatzinfo", "z&urück"};
        // ~Wo claims W before weiter is handled, so weiter moves on to e.
        QTest::newRow("a tilde claims its letter first")
            << QStringList{"weiter", "~Wo"} << QStringList{"w&eiter", "&Wo"};
        QTest::newRow("own ampersand stays plain") << QStringList{"~Ja", "A & B"} << QStringList{"&Ja", "&A && B"};
        QTest::newRow("blanks before the letter") << QStringList{"   OK   "} << QStringList{"   &OK   "};
        // a and b go to the first two captions. AB has no free letter left and 12 has no letter at
        // all, so both stay plain.
        QTest::newRow("no letter left") << QStringList{"ab", "ba", "AB", "12"} << QStringList{"&ab", "&ba", "AB", "12"};
        // Ü counts as a letter and matches ü, so Übel takes b.
        QTest::newRow("umlaut is a letter") << QStringList{"über", "Übel"} << QStringList{"&über", "Ü&bel"};
    }

    void eachButtonGetsALetterOfItsOwn()
    {
        QFETCH(QStringList, captions);
        QFETCH(QStringList, texts);
        QCOMPARE(Mnemonics::marked(captions), texts);
    }
};

QTEST_GUILESS_MAIN(TestMnemonics)
#include "tst_mnemonics.moc"
