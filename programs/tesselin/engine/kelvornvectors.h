#pragma once
// The score vectors of a transformation toward additivity: the working
// scores flattened in grid order, and rearranged cell by cell over the
// substantive factors so that the scores of one cell (its replicates and
// subjects) stand together.

#include "programs/tesselin/engine/state.h"

namespace tesselin {

// Copies the working cell array (NumFactors dimensions, 2 to 6) into
// vectors.OriginalScores and transform.TransformedScores, both in grid
// order, and into the working copy, whose current order becomes the design
// order. Other factor counts leave everything as it was.
void FlattenScores(EngineState& state);

// Moves factor `factor` (a design index of the run, from 1) of the working
// copy outermost, so that it varies slowest; the other factors keep their
// order. ReorderedScores then holds the copy flattened in the new order.
// Does nothing with fewer than three factors.
void MoveFactorOutermost(EngineState& state, int factor);

// Puts the scores cell by cell: the cells of the first q factors of the
// current order (q = SubstantiveFactors.size(), their level counts) with the
// first factor slowest and the last fastest, the R = N / (L1..Lq) scores of
// each cell together in the current order of the other factors.
// ReorderIndex records where each score came from.
void ReorderScores(EngineState& state);

// The preparation of a polynomial run: FlattenScores, the Replicates and
// then the Subjects factor moved outermost, the substantive factors' level
// counts, ReorderScores and SubstantiveCellCount.
void PrepareScoreVectors(EngineState& state);

}  // namespace tesselin
