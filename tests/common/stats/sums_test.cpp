// Sums of squares of crossed designs against the textbook bracket formulas
// (inclusion-exclusion over raw margin sums, in long double), and the
// relations every decomposition must satisfy.

#include "common/stats/sums.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <map>
#include <random>

namespace {

CellArray randomCells(const std::vector<int>& levels, std::mt19937& random, double offset)
{
    CellArray cells(levels);
    std::uniform_real_distribution<double> score(0.0, 20.0);
    for (size_t p = 0; p < cells.size(); ++p)
        cells[p] = offset + std::round(score(random) * 100.0) / 100.0;
    return cells;
}

// [U]: sum of squared totals of the margin of U / scores per total.
long double bracket(const CellArray& cells, unsigned mask)
{
    const int k = cells.dimensions();
    std::map<std::vector<int>, long double> totals;
    std::vector<int> level(size_t(k), 1);
    for (size_t p = 0; p < cells.size(); ++p) {
        std::vector<int> key;
        for (int d = 0; d < k; ++d)
            if (mask & (1u << d))
                key.push_back(level[size_t(d)]);
        totals[key] += cells[p];
        for (int d = 0; d < k; ++d) {
            if (++level[size_t(d)] <= cells.levels(d + 1))
                break;
            level[size_t(d)] = 1;
        }
    }
    long double sum = 0;
    for (const auto& entry : totals)
        sum += entry.second * entry.second;
    return sum / (long double)(cells.size() / totals.size());
}

long double bracketSS(const CellArray& cells, unsigned mask)
{
    long double ss = 0;
    for (unsigned sub = mask;; sub = (sub - 1) & mask) {
        const int sign = (std::popcount(mask) - std::popcount(sub)) % 2 ? -1 : 1;
        ss += sign * bracket(cells, sub);
        if (sub == 0)
            break;
    }
    return ss;
}

}  // namespace

TEST(SourceSums, AgreeWithBracketFormulasAndAddUpToTotal)
{
    std::mt19937 random(20261214);
    const std::vector<std::vector<int>> designs = {
        {2, 3}, {4, 5}, {3, 2, 4}, {2, 2, 2, 3}, {3, 2, 2, 2, 3}, {2, 2, 3, 2, 2, 2}, {2, 3, 2, 4, 2, 3}};
    for (const auto& levels : designs) {
        SCOPED_TRACE(levels.size());
        const CellArray cells = randomCells(levels, random, 0.0);
        const stats::SourceSums sums = stats::ComputeSourceSums(cells);
        const unsigned full = (1u << levels.size()) - 1;
        double sum = 0.0;
        for (unsigned mask = 1; mask <= full; ++mask) {
            const double expected = double(bracketSS(cells, mask));
            EXPECT_NEAR(sums.SS[mask], expected, 1e-9 * std::max(1.0, expected)) << "mask " << mask;
            sum += sums.SS[mask];
        }
        const double total = double(bracket(cells, full) - bracket(cells, 0));
        EXPECT_NEAR(sums.totalSS, total, 1e-9 * total);
        EXPECT_NEAR(sum, sums.totalSS, 1e-9 * total);
    }
}

TEST(SourceSums, LargeCommonOffsetKeepsEverySumOfSquares)
{
    // Scores near a million with effects of a few units: a constant added to
    // every score changes no effect.
    std::mt19937 first(7);
    std::mt19937 second(7);
    const std::vector<int> levels = {3, 4, 2, 5};
    const stats::SourceSums near0 = stats::ComputeSourceSums(randomCells(levels, first, 0.0));
    const stats::SourceSums near1e6 = stats::ComputeSourceSums(randomCells(levels, second, 1.0e6));
    for (size_t mask = 1; mask < near0.SS.size(); ++mask)
        EXPECT_NEAR(near1e6.SS[mask], near0.SS[mask], 1e-7 * std::max(1.0, near0.SS[mask]));
    EXPECT_NEAR(near1e6.totalSS, near0.totalSS, 1e-8 * near0.totalSS);
}

TEST(SourceSums, EqualMarginMeansGiveExactlyZero)
{
    // Factor 2's level totals are equal: 1+4 = 2+3.
    CellArray cells({2, 2});
    cells.values() = {1, 4, 2, 3};
    const stats::SourceSums sums = stats::ComputeSourceSums(cells);
    EXPECT_EQ(sums.SS[2], 0.0);
    EXPECT_DOUBLE_EQ(sums.SS[1], 4.0);  // means 1.5 and 3.5 about 2.5, two scores each
    EXPECT_DOUBLE_EQ(sums.grandTotal, 10.0);
    EXPECT_DOUBLE_EQ(sums.rawSS, 30.0);
}

namespace {

// Mean deviations from the grand mean over the margin of `mask`, keyed by
// the levels of the mask's factors, in long double.
std::map<std::vector<int>, long double> marginMeans(const CellArray& cells, unsigned mask, long double grandMean)
{
    std::map<std::vector<int>, std::pair<long double, long double>> sums;
    std::vector<int> level(size_t(cells.dimensions()), 0);
    for (size_t p = 0; p < cells.size(); ++p) {
        std::vector<int> key;
        for (int d = 0; d < cells.dimensions(); ++d)
            key.push_back(mask & (1u << d) ? level[size_t(d)] : -1);
        auto& entry = sums[key];
        entry.first += (long double)cells[p] - grandMean;
        entry.second += 1;
        for (int d = 0; d < cells.dimensions(); ++d) {
            if (++level[size_t(d)] < cells.levels(d + 1))
                break;
            level[size_t(d)] = 0;
        }
    }
    std::map<std::vector<int>, long double> means;
    for (const auto& [key, entry] : sums)
        means[key] = entry.first / entry.second;
    return means;
}

std::vector<int> keyOf(const std::vector<int>& level, unsigned mask)
{
    std::vector<int> key;
    for (size_t d = 0; d < level.size(); ++d)
        key.push_back(mask & (1u << d) ? level[d] : -1);
    return key;
}

// The deviation formula in long double, a method of its own: each score's
// effect of source S is the alternating sum of the marginal means of the
// subsets of S (two passes: the grand mean, then mean deviations from it),
// and SS(S) is the sum over the scores of the squared effects. The pooled
// sum is the squared deviations from the means of the unpooled cells.
struct DeviationReference {
    std::vector<long double> ss;
    long double pooled = 0;
};

DeviationReference deviationReference(const CellArray& cells, unsigned pooled)
{
    const int k = cells.dimensions();
    const unsigned full = (1u << k) - 1;
    long double grandMean = 0;
    for (double x : cells.values())
        grandMean += x;
    grandMean /= (long double)cells.size();
    std::vector<std::map<std::vector<int>, long double>> means;
    for (unsigned mask = 0; mask <= full; ++mask)
        means.push_back(marginMeans(cells, mask, grandMean));

    DeviationReference out;
    out.ss.assign(full + 1, 0);
    std::vector<int> level(size_t(k), 0);
    for (size_t p = 0; p < cells.size(); ++p) {
        for (unsigned mask = 1; mask <= full; ++mask) {
            long double effect = 0;
            for (unsigned sub = mask;; sub = (sub - 1) & mask) {
                const int sign = (std::popcount(mask) - std::popcount(sub)) % 2 ? -1 : 1;
                effect += sign * means[sub][keyOf(level, sub)];
                if (sub == 0)
                    break;
            }
            out.ss[mask] += effect * effect;
        }
        const long double deviation =
            (long double)cells[p] - grandMean - means[full & ~pooled][keyOf(level, full & ~pooled)];
        out.pooled += deviation * deviation;
        for (int d = 0; d < k; ++d) {
            if (++level[size_t(d)] < cells.levels(d + 1))
                break;
            level[size_t(d)] = 0;
        }
    }
    return out;
}

}  // namespace

TEST(SourceSums, ScoresNearAMillionKeepTenDigitsOfEverySumOfSquares)
{
    // Scores of 1e6 plus noise below 1: each sum of squares, and the pooled
    // sum of the sources with the last factor, to 10 significant digits of
    // the deviation formula in long double.
    struct Design { std::vector<int> levels; unsigned pooled; };
    const Design designs[] = {{{3, 4, 2, 5}, 0u}, {{3, 2, 4, 6}, 8u}, {{2, 3, 2, 2, 7}, 16u}};
    std::mt19937 random(1000000);
    std::uniform_real_distribution<double> noise(0.0, 1.0);
    for (const Design& design : designs) {
        SCOPED_TRACE(design.levels.size());
        CellArray cells(design.levels);
        for (double& x : cells.values())
            x = 1.0e6 + noise(random);
        const stats::SourceSums sums = stats::ComputeSourceSums(cells, design.pooled);
        const DeviationReference reference = deviationReference(cells, design.pooled);
        long double pooledTotal = 0;
        long double total = 0;
        for (unsigned mask = 1; mask < sums.SS.size(); ++mask) {
            total += reference.ss[mask];
            if (mask & design.pooled) {
                pooledTotal += reference.ss[mask];
                continue;
            }
            EXPECT_NEAR(sums.SS[mask], double(reference.ss[mask]), 1e-10 * double(reference.ss[mask]))
                << "mask " << mask;
        }
        if (design.pooled != 0) {
            EXPECT_NEAR(sums.pooledSS, double(reference.pooled), 1e-10 * double(reference.pooled));
            EXPECT_NEAR(double(pooledTotal), double(reference.pooled), 1e-12 * double(reference.pooled));
        }
        EXPECT_NEAR(sums.totalSS, double(total), 1e-10 * double(total));
    }
}
