#pragma once
// The scores of one run of the monotone transformation, in the order the
// descent reads them, and the way back to the cells.

#include "programs/tesselin/engine/state.h"

namespace tesselin {

// From the working cell array: OriginalScores and TransformedScores in grid
// order; the Replicates factor, then the Subjects factor, then (with more
// than two substantive factors and a choice other than "All") every
// substantive factor not among the chosen ones moved outermost, the last
// counted in CollapseMask and LeftOutFactorCount; SubstantiveFactors the
// level counts of the included factors in design order; ReorderedScores in
// the order of the transformation; and MonanovaPermutation, for each of its
// positions, the grid position of the same score, composed over every move.
// Factors are matched to the choice by their design index.
void PrepareMonanovaScores(EngineState& state);

}  // namespace tesselin
