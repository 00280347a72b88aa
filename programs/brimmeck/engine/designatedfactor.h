#pragma once
// The design without its designated factor (Replicates or Subjects), for the
// analyses that work on one value per cell of the other factors.

#include "programs/brimmeck/engine/brimmeckstate.h"

#include <vector>

namespace brimmeck {

// The reduced design, computed from `design` and leaving it as it is: the
// factors after the designated one move down one place (levels, names, full
// names and, when they are in use, level labels), DesignatedFactor becomes
// the whole design's NumFactors (no factor of the reduced design),
// NumFactors is one fewer and NumScores becomes NumCells. The nesting
// statements take the new numbers of their factors; those that name the
// designated factor are dropped. The cell array is
// copied unchanged; the caller fills it for the reduced levels.
BrimmeckDesign WithoutDesignatedFactor(const BrimmeckDesign& design);

// The proportional analysis's per-factor sums of squares in the reduced
// design's numbering: the entries after the designated factor move down one
// place, the others stay.
std::vector<double> WithoutDesignatedFactor(const BrimmeckDesign& design, const std::vector<double>& factorSS);

}  // namespace brimmeck
