#pragma once
// Sums of squares of every source of a complete crossed design with one
// score per cell.

#include "common/stats/cellarray.h"

#include <vector>

namespace stats {

struct SourceSums {
    // SS[mask]: the sum of squares of the source made of the factors whose
    // bits are set in mask (bit f-1 for factor f); SS[0] is unused, and so
    // is every mask holding a pooled factor.
    std::vector<double> SS;
    // The sum of the SS of every source holding a pooled factor: the squared
    // deviations of the scores from the means of the cells of the other
    // factors (0 when no factor is pooled).
    double pooledSS = 0.0;
    double grandTotal = 0.0;  // sum of the scores
    double rawSS = 0.0;       // sum of the squared scores
    double totalSS = 0.0;     // sum of squared deviations from the grand mean
    long long count = 0;
    // The value subtracted from every score before any total is formed:
    // the first score. meanDeviation is the mean of the scores less it.
    double reference = 0.0;
    double meanDeviation = 0.0;
    // The marginal totals of the scores less `reference`, of every mask
    // without a pooled factor, in one block: the table of a mask starts at
    // offsets[mask] and has the mask's factors as dimensions in ascending
    // order, the first cycling fastest. Each total lies reference * (scores
    // per total) below the total of the raw scores; effects, and contrasts
    // whose weights sum to zero over a factor, are the same from either.
    std::vector<double> totals;
    std::vector<size_t> offsets;
    std::vector<int> levels;
    unsigned pooled = 0;

    // The totals of `mask` (no pooled factor) as a table (of the scores less
    // `reference`).
    CellArray marginTotals(unsigned mask) const;
};

// The sum of squares of each main effect and interaction, and of the
// sources holding a factor of `pooledFactors` together (a Replicates factor
// whose sources all pool into Within).
//
// The pooled sum is found in one pass as the squared deviations of the
// scores from their cell means over the unpooled factors. The other sources
// come from the table of those cells by the classical subtraction
//   SS(S) = sum over T within S of (-1)^(|S|-|T|) [T],
//   [T]   = sum over the margin of T of (total^2 / scores per total),
// with every total taken about the grand mean. The totals are formed from
// the scores less the first score, which is exact for integer scores and
// for scores on a large common offset (reaction times near 1000 ms,
// 1000000.25 ...), and then moved to the grand mean, so the brackets stay of
// the size of the sums of squares they are formed from and the subtraction
// keeps the digits the textbook sum(x^2) - (sum x)^2 / N on raw scores would
// cancel away. The brackets are summed in long double. A sum left by
// rounding alone (stats::CleanSumOfSquares against the total) is 0, and no
// sum is negative.
//
// Every margin is collapsed, from the smallest table one factor larger, into
// one block that `into` keeps between calls, so repeated analyses allocate
// nothing once the block has grown to the design's size.
void ComputeSourceSums(const CellArray& cells, unsigned pooledFactors, SourceSums& into);
SourceSums ComputeSourceSums(const CellArray& cells, unsigned pooledFactors = 0);

// The total of the table collapsed onto the given dimensions (1-based, in
// the order given, which becomes the result's dimension order).
CellArray CollapseOnto(const CellArray& cells, const std::vector<int>& dimensions);

}  // namespace stats
