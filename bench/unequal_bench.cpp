// Brimmeck's unequal cell size analyses at the score limit, from the
// accepted sizes and scores to the finished table, as the analysis button
// runs them.
//
// Unweighted means: seven factors of two levels and the Replicates factor
// of 127 planned scores (2^7 x 127 = 16256 planned), cell sizes 120 to 127
// by a rule: 15860 scores, 128 cell means, a table of 127 sources.
// Proportional cell sizes: the analysis has two substantive factors by its
// definition, so the design is A (2) x B (2) x Replicates (4088 planned,
// 2 x 2 x 4088 = 16352), sizes 14 x (16, 17) x (16, 17): 15246 scores.

#include "programs/brimmeck/engine/brimmeckrequest.h"
#include "programs/brimmeck/engine/unequalanalyses.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace brimmeck;

namespace {

std::vector<double> scoresFor(const std::vector<int>& sizes)
{
    int n = 0;
    for (int s : sizes)
        n += s;
    std::vector<double> x(static_cast<size_t>(n));
    std::mt19937 random(1);
    std::normal_distribution<double> score(500.0, 80.0);
    for (double& v : x)
        v = score(random);
    return x;
}

void BM_UnweightedMeansEightFactors(benchmark::State& state)
{
    std::vector<int> sizes(128);
    for (size_t c = 0; c < sizes.size(); ++c)
        sizes[c] = 120 + int((c * 5) % 8);
    const std::vector<double> scores = scoresFor(sizes);
    BrimmeckRequest request{{2, 2, 2, 2, 2, 2, 2, 127}, {}, AnovaKind::IndependentGroups, 8};
    BrimmeckDesign design;
    BrimmeckResults results;
    for (auto _ : state) {
        const PreparedCells prepared = PrepareUnweightedMeans(sizes, scores);
        request.unequal = prepared.inputs;
        RunBrimmeckAnova(request, prepared.cellValues, design, results);
        benchmark::DoNotOptimize(results.AnovaTableRows);
    }
    state.counters["scores"] = double(scores.size());
}

void BM_ProportionalCellSizes(benchmark::State& state)
{
    const std::vector<int> sizes{14 * 16 * 16, 14 * 17 * 16, 14 * 16 * 17, 14 * 17 * 17};
    const std::vector<double> scores = scoresFor(sizes);
    BrimmeckRequest request{{2, 2, 4088}, {}, AnovaKind::IndependentGroups, 3};
    BrimmeckDesign design;
    BrimmeckResults results;
    for (auto _ : state) {
        const PreparedCells prepared = PrepareProportionalN(3, 3, 2, 2, sizes, scores);
        request.unequal = prepared.inputs;
        RunBrimmeckAnova(request, prepared.cellValues, design, results);
        benchmark::DoNotOptimize(results.AnovaTableRows);
    }
    state.counters["scores"] = double(scores.size());
}

}  // namespace

BENCHMARK(BM_UnweightedMeansEightFactors)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProportionalCellSizes)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
