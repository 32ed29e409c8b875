/*
 * Runs the whole application on temporary game tables with scripted yes/no and alert boxes, then
 * checks what right and wrong answers, the third wrong answer and both jokers do to the counters,
 * buttons, banner and boxes. Game writes the tables, lets a test edit them, wires the fakes and an
 * exit recorder into Application and starts it. Each test then calls istOk or joker and reads the
 * recorded box calls and the play-field buttons found by number. WatchedAlertBoxes lets a test
 * look at the field while a box is open, before the next question resets it. The data-driven tests
 * check the memo layout of zusatzinfoText directly, without a game.
 */
#include "app/application.h"
#include "app/mainwindow.h"
#include "game/answerevaluation.h"
#include "game/zusatzinfotext.h"
#include "platform/dbf/dbftable.h"
#include "platform/scriptedmessageboxes.h"
#include "ui/bdbutton.h"
#include "ui/staticpart.h"
#include "view/playfield.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "gamedata.h"
#include "recordingsoundplayer.h"
#include "scriptedalertboxes.h"

// Answers, jokers and the end of a game, with the whole game running and its boxes answered
// from lists.
class TestAnswerEvaluation : public QObject
{
    Q_OBJECT

private:
    // Looks at the play field while a box is open, as the player sees it then.
    struct WatchedAlertBoxes : ScriptedAlertBoxes
    {
        using ScriptedAlertBoxes::ScriptedAlertBoxes;
        // Called before each alert box is answered, while the field still shows the marked
        // answers; it stays empty unless a test sets it.
        std::function<void()> onAlert;
        // Runs the hook first and then returns the scripted answer unchanged, so watching never
        // alters the game's course.
        int alertBox(QWidget* owner, const QString& text, const QStringList& captions, std::optional<int> icon,
                     const QString& title) override
        {
            if (onAlert)
                onAlert();
            return ScriptedAlertBoxes::alertBox(owner, text, captions, icon, title);
        }
    };

    // One running game per test. Members are constructed in declaration order, so the directory
    // and every fake exist before app receives references to them. Because app is declared last,
    // it is destroyed first, while those references are still valid.
    struct Game
    {
        // Holds the game tables; QTemporaryDir removes it when the Game goes out of scope.
        QTemporaryDir dir;
        GameState state;
        ScriptedMessageBoxes boxes;
        WatchedAlertBoxes alerts;
        RecordingSoundPlayer sounds;
        // Statuses passed to the exit callback; an empty list means the game has not ended.
        QList<int> exits;
        std::unique_ptr<Application> app;

        // prepare may change the tables before the game opens them.
        Game(QList<int> yesNo, QList<int> alertAnswers, const std::function<void(const QString&)>& prepare = {})
            : boxes(std::move(yesNo))
            , alerts(std::move(alertAnswers))
        {
            // The tables must exist before prepare edits them and before start opens them.
            GameData::createMainFiles(dir.path(), 20);
            if (prepare)
                prepare(dir.path());
            // The exit callback only records the status, so a test can end the game and still
            // inspect it. The alert boxes are passed by pointer alongside the yes/no boxes.
            app = std::make_unique<Application>(
                state, boxes, sounds, [this](int status) { exits << status; },
                Application::Environment{dir.path(), QString(), QString()}, &alerts);
            // After start a question is already on the field, and tests read its record number
            // right away.
            app->start();
        }

        // Buttons are found by numeric name in the main window's client area. The tests show 112
        // counting right answers, 111 counting wrong ones, 666–999 as the four answers, and 333
        // and 222 as the fifty-fifty and swap jokers.
        BDbutton* button(int name) { return findButton(app->mainWindow()->clientArea(), name); }
        QString shown(int name) { return button(name)->oStatic->text(); }
        // Current record of work area 1, which is the question on the field; comparing it before
        // and after an action shows whether a new question came.
        int recno() { return app->database().area(1).recNo(); }
        // Only valid after at least one alert was recorded.
        const ScriptedAlertBoxes::Call& lastAlert() { return alerts.calls().last(); }
        // Compares image content, so the logo matches when it shows the same picture as the
        // resource bitmap.
        bool logoShows(const char* bitmap)
        {
            const QPixmap shown = qobject_cast<QLabel*>(app->playField().logoArea().logo())->pixmap();
            return shown.toImage() == QPixmap(QLatin1String(bitmap)).toImage();
        }
    };

private slots:
    // Expected box text: "Thema : " and the topic, an empty line, then each memo line padded to 36
    // characters, with every line separated by ';' and one blank line always added at the end.
    void zusatzinfoText_data()
    {
        QTest::addColumn<QString>("info");
        QTest::addColumn<QString>("text");
        // The trailing blank line, 36 spaces wide.
        const QString blank(36, QLatin1Char(' '));
        // An empty memo still gets its added blank line.
        QTest::newRow("empty memo: the topic and one blank line") << ""
                                                                  << "Thema : Sport;;" + blank;
        // "Kurz." has 5 characters, so 31 blanks pad it to 36.
        QTest::newRow("one short line") << "Kurz."
                                        << "Thema : Sport;;Kurz." + QString(31, ' ') + ";" + blank;
        // 42 characters: the cut falls after the 36 a's, not at the blank, so "bbb cc" (6) starts
        // the second line and takes 30 blanks.
        QTest::newRow("cut after 36 characters, inside words too")
            << QString(36, 'a') + "bbb cc"
            << "Thema : Sport;;" + QString(36, 'a') + ";bbb cc" + QString(30, ' ') + ";" + blank;
        // A CR LF ends a line: "Erste Zeile" has 11 characters plus 25 blanks.
        QTest::newRow("its own line breaks")
            << "Erste Zeile\r\nZweite"
            << "Thema : Sport;;Erste Zeile" + QString(25, ' ') + ";Zweite" + QString(30, ' ') + ";" + blank;
    }

    void zusatzinfoText()
    {
        QFETCH(QString, info);
        QFETCH(QString, text);
        // The topic is passed with trailing blanks that the text does not show.
        QCOMPARE(AnswerEvaluation::zusatzinfoText(QStringLiteral("Sport   "), info), text);
        // The number is right-aligned in five places: 7 becomes four blanks and "7".
        QCOMPARE(AnswerEvaluation::zusatzinfoTitle(7), QStringLiteral("Zusatzinfo  (    7)"));
    }

    // The box text of a memo, from its lines as the player reads them (padded to 36 characters).
    static QString boxText(const QStringList& memoLines)
    {
        // Builds the expected text the same way: the ';' after the topic plus the ';' before the
        // first line give the empty second line.
        QString text = QStringLiteral("Thema : Sport;");
        for (const QString& line : memoLines)
            text += QLatin1Char(';') + line.leftJustified(36, QLatin1Char(' '));
        return text;
    }

    // The lines each memo has always been shown with: as many as the memo takes wrapped at word
    // boundaries, plus one, each cut after 36 characters (inside words too) or at a line break.
    void zusatzinfoTextKeepsItsLines_data()
    {
        // Each row lists the shown lines before padding; the count comes from wrapping at words,
        // while the content comes from cutting at 36.
        QTest::addColumn<QString>("info");
        QTest::addColumn<QStringList>("lines");
        // 37 characters wrap into two lines, so three are shown. The cut after 36 leaves only the
        // blank, which padding hides, before "Z".
        QTest::newRow("exactly one line and a character")
            << "Ein Satz, der genau sechsunddreißig Z" << QStringList{"Ein Satz, der genau sechsunddreißig", "Z", ""};
        QTest::newRow("words across the cut")
            << "Wörter über die Grenze: Die Zugspitze ist 2962 Meter hoch und liegt an der Grenze."
            << QStringList{"Wörter über die Grenze: Die Zugspitz", "e ist 2962 Meter hoch und liegt an d", "er Grenze.",
                           ""};
        // Wrapping sees "a b", one line, so only two lines are shown. The cut puts 35 blanks after
        // "a", then 36 blanks, so "b" never appears.
        QTest::newRow("a run of blanks counts as one when wrapping")
            << "a" + QString(80, ' ') + "b" << QStringList{"a", ""};
        // An 80-character word cuts into 36, 36 and 8 characters, followed by " kurz", then one
        // blank line.
        QTest::newRow("a word longer than two lines")
            << QString(80, 'x') + " kurz" << QStringList{QString(36, 'x'), QString(36, 'x'), "xxxxxxxx kurz", ""};
        // 79 characters cut into three lines. Wrapping needs four lines here because the
        // 37-character word cannot fit one line, so five are shown and two are blank.
        QTest::newRow("words of 36 and 37 characters")
            << "kurz " + QString(36, 'y') + " " + QString(37, 'z')
            << QStringList{"kurz " + QString(31, 'y'), "yyyyy " + QString(30, 'z'), "zzzzzzz", "", ""};
        // Both a bare LF and a CR LF break lines, and an empty paragraph keeps its own empty line.
        QTest::newRow("an empty paragraph and a closing CR LF")
            << "Zeile eins\n\nZeile drei nach einer leeren\r\n"
            << QStringList{"Zeile eins", "", "Zeile drei nach einer leeren", "", ""};
        // A lone CR is a line break as well, so the result is one empty line plus the added one.
        QTest::newRow("only a carriage return") << "\r" << QStringList{"", ""};
        // Leading and doubled blanks stay in the shown text. Wrapping squeezes them and fits one
        // line, so two lines are shown, both filled by the cut text, with no blank line left over.
        QTest::newRow("leading and doubled blanks") << "   führende und   doppelte  Leerzeichen   "
                                                    << QStringList{"   führende und   doppelte  Leerzeic", "hen"};
        // The closing break yields an empty line; with the added one, three lines result.
        QTest::newRow("a closing line break") << "Schluss mit Zeilenumbruch\n"
                                              << QStringList{"Schluss mit Zeilenumbruch", "", ""};
        // The cut ignores words, so the second line starts with a blank and "Zwölf" is split.
        QTest::newRow("short words")
            << "Eins. Zwei. Drei. Vier. Fünf. Sechs. Sieben. Acht. Neun. Zehn. Elf. Zwölf. Dreizehn. Vierzehn."
            << QStringList{"Eins. Zwei. Drei. Vier. Fünf. Sechs.", " Sieben. Acht. Neun. Zehn. Elf. Zwöl",
                           "f. Dreizehn. Vierzehn.", ""};
        // Ten 32-character pieces make 320 characters, which cut into eight full lines and one of
        // 32. Wrapping at words takes ten lines, so eleven are shown and the last two are blank.
        QTest::newRow("nine lines of one paragraph") << QStringLiteral("Ein langer Absatz ohne Umbruch, ").repeated(10)
                                                     << QStringList{"Ein langer Absatz ohne Umbruch, Ein",
                                                                    "langer Absatz ohne Umbruch, Ein lang",
                                                                    "er Absatz ohne Umbruch, Ein langer A",
                                                                    "bsatz ohne Umbruch, Ein langer Absat",
                                                                    "z ohne Umbruch, Ein langer Absatz oh",
                                                                    "ne Umbruch, Ein langer Absatz ohne U",
                                                                    "mbruch, Ein langer Absatz ohne Umbru",
                                                                    "ch, Ein langer Absatz ohne Umbruch,",
                                                                    "Ein langer Absatz ohne Umbruch,",
                                                                    "",
                                                                    ""};
        // 648 characters are the longest memo shown uncut; one character more is cut, as the next
        // data shows.
        QTest::newRow("eighteen full lines still fit")
            << QString(18 * 36, 'x') << QStringList(18, QString(36, 'x')) + QStringList{""};
    }

    void zusatzinfoTextKeepsItsLines()
    {
        QFETCH(QString, info);
        QFETCH(QStringList, lines);
        // Layout and isCut must agree: none of these memos is cut.
        QCOMPARE(AnswerEvaluation::zusatzinfoText(QStringLiteral("Sport"), info), boxText(lines));
        QVERIFY(!ZusatzinfoText::isCut(info));
    }

    // A memo longer than the box can show ends after 17 lines with a line "…", however long it is.
    void aLongMemoEndsWithAnEllipsisLine_data()
    {
        // Each row gives the 17 memo lines shown before the final "…" line.
        QTest::addColumn<QString>("info");
        QTest::addColumn<QStringList>("firstLines");
        const QStringList seventeen(17, QString(36, 'x'));
        // 649 characters, one past the eighteen full lines of the last uncut row.
        QTest::newRow("nineteen full lines") << QString(18 * 36 + 1, 'x') << seventeen;
        // Forty paragraphs; only the first 17 show.
        QTest::newRow("many short paragraphs")
            << QStringLiteral("Absatz\n").repeated(40) << QStringList(17, QStringLiteral("Absatz"));
        // Thirty line breaks come first, so all 17 shown lines are empty and "spät" is dropped.
        QTest::newRow("text after blank paragraphs") << QString(30, '\n') + "spät" << QStringList(17, QString());
        // 1,024,000 characters: the cut keeps running across word boundaries, and only 17 lines
        // are built however long the memo is.
        QTest::newRow("one megabyte of words")
            << QStringLiteral("Wort ").repeated(200 * 1024)
            << QStringList{"Wort Wort Wort Wort Wort Wort Wort W", "ort Wort Wort Wort Wort Wort Wort Wo",
                           "rt Wort Wort Wort Wort Wort Wort Wor", "t Wort Wort Wort Wort Wort Wort Wort",
                           " Wort Wort Wort Wort Wort Wort Wort ", "Wort Wort Wort Wort Wort Wort Wort W",
                           "ort Wort Wort Wort Wort Wort Wort Wo", "rt Wort Wort Wort Wort Wort Wort Wor",
                           "t Wort Wort Wort Wort Wort Wort Wort", " Wort Wort Wort Wort Wort Wort Wort ",
                           "Wort Wort Wort Wort Wort Wort Wort W", "ort Wort Wort Wort Wort Wort Wort Wo",
                           "rt Wort Wort Wort Wort Wort Wort Wor", "t Wort Wort Wort Wort Wort Wort Wort",
                           " Wort Wort Wort Wort Wort Wort Wort ", "Wort Wort Wort Wort Wort Wort Wort W",
                           "ort Wort Wort Wort Wort Wort Wort Wo"};
        // 1,048,576 characters with no blank at all.
        QTest::newRow("one megabyte without a blank") << QString(1024 * 1024, 'm') << QStringList(17, QString(36, 'm'));
    }

    void aLongMemoEndsWithAnEllipsisLine()
    {
        QFETCH(QString, info);
        QFETCH(QStringList, firstLines);
        // The "…" line is appended to the fetched copy, making 18 memo lines.
        QCOMPARE(AnswerEvaluation::zusatzinfoText(QStringLiteral("Sport"), info),
                 boxText(firstLines << QStringLiteral("…")));
        QVERIFY(ZusatzinfoText::isCut(info));
    }

    // The box shows a megabyte of information cut short; the table keeps all of it.
    void aHugeMemoIsShownCutAndKeptWhole()
    {
        // 30 characters repeated 35000 times makes 1,050,000 characters.
        const QString memo = QStringLiteral("Sehr lange Zusatzinformation. ").repeated(35000);
        // Writes the memo into field 12 of every record before the game opens the table, so the
        // first question has it whichever one comes up; field 12 is read back below as "info".
        Game game({}, {1}, [&memo](const QString& dir) {
            auto quiz = DbfTable::open(QDir(dir).filePath(QStringLiteral("QUIZ.QUZ")));
            for (int recno = 1; recno <= quiz->recordCount(); ++recno)
                quiz->setValue(recno, 12, memo);
        });
        const int question = game.recno();
        // The scripted alert answer 1 picks "Zusatzinfo" in the result box.
        game.app->istOk(PlayControl::RightAnswer);
        QCOMPARE(game.lastAlert().title, AnswerEvaluation::zusatzinfoTitle(question));
        const QStringList lines = game.lastAlert().text.split(QLatin1Char(';'));
        // Topic line, empty line, and maxMemoLines memo lines, the last of them "…".
        QCOMPARE(lines.size(), 2 + ZusatzinfoText::maxMemoLines);
        QCOMPARE(lines.first(), QStringLiteral("Thema : Geographie"));
        QCOMPARE(lines.last().trimmed(), QStringLiteral("…"));
        // The next question is current after the answer, so the answered record is selected again
        // before reading.
        game.app->database().area(1).goTo(question);
        // Only the display is shortened; the stored memo stays complete.
        QCOMPARE(game.app->database().area(1).fieldGet(QStringLiteral("info")).toString(), memo);
    }

    void aRightAnswerIsCountedAndReported()
    {
        // Alert answer 1 chooses "Zusatzinfo" in the result box.
        Game game({}, {1});
        const int question = game.recno();
        game.app->istOk(PlayControl::RightAnswer);
        QCOMPARE(game.state.round.rightAnswers(), 1);
        // The count is right-aligned in three characters.
        QCOMPARE(game.button(112)->oStatic->text(), QStringLiteral("  1"));
        // The result box and then the information box.
        QCOMPARE(game.alerts.calls().size(), 2);
        const auto& result = game.alerts.calls().first();
        QCOMPARE(
            result.text,
            QStringLiteral("deine Antwort war richtig !;  ;Zusatzinfos anzeigen oder  ;weiter zur nächsten Frage ? "));
        QCOMPARE(result.captions, (QStringList{"Zusatzinfo", "weiter"}));
        QCOMPARE(result.icon, std::optional<int>(11));
        QCOMPARE(result.title, QStringLiteral("  1. richtige Antwort"));
        // The result box is opened either with no owner argument or with a null owner.
        QVERIFY(!result.ownerGiven || !result.owner);
        // "Zusatzinfo": the information of the question just answered.
        QCOMPARE(game.lastAlert().captions, QStringList{"zur nächsten Frage"});
        QCOMPARE(game.lastAlert().title, AnswerEvaluation::zusatzinfoTitle(question));
        // The test tables' memos begin with "Zusatzinfo" and the record number.
        QVERIFY(game.lastAlert().text.startsWith(QStringLiteral("Thema : Geographie;;Zusatzinfo %1").arg(question)));
        // The next question is on the play field.
        QCOMPARE(game.state.round.askedQuestions().size(), 2);
        QVERIFY(game.recno() != question);
        // The next question shows answer 666 in the normal background again.
        QCOMPARE(game.button(666)->colorBG(), std::optional<int>(15));
    }

    void theBannerComesWithTheFirstWrongAnswerAndGoesWithTheSecond()
    {
        // No alert answers: the box closes without a choice, so no information is shown.
        Game game({}, {});
        game.app->istOk(PlayControl::ThirdAnswer);
        QCOMPARE(game.state.round.wrongAnswers(), 1);
        QCOMPARE(game.button(111)->oStatic->text(), QStringLiteral("  1"));
        QCOMPARE(game.alerts.calls().first().title, QStringLiteral("  1. falsche Antwort"));
        QCOMPARE(game.alerts.calls().size(), 1); // closed without a choice: no information
        // The first wrong answer puts two buttons on the logo label and switches its picture.
        QVERIFY(game.app->playField().logoArea().websiteButton() && game.app->playField().logoArea().advertiseButton());
        QCOMPARE(game.app->playField().logoArea().websiteButton()->text(), QStringLiteral("Website ansehen"));
        QCOMPARE(game.app->playField().logoArea().advertiseButton()->text(), QStringLiteral("hier Werbung schalten"));
        QCOMPARE(game.app->playField().logoArea().websiteButton()->parentWidget(),
                 game.app->playField().logoArea().logo());
        QVERIFY(game.logoShows(":/bitmaps/888.png"));

        // A right answer in between leaves the banner standing.
        game.app->istOk(PlayControl::RightAnswer);
        QVERIFY(game.app->playField().logoArea().websiteButton());
        // The second wrong answer removes both buttons; no push button remains on the logo, and
        // the picture changes again.
        game.app->istOk(PlayControl::SecondAnswer);
        QCOMPARE(game.state.round.wrongAnswers(), 2);
        QVERIFY(!game.app->playField().logoArea().websiteButton()
                && !game.app->playField().logoArea().advertiseButton());
        QVERIFY(game.app->playField().logoArea().logo()->findChildren<QPushButton*>().isEmpty());
        QVERIFY(game.logoShows(":/bitmaps/999.png"));
    }

    // The player may have tabbed onto a banner button; the second wrong answer removes the banner
    // and then gives the focus back, which must not reach the deleted button.
    void theSecondWrongAnswerWithTheFocusOnTheBannerGoesOn()
    {
        Game game({}, {});
        game.app->istOk(PlayControl::ThirdAnswer);
        QVERIFY(game.app->playField().logoArea().websiteButton());
        // The window must be active before the focus can land on the button; QTRY_COMPARE waits
        // for the event loop to deliver it.
        game.app->mainWindow()->activateWindow();
        game.app->playField().logoArea().websiteButton()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(),
                     static_cast<QWidget*>(game.app->playField().logoArea().websiteButton()));
        // The evaluation has to finish; the counter reading 2 proves it ran to the end.
        game.app->istOk(PlayControl::SecondAnswer);
        QCOMPARE(game.state.round.wrongAnswers(), 2);
        QVERIFY(!game.app->playField().logoArea().websiteButton());
        QCOMPARE(game.button(111)->oStatic->text(), QStringLiteral("  2"));
    }

    void theChosenWrongAnswerAndTheRightOneAreMarked()
    {
        Game game({}, {});
        QList<std::optional<int>> seen;
        // Records, while the box is open, the backgrounds of 666–999 and then the foreground of
        // 999.
        game.alerts.onAlert = [&] {
            for (int name : {666, 777, 888, 999})
                seen << game.button(name)->colorBG();
            seen << game.button(999)->colorFG();
        };
        game.app->istOk(PlayControl::FourthAnswer);
        // The chosen answer 999 gets background 3 and foreground 0, the right answer 666 gets 5,
        // and the others keep 15.
        QCOMPARE(seen, (QList<std::optional<int>>{5, 15, 15, 3, 0}));
        // The next question shows every answer in its normal colours again.
        for (int name : {666, 777, 888, 999})
            QCOMPARE(game.button(name)->colorBG(), std::optional<int>(15));
    }

    void theThirdWrongAnswerEndsTheGame_data()
    {
        // The answer to the retry question.
        QTest::addColumn<int>("again");
        QTest::newRow("no more") << int(MessageBoxes::No);
        QTest::newRow("a new game") << int(MessageBoxes::Yes);
    }

    void theThirdWrongAnswerEndsTheGame()
    {
        QFETCH(int, again);
        // Yes confirms the joker; again answers the retry question.
        Game game({MessageBoxes::Yes, again}, {});
        // The joker is used before the game ends, so the Yes branch can check that its button
        // returns to 5.
        game.app->joker(QuizRound::Joker::FiftyFifty); // a used joker comes back with a new game
        for (int i = 0; i < 3; ++i)
            game.app->istOk(PlayControl::SecondAnswer);
        // Box text of the third wrong answer.
        QCOMPARE(game.alerts.calls().last().text,
                 QStringLiteral("Sorry, das war der 3. Fehler und damit;ist das Spiel leider für dich zu Ende. ; ;"
                                "Du kannst es ja nochmal versuchen !; ;Zusatzinfos anzeigen oder weitermachen ? ;"));
        QCOMPARE(game.alerts.calls().last().title, QStringLiteral("  3. falsche Antwort"));
        // No right answer: the name dialog is not offered; the question is the last one asked.
        QCOMPARE(game.boxes.shown().last(), QStringLiteral("neuer Versuch ?: noch einen Versuch wagen ?"));
        if (again == MessageBoxes::No) {
            // No: the game exits with status 0 and closes area 1.
            QCOMPARE(game.exits, QList<int>{0});
            QVERIFY(!game.app->database().isOpen(1));
            // This end locks nothing.
            QCOMPARE(GameData::firstByte(game.dir.filePath("QUIZ.QUZ")), 0x83);
            return;
        }
        // Yes: the game goes on with both counters at zero, both joker buttons back to 5, and area
        // 1 selected.
        QVERIFY(game.exits.isEmpty());
        QCOMPARE(game.state.round.wrongAnswers(), 0);
        QCOMPARE(game.state.round.rightAnswers(), 0);
        QCOMPARE(game.button(111)->oStatic->text(), QStringLiteral("  0"));
        QCOMPARE(game.button(112)->oStatic->text(), QStringLiteral("  0"));
        QCOMPARE(game.button(333)->colorBG(), std::optional<int>(5));
        QCOMPARE(game.button(222)->colorBG(), std::optional<int>(5));
        QCOMPARE(game.app->database().selected(), 1);
    }

    void theFiftyFiftyJokerHidesTwoWrongAnswersOnce()
    {
        // Yes confirms the joker once.
        Game game({MessageBoxes::Yes}, {});
        const int question = game.recno();
        game.app->joker(QuizRound::Joker::FiftyFifty);
        // The wrong answers 777 and 999 are hidden, the joker button turns 3, and the question
        // stays the same.
        QVERIFY(game.button(777)->isHidden());
        QVERIFY(game.button(999)->isHidden());
        QVERIFY(!game.button(666)->isHidden() && !game.button(888)->isHidden());
        QCOMPARE(game.button(333)->colorBG(), std::optional<int>(3));
        QCOMPARE(game.recno(), question);

        // Clicked again it only says it is gone.
        game.button(333)->activateAction(QVariant(), QVariant(), game.button(333));
        QCOMPARE(game.boxes.shown(),
                 (QStringList{"Joker: wirklich Joker einsetzen ?", "Pech gehabt !: Dieser Joker ist schon weg !"}));
    }

    void aDeclinedJokerChangesNothing()
    {
        // Both jokers are offered and both are declined.
        Game game({MessageBoxes::No, MessageBoxes::No}, {});
        game.app->joker(QuizRound::Joker::FiftyFifty);
        game.app->joker(QuizRound::Joker::Swap);
        QVERIFY(!game.button(777)->isHidden());
        QCOMPARE(game.button(333)->colorBG(), std::optional<int>(5));
        QCOMPARE(game.button(222)->colorBG(), std::optional<int>(5));
        // A declined joker opens no alert box.
        QVERIFY(game.alerts.calls().isEmpty());
    }

    void theSwapJokerBringsANewQuestionWithoutCountingIt_data()
    {
        QTest::addColumn<int>("choice");
        // The scripted choice in the swap box: 2 is "weiter", 1 is "Zusatzinfo".
        QTest::newRow("weiter") << 2;
        QTest::newRow("Zusatzinfo") << 1;
    }

    void theSwapJokerBringsANewQuestionWithoutCountingIt()
    {
        QFETCH(int, choice);
        // Both Yes answers confirm the two jokers.
        Game game({MessageBoxes::Yes, MessageBoxes::Yes}, {choice});
        const int question = game.recno();
        // The fifty-fifty hides two answers on this question; after the swap, all four show again.
        game.app->joker(QuizRound::Joker::FiftyFifty); // both jokers on the same question
        game.app->joker(QuizRound::Joker::Swap);
        const auto& swap = game.alerts.calls().first();
        QCOMPARE(swap.text,
                 QStringLiteral("   Lösung und Zusatzinfos ;   anzeigen oder direkt   ;   zur nächsten Frage ? "));
        QCOMPARE(swap.title, QStringLiteral("Frage wurde getauscht"));
        // "Zusatzinfo" shows the information of the question that was swapped out.
        if (choice == 1) {
            QCOMPARE(game.alerts.calls().size(), 2);
            QCOMPARE(game.lastAlert().title, AnswerEvaluation::zusatzinfoTitle(question));
        } else {
            QCOMPARE(game.alerts.calls().size(), 1);
        }
        QVERIFY(game.recno() != question);
        // A swapped question counts neither as right nor as wrong.
        QCOMPARE(game.state.round.rightAnswers(), 0);
        QCOMPARE(game.state.round.wrongAnswers(), 0);
        // The swap joker's button is marked as used.
        QCOMPARE(game.button(222)->colorBG(), std::optional<int>(3));
        for (int name : {666, 777, 888, 999})
            QVERIFY(!game.button(name)->isHidden());
    }
};

// QTEST_MAIN supplies main with an application object; the moc include is needed because the
// Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(TestAnswerEvaluation)
#include "tst_answerevaluation.moc"
