#pragma once
// Two-way means of a pair of factors and the panel slices the cell means,
// simple effects and plot windows show. Means are unweighted: every cell of
// the working cell array counts once.

#include "programs/brimmeck/engine/brimmeckstate.h"

namespace brimmeck {

// PairMeans.at({i, j}): the mean of the cells with factor `first` at level i
// and `second` at level j, over every other factor; the first index always
// belongs to `first`, so (b, a) gives the transpose of (a, b). The factors
// are distinct, 1..dimensions of `cells`.
CellArray ComputePairMeans(const CellArray& cells, int first, int second);

// The cells at level `panelLevel` of `panelFactor`, as a table over the
// other factors in ascending order: the cell array of the panel. A level
// beyond the factor's levels gives a table of zeros.
CellArray ComputePanelMeans(const CellArray& cells, int panelFactor, int panelLevel);

// The means of the pair (first, second) in the panel at level `panelLevel`
// of `panelFactor`: .at({i, j}) is the mean of the cells with `first` at
// level i, `second` at level j and the panel factor at its level, over
// every other factor. The three factors are distinct, in the numbering of
// `cells`; the panel is taken as a new table, so `cells` and the design
// stay as they are.
CellArray PanelPairMeans(const CellArray& cells, int first, int second, int panelFactor, int panelLevel);

}  // namespace brimmeck
