#include "app/application.h"
#include "data/gamefiles.h"

#include "app/datadirectory.h"
#include "app/mainwindow.h"
#include "app/menusystem.h"
#include "app/restart.h"
#include "app/singleinstance.h"
#include "app/windowscale.h"
#include "data/catalogimport.h"
#include "data/leftoverindexfiles.h"
#include "game/answerevaluation.h"
#include "game/jokers.h"
#include "game/questionselection.h"
#include "highscore/highscorelist.h"
#include "highscore/scorenamedialog.h"
#include "info/cataloginfo.h"
#include "info/help.h"
#include "info/links.h"
#include "platform/bottomleft.h"
#include "platform/builtinpicture.h"
#include "platform/desktopcenter.h"
#include "platform/filelookup.h"
#include "platform/messageboxes.h"
#include "platform/palette.h"
#include "platform/rawfilename.h"
#include "platform/settingserror.h"
#include "platform/settingsfile.h"
#include "platform/startuptrace.h"
#include "special/specialcatalogs.h"
#include "ui/bdbutton.h"
#include "ui/bdbuttonfunctions.h"
#include "ui/qtalertboxes.h"
#include "ui/staticpart.h"
#include "view/importprogressbutton.h"
#include "view/playfield.h"
#include "view/playfieldkeys.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <cstdio>

namespace {

constexpr double defaultScale = 1.3;

QIcon gameIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48})
        BuiltInPicture::addTo(icon, QStringLiteral(":/icons/199-%1.png").arg(size));
    return icon;
}

} // namespace

Application::Application(GameState& state, MessageBoxes& boxes, SoundPlayer& sounds, Exit exit, Environment environment,
                         AlertBoxes* alerts)
    : m_state(state)
    , m_boxes(boxes)
    , m_exit(exit)
    , m_environment(std::move(environment))
    , m_errorHandler(boxes, [this](int status) { end(status); })
    , m_alerts(alerts)
{
    // The pictures live in the core library, which the linker would otherwise leave them out of.
    Q_INIT_RESOURCE(brimora);
    m_buttons.messageBoxes = &m_boxes;
    m_buttons.soundPlayer = &sounds;
}

Application::~Application() = default;

void Application::start()
{
    dbeSys();
    appSys();
    // A start that ended in appSys (no catalog, another game on the data) has no window to play in.
    if (!m_window)
        return;
    main();
}

// The table engine is part of the program, so loading it cannot fail; what remains of its
// set-up are the default extensions. Indexes on text always sort in German collation.
void Application::dbeSys()
{
    m_database.setDefaultExtensions(QStringLiteral("QUZ"), QStringLiteral("QUI"));
    m_database.setRestoredHandler([this](const QStringList& paths) { reportRestoredFiles(paths); });
}

// A table deleted while the game ran has been written back by the table engine before the game
// wrote into it; the player should know, or wonder what else disappeared.
void Application::reportRestoredFiles(const QStringList& paths)
{
    // The desktop is ending the game: no box may hold it up, the terminal hears of it.
    if (m_endingOnRequest) {
        for (const QString& path : paths)
            std::fprintf(stderr, "Brimora 2.0: %s wurde gelöscht und wieder angelegt.\n",
                         qUtf8Printable(RawFileName::readable(path)));
        return;
    }
    QStringList names;
    for (const QString& path : paths)
        names << RawFileName::readable(QFileInfo(path).fileName());
    const QString when = m_closing ? QStringLiteral("beim Beenden") : QStringLiteral("bevor es in sie schrieb");
    const QString text = names.size() == 1
        ? QStringLiteral("Die Datei %1 wurde gelöscht, während das Spiel lief. Das Spiel hat sie mit ihrem ganzen "
                         "Inhalt wieder angelegt, %2.")
              .arg(names.first(), when)
        : QStringLiteral("Die Dateien %1 wurden gelöscht, während das Spiel lief. Das Spiel hat sie mit ihrem ganzen "
                         "Inhalt wieder angelegt, %2.")
              .arg(names.join(QStringLiteral(" und ")), when);
    m_boxes.notice(nullptr, text + QStringLiteral("\n\nOrdner: %1").arg(m_shownDataDirectory),
                   QStringLiteral("Hinweis"));
}

void Application::appSys()
{
    const DataDirectory::Installation installation = DataDirectory::installation();
    const QString dataDirectory = DataDirectory::find(m_environment.workingDirectory, m_environment.allUsersProfile,
                                                      installation);
    m_shownDataDirectory = QDir::toNativeSeparators(RawFileName::readable(dataDirectory));
    m_state.dataDirectory = DataDirectory::reachable(dataDirectory);
    // The sounds are played from the current directory; in the player's folder they are beside the tables.
    if (!installation.playerData.isEmpty() && m_state.dataDirectory == QDir::cleanPath(installation.playerData))
        QDir::setCurrent(m_state.dataDirectory);
    // Without a catalog there is no game: say where the game looked, and leave that folder as it was.
    if (!FileLookup::exists(m_state.dataDirectory, GameFiles::mainCatalog())) {
        m_errorHandler.handle(
            DataDirectory::noCatalogText(m_environment.workingDirectory, m_environment.allUsersProfile));
        return;
    }
    m_database.setDataDirectory(m_state.dataDirectory);
    m_lock = std::make_unique<DataFileLock>(m_state.dataDirectory);

    // A second game on the same data would overwrite the first one's tables: it stops here,
    // before any file of the data directory is touched.
    m_instance = std::make_unique<SingleInstance>(m_state.dataDirectory);
    if (!acquireInstance()) {
        m_boxes.notice(nullptr, m_instance->refusalText(), QStringLiteral("Brimora 2.0"));
        m_instance.reset();
        m_exit(1);
        return;
    }
    LeftoverIndexFiles::remove(m_state.dataDirectory);

    StartupTrace::mark("Daten gefunden");
    restoreWindowScale();
    appDesktopDpi();
    createMainWindow();
    StartupTrace::mark("Fenster gezeigt");
}

void Application::restoreWindowScale()
{
    const QString file = dataFile(QStringLiteral("screen.xpf"));
    m_variables.set(QStringLiteral("screen"), defaultScale);
    try {
        if (!SettingsFile::exists(file))
            SettingsFile::save(file, QStringLiteral("scree*"), m_variables);
        else
            SettingsFile::restore(file, m_variables);
    } catch (const SettingsError& error) {
        m_boxes.notice(nullptr,
                       error.message() + QStringLiteral("\n\nDas Spiel beginnt mit der üblichen Fenstergröße."),
                       QStringLiteral("Hinweis"));
    }
    // A scale that is no number, or smaller than the smallest step, would spoil the window.
    const QVariant screen = m_variables.value(QStringLiteral("screen"));
    const double stored = screen.typeId() == QMetaType::Double && screen.toDouble() >= 1.0 ? screen.toDouble()
                                                                                           : defaultScale;
    // A window larger than the screen could never be reached to make it smaller: it starts at the
    // largest step that fits. The stored factor stays, for a larger screen another day.
    m_state.windowScale = WindowScale::fittingScale(stored, m_state.unscaledWindowSize,
                                                    WindowScale::desktopSize(nullptr));
}

double Application::appDesktopDpi()
{
    int tries = 1;
    QScreen* screen = QGuiApplication::primaryScreen();
    while (!screen && tries < 21) {
        screen = QGuiApplication::primaryScreen();
        ++tries;
    }
    if (screen)
        return screen->logicalDotsPerInchX();
    m_boxes.notice(nullptr,
                   QStringLiteral("Die DPi-Einstellungen konnten nicht ausgegelesen werden!   \r"
                                  "Darstellung der Schriftarten ist vermutlich nicht korrekt! \r"
                                  "Ein Neustart des Programmes könnte das Problem beheben."),
                   QStringLiteral("Problem ") + QStringLiteral("%1").arg(tries, 3));
    return 96;
}

void Application::createMainWindow()
{
    m_window = std::make_unique<MainWindow>();
    m_window->setWindowTitle(QStringLiteral("Brimora 2.0"));
    m_window->setWindowIcon(gameIcon());
    m_window->setClientColor(Palette::color(2));
    // Buttons without colours of their own take the client area's.
    m_window->clientArea()->setProperty("colorBG", 2);
    const QSizeF outer = m_state.windowSize();
    m_window->setOuterSize(outer.width(), outer.height());
    m_window->show();
    // Now the frame is known: correct the size to the outer size and centre it.
    m_window->setOuterSize(outer.width(), outer.height());
    center(m_window.get());
    m_buttons.defaultParent = m_window->clientArea();
    if (!m_alerts) {
        m_ownAlerts = std::make_unique<QtAlertBoxes>(m_window.get());
        m_alerts = m_ownAlerts.get();
    }
}

void Application::center(QWidget* window)
{
    DesktopCenter::center(window);
}

// Nothing of the game depends on a locale item here, so the main window need not be rebuilt.
bool Application::euro()
{
    return true;
}

QString Application::dataFile(const QString& name) const
{
    return QDir(m_state.dataDirectory).filePath(name);
}

void Application::main()
{
    m_state.catalogInPlay = GameFiles::mainCatalog();
    m_state.highScoreTable = GameFiles::highScoreTable();
    m_state.round.newCatalog();

    euro();
    m_playField = std::make_unique<PlayField>(
        m_state, m_variables, m_random, m_buttons,
        PlayField::Actions{[this](QuizRound::Joker kind) { joker(kind); }, [this] { score(); },
                           [this](PlayControl answer) { istOk(answer); },
                           [this](const QString& target) { Links::openRegisteredFile(target, m_boxes); }});
    m_playField->logoArea().showLogo();
    m_window->setCloseRequestHandler([this] { appQuit(); });

    createMenuSystem();

    m_lock->encrypt(GameFiles::mainCatalog(), true);
    m_lock->encrypt(GameFiles::topicTable(), false);
    m_lock->encrypt(GameFiles::highScoreTable(), false);

    m_importProgress = std::make_unique<ImportProgressButton>(m_state, m_buttons);
    m_import = std::make_unique<CatalogImport>(
        m_state, m_variables, CatalogImport::Parts{{&m_database, m_lock.get()}, &m_boxes, m_importProgress.get()});
    m_import->recover();
    openTables();
    StartupTrace::mark("Tabellen offen");

    m_selection = std::make_unique<QuestionSelection>(
        m_state, m_database, m_random, m_boxes,
        [this](const QuestionTexts& texts) { m_playField->showQuestion(texts); });
    m_highScores = std::make_unique<HighScoreList>(
        m_state, m_database, m_boxes, *m_alerts,
        [this](WorkArea& highscores) { return ScoreNameDialog::ask(m_window.get(), m_state.windowScale, highscores); });
    m_evaluation = std::make_unique<AnswerEvaluation>(
        m_state, m_database, m_boxes, *m_alerts, *m_playField,
        AnswerEvaluation::Calls{[this] { m_highScores->scoreName(); }, [this] { nextQuestion(); },
                                [this] { showQuestion(); }, [this] { endWithoutLocking(); }});
    m_jokers = std::make_unique<Jokers>(
        m_state.round, m_boxes, *m_alerts, *m_playField,
        Jokers::Calls{[this](const QString& button) { m_evaluation->zusatzinfo(button); }, [this] { nextQuestion(); }});
    m_playField->zeige1();
    m_playField->zeige2(1);
    m_keys = new PlayFieldKeys(m_window.get(), *m_playField, m_state);
    m_windowScale = std::make_unique<WindowScale>(
        m_state, m_variables, m_boxes,
        WindowScale::Parts{m_window.get(), &m_buttons, &m_database, m_playField.get(), [this] { restart(); }});

    m_special = std::make_unique<SpecialCatalogs>(
        m_state, SpecialCatalogs::Parts{{&m_database, m_lock.get()}, &m_variables, &m_boxes, m_window.get()},
        SpecialCatalogs::Calls{[this] { m_playField->logoArea().showLogo(); },
                               [this](const TitlePanel::Look& look) { m_playField->logoArea().showTitlePanel(look); },
                               [this] { return m_selection->wahl(); }, [this] { showQuestion(); },
                               [this] { return m_highScores->writeBackDeletedList(); }});
    m_info = std::make_unique<CatalogInfo>(m_state, m_database, m_variables, *m_alerts, m_boxes, m_window.get());

    offerNewCatalogs();

    if (hasQuestions())
        nextQuestion();
    else
        m_playField->showNoQuestions();

    m_window->activateWindow();
    m_window->setFocus();
    m_keys->questionShown();
    reportStart();
    StartupTrace::mark("erste Frage gewählt");
    if (BDbutton* question = m_playField->control(PlayControl::Question))
        StartupTrace::markFirstPaint(question->oStatic);
}

void Application::createMenuSystem()
{
    MenuSystem::Actions actions;
    actions.nullSc = [this] { m_highScores->nullSc(); };
    actions.spezial = [this] { spezial(); };
    // "beenden" goes the way of the close box, so both ask the same question.
    actions.quitRequest = [this] { QCoreApplication::postEvent(m_window.get(), new QCloseEvent()); };
    actions.help = [this] { Help::help(m_boxes); };
    actions.playOnline = [this] { Links::openRegisteredFile(Links::productWebsite, m_boxes); };
    actions.info = [this] { info(); };
    actions.bild = [this](WindowStep step) { bild(step); };
    actions.restart = [this] { restart(); };
    m_menu = std::make_unique<MenuSystem>(m_state, m_variables, m_boxes, std::move(actions));
    m_menu->createMenuSystem(m_window->menuBar());
}

// One line for whoever starts the game from a terminal: which data, how large, which sounds.
void Application::reportStart() const
{
    const QSize size = m_window->frameGeometry().size();
    std::fprintf(stderr, "Brimora 2.0: Daten in %s, Fenster %d x %d (Faktor %.1f), Sound %d\n",
                 qUtf8Printable(m_shownDataDirectory), size.width(), size.height(), m_state.windowScale,
                 m_state.soundMode);
    std::fflush(stderr);
}

template <typename Step>
void Application::endOnTableFault(Step&& step)
{
    try {
        step();
    } catch (const DbfError& error) {
        m_database.closeAll();
        m_errorHandler.handle(error);
    }
}

void Application::openTables()
{
    endOnTableFault([this] {
        WorkArea& topics = m_database.use(GameFiles::topicArea, QStringLiteral("gebiet"));
        m_state.topicCount = topics.recCount();

        WorkArea& highscores = m_database.use(GameFiles::highScoreArea, QStringLiteral("highscor"));
        try {
            highscores.createIndex(QStringLiteral("ihigh"), QStringLiteral("descend(richtige)"));
            highscores.clearIndexes();
            highscores.setIndex(QStringLiteral("ihigh"));
        } catch (const DbfError& error) {
            // The order lives in memory, and the list already follows it when its file cannot be
            // written (a full disk): the game plays on with it, and says so only on the terminal.
            if (error.kind() != DbfError::Kind::WriteFailed)
                throw;
            std::fprintf(stderr, "Brimora 2.0: %s\n", qUtf8Printable(error.message()));
        }

        WorkArea& questions = m_database.use(GameFiles::catalogArea, QStringLiteral("quiz"));
        m_state.questionCount = questions.recCount();
    });
}

void Application::appQuit()
{
    // The message box takes the activation: the window gets it back with the control's focus.
    if (m_boxes.yesNo(nullptr, QStringLiteral("Programm jetzt beenden ?"), QStringLiteral("Ende"),
                      MessageBoxes::ForegroundQuestionStyle)
        != MessageBoxes::Yes)
        return;
    app_Quit();
}

void Application::app_Quit()
{
    keepDeletedHighScores(true);
    closeAndLock();
    end(0);
}

// A table fault in the middle of the game: the player reads which file is damaged and how, and the
// game ends in order, its tables closed and locked as at "beenden" (as far as they still can be).
void Application::endAfterTableFault(const DbfError& error)
{
    closeAndLockAsFarAsPossible();
    m_errorHandler.handle(error);
}

// The desktop or the terminal ends the game: the tables are closed and locked as at "beenden",
// when they are open already.
void Application::endOnRequest()
{
    m_endingOnRequest = true;
    keepDeletedHighScores(false);
    closeAndLockAsFarAsPossible();
    end(0);
}

// Before the game has its tables there is nothing to close; a damaged table may refuse even to
// close, and the game ends all the same.
void Application::closeAndLockAsFarAsPossible()
{
    if (!m_lock || !m_window)
        return;
    try {
        closeAndLock();
    } catch (const DbfError&) {
    }
}

// A high score list deleted during play is still open: closing it without writing it back would
// lose it. The desktop ending the game gets one try without a question.
void Application::keepDeletedHighScores(bool mayAsk)
{
    if (m_highScores)
        m_highScores->keepDeletedListAtEnd(mayAsk);
}

void Application::closeAndLock()
{
    writeBackDeletedTables();
    m_database.closeAll();
    m_database.select(GameFiles::catalogArea);
    m_lock->crypt(m_state.catalogInPlay);
    m_lock->crypt(GameFiles::topicTable());
    m_lock->crypt(m_state.highScoreTable);
    // Every other table the game unlocked: the main catalog and its list after a special catalog.
    m_lock->cryptAllUnlocked();
}

// A table deleted while the game had it open, also one it only reads (the catalog, its memo file,
// the topics), still has every byte in the open file. Closed as it is, it would be gone and the
// next start would fail: it is written back first, and the player hears of it. A file someone put
// in its place meanwhile stays theirs, and a full disk leaves it gone, as the player left it.
void Application::writeBackDeletedTables()
{
    m_closing = true;
    for (int area : {GameFiles::catalogArea, GameFiles::highScoreArea, GameFiles::topicArea}) {
        if (!m_database.isOpen(area) || !m_database.area(area).table().hasDeletedFiles())
            continue;
        try {
            m_database.area(area).table().restoreDeletedFiles();
        } catch (const DbfError&) {
        }
    }
    m_closing = false;
}

// A restarted game waits until the old one has closed and locked its files: as long as the old
// process runs, since giving up would leave the player with no game once it has closed.
bool Application::acquireInstance()
{
    if (m_instance->acquire(Restart::isRestarted() ? Restart::waitMs : 0))
        return true;
    while (Restart::previousStillRuns()) {
        if (m_instance->acquire(Restart::waitMs))
            return true;
    }
    return m_instance->acquire(0);
}

void Application::restart()
{
    const QString program = m_environment.executable.isEmpty() ? QCoreApplication::applicationFilePath()
                                                               : m_environment.executable;
    // Without a new game the player would be left with none: this one goes on.
    if (!Restart::start(program)) {
        m_boxes.notice(nullptr,
                       QStringLiteral("Brimora 2.0 konnte nicht neu gestartet werden.\n"
                                      "Die Änderung wird beim nächsten Programmstart wirksam."),
                       QStringLiteral("Neustart"));
        return;
    }
    app_Quit();
}

bool Application::mus(int n)
{
    return m_menu->mus(n);
}

void Application::bild(WindowStep step)
{
    m_windowScale->bild(step);
}

void Application::spezial()
{
    endOnTableFault([this] { m_special->spezial(); });
}

void Application::offerNewCatalogs()
{
    endOnTableFault([this] { m_import->offerNewCatalogs(); });
}

void Application::info()
{
    m_info->info();
}

void Application::end(int status)
{
    m_instance.reset();
    m_exit(status);
}

// An empty catalog has no question to answer or to swap: its introduction's buttons count nothing.
bool Application::hasQuestions() const
{
    return m_state.questionCount > 0;
}

void Application::joker(QuizRound::Joker kind)
{
    if (hasQuestions())
        m_jokers->joker(kind);
}

void Application::score()
{
    m_highScores->score();
}

void Application::istOk(PlayControl answer)
{
    if (hasQuestions())
        m_evaluation->istOk(answer);
}

void Application::nextQuestion()
{
    if (m_selection->wahl())
        showQuestion();
}

void Application::showQuestion()
{
    m_selection->frageNeu();
    m_keys->questionShown();
}

// After a finished game the player may leave without the quit question: the tables are closed,
// the files stay unlocked.
void Application::endWithoutLocking()
{
    keepDeletedHighScores(true);
    m_database.closeAll();
    m_database.select(GameFiles::catalogArea);
    end(0);
}
