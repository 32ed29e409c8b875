/*
 * Tests the link addresses and Links::openRegisteredFile. init routes http, https and mailto to a
 * UrlCatcher, so no real program starts and the URLs passed on can be compared, and cleanup
 * removes these handlers again. openRegisteredFile returns true when a handler takes the link.
 * Without one it returns false and reports the link through ScriptedMessageBoxes.
 */
#include <QtTest>

#include "info/links.h"
#include "platform/scriptedmessageboxes.h"

#include <QDesktopServices>
#include <QUrl>

#include "urlcatcher.h"

namespace {

// Registered in init and removed in cleanup around every test.
const QStringList schemes{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto")};

} // namespace

class TestLinks : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void addressesAreOursUnderReservedDomain();
    void targetGoesToRegisteredProgram_data();
    void targetGoesToRegisteredProgram();
    void targetWithoutSchemeIsHandedOnUnchanged();
    void aLinkNoProgramTakesIsReportedWithItsAddress_data();
    void aLinkNoProgramTakesIsReportedWithItsAddress();

private:
    UrlCatcher m_catcher;
    ScriptedMessageBoxes m_boxes;
};

void TestLinks::init()
{
    m_catcher.opened.clear();
    // A fresh recorder per test, so shown() starts empty.
    m_boxes = ScriptedMessageBoxes();
    for (const QString& scheme : schemes)
        QDesktopServices::setUrlHandler(scheme, &m_catcher, "open");
}

void TestLinks::cleanup()
{
    for (const QString& scheme : schemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

void TestLinks::addressesAreOursUnderReservedDomain()
{
    // The addresses are fixed; the rows below expect them exactly.
    QCOMPARE(Links::productWebsite, QStringLiteral("https://www.brimora.example"));
    QCOMPARE(Links::productMail, QStringLiteral("kontakt@brimora.example"));
    QCOMPARE(Links::advertiserPage, QStringLiteral("www.quizabend.example"));
    QCOMPARE(Links::makerMail, QStringLiteral("werbung@brimora.example"));
}

void TestLinks::targetGoesToRegisteredProgram_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("opened");
    QTest::newRow("product web site") << Links::productWebsite << QStringLiteral("https://www.brimora.example");
    QTest::newRow("contact mail") << QStringLiteral("mailto:") + Links::productMail
                                  << QStringLiteral("mailto:kontakt@brimora.example");
    QTest::newRow("maker mail") << QStringLiteral("mailto:") + Links::makerMail
                                << QStringLiteral("mailto:werbung@brimora.example");
    // The advertiser page has no scheme, and the handler receives it with http added.
    QTest::newRow("advertiser page") << Links::advertiserPage << QStringLiteral("http://www.quizabend.example");
}

void TestLinks::targetGoesToRegisteredProgram()
{
    QFETCH(QString, target);
    QFETCH(QString, opened);
    // True, with no message, when a handler takes the link.
    QVERIFY(Links::openRegisteredFile(target, m_boxes));
    QCOMPARE(m_catcher.opened.size(), 1);
    QCOMPARE(m_catcher.opened.first().toString(), opened);
    QVERIFY(m_boxes.shown().isEmpty());
}

void TestLinks::targetWithoutSchemeIsHandedOnUnchanged()
{
    Links::openRegisteredFile(QStringLiteral("www.quizabend.example"), m_boxes);
    QCOMPARE(m_catcher.opened.size(), 1);
    const QUrl url = m_catcher.opened.first();
    // The browser gets the address as written; only the web scheme a browser assumes is added.
    QCOMPARE(url.scheme(), QStringLiteral("http"));
    // Without its scheme the URL string starts with two slashes, which mid(2) drops, leaving the
    // address as written.
    QCOMPARE(url.toString(QUrl::RemoveScheme).mid(2), QStringLiteral("www.quizabend.example"));
    QCOMPARE(url.host(), QStringLiteral("www.quizabend.example"));
    // No path is added to the address.
    QVERIFY(url.path().isEmpty());
}

void TestLinks::aLinkNoProgramTakesIsReportedWithItsAddress_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("shown");
    QTest::newRow("web site") << Links::productWebsite << QStringLiteral("https://www.brimora.example");
    QTest::newRow("mail") << QStringLiteral("mailto:") + Links::productMail
                          << QStringLiteral("kontakt@brimora.example");
}

// Without a program for the link (here: no desktop at all) the player learns why nothing opens, and
// gets the address to type.
void TestLinks::aLinkNoProgramTakesIsReportedWithItsAddress()
{
    QFETCH(QString, target);
    QFETCH(QString, shown);
    // Removing the handlers now leaves no program for any scheme; init registers them again for
    // the next test.
    cleanup();
    QVERIFY(!Links::openRegisteredFile(target, m_boxes));
    QCOMPARE(m_boxes.shown().size(), 1);
    // The message ends with a newline and the bare address; a mail link is shown without its
    // mailto: prefix, as the mail row expects.
    QVERIFY2(m_boxes.shown().first().endsWith(QLatin1Char('\n') + shown), qPrintable(m_boxes.shown().first()));
    QVERIFY(m_boxes.shown().first().contains(QStringLiteral("kein")));
}

QTEST_GUILESS_MAIN(TestLinks)
#include "tst_links.moc"
