// Quendle's analysis at its largest: three between factors of 2, 2 and 8
// levels (32 treatment combinations) with 511 scores in each, given by
// subjects with 1 to 9 scores: 16352 scores, from the scores to the table.

#include "programs/quendle/engine/unequalscores.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace quendle;

namespace {

AnovaDesign largestDesign()
{
    AnovaDesign d;
    d.BetweenFactorCount = 3;
    d.levels = {2, 2, 8};
    d.names = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    int total = 0;
    for (int k = 0; total < 511; ++k) {
        const int s = std::min(1 + k % 9, 511 - total);
        d.ScoresPerSubject.push_back(s);
        total += s;
    }
    return d;
}

void BM_QuendleAnova16352Scores(benchmark::State& state)
{
    const AnovaDesign d = largestDesign();
    std::mt19937 random(11);
    std::normal_distribution<double> score(500.0, 80.0);
    std::vector<double> scores(size_t(d.scoreCount()));
    for (double& x : scores)
        x = score(random);
    for (auto _ : state) {
        const QuendleTable t = RunAnova(d, scores);
        benchmark::DoNotOptimize(t.AnovaTableRows);
    }
    state.counters["scores"] = double(scores.size());
}

}  // namespace

BENCHMARK(BM_QuendleAnova16352Scores)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
