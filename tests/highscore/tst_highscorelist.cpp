/*
 * Tests the high score list: its text of ten rows read in descending score order, the alert that
 * shows it, the catalog name in titles, the reset after a yes/no question, and the name dialog
 * that writes a new result into a spare record. Each test gets fresh catalog files in a temporary
 * folder. Work area 2 holds the high score table, ordered by the ihigh index on descend(richtige),
 * and area 1 holds the catalog. Helpers write entries straight into records and read them back,
 * and runScoreName plays the modal dialog with a scripted answer. Results are checked in the
 * game's tables, against a snapshot of the folder, and with a second DBF reader.
 */
#define QTEST_QPA_MOUSE_HANDLING
#include <QtTest>

#include "data/cataloglayout.h"
#include "game/gamestate.h"
#include "highscore/highscorelist.h"
#include "highscore/scorenamedialog.h"
#include "platform/bottomleft.h"
#include "platform/dbf/database.h"
#include "platform/dbf/dbftable.h"
#include "platform/scriptedmessageboxes.h"

#include "dbfpeer.h"
#include "filesizelimit.h"
#include "filesnapshot.h"
#include "gamedata.h"
#include "modalscript.h"
#include "roundscore.h"
#include "scriptedalertboxes.h"
#include "testfiles.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>
#include <optional>
#include <sys/stat.h>

namespace {

// The two header lines that every list text starts with. Rows end in ';' instead of a line break,
// so the whole list is one string, and splitting at ';' gives the header at indexes 0 and 1 and
// place n at index n + 1.
const QString header = QStringLiteral("Platz   Datum        Richtige       Name;"
                                      "----------------------------------------------------------------------;");

// The row of a slot past the entries: empty date, score 0 with its eleven blanks, blank name.
QString emptyRow(int place)
{
    // Places 1 to 9 get three leading blanks and place 10 only one, so "   9" and " 10" differ in
    // length and the row for place 10 is one character shorter.
    const QString number = place < 10 ? QStringLiteral("   %1").arg(place) : QStringLiteral(" %1").arg(place);
    return number + QStringLiteral("        .  .                      0                           ;");
}

// Rows from place `from` through 10. For example, emptyRows(4) gives the seven rows for places 4
// to 10, and emptyRows(1) gives a list with no entries at all.
QString emptyRows(int from)
{
    QString rows;
    for (int place = from; place <= 10; ++place)
        rows += emptyRow(place);
    return rows;
}

// One entry to put into a record: {recno, richtige, name, date}.
QVariant entry(int recno, int richtige, const QString& name, QDate date)
{
    // The order of the values matters: put reads them by position, with the record number first.
    return QVariantList{recno, richtige, name, date};
}

QDate today()
{
    // Tests read the date before and after a write and accept either, because a write near
    // midnight can land on either day.
    return QDate::currentDate();
}

QLineEdit* nameEdit(QWidget* dialog)
{
    // The lookup goes by object name, so the dialog must keep the name "nameEdit". If it does not,
    // the result is null, which nameDialogLooksAsScaled checks.
    return dialog->findChild<QLineEdit*>(QStringLiteral("nameEdit"));
}

// Types text into a widget key by key, as a player would; letters outside ASCII come as key
// events carrying their text, like those of a German keyboard.
void type(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        // ASCII characters go through keyClick. Other characters, such as umlauts, are sent as key
        // events with Key_unknown that carry the character as text, so the line edit inserts that
        // text.
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

QPushButton* okButton(QWidget* dialog)
{
    // Looked up by the object name "okButton". The result is null if the dialog has no such
    // button.
    return dialog->findChild<QPushButton*>(QStringLiteral("okButton"));
}

// The close box of the title bar: the window system asks the window to close.
void closeByCloseBox(QWidget* dialog)
{
    // The close event goes to the dialog's QWindow, so it takes the same path as a close from the
    // title bar. That window handle exists only once the dialog has been shown.
    QCloseEvent event;
    QCoreApplication::sendEvent(dialog->windowHandle(), &event);
}

} // namespace

// Every slot runs on its own temporary folder and Database, created in init and dropped in
// cleanup.
class TestHighScoreList : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before each test. It creates new main files, a new GameState, empty
    // scripted boxes and freshly opened tables.
    void init();
    void cleanup();

    // Data-driven: each row sets the length of the name field, the number of records, the entries
    // and the expected rows.
    void listShowsTenRowsInIndexOrder_data();
    void listShowsTenRowsInIndexOrder();
    void scoreShowsListInAlertBoxTitledWithCatalog();
    void catalogNameIsAliasInCapitalsWithUmlauts_data();
    void catalogNameIsAliasInCapitalsWithUmlauts();
    void dateShowsGermanDayMonthYear();

    // Reset tests: the answer to the confirmation question decides whether anything changes.
    void resetOnYesEmptiesEverySlotAndRebuildsIndex();
    void resetOnNoChangesNothing();

    // Name dialog tests: each one drives the modal dialog through runScoreName and then checks the
    // table and the files.
    void nameDialogLooksAsScaled();
    void okWritesNameScoreAndTodayForOtherReaders();
    void enterWritesLikeOk();
    void closeBoxWritesNothing();
    void escapeWritesNothingLikeCloseBox();
    void blankNameRecordsNothing();
    void nameLongerThanTwentyCannotBeTyped();
    void entryMovesUpAndNewLastSlotIsEmptied();
    void fullListPushesOutLowestEntry();
    void firstResultAfterResetEntersAtPlaceOne();

    // The list file is deleted and cannot be written back, once with a folder that refuses new
    // files and once with a limit that imitates a full disk.
    void aDeletedListThatCannotBeWrittenBackKeepsItsEntryUntilTheEnd_data();
    void aDeletedListThatCannotBeWrittenBackKeepsItsEntryUntilTheEnd();

private:
    void openTables(const QList<DbfField>& layout, int records);
    void put(const QVariantList& entries);
    // Area 2 is where openTables opens the high score table. Every helper works through it.
    WorkArea& highscores() { return m_database->area(2); }
    QVariantList record(int recno);
    // Record numbers of the table in index order.
    QList<int> indexOrder();
    // The answer callback gets the dialog once it is the active modal window, and it must close
    // the dialog by some means.
    void runScoreName(std::function<void(QWidget*)> answer);

    // Owns the temporary folder. cleanup resets it after the database, so the tables are closed
    // before the folder and its files are removed.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Database> m_database;
    // Optional, so that init can emplace a fresh GameState for each test.
    std::optional<GameState> m_state;
    // Replaced in each test that needs answers. Its list of shown texts is what the tests inspect.
    ScriptedMessageBoxes m_boxes;
    // Records each alert call: text, captions, icon, title and whether an owner was passed.
    ScriptedAlertBoxes m_alerts;
};

void TestHighScoreList::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    GameData::createMainFiles(m_dir->path());
    m_state.emplace();
    // A scale that is not a whole number, so sizes must be rounded. For example, 96 * 1.3 gives
    // 124.8 for the width of the OK button.
    m_state->windowScale = 1.3;
    m_boxes = ScriptedMessageBoxes();
    m_alerts = ScriptedAlertBoxes();
    // An empty layout keeps the high score table that ships with the catalog files.
    openTables({}, 0);
}

void TestHighScoreList::cleanup()
{
    // The tables are closed first, while the folder still exists.
    m_database.reset();
    m_dir.reset();
}

// Opens the tables as the game does; a layout replaces the shipped high score table by one of that
// layout with that many empty records.
void TestHighScoreList::openTables(const QList<DbfField>& layout, int records)
{
    m_database = std::make_unique<Database>();
    m_database->setDataDirectory(m_dir->path());
    // QUZ is the table extension and QUI the index extension, as in HIGHSCOR.QUZ and ihigh.QUI.
    m_database->setDefaultExtensions(QStringLiteral("QUZ"), QStringLiteral("QUI"));
    // With a layout, the shipped high score file is replaced by a new table of that layout, and
    // `records` records are appended, each with the single value 0.
    if (!layout.isEmpty()) {
        const QString path = QDir(m_dir->path()).filePath(QStringLiteral("HIGHSCOR.QUZ"));
        DbfTable::create(path, layout);
        auto table = DbfTable::open(path);
        for (int i = 0; i < records; ++i)
            table->appendRecord({0});
    }
    WorkArea& table = m_database->use(2, QStringLiteral("highscor"));
    // Creates the index, clears the list of open indexes and makes ihigh the only active order.
    // goTop then lands on the highest score.
    table.createIndex(QStringLiteral("ihigh"), QStringLiteral("descend(richtige)"));
    table.clearIndexes();
    table.setIndex(QStringLiteral("ihigh"));
    // The catalog goes into area 1, whose alias gives the catalog name.
    m_database->use(1, QStringLiteral("quiz"));
}

// For each entry it moves to that record, sets the score, the name and the date, and then commits
// everything. The index order and later readers see the values only after that commit.
void TestHighScoreList::put(const QVariantList& entries)
{
    for (const QVariant& e : entries) {
        const QVariantList values = e.toList();
        highscores().goTo(values.at(0).toInt());
        highscores().fieldPut(QStringLiteral("richtige"), values.at(1).toInt());
        highscores().fieldPut(QStringLiteral("name"), values.at(2).toString());
        highscores().fieldPut(QStringLiteral("datum"), values.at(3));
    }
    m_database->commitAll();
}

// Returns {score, trimmed name, date} without the record number, so an expected value has three
// items, unlike entry(). An empty slot reads as {0, "", invalid date}.
QVariantList TestHighScoreList::record(int recno)
{
    highscores().goTo(recno);
    return {highscores().fieldGet(QStringLiteral("richtige")).toInt(),
            highscores().fieldGet(QStringLiteral("name")).toString().trimmed(),
            highscores().fieldGet(QStringLiteral("datum")).toDate()};
}

// Walks from goTop to eof in the active index order and leaves the table at eof. Callers that need
// a record use goTo again, as record() does.
QList<int> TestHighScoreList::indexOrder()
{
    QList<int> order;
    for (highscores().goTop(); !highscores().eof(); highscores().skip())
        order << highscores().recNo();
    return order;
}

// The shown main window becomes the parent of the dialog.
void TestHighScoreList::runScoreName(std::function<void(QWidget*)> answer)
{
    QWidget mainWindow;
    mainWindow.setObjectName(QStringLiteral("mainWindow"));
    mainWindow.show();
    ModalScript player;
    // The script waits for a window named scoreNameDialog and runs the answer once that window is
    // the active modal widget.
    player.expect(QStringLiteral("scoreNameDialog"), std::move(answer));
    // A temporary list whose callback opens the real name dialog over the main window. It lives
    // only for the call to scoreName.
    HighScoreList(*m_state, *m_database, m_boxes, m_alerts, [&](WorkArea& highscores) {
        return ScoreNameDialog::ask(&mainWindow, m_state->windowScale, highscores);
    }).scoreName();
    QVERIFY2(player.failure().isEmpty(), qPrintable(player.failure()));
    QVERIFY2(player.done(), "the name dialog never became the active modal window");
    // After scoreName no modal window may remain, and area 1 must be the selected one again.
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(m_database->selected(), 1);
}

void TestHighScoreList::listShowsTenRowsInIndexOrder_data()
{
    QTest::addColumn<int>("nameLength");
    QTest::addColumn<int>("records");
    QTest::addColumn<QVariantList>("entries");
    QTest::addColumn<QString>("rows");

    // Scores of one, two, three and no digits get one, three, five and eleven blanks in front.
    QTest::newRow("blanks before one, two, three digits and zero")
        << 20 << 11
        << QVariantList{entry(1, 42, QStringLiteral("Anna"), QDate(2024, 3, 5)),
                        entry(2, 123, QStringLiteral("Bernd Müller"), QDate(2023, 11, 17)),
                        entry(3, 5, QStringLiteral("Carla"), QDate(2025, 1, 1))}
        << QStringLiteral("   1      17.11.2023        123       Bernd Müller        ;"
                          "   2      05.03.2024          42       Anna                ;"
                          "   3      01.01.2025            5       Carla               ;"
                          "   4        .  .                      0                           ;"
                          "   5        .  .                      0                           ;"
                          "   6        .  .                      0                           ;"
                          "   7        .  .                      0                           ;"
                          "   8        .  .                      0                           ;"
                          "   9        .  .                      0                           ;"
                          " 10        .  .                      0                           ;");

    // After a reset, all ten rows are empty rows.
    QTest::newRow("empty list after a reset") << 20 << 11 << QVariantList{} << emptyRows(1);

    // Records 1 and 3 both score 20, and put writes record 3 first. The list still shows them in
    // record order, Ada before Cem.
    QTest::newRow("equal scores in record order")
        << 20 << 11
        << QVariantList{entry(3, 20, QStringLiteral("Cem"), QDate(2024, 1, 3)),
                        entry(1, 20, QStringLiteral("Ada"), QDate(2024, 1, 1)),
                        entry(2, 30, QStringLiteral("Bea"), QDate(2024, 1, 2))}
        << QStringLiteral("   1      02.01.2024          30       Bea                 ;"
                          "   2      01.01.2024          20       Ada                 ;"
                          "   3      03.01.2024          20       Cem                 ;")
            + emptyRows(4);

    // Scores are 10 * i, so record 10 (100) heads the list and record 1 (10) ends it.
    QVariantList ten;
    for (int i = 1; i <= 10; ++i)
        ten << entry(i, 10 * i, QStringLiteral("Spieler %1").arg(i), QDate(2024, 6, i));
    const QString tenRows = QStringLiteral("   1      10.06.2024        100       Spieler 10          ;"
                                           "   2      09.06.2024          90       Spieler 9           ;"
                                           "   3      08.06.2024          80       Spieler 8           ;"
                                           "   4      07.06.2024          70       Spieler 7           ;"
                                           "   5      06.06.2024          60       Spieler 6           ;"
                                           "   6      05.06.2024          50       Spieler 5           ;"
                                           "   7      04.06.2024          40       Spieler 4           ;"
                                           "   8      03.06.2024          30       Spieler 3           ;"
                                           "   9      02.06.2024          20       Spieler 2           ;"
                                           " 10      01.06.2024          10       Spieler 1           ;");
    QTest::newRow("place 10 has one blank less") << 20 << 11 << ten << tenRows;

    // Records 11 and 12 hold the lowest scores, 5 and 1, and fall outside the ten rows shown.
    QVariantList twelve = ten;
    twelve << entry(11, 5, QStringLiteral("Elf"), QDate(2024, 6, 11))
           << entry(12, 1, QStringLiteral("Zwölf"), QDate(2024, 6, 12));
    QTest::newRow("more than ten entries show the best ten") << 20 << 12 << twelve << tenRows;

    // A table of only two records still gives ten rows. The single entry sits in record 2, and
    // places 2 to 10 are empty.
    QTest::newRow("fewer than ten records still give ten rows")
        << 20 << 2 << QVariantList{entry(2, 7, QStringLiteral("Dora"), QDate(2024, 12, 24))}
        << QStringLiteral("   1      24.12.2024            7       Dora                ;") + emptyRows(2);

    // With a 30-character field, the name is shown as its first 20 characters, "Maximilian
    // Musterman".
    QTest::newRow("names cut to 20 characters")
        << 30 << 11 << QVariantList{entry(1, 15, QStringLiteral("Maximilian Mustermann-Schulze"), QDate(2024, 2, 29))}
        << QStringLiteral("   1      29.02.2024          15       Maximilian Musterman;") + emptyRows(2);
}

void TestHighScoreList::listShowsTenRowsInIndexOrder()
{
    QFETCH(int, nameLength);
    QFETCH(int, records);
    QFETCH(QVariantList, entries);
    QFETCH(QString, rows);

    QList<DbfField> layout = CatalogLayout::highScoreTable();
    // Index 1 of the layout gets the length from the data row.
    layout[1].length = nameLength;
    openTables(layout, records);
    put(entries);
    QCOMPARE(HighScoreList::scoreText(highscores()), header + rows);
}

void TestHighScoreList::scoreShowsListInAlertBoxTitledWithCatalog()
{
    // Record 4 is the only record with a score, so it is shown at place 1.
    put({entry(4, 9, QStringLiteral("Emil"), QDate(2024, 7, 1))});
    m_database->select(1);
    // score() never asks for a name, so no dialog callback is given.
    HighScoreList(*m_state, *m_database, m_boxes, m_alerts, {}).score();

    QCOMPARE(m_alerts.calls().size(), 1);
    const ScriptedAlertBoxes::Call& call = m_alerts.calls().first();
    QVERIFY(!call.ownerGiven);
    QCOMPARE(call.text,
             header + QStringLiteral("   1      01.07.2024            9       Emil                ;") + emptyRows(2));
    QCOMPARE(call.captions, QStringList{QStringLiteral("zurück zum Spiel")});
    // The list must appear in an alert with icon 11 and one button back to the game.
    QCOMPARE(call.icon, std::optional<int>(11));
    QCOMPARE(call.title, QStringLiteral(" Highscoreliste QUIZ"));
    QCOMPARE(m_database->selected(), 1);
}

void TestHighScoreList::catalogNameIsAliasInCapitalsWithUmlauts_data()
{
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << QStringLiteral("quiz") << QStringLiteral("QUIZ");
    QTest::newRow("umlauts") << QStringLiteral("Länderküche_öl") << QStringLiteral("LÄNDERKÜCHE_ÖL");
    // ß must stay a single ß, while the other letters become capitals.
    QTest::newRow("sharp s stays") << QStringLiteral("Fußball") << QStringLiteral("FUßBALL");
}

void TestHighScoreList::catalogNameIsAliasInCapitalsWithUmlauts()
{
    QFETCH(QString, alias);
    QFETCH(QString, name);
    // Reopens area 1 with the given alias, which is the source of the catalog name.
    m_database->use(1, QStringLiteral("quiz"), alias);
    QCOMPARE(HighScoreList::catalogName(*m_database), name);
}

void TestHighScoreList::dateShowsGermanDayMonthYear()
{
    QCOMPARE(HighScoreList::dateText(QDate(2024, 3, 5)), QStringLiteral("05.03.2024"));
    // An invalid date and a null variant both give dots with blanks, as wide as a real date.
    QCOMPARE(HighScoreList::dateText(QDate()), QStringLiteral("  .  .    "));
    QCOMPARE(HighScoreList::dateText(QVariant()), QStringLiteral("  .  .    "));
}

void TestHighScoreList::resetOnYesEmptiesEverySlotAndRebuildsIndex()
{
    // Record 11, the spare slot, is filled as well, so the reset must empty it too.
    put({entry(1, 12, QStringLiteral("Anna"), QDate(2024, 1, 1)), entry(5, 40, QStringLiteral("Bo"), QDate(2024, 2, 2)),
         entry(11, 3, QStringLiteral("Cleo"), QDate(2024, 3, 3))});
    // The index file is deleted so the test can check that the reset builds it again.
    QFile::remove(QDir(m_dir->path()).filePath(QStringLiteral("ihigh.QUI")));
    m_boxes = ScriptedMessageBoxes({MessageBoxes::Yes});

    HighScoreList(*m_state, *m_database, m_boxes, m_alerts, {}).nullSc();

    QCOMPARE(m_boxes.shown(), QStringList{QStringLiteral(" Katalog QUIZ: Highscoreliste zurücksetzen ?")});
    QCOMPARE(m_database->selected(), 1);
    for (int recno = 1; recno <= 11; ++recno)
        QCOMPARE(record(recno), (QVariantList{0, QString(), QDate()}));
    QCOMPARE(HighScoreList::scoreText(highscores()), header + emptyRows(1));
    QVERIFY(QFile::exists(QDir(m_dir->path()).filePath(QStringLiteral("ihigh.QUI"))));
    // The index is active again: a score set now moves its record to the top.
    QVERIFY(highscores().hasIndex());
    // With every score 0, the index order equals the record order.
    QCOMPARE(indexOrder(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    // A score of 1 written now must move record 7 to the top, which proves that the rebuilt index
    // is active.
    put({entry(7, 1, QStringLiteral("Dana"), today())});
    QCOMPARE(indexOrder().first(), 7);

    // What the game wrote, read by another DBF reader: every slot empty.
    m_database->closeAll();
    QList<QJsonObject> records;
    QString error;
    QVERIFY2(DbfPeer::read(QDir(m_dir->path()).filePath(QStringLiteral("HIGHSCOR.QUZ")), &records, &error),
             qPrintable(error));
    QCOMPARE(records.size(), 11);
    for (const QJsonObject& r : records) {
        const QJsonObject fields = r.value(QStringLiteral("fields")).toObject();
        // Record 7 was written after the reset and is skipped.
        if (r.value(QStringLiteral("recno")).toInt() == 7)
            continue;
        QCOMPARE(fields.value(QStringLiteral("RICHTIGE")).toInt(), 0);
        // An empty name can be read as null or as an empty string.
        QVERIFY(fields.value(QStringLiteral("NAME")).isNull()
                || fields.value(QStringLiteral("NAME")).toString().isEmpty());
        QVERIFY(fields.value(QStringLiteral("DATUM")).isNull());
    }
}

void TestHighScoreList::resetOnNoChangesNothing()
{
    put({entry(2, 12, QStringLiteral("Anna"), QDate(2024, 1, 1))});
    // The snapshot is taken after put, so only changes made by nullSc would show up.
    const FileSnapshot before(m_dir->path());
    m_boxes = ScriptedMessageBoxes({MessageBoxes::No});

    HighScoreList(*m_state, *m_database, m_boxes, m_alerts, {}).nullSc();

    QCOMPARE(m_boxes.shown().size(), 1);
    QCOMPARE(before.changes(), QStringList());
    QCOMPARE(record(2), (QVariantList{12, QStringLiteral("Anna"), QDate(2024, 1, 1)}));
    QCOMPARE(indexOrder().first(), 2);
}

void TestHighScoreList::nameDialogLooksAsScaled()
{
    const double F = m_state->windowScale;
    runScoreName([F](QWidget* dialog) {
        auto* box = qobject_cast<QDialog*>(dialog);
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral(" Super Ergebnis"));
        QCOMPARE(box->windowModality(), Qt::ApplicationModal);
        QCOMPARE(box->parentWidget() ? box->parentWidget()->objectName() : QString(), QStringLiteral("mainWindow"));
        // The frame, title bar included, must measure the base 215 × 145 times the scale, each
        // side rounded.
        QCOMPARE(box->frameGeometry().size(), QSize(qRound(215 * F), qRound(145 * F)));
        QCOMPARE(box->font().pointSize(), 10);
        QLineEdit* edit = nameEdit(dialog);
        QPushButton* ok = okButton(dialog);
        auto* label = dialog->findChild<QLabel*>(QStringLiteral("nameLabel"));
        auto* banner = dialog->findChild<QLabel*>(QStringLiteral("bannerText"));
        QVERIFY(edit && ok && label && banner);
        QCOMPARE(ok->text(), QStringLiteral("&Ok"));
        QCOMPARE(label->text(), QStringLiteral("Name:"));
        QCOMPARE(banner->text(), QStringLiteral(" bitte in die Highscore-Liste eintragen "));
        QCOMPARE(edit->maxLength(), 20);
        QCOMPARE(edit->text(), QString());
        QCOMPARE(dialog->focusWidget(), edit);
        const int height = dialog->height();
        // Positions and sizes are given from the bottom left and converted to Qt rectangles with
        // the dialog's height.
        QCOMPARE(ok->geometry(), BottomLeft::toQt({53 * F, 12 * F}, {96 * F, 24 * F}, height));
        QCOMPARE(label->geometry(), BottomLeft::toQt({12 * F, 48 * F}, {36 * F, 24 * F}, height));
        QCOMPARE(edit->geometry(), BottomLeft::toQt({60 * F, 50 * F}, {108 * F, 24 * F}, height));
        QCOMPARE(banner->geometry(), BottomLeft::toQt({2 * F, 84 * F}, {206 * F, 24 * F}, height));
        // Every text fits its control.
        QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width());
        QVERIFY(banner->fontMetrics().horizontalAdvance(banner->text()) <= banner->contentsRect().width());
        QVERIFY(ok->fontMetrics().height() <= ok->height());
        // Closing by the close box ends the dialog without writing anything, so runScoreName can
        // return.
        closeByCloseBox(dialog);
    });
}

void TestHighScoreList::okWritesNameScoreAndTodayForOtherReaders()
{
    reachScore(m_state->round, 17);
    const QDate dayBefore = today();
    runScoreName([](QWidget* dialog) {
        type(nameEdit(dialog), QStringLiteral("Jörg Ähnlich"));
        QTest::mouseClick(okButton(dialog), Qt::LeftButton);
    });
    const QDate dayAfter = today();

    highscores().goTop();
    // The new entry goes into record 11, the spare slot. As the only score, it heads the index.
    QCOMPARE(highscores().recNo(), 11);
    QCOMPARE(highscores().fieldGet(QStringLiteral("name")).toString().trimmed(), QStringLiteral("Jörg Ähnlich"));

    m_database->closeAll();
    QList<QJsonObject> records;
    QString error;
    QVERIFY2(DbfPeer::read(QDir(m_dir->path()).filePath(QStringLiteral("HIGHSCOR.QUZ")), &records, &error),
             qPrintable(error));
    QCOMPARE(records.size(), 11);
    // Index 10 of the peer's list is record 11.
    const QJsonObject fields = records.at(10).value(QStringLiteral("fields")).toObject();
    QCOMPARE(fields.value(QStringLiteral("NAME")).toString(), QStringLiteral("Jörg Ähnlich"));
    QCOMPARE(fields.value(QStringLiteral("RICHTIGE")).toInt(), 17);
    const QString datum = fields.value(QStringLiteral("DATUM")).toString();
    // The peer reads the date as an ISO string. It must equal the day before or the day after the
    // dialog ran.
    QVERIFY2(datum == dayBefore.toString(Qt::ISODate) || datum == dayAfter.toString(Qt::ISODate), qPrintable(datum));
    // The first ten records keep an empty date, so nothing else was written.
    for (int i = 0; i < 10; ++i)
        QVERIFY(records.at(i).value(QStringLiteral("fields")).toObject().value(QStringLiteral("DATUM")).isNull());
}

void TestHighScoreList::enterWritesLikeOk()
{
    reachScore(m_state->round, 4);
    runScoreName([](QWidget* dialog) {
        type(nameEdit(dialog), QStringLiteral("Ida"));
        QTest::keyClick(nameEdit(dialog), Qt::Key_Return);
    });
    // Return confirms like OK: record 11 holds score 4, the name and a valid date.
    const QVariantList entered = record(11);
    QCOMPARE(entered.at(0), QVariant(4));
    QCOMPARE(entered.at(1), QVariant(QStringLiteral("Ida")));
    QVERIFY(entered.at(2).toDate().isValid());
}

void TestHighScoreList::closeBoxWritesNothing()
{
    put({entry(1, 30, QStringLiteral("Anna"), QDate(2024, 1, 1))});
    reachScore(m_state->round, 12);
    const QString listBefore = HighScoreList::scoreText(highscores());
    // The snapshot is taken after put, so text typed before the close must change no file.
    const FileSnapshot before(m_dir->path());
    runScoreName([](QWidget* dialog) {
        type(nameEdit(dialog), QStringLiteral("Otto"));
        closeByCloseBox(dialog);
    });
    QCOMPARE(before.changes(), QStringList());
    QCOMPARE(HighScoreList::scoreText(highscores()), listBefore);
    QCOMPARE(record(11), (QVariantList{0, QString(), QDate()}));
}

void TestHighScoreList::escapeWritesNothingLikeCloseBox()
{
    reachScore(m_state->round, 12);
    const FileSnapshot before(m_dir->path());
    runScoreName([](QWidget* dialog) {
        type(nameEdit(dialog), QStringLiteral("Otto"));
        QTest::keyClick(nameEdit(dialog), Qt::Key_Escape);
    });
    QCOMPARE(before.changes(), QStringList());
    QCOMPARE(record(11), (QVariantList{0, QString(), QDate()}));
}

void TestHighScoreList::blankNameRecordsNothing()
{
    reachScore(m_state->round, 12);
    runScoreName([](QWidget* dialog) {
        // A name of only blanks writes nothing, and the list stays all empty.
        type(nameEdit(dialog), QStringLiteral("   "));
        QTest::mouseClick(okButton(dialog), Qt::LeftButton);
    });
    QCOMPARE(HighScoreList::scoreText(highscores()), header + emptyRows(1));
}

void TestHighScoreList::nameLongerThanTwentyCannotBeTyped()
{
    reachScore(m_state->round, 8);
    QString typed;
    runScoreName([&typed](QWidget* dialog) {
        // The field takes 20 characters, "Alexandra Katharina " with its trailing blank. The
        // stored name is read back trimmed.
        type(nameEdit(dialog), QStringLiteral("Alexandra Katharina Friederike"));
        typed = nameEdit(dialog)->text();
        QTest::mouseClick(okButton(dialog), Qt::LeftButton);
    });
    QCOMPARE(typed, QStringLiteral("Alexandra Katharina "));
    QCOMPARE(record(11).at(1), QVariant(QStringLiteral("Alexandra Katharina")));
}

void TestHighScoreList::entryMovesUpAndNewLastSlotIsEmptied()
{
    // Scores are 50, 30 and 10. The new 40 in record 11 ranks second.
    put({entry(1, 50, QStringLiteral("Anna"), QDate(2024, 1, 1)), entry(2, 30, QStringLiteral("Bo"), QDate(2024, 1, 2)),
         entry(3, 10, QStringLiteral("Cleo"), QDate(2024, 1, 3))});
    reachScore(m_state->round, 40);
    runScoreName([](QWidget* dialog) {
        type(nameEdit(dialog), QStringLiteral("Dana"));
        QTest::mouseClick(okButton(dialog), Qt::LeftButton);
    });
    // Record 11 now comes second. Record 10, which scores 0, sits at the end.
    QCOMPARE(indexOrder(), (QList<int>{1, 11, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    QCOMPARE(record(11).mid(0, 2), (QVariantList{40, QStringLiteral("Dana")}));
    QCOMPARE(record(10), (QVariantList{0, QString(), QDate()}));
}

void TestHighScoreList::fullListPushesOutLowestEntry()
{
    QVariantList ten;
    for (int i = 1; i <= 10; ++i)
        ten << entry(i, 110 - 10 * i, QStringLiteral("Spieler %1").arg(i), QDate(2024, 5, i));
    put(ten);
    reachScore(m_state->round, 55);
    runScoreName([](QWidget* dialog) {
        type(nameEdit(dialog), QStringLiteral("Neu"));
        QTest::mouseClick(okButton(dialog), Qt::LeftButton);
    });
    // The entry with 10 was last behind the new one: its record is the new spare slot.
    QCOMPARE(record(10), (QVariantList{0, QString(), QDate()}));
    // Record 11 comes in after record 5. Record 10, now emptied, moves last with score 0.
    QCOMPARE(indexOrder(), (QList<int>{1, 2, 3, 4, 5, 11, 6, 7, 8, 9, 10}));
    const QStringList rows = HighScoreList::scoreText(highscores()).split(QLatin1Char(';'));
    // Index 7 of the split text is place 6, and index 11 is place 10, which now shows Spieler 9
    // with 20.
    QVERIFY(rows.at(7).startsWith(QStringLiteral("   6      ")));
    QVERIFY(rows.at(7).endsWith(QStringLiteral("          55       Neu                 ")));
    QVERIFY(rows.at(11).endsWith(QStringLiteral("          20       Spieler 9           ")));
}

void TestHighScoreList::firstResultAfterResetEntersAtPlaceOne()
{
    put({entry(3, 30, QStringLiteral("Alt"), QDate(2024, 1, 1))});
    m_boxes = ScriptedMessageBoxes({MessageBoxes::Yes});
    // The reset empties record 3. A score of 1 written now must then reach place 1.
    HighScoreList(*m_state, *m_database, m_boxes, m_alerts, {}).nullSc();
    reachScore(m_state->round, 1);
    runScoreName([](QWidget* dialog) {
        type(nameEdit(dialog), QStringLiteral("Erster"));
        QTest::mouseClick(okButton(dialog), Qt::LeftButton);
    });
    const QString list = HighScoreList::scoreText(highscores());
    // Section 2 is the first row after the two header sections. Its date comes from record 11
    // itself.
    QCOMPARE(list.section(QLatin1Char(';'), 2, 2),
             QStringLiteral("   1      %1            1       Erster              ")
                 .arg(record(11).at(2).toDate().toString(QStringLiteral("dd.MM.yyyy"))));
    QCOMPARE(indexOrder().first(), 11);
}

void TestHighScoreList::aDeletedListThatCannotBeWrittenBackKeepsItsEntryUntilTheEnd_data()
{
    QTest::addColumn<bool>("diskFull"); // else the folder takes no new file
    QTest::newRow("folder read-only") << false;
    QTest::newRow("disk full") << true;
}

// The list's file is deleted during play, and at the name dialog it cannot be written back. The
// game still holds the list open and keeps the new entry; at the end it tries again, asks while it
// still fails, and writes list and entry back once it can.
void TestHighScoreList::aDeletedListThatCannotBeWrittenBackKeepsItsEntryUntilTheEnd()
{
    QFETCH(bool, diskFull);
    put({entry(1, 30, QStringLiteral("Anna"), QDate(2024, 1, 1))});
    const QString path = QDir(m_dir->path()).filePath(QStringLiteral("HIGHSCOR.QUZ"));
    QVERIFY(QFile::remove(path));
    // The single No answers the question asked at the end. The first box is only a notice.
    m_boxes = ScriptedMessageBoxes({MessageBoxes::No});
    reachScore(m_state->round, 12);

    QWidget mainWindow;
    mainWindow.show();
    HighScoreList list(*m_state, *m_database, m_boxes, m_alerts, [&](WorkArea& highscores) {
        return ScoreNameDialog::ask(&mainWindow, m_state->windowScale, highscores);
    });
    {
        // The size limit imitates a full disk. Without it, the folder is made read-only so it
        // takes no new file.
        std::optional<FileSizeLimit> limit;
        if (diskFull)
            limit.emplace(64);
        else
            QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::ExeOwner));
        // The override is off while writes must fail and is turned back on before the folder is
        // made writable again.
        TestFiles::setPermissionOverride(false);
        ModalScript player;
        player.expect(QStringLiteral("scoreNameDialog"), [](QWidget* dialog) {
            type(nameEdit(dialog), QStringLiteral("Berta"));
            QTest::mouseClick(okButton(dialog), Qt::LeftButton);
        });
        list.scoreName();
        QVERIFY2(player.done(), "the name dialog never became the active modal window");
        // Still failing at the end: the player is asked, and "Nein" leaves the list open as it is.
        QVERIFY(!list.keepDeletedListAtEnd(true));
        TestFiles::setPermissionOverride(true);
        QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    // Two boxes in all: the notice at the name dialog and the question at the end.
    QCOMPARE(m_boxes.shown().size(), 2);
    const QString told = m_boxes.shown().at(0);
    QVERIFY2(told.contains(QStringLiteral("HIGHSCOR.QUZ")) && !told.contains(QStringLiteral("bleibt, wie sie war"))
                 && told.contains(QStringLiteral("hält die Liste und das neue Ergebnis fest"))
                 && told.contains(QStringLiteral("spätestens beim Beenden")),
             qPrintable(told));
    const QString asked = m_boxes.shown().at(1);
    QVERIFY2(asked.startsWith(QStringLiteral("Highscore-Liste: Die Highscore-Liste HIGHSCOR.QUZ wurde gelöscht"))
                 && asked.contains(QStringLiteral("geht die Liste mit den neuen Ergebnissen verloren"))
                 && asked.endsWith(QStringLiteral("Noch einmal versuchen?")),
             qPrintable(asked));
    // Nothing was written yet, so the file is still missing.
    QVERIFY(!QFileInfo::exists(path));

    // Room again: the end of the game writes the list back with the kept entry.
    QVERIFY(list.keepDeletedListAtEnd(true));
    QCOMPARE(m_boxes.shown().size(), 2);
    m_database->closeAll();
    // Reads the rewritten file directly. Column 1 is the name and column 0 the score.
    const auto table = DbfTable::open(path);
    QStringList names;
    for (int recno = 1; recno <= table->recordCount(); ++recno)
        names << QStringLiteral("%1 %2")
                     .arg(table->value(recno, 1).toString().trimmed())
                     .arg(table->value(recno, 0).toInt());
    QVERIFY2(names.contains(QStringLiteral("Anna 30")) && names.contains(QStringLiteral("Berta 12")),
             qPrintable(names.join(QLatin1Char(','))));
    // The rewritten table keeps all 11 records, the spare slot included.
    QCOMPARE(table->recordCount(), 11);
}

QTEST_MAIN(TestHighScoreList)
#include "tst_highscorelist.moc"
