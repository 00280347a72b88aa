#pragma once
// Marginal tables of the working cell array: each entry is the total of all
// scores that share one combination of levels of the named factors, and with
// it the margin's raw sum of squares, sum of squared totals / scores per
// total. One generic builder serves every order; the named entry points keep
// the tables other parts of the program read.

#include "engine/state.h"

#include <vector>

struct MarginResult {
    CellArray totals;     // dimensions in the order the factors were named
    long long perTotal = 0;  // scores behind each total
    double rawSS = 0.0;   // sum of totals^2 / perTotal
};

// The marginal table of the given factors (1-based, different, any order).
MarginResult BuildMargin(const CellArray& cells, const std::vector<int>& factors);

// A pair of factors in either order: PairMarginTotals(a, b) for level a of
// `first` and b of `second`, MarginTotals1 and MarginTotals2 for each alone,
// and MarginSS values 1 (second factor), 2 (first factor) and 3 (the pair).
void TwoWayMargins(EngineState& state, int first, int second);
// Three to six factors named in ascending order; each fills its totals table
// (the six-way one keeps none) and MarginSS value 4, 5, 6 or 7.
void ThreeWayMargins(EngineState& state, int f1, int f2, int f3);
void FourWayMargins(EngineState& state, int f1, int f2, int f3, int f4);
void FiveWayMargins(EngineState& state, int f1, int f2, int f3, int f4, int f5);
void SixWayMargins(EngineState& state, int f1, int f2, int f3, int f4, int f5, int f6);
// The totals alone, in tables of their own, for the multiplicative model.
void ThreeWayModelMargins(EngineState& state, int f1, int f2, int f3);
void FourWayModelMargins(EngineState& state, int f1, int f2, int f3, int f4);
