#pragma once
// Sums of squares of every source of a crossed design with one value per
// cell, obtained by subtraction from the uncorrected sums of squares of the
// marginal tables, as the classical computing formulas give them:
//   SS(S) = sum over the margin of S of T^2 / n  -  sum of SS(proper subsets)  -  C
// with T the marginal totals, n the cells behind each total and
// C = (grand total)^2 / cells.
//
// The values are taken less the value nearest their grand mean before the
// margins are summed. That changes no source's SS (every term is a function
// of the deviations) but keeps C small, so the subtraction does not cancel
// the digits of scores that are large and close together (reaction times
// near 1000 ms) the way sum T^2 / n - C on the raw scores does; the sums
// and their differences are formed in extended precision (long double).
// Differences from one of the values are exact for integer scores and for
// scores on a common offset, where differences from the grand mean (7/3 ...)
// are not: levels whose totals are equal then give T^2 / n and C as the
// same number, and their SS is exactly 0. What rounding leaves of a zero sum
// elsewhere, above or below zero, is taken as 0 (stats::CleanSumOfSquares
// against the total): no SS is negative.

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
