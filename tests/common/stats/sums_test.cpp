// Sums of squares of crossed designs against the textbook bracket formulas
// (inclusion-exclusion over raw margin sums, in long double), and the
// relations every decomposition must satisfy.

#include "common/stats/sums.h"

#include <gtest/gtest.h>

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
