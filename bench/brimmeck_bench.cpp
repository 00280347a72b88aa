// Brimmeck's factorial analysis of an eight-factor design at the score
// limit: 2 x 2 x 2 x 2 x 2 x 2 x 2 x 127 = 16256 cells, the largest
// eight-factor design within 16352 scores (16352 = 2^5 x 7 x 73 has too few
// prime factors to be split into eight factors). One table of 255 sources
// per iteration, in each analysis type; the AfterTrim runs hand the heap's
// free memory back to the system before each table, the state in which
// memory taken afresh must be paged in again.

#include "programs/brimmeck/engine/brimmeckrequest.h"
#include "programs/brimmeck/engine/factorialanova.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <random>

using namespace brimmeck;

namespace {

BrimmeckDesign limitDesign(AnovaKind kind, int designated)
{
    const std::vector<int> levels{2, 2, 2, 2, 2, 2, 2, 127};
    std::vector<double> values(16256);
    std::mt19937 random(1);
    std::normal_distribution<double> score(500.0, 80.0);
    for (double& x : values)
        x = score(random);
    BrimmeckDesign d = DesignOf({levels, {}, kind, designated}, values);
    d.Cells = CellArray(levels);
    d.Cells.values() = values;
    return d;
}

void runTable(benchmark::State& state, AnovaKind kind, int designated, bool trim = false)
{
    const BrimmeckDesign design = limitDesign(kind, designated);
    BrimmeckResults results;
    for (auto _ : state) {
        if (trim) {
            state.PauseTiming();
            malloc_trim(0);
            state.ResumeTiming();
        }
        RunFactorialAnova(design, UnequalCellInputs{}, PoolLists{}, results);
        benchmark::DoNotOptimize(results.AnovaTableRows);
    }
}

void BM_EightFactorsNoFRatios(benchmark::State& state) { runTable(state, AnovaKind::NoFRatios, 0); }
void BM_EightFactorsIndependentGroups(benchmark::State& state) { runTable(state, AnovaKind::IndependentGroups, 8); }
void BM_EightFactorsRepeatedMeasures(benchmark::State& state) { runTable(state, AnovaKind::RepeatedMeasures, 8); }
void BM_EightFactorsNoFRatiosAfterTrim(benchmark::State& state) { runTable(state, AnovaKind::NoFRatios, 0, true); }
void BM_EightFactorsIndependentGroupsAfterTrim(benchmark::State& state)
{
    runTable(state, AnovaKind::IndependentGroups, 8, true);
}
void BM_EightFactorsRepeatedMeasuresAfterTrim(benchmark::State& state)
{
    runTable(state, AnovaKind::RepeatedMeasures, 8, true);
}

}  // namespace

BENCHMARK(BM_EightFactorsNoFRatios)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EightFactorsIndependentGroups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EightFactorsRepeatedMeasures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EightFactorsNoFRatiosAfterTrim)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EightFactorsIndependentGroupsAfterTrim)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EightFactorsRepeatedMeasuresAfterTrim)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
