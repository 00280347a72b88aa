#pragma once
// The pool lists of a nested design: which sources of the fully crossed
// table make up one nested effect and are merged into one row. A source is
// a factor mask (bit f-1 for factor f), so rows are matched with the lists
// by their factors, never by searching letters inside labels.

#include "programs/brimmeck/engine/brimmeckstate.h"

#include <QString>

#include <vector>

namespace brimmeck {

struct PoolLists {
    // lists[0 .. NumFactors-1] belong to the factors in factor order; the
    // lists after them to the combinations that begin with a nested factor.
    // Entry 0 of a list is its head, the row that receives the merged
    // numbers; a list emptied because it repeats an earlier list's source
    // keeps its place. A list of one entry merges nothing.
    std::vector<std::vector<unsigned>> lists;
};

// The lists of the design's nesting statements:
// - each factor's list: the factor, then for every combination of the
//   statements that nest it (taken in statement order, depth first) the
//   factor with the factors of those statements;
// - for m = 2 .. min(7, NumFactors - 1), every ordered m-tuple of distinct
//   factors whose first factor is nested and in which no factor is nested
//   under a later one: the products of one entry of each member's list, a
//   factor kept where it occurs in exactly one chosen entry (A x AxB gives
//   B), repeats dropped; emptied when it shares a source with an earlier
//   list.
// The lists are sized by need, for any design of up to eight factors.
PoolLists BuildNestedErrorTerms(const BrimmeckDesign& design);

// A list entry as the table spells it: the factors' names joined by "x" in
// factor order, the designated factor's name first when it is one of them
// (SxAxB, the spelling of a repeated-measures error row).
QString PoolEntryLabel(const BrimmeckDesign& design, unsigned mask);

}  // namespace brimmeck
