#pragma once
// The simple effects of the pair the cell means window shows: worked out
// on the data in force, by the analysis the design window chose, and shown
// in the table window.

#include "programs/brimmeck/engine/brimmeckrequest.h"
#include "programs/brimmeck/engine/simpleeffects.h"

#include <utility>

class QWidget;

namespace brimmeck {

struct BrimmeckProgram;

// The accepted scores' design as the engine reads it, on the names the
// table's sources give the factors.
BrimmeckRequest AnalysisRequestOf(const BrimmeckProgram& program);

// The simple effects of `pair` (design numbering): on the accepted scores
// (their design left in `design`), or on the unequal cell size data.
SimpleEffectsEnd RunPairSimpleEffects(BrimmeckProgram& program, std::pair<int, int> pair, BrimmeckDesign& design,
                                      BrimmeckResults& results);

// Runs the simple effects of `pair` and, when the table is there, leaves
// `from` for the table window; a run ended by a question leaves it for the
// window the scores were entered in. False when `from` stays, the table
// not being shown; `notAppropriate` then tells whether the design has no
// simple effects of the pair.
bool ShowSimpleTable(BrimmeckProgram& program, std::pair<int, int> pair, QWidget* from, bool* notAppropriate);

}  // namespace brimmeck
