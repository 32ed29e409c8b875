// A whole cycle of question selection over a catalog of 100,000 questions: every question picked
// once. Run with the game's own clock (the local seconds digit read at every attempt) and, beside
// it, with a counter in place of the clock; each run is followed by the same number of random draws
// alone. Repeated; prints the best and the median run, one figure per line:
//   real_clock_cycle_ms                      the whole cycle with the game's clock
//   real_clock_random_calls                  numbers drawn during the cycle (median run)
//   real_clock_selection_overhead_percent    what the selection with its clock adds on top of its draws
//   counter_cycle_ms, counter_random_calls, counter_selection_overhead_percent   the same with the counter
//   qtime_cycle_ms, qtime_random_calls, qtime_selection_overhead_percent   the same with
//                                            QTime::currentTime() read at every attempt, for comparison
#include "data/cataloglayout.h"
#include "game/gamestate.h"
#include "game/localsecondsdigit.h"
#include "game/questionselection.h"
#include "game/random.h"
#include "minmedian.h"
#include "platform/dbf/database.h"
#include "platform/scriptedmessageboxes.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTime>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

constexpr int kQuestions = 100'000;
constexpr int kRepeats = 5;
volatile int sink;

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double fixedClock()
{
    return 45296.789;
}

struct Figures
{
    std::vector<double> cycleMs;
    std::vector<double> randomCalls;
    std::vector<double> overheadPercent;
};

// One cycle with the given clock, then its draws alone, side by side.
void measureCycle(Database& database, QuestionSelection::SecondsDigit secondsDigit, Figures& figures)
{
    GameState state;
    ScriptedMessageBoxes boxes;
    Random random(fixedClock);
    QuestionSelection selection(state, database, random, boxes, {}, std::move(secondsDigit));

    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kQuestions; ++i)
        selection.wahl();
    const double cycleMs = millisecondsSince(start);

    Random alone(fixedClock);
    const auto drawStart = std::chrono::steady_clock::now();
    for (long long i = 0; i < random.calls(); ++i)
        sink = alone.random(kQuestions);
    const double randomMs = millisecondsSince(drawStart);

    figures.cycleMs.push_back(cycleMs);
    figures.randomCalls.push_back(double(random.calls()));
    figures.overheadPercent.push_back(100.0 * (cycleMs - randomMs) / randomMs);
}

void print(const std::string& variant, const Figures& figures)
{
    printMinMedian((variant + "_cycle_ms").c_str(), figures.cycleMs);
    std::printf("%s_random_calls %.0f\n", variant.c_str(), medianOf(figures.randomCalls));
    printMinMedian((variant + "_selection_overhead_percent").c_str(), figures.overheadPercent);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("QUIZ.QUZ"));
    DbfTable::create(path, CatalogLayout::questionCatalog());
    {
        auto table = DbfTable::open(path);
        for (int i = 0; i < kQuestions; ++i)
            table->appendRecord({QStringLiteral("Geographie"), 1, QStringLiteral("Frage %1?").arg(i)});
    }

    Database database;
    database.setDataDirectory(dir.path());
    database.setDefaultExtensions(QStringLiteral("QUZ"), QStringLiteral("QUI"));
    database.use(1, QStringLiteral("quiz"));

    Figures realClock;
    Figures counter;
    Figures qtime;
    for (int run = 0; run < kRepeats; ++run) {
        measureCycle(database, LocalSecondsDigit(), realClock);
        int digit = 0;
        measureCycle(
            database, [&digit] { return digit++ % 10; }, counter);
        measureCycle(
            database, [] { return QTime::currentTime().second() % 10; }, qtime);
    }
    print("real_clock", realClock);
    print("counter", counter);
    print("qtime", qtime);
    return 0;
}
