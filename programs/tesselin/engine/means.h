#pragma once
// Means tables of the working cell array for the result windows: the cell
// means of a pair of factors (cell means and plot windows, scale values,
// the multiplicative model's totals) and geometric-mean scale values.
//
// Both read whatever the working array holds: the whole design or one
// subject's slice, raw, adjusted or transformed scores. Factors are given by
// number (1..NumFactors); the second factor may also be kNoFactor, a factor
// absent from the design, which has one level. A working array that does not
// match the design, or a factor number outside these, is refused with
// BasicError::SubscriptOutOfRange.

#include "programs/tesselin/engine/state.h"

namespace tesselin {

// PairTotals.at({a, b}): the total of the cells with factor `first` at level
// a and `second` at level b; PairMeans.at({a, b}) that total divided by the
// number of cells behind it. With `second` absent, b runs over one level.
//
// FactorLevelMeans[a] (levels from 1) gets the cells at level a of `first`
// added to what it holds, and the whole is then divided by the number of
// cells at one level of `first`; every caller clears it first
// (assign(levels + 2, 0.0)), which makes it the marginal means of `first`.
// A shorter vector is lengthened with zeros.
void TwoWayMeans(EngineState& state, int first, int second);

// OneFactorMeans[f] (levels from 1, recreated): for level f of `factor`, the
// arithmetic mean over every combination of the levels of the other factors
// of the geometric mean of the cells across the levels of `geometric`.
// The geometric mean is exp(mean of the logarithms), which stays in range
// where the product of many large or small scores would not. A zero cell
// gives a geometric mean of 0; a negative cell has none and is refused with
// error 5, "Invalid procedure call or argument".
void FactorMeans(EngineState& state, int factor, int geometric);

}  // namespace tesselin
