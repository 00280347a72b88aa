// Lisketh's comparisons at their largest: 300 groups of 50 scores with all
// 299 trend components (the weighted orthogonal polynomials of every degree
// and the table with its texts), and the most scores a design holds, 16352
// in 8176 groups of 2, for one linear comparison, typed or as the linear
// trend component tested against the remainder, and the same linear
// comparison on 300 groups of 50. Each run starts from the scores.

#include "programs/lisketh/engine/comparisontable.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace lisketh;

namespace {

GroupScores groupsOf(int groups, int size)
{
    std::mt19937 random(11);
    std::normal_distribution<double> score(500.0, 80.0);
    GroupScores scores(static_cast<size_t>(groups), std::vector<double>(static_cast<size_t>(size)));
    for (size_t j = 0; j < scores.size(); ++j) {
        for (double& x : scores[j])
            x = score(random) + 0.002 * double(j) * double(j);
    }
    return scores;
}

std::vector<double> levels(int groups)
{
    std::vector<double> x;
    for (int i = 1; i <= groups; ++i)
        x.push_back(i);
    return x;
}

void BM_AllTrendComponents300Groups(benchmark::State& state)
{
    const GroupScores groups = groupsOf(300, 50);
    const std::vector<double> x = levels(300);
    for (auto _ : state) {
        const GroupSums sums = ComputeGroupSums(groups, Design::IndependentGroups);
        const ComparisonRequest request{Partition::AllComponents, WeightedOrthogonalCoefficients(x, sums.sizes, 299),
                                        ComparisonNames(true, 299), 0};
        const ComparisonTable table = BuildComparisonTable(sums, request);
        const std::vector<TableLine> lines = ComparisonTableTexts(table, false);
        benchmark::DoNotOptimize(lines.data());
    }
}

// The coefficients alone, the bulk of the work above.
void BM_TrendCoefficients300Groups(benchmark::State& state)
{
    const std::vector<double> x = levels(300);
    const std::vector<int> sizes(300, 50);
    for (auto _ : state) {
        const CoefficientSets sets = WeightedOrthogonalCoefficients(x, sizes, 299);
        benchmark::DoNotOptimize(sets.data());
    }
}

// One typed linear comparison, (2i - k - 1) for group i, on k groups of n,
// typed once as the set-up window takes it.
void linearComparison(benchmark::State& state, int k, int n)
{
    const GroupScores groups = groupsOf(k, n);
    std::vector<double> linear;
    for (int i = 1; i <= k; ++i)
        linear.push_back(2.0 * i - k - 1.0);
    const ComparisonRequest request{Partition::Comparisons, {linear}, ComparisonNames(false, 1), 0};
    for (auto _ : state) {
        const GroupSums sums = ComputeGroupSums(groups, Design::IndependentGroups);
        const ComparisonTable table = BuildComparisonTable(sums, request);
        const std::vector<TableLine> lines = ComparisonTableTexts(table, false);
        benchmark::DoNotOptimize(lines.data());
    }
}

void BM_LinearComparison8176Groups(benchmark::State& state)
{
    linearComparison(state, 8176, 2);
}

void BM_LinearComparison300Groups(benchmark::State& state)
{
    linearComparison(state, 300, 50);
}

void BM_LinearComponent8176Groups(benchmark::State& state)
{
    const GroupScores groups = groupsOf(8176, 2);
    const std::vector<double> x = levels(8176);
    for (auto _ : state) {
        const GroupSums sums = ComputeGroupSums(groups, Design::IndependentGroups);
        const ComparisonRequest request{Partition::SingleComponent, WeightedOrthogonalCoefficients(x, sums.sizes, 1),
                                        ComparisonNames(true, 1), 1};
        const ComparisonTable table = BuildComparisonTable(sums, request);
        const std::vector<TableLine> lines = ComparisonTableTexts(table, false);
        benchmark::DoNotOptimize(lines.data());
    }
}

}  // namespace

BENCHMARK(BM_AllTrendComponents300Groups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrendCoefficients300Groups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinearComparison8176Groups)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LinearComparison300Groups)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LinearComponent8176Groups)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
