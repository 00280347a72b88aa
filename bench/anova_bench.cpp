// ComputeAnova at the limit of 16352 scores, six crossed factors
// (2 x 2 x 2 x 4 x 7 x 73) in each analysis mode, and the same size as a
// nested design (Subjects within two group factors), under the
// multiplicative model, and through the components test of a nested design.

#include "engine/anova.h"
#include "engine/components.h"
#include "engine/nesting.h"
#include "engine/polynomials.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

EngineState limitDesign(const std::vector<int>& levels)
{
    EngineState state;
    Design& d = state.design;
    d.NumFactors = int(levels.size());
    CellArray cells(levels);
    for (int f = 1; f <= d.NumFactors; ++f) {
        d.FactorLevels[size_t(f)] = d.DesignLevels[size_t(f)] = levels[size_t(f - 1)];
        d.FactorNames[size_t(f)] = QString(QLatin1Char(char('A' + f - 1)));
    }
    d.NumScores = d.DesignScoreCount = std::int32_t(cells.size());
    std::mt19937 random(1);
    std::normal_distribution<double> score(500.0, 80.0);
    for (size_t p = 0; p < cells.size(); ++p)
        cells[p] = score(random);
    state.scores.Scores = cells.values();
    state.cells.CellArray6 = cells;
    return state;
}

// Unit-length orthogonal polynomials for equally spaced levels, per factor.
void equalSpacingCoefficients(EngineState& state)
{
    ScaleValueTables none;
    FillCoefficientTables(state, 4, none);
}

void BM_CrossedModes(benchmark::State& run)
{
    EngineState state = limitDesign({2, 2, 2, 4, 7, 73});
    const int mode = int(run.range(0));
    state.analysis.AnalysisMode = mode;
    if (mode == 1)
        state.analysis.ReplicatesFactor = state.analysis.ErrorFactor = 6;
    if (mode == 2)
        state.analysis.SubjectsFactor = state.analysis.ErrorFactor = 6;
    for (auto _ : run) {
        ComputeAnova(state);
        benchmark::DoNotOptimize(state.results.AnovaRowCount);
    }
}

// Drug (2) x Gender (2) x Subjects (73 per cell) x Time (4) x Dose (7) x Site (2).
EngineState nestedLimit()
{
    EngineState state = limitDesign({2, 2, 73, 4, 7, 2});
    AnalysisSpec& a = state.analysis;
    a.AnalysisMode = 2;
    a.SubjectsFactor = a.ErrorFactor = 3;
    a.NumSubjects = 73;
    a.NumSubstantiveFactors = 5;
    a.GroupAnalysis = true;
    a.IsNested = true;
    NestingState& n = state.nesting;
    n.NestingCount = 2;
    n.NestedFactors = {0, 3, 3};
    n.NestingFactors = {0, 1, 2};
    n.IsNestingFactor[1] = n.IsNestingFactor[2] = true;
    BuildNestingStructure(state);
    return state;
}

void BM_Nested(benchmark::State& run)
{
    EngineState state = nestedLimit();
    for (auto _ : run) {
        ComputeAnova(state);
        benchmark::DoNotOptimize(state.results.AnovaRowCount);
    }
}

void BM_MultiplicativeCrossed(benchmark::State& run)
{
    EngineState state = limitDesign({2, 2, 2, 4, 7, 73});
    AnalysisSpec& a = state.analysis;
    a.AnalysisMode = 2;
    a.SubjectsFactor = a.ErrorFactor = 6;
    a.NumSubjects = 73;
    a.GroupAnalysis = true;
    a.ModelType = 2;
    a.DeviationTest = run.range(0) == 1;
    equalSpacingCoefficients(state);
    for (auto _ : run) {
        ComputeAnova(state);
        benchmark::DoNotOptimize(state.results.AnovaRowCount);
    }
}

void BM_ComponentsTestNested(benchmark::State& run)
{
    EngineState state = nestedLimit();
    state.analysis.ModelType = 2;
    state.analysis.DeviationTest = false;
    equalSpacingCoefficients(state);
    for (auto _ : run) {
        RunComponentAnalyses(state);
        benchmark::DoNotOptimize(state.results.AnovaRowCount);
    }
    run.counters["runs"] = state.nesting.ComponentRun + 1;
}

}  // namespace

BENCHMARK(BM_CrossedModes)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Nested)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MultiplicativeCrossed)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComponentsTestNested)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
