// ComputeAnova on a crossed six-factor design at the limit of 16352 scores
// (2 x 2 x 2 x 4 x 7 x 73), in each analysis mode.

#include "engine/anova.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

EngineState limitDesign(int mode)
{
    const std::vector<int> levels = {2, 2, 2, 4, 7, 73};
    EngineState state;
    Design& d = state.design;
    d.NumFactors = 6;
    CellArray cells(levels);
    for (int f = 1; f <= 6; ++f) {
        d.FactorLevels[size_t(f)] = levels[size_t(f - 1)];
        d.FactorNames[size_t(f)] = QString(QLatin1Char(char('A' + f - 1)));
    }
    d.NumScores = d.DesignScoreCount = std::int32_t(cells.size());
    std::mt19937 random(1);
    std::normal_distribution<double> score(500.0, 80.0);
    for (size_t p = 0; p < cells.size(); ++p)
        cells[p] = score(random);
    state.scores.CellArray6 = cells;
    state.analysis.AnalysisMode = mode;
    if (mode == 1)
        state.analysis.ReplicatesFactor = state.analysis.ErrorFactor = 6;
    if (mode == 2)
        state.analysis.SubjectsFactor = state.analysis.ErrorFactor = 6;
    return state;
}

void BM_ComputeAnova(benchmark::State& run)
{
    EngineState state = limitDesign(int(run.range(0)));
    for (auto _ : run) {
        ComputeAnova(state);
        benchmark::DoNotOptimize(state.results.AnovaRowCount);
    }
    run.SetLabel("mode " + std::to_string(run.range(0)) + ", 16352 scores");
}

}  // namespace

BENCHMARK(BM_ComputeAnova)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
