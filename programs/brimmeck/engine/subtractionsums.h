#pragma once
// Sums of squares of every source of a crossed design with one value per
// cell, obtained by subtraction from the uncorrected sums of squares of the
// marginal tables, as the classical computing formulas give them:
//   SS(S) = sum over the margin of S of T^2 / n  -  sum of SS(proper subsets)  -  C
// with T the marginal totals, n the cells behind each total and
// C = (grand total)^2 / cells.
//
// The sums come from stats::ComputeSourceSums: the margin totals are formed
// from the values less the first value (exact for integer scores and for
// scores on a common offset) and taken about the grand mean before they are
// squared. That changes no source's SS but keeps C small, so the
// subtraction does not cancel the digits of scores that are large and close
// together (reaction times near 1000 ms) the way sum T^2 / n - C on the raw
// scores does; the brackets and their differences are formed in extended
// precision (long double). What rounding leaves of a zero sum, above or
// below zero, is taken as 0 (stats::CleanSumOfSquares against the total): no
// SS is negative.

#include "common/stats/cellarray.h"

#include <vector>

namespace brimmeck {

struct SubtractionSums {
    // SS[mask]: the source of the factors whose bits are set (bit f-1 for
    // factor f); SS[0] is unused.
    std::vector<double> SS;
    double GrandTotal = 0.0;
    double CellSumSq = 0.0;       // sum of the squared values
    double CorrectionTerm = 0.0;  // GrandTotal^2 / cells
    double TotalSS = 0.0;         // sum of squared deviations from the grand mean, never below 0
};

// Every source of a design of 1 to 8 factors.
SubtractionSums ComputeSubtractionSums(const CellArray& cells);

}  // namespace brimmeck
