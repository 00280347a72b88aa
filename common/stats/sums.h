#pragma once
// Sums of squares of every source of a complete crossed design with one
// score per cell.

#include "common/stats/cellarray.h"

#include <vector>

namespace stats {

struct SourceSums {
    // SS[mask]: the sum of squares of the source made of the factors whose
    // bits are set in mask (bit f-1 for factor f); SS[0] is unused.
    std::vector<double> SS;
    double grandTotal = 0.0;  // sum of the scores
    double rawSS = 0.0;       // sum of the squared scores
    double totalSS = 0.0;     // sum of squared deviations from the grand mean
    long long count = 0;
    // The value subtracted from every score before any total is formed:
    // the first score.
    double reference = 0.0;
    // The marginal totals of the scores less `reference`, of every factor
    // mask, dimensions the mask's factors in ascending order; totals[full
    // mask] holds the cells. Each lies reference * (scores per total) below
    // the total of the raw scores; effects, and contrasts whose weights sum
    // to zero over a factor, are the same from either.
    std::vector<std::vector<double>> totals;
    std::vector<int> levels;

    // The totals of `mask` as a table (of the scores less `reference`).
    CellArray marginTotals(unsigned mask) const;
};

// The sum of squares of each main effect and interaction.
//
// Each source's effects are found by sweeping its table of marginal means:
// the mean over each of its factors is subtracted in turn, which leaves the
// interaction effects of exactly those factors; SS = (scores per margin
// cell) * sum of squared effects. This equals the textbook
// raw(S) - C - sum of SS(proper subsets of S), but works on deviations, so
// ordinary data such as reaction times near 1000 ms keep their significant
// digits instead of losing them to the cancellation of two huge sums, and a
// source with no effect gets exactly 0 when its margin means are equal. A
// sum left by rounding alone (stats::CleanSumOfSquares against the total)
// is 0 as well.
//
// The marginal tables are built by collapsing, from the smallest table one
// factor larger, so each table costs its parent's size rather than a pass
// over every score. They hold totals of the scores less the first score:
// totals of raw scores that sit on a large common offset (1000000.25,
// 1000003.5 ...) keep only the digits the offset leaves over, and every
// sum of squares would lose as many; the differences from the first score
// are exact for such scores, and subtracting a constant changes no effect.
SourceSums ComputeSourceSums(const CellArray& cells);

// The marginal totals of every factor mask of the cells (bit f-1 for
// factor f): entry [mask] lists the totals with the mask's factors as
// dimensions in ascending order, the first cycling fastest; entry [0] holds
// the grand total and entry [full mask] the cells themselves. Each table is
// collapsed from the smallest table one factor larger, so a design of eight
// factors costs a few passes over its cells, not one pass per table.
// With a `reference`, every cell is taken less it: totals of differences keep
// their digits where the scores sit on a large common offset.
std::vector<std::vector<double>> MarginTotalsOfEveryMask(const CellArray& cells, double reference = 0.0);

// The total of the table collapsed onto the given dimensions (1-based, in
// the order given, which becomes the result's dimension order).
CellArray CollapseOnto(const CellArray& cells, const std::vector<int>& dimensions);

}  // namespace stats
