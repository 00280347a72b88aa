#pragma once
// The working cell array and the flat score vectors, and the per-subject
// analysis that reshapes it.
//
// Every analysis, marginal table and means table reads the working cell
// array, CellArray2 .. CellArray6 chosen by the current NumFactors. The flat
// vectors (Scores, AdjustedScores, TransformedScores) are in grid order,
// factor 1 cycling fastest, which is also the order in which a CellArray
// stores its entries, so loading is a copy of the vector.
//
// A subject's analysis works on a slice of the problem without the Subjects
// factor, a new value: its working array is that subject's slice, with one
// dimension fewer, and the factors after the Subjects factor move down one
// place. The full design's array is carried along untouched.
//
// A vector, permutation or cell array whose size does not match the design
// is refused with BasicError::SubscriptOutOfRange before anything changes.

#include "programs/tesselin/engine/state.h"

#include <vector>

namespace tesselin {

// Allocates the design's cell array (NumFactors dimensions of FactorLevels)
// and fills it from Scores, as the data grid does when it accepts the scores.
void FillCellsFromScores(EngineState& state);

// Loads a transformed score vector (in practice TransformedScores) into the
// working cell array of the current NumFactors and returns the scores in
// grid order. With MonanovaActive the vector is in the order of the
// monotone transformation's output: position q goes to grid position
// MonanovaPermutation[q]; the vector given is left as it is.
std::vector<double> LoadScoresIntoCells(EngineState& state, const std::vector<double>& scores);

// Puts the design's level counts back (FactorLevels from DesignLevels,
// NumScores their product) and reloads the design's cell array from
// AdjustedScores when DataTransformed is set, else from Scores. Called only
// while no subject is taken out.
void RestoreWorkingScores(EngineState& state);

// Cuts subject CurrentSubject's slice out of the full design's cell array
// (NumFactors dimensions) into the array of one dimension fewer, whose
// dimensions are the other factors in their order, and empties
// SavedLevelLabels. A design of two factors has no slice: only the labels
// are emptied; so is a design without a Subjects factor. A subject outside
// the Subjects factor's levels gives an all-zero slice.
void ExtractSubject(EngineState& state);

// The problem as the analysis of `subject` sees it, computed from `whole` and
// leaving it as it is: a copy with AnalysisMode := 1, CurrentSubject :=
// subject, SavedSubjectsFactor := SubjectsFactor; then, when a Subjects
// factor is designated: NumScores divided by its levels, the step label
// "  Subject n" after the problem label, the slice extracted, the design-order
// levels, names and labels saved, the later factors moved down one place
// (their levels, names, full names, labels and, under the multiplicative
// model, the subject's coefficient blocks other than the Replicates
// factor's), the Replicates index lowered when it followed the Subjects
// factor, ErrorFactor := ReplicatesFactor, SubjectsFactor := none and
// NumFactors one fewer. A subject's slice is cut from the whole problem (see
// WholeProblem).
EngineState SubjectSlice(const EngineState& whole, int subject);

// The whole problem that `step` was cut from, computed from it and leaving
// it as it is: a copy with the Subjects factor, the Replicates index, every
// moved factor's levels, names, full names and labels, and the moved
// coefficient blocks back in design order, NumScores the whole design's
// count; with a transformation active the design's cell array holds the raw
// or adjusted scores. A state with no subject taken out is copied as it is.
EngineState WholeProblem(const EngineState& step);

}  // namespace tesselin
