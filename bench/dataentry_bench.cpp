// The data grid at the limit of 16352 scores (six factors, 2 x 2 x 2 x 4 x
// 7 x 73): reading a data file into the grid and accepting it with Data OK,
// both through the Open command on a grid already built and through the
// window's load from the recent-files list (grid built, file read, Data OK).
// Runs offscreen; the file is written to a temporary folder.

#include "bench/limitproblem.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>

using namespace gridbench;

namespace {

void accept(LimitProblem& problem, DataGridWindow* form, benchmark::State& state)
{
    form->DataOK->click();
    if (problem.shell->flags.NoDataAccepted || problem.engine.scores.Scores.size() != 16352)
        state.SkipWithError("Data OK did not accept the scores");
}

void OpenFileAndAccept(benchmark::State& state)
{
    LimitProblem problem;
    DataGridWindow* form = problem.dataEntry->show();
    for (auto _ : state) {
        problem.prompts.answerFile(problem.path);
        form->Openitem->trigger();
        accept(problem, form, state);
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
        problem.shell->flags.DataFilePath = problem.path;
        problem.shell->flags.OpenedFromRecent = true;
        problem.shell->flags.GridNeedsReload = true;  // a new window every time
        DataGridWindow* form = problem.dataEntry->show();
        accept(problem, form, state);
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
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
