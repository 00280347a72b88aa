// Darrowin's Tukey table at its largest: 300 groups of 50 scores (15000
// scores, within the 16352 a design holds), 44850 pairs with their texts
// and marks, from the scores through the group statistics and the
// analysis of variance.

#include "programs/darrowin/engine/groupstatistics.h"
#include "programs/darrowin/engine/onewaytable.h"
#include "programs/darrowin/engine/tukeytable.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace darrowin;

namespace {

GroupScores design(size_t groupCount, size_t groupSize)
{
    std::mt19937 random(7);
    std::normal_distribution<double> score(500.0, 80.0);
    GroupScores groups(groupCount, std::vector<double>(groupSize));
    for (size_t j = 0; j < groups.size(); ++j) {
        for (double& x : groups[j])
            x = score(random) + 0.2 * double(j);
    }
    return groups;
}

GroupScores largestDesign()
{
    return design(300, 50);
}

void BM_TukeyTable300Groups(benchmark::State& state)
{
    const GroupScores groups = largestDesign();
    for (auto _ : state) {
        const GroupStatistics s = ComputeGroupStatistics(groups);
        const OneWayAnova anova = ComputeOneWayAnova(s, OneWayOptions{});
        const TukeyTable table = ComputeTukeyTable(TukeyInputOf(s, anova));
        benchmark::DoNotOptimize(table.rows.data());
    }
}

// The Calculate command's engine on the same design: the group statistics
// with their 95% and 99% intervals, 300 groups all on 49 df.
void BM_GroupStatistics300Groups(benchmark::State& state)
{
    const GroupScores groups = largestDesign();
    for (auto _ : state) {
        const GroupStatistics s = ComputeGroupStatistics(groups);
        benchmark::DoNotOptimize(s.limits99.data());
    }
}

// Calculate and the Tukey button on 20 groups of 800: the Tukey points
// are two studentized range quantiles at 20 means on 15,980 error df.
void BM_CalculateAndTukey20Groups(benchmark::State& state)
{
    const GroupScores groups = design(20, 800);
    for (auto _ : state) {
        const GroupStatistics s = ComputeGroupStatistics(groups);
        const OneWayAnova anova = ComputeOneWayAnova(s, OneWayOptions{});
        const TukeyTable table = ComputeTukeyTable(TukeyInputOf(s, anova));
        benchmark::DoNotOptimize(table.rows.data());
    }
}

}  // namespace

BENCHMARK(BM_CalculateAndTukey20Groups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupStatistics300Groups)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TukeyTable300Groups)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
