// The game's start against a bare Qt window of the same size (bench_barewindow): the time from
// starting the process to its first paint — for the game the first question, as it reports with
// BRIMORA_STARTUP_TRACE — in 20 pairs, game and bare window in turn, over the demo data; and the
// peak resident memory of the game over a main catalog of 100,000 questions against the bare
// window's. Both run on the platform of the environment (bench/run.sh gives them an Xvfb when there
// is one). Prints, one figure per line:
//   startup_game_ms, startup_bare_ms   start to first paint, best and median run
//   startup_ratio                      game ÷ bare window, of the best and of the median runs
//   memory_game_100k_mb, memory_bare_mb, memory_game_100k_minus_bare_mb   peak RSS (VmHWM) at first paint
#include "benchcatalog.h"
#include "minmedian.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kPairs = 20;
constexpr int kMemoryRuns = 3;
constexpr int kQuestions = 100'000;
constexpr int kPatienceMs = 60'000;

struct Start
{
    double ms = -1;    // from starting the process to its first paint; negative when it never came
    double peakMb = 0; // VmHWM at that moment
    QString output;    // what it wrote to stderr until then
};

double peakResidentMb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QRegularExpression hwm(QStringLiteral("VmHWM:\\s+(\\d+) kB"));
    const QRegularExpressionMatch match = hwm.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toDouble() / 1024 : 0;
}

// Starts program in folder, waits for the line that says it painted, then ends it with SIGTERM,
// which both take for an orderly end.
Start run(const QString& program, const QStringList& arguments, const QString& folder, const QString& home,
          const char* paintedLine)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("BRIMORA_STARTUP_TRACE"), QStringLiteral("1"));
    environment.insert(QStringLiteral("HOME"), home);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    // The line comes on stderr: waitForReadyRead() waits for the channel read from.
    process.setReadChannel(QProcess::StandardError);
    Start start;
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    while (clock.elapsed() < kPatienceMs && process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(10);
        start.output += QString::fromUtf8(process.readAllStandardError());
        if (start.output.contains(QLatin1String(paintedLine))) {
            start.ms = clock.nsecsElapsed() / 1e6;
            start.peakMb = peakResidentMb(process.processId());
            break;
        }
    }
    process.terminate();
    if (!process.waitForFinished(kPatienceMs))
        process.kill();
    process.waitForFinished();
    return start;
}

void copyFiles(const QDir& from, const QDir& to)
{
    for (const QString& name : from.entryList(QDir::Files))
        QFile::copy(from.filePath(name), to.filePath(name));
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QString game = QStringLiteral(BRIMORA_GAME_EXECUTABLE);
    const QString bare = QStringLiteral(BRIMORA_BARE_WINDOW_EXECUTABLE);
    const char* gamePainted = "erste Frage gezeichnet";
    const char* barePainted = "bare window: erstes Bild";

    QTemporaryDir home;
    QTemporaryDir demo;
    copyFiles(QDir(QStringLiteral(BRIMORA_DEMO_DATA_DIR)), QDir(demo.path()));

    // A first start of each, not counted: it fills the caches, and the game says its window's size.
    const Start first = run(game, {}, demo.path(), home.path(), gamePainted);
    const QRegularExpressionMatch size
        = QRegularExpression(QStringLiteral("Fenster (\\d+) x (\\d+)")).match(first.output);
    if (first.ms < 0 || !size.hasMatch()) {
        std::fprintf(stderr, "the game did not show its first question:\n%s\n", qPrintable(first.output));
        return 1;
    }
    const QStringList bareSize{size.captured(1), size.captured(2)};
    run(bare, bareSize, home.path(), home.path(), barePainted);

    std::vector<double> gameMs, bareMs;
    for (int pair = 0; pair < kPairs; ++pair) {
        const Start g = run(game, {}, demo.path(), home.path(), gamePainted);
        const Start b = run(bare, bareSize, home.path(), home.path(), barePainted);
        if (g.ms < 0 || b.ms < 0) {
            std::fprintf(stderr, "a start did not paint:\n%s\n%s\n", qPrintable(g.output), qPrintable(b.output));
            return 1;
        }
        gameMs.push_back(g.ms);
        bareMs.push_back(b.ms);
    }

    // The same data with a main catalog of 100,000 questions.
    QTemporaryDir large;
    copyFiles(QDir(demo.path()), QDir(large.path()));
    for (const char* name : {"QUIZ.QUZ", "QUIZ.DBT", "GEBIET.QUZ"})
        QFile::remove(QDir(large.path()).filePath(QLatin1String(name)));
    for (const QString& name : QDir(large.path()).entryList({QStringLiteral("*.QUI")}, QDir::Files))
        QFile::remove(QDir(large.path()).filePath(name));
    BenchCatalog::makeMainFiles(QDir(large.path()), kQuestions);
    run(game, {}, large.path(), home.path(), gamePainted); // its indexes are built once
    std::vector<double> gameMb, bareMb, differenceMb;
    for (int i = 0; i < kMemoryRuns; ++i) {
        const Start g = run(game, {}, large.path(), home.path(), gamePainted);
        const Start b = run(bare, bareSize, home.path(), home.path(), barePainted);
        if (g.ms < 0 || b.ms < 0) {
            std::fprintf(stderr, "a start did not paint:\n%s\n%s\n", qPrintable(g.output), qPrintable(b.output));
            return 1;
        }
        gameMb.push_back(g.peakMb);
        bareMb.push_back(b.peakMb);
        differenceMb.push_back(g.peakMb - b.peakMb);
    }

    printMinMedian("startup_game_ms", gameMs);
    printMinMedian("startup_bare_ms", bareMs);
    std::printf("startup_ratio_min %.2f\n", minimumOf(gameMs) / minimumOf(bareMs));
    std::printf("startup_ratio_median %.2f\n", medianOf(gameMs) / medianOf(bareMs));
    std::printf("memory_game_100k_mb %.1f\n", medianOf(gameMb));
    std::printf("memory_bare_mb %.1f\n", medianOf(bareMb));
    std::printf("memory_game_100k_minus_bare_mb %.1f\n", medianOf(differenceMb));
    return 0;
}
