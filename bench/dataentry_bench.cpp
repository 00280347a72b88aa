// The data grid at the limit of 16352 scores (six factors, 2 x 2 x 2 x 4 x
// 7 x 73): reading a data file into the grid and accepting it with Data OK,
// both through the Open command on a grid already built and through the
// window's load from the recent-files list (grid built, file read, Data OK).
// Runs offscreen; the file is written to a temporary folder. The font
// configuration is read before the first call, as a program's start window
// has it before any file is opened.

#include "bench/limitproblem.h"
#include "platform/fontconfiguration.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS
#endif

using namespace gridbench;

namespace {

void checkAccepted(const LimitProblem& problem, benchmark::State& state)
{
    if (problem.shell->flags.NoDataAccepted || problem.engine.scores.Scores.size() != 16352)
        state.SkipWithError("Data OK did not accept the scores");
}

// Under valgrind's callgrind started with --collect-atstart=no
// (bench/dataentry_instructions), the instructions of each timed part are
// counted alone, one dump of the counts for every call; elsewhere these do
// nothing.
class CountedPart {
public:
    CountedPart() { CALLGRIND_TOGGLE_COLLECT; }
    ~CountedPart()
    {
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS;
    }
    CountedPart(const CountedPart&) = delete;
    CountedPart& operator=(const CountedPart&) = delete;
};

void timedOpen(LimitProblem& problem, DataGridWindow* form)
{
    const CountedPart counted;
    problem.prompts.answerFile(problem.path);
    form->Openitem->trigger();
    form->DataOK->click();
}

void timedRecentLoad(LimitProblem& problem)
{
    const CountedPart counted;
    problem.shell->flags.DataFilePath = problem.path;
    problem.shell->flags.OpenedFromRecent = true;
    problem.dataEntry->show()->DataOK->click();
}

void OpenFileAndAccept(benchmark::State& state)
{
    LimitProblem problem;
    DataGridWindow* form = problem.dataEntry->show();
    for (auto _ : state) {
        timedOpen(problem, form);
        checkAccepted(problem, state);
        state.PauseTiming();
        problem.shell->flags.NoDataAccepted = true;
        problem.engine.scores.Scores.clear();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenFileAndAccept)->Unit(benchmark::kMillisecond);

void LoadRecentFileAndAccept(benchmark::State& state)
{
    LimitProblem problem;
    for (auto _ : state) {
        problem.shell->flags.GridNeedsReload = true;  // a new window every time
        timedRecentLoad(problem);
        checkAccepted(problem, state);
        state.PauseTiming();
        problem.shell->flags.NoDataAccepted = true;
        problem.engine.scores.Scores.clear();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(LoadRecentFileAndAccept)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As in the programs, the font configuration is read from the process's
    // start and is in long before any data file is opened, so that the
    // first call is not charged with it.
    FontConfigurationLoader fontConfiguration;
    QApplication app(argc, argv);
    fontConfiguration.wait();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
