#pragma once
// The components test of a nested design under the multiplicative model:
// every polynomial component of each substantive factor, each pair, each
// triple and each four of components is analysed by a run of its own on data in which the
// factors involved are reduced to their component contrasts; a final run on
// the whole data builds the table, whose component error rows take the error
// terms those runs found.

#include "programs/tesselin/engine/state.h"

namespace tesselin {

// Replaces factor `factor`'s levels in the working cell array by two
// weighted sums of them: level 1 the sum with weights sqrt 2 x the positive
// part of the component's coefficients, level 2 with sqrt 2 x the negative
// part. Their difference is sqrt 2 x the contrast, so the factor's single df
// carries the contrast's sum of squares and its interactions the contrast's
// error terms. The factor gets 2 levels and NumScores follows.
void ApplyComponentContrast(EngineState& state, int factor, int component);

// Makes the runs, each on a reduced copy of the problem, and the final run
// on `state` itself; the design, the cells and the analysis choices are never
// changed. Stops after a run in which the user chose to return to the data
// entry grid (AbortAnalysis set); the caller then goes back to the grid.
void RunComponentAnalyses(EngineState& state);

}  // namespace tesselin
