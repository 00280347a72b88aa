#pragma once
// Nested designs: the lists of sources pooled into each error term, and the
// rework of the crossed table into the table of the nested design.

#include "programs/tesselin/engine/state.h"

namespace tesselin {

// The bit of factor `factor` (from 1) in a set of factors; 0 for a number
// that names no factor.
inline unsigned FactorBit(int factor)
{
    return factor >= 1 && factor <= kMaxFactors ? 1u << (factor - 1) : 0u;
}

// Turns the nesting declarations into nesting lists. List f (f = 1..k)
// starts with factor f alone and, when f is nested under other factors,
// holds f with each of them and with every combination of them (subjects
// within Drug, within Gender, within Drug x Gender). The lists after them
// combine the lists of two to five factors: an entry is the set of factors
// that occur in exactly one of the combined entries (Subjects-within-Drug
// combined with Subjects x Time gives Drug x Time x Subjects minus one
// Subjects: SxDxT), and a combined list that repeats an entry of an earlier
// list is emptied. Factors are matched by their number throughout.
void BuildNestingStructure(EngineState& state);

// True when nesting lists exist for the current numbering of the factors.
bool NestingListsApply(const EngineState& state);

// Reworks the crossed table into the nested design's table. In the Subjects
// error layout it moves the nesting factors to the top, pools the rows of
// each nesting list into one "  Error +" row, brings each error term's
// sources together above their error row, orders them by label length and
// tests each against its block's error row. In the other layouts it only
// pools rows. Returns false when the user stopped the analysis at an
// "Undefined F-ratio!" question (NestingAborted and AbortAnalysis set).
bool ApplyNesting(EngineState& state);

}  // namespace tesselin
