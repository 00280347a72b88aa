#pragma once
// Brimmeck's factorial analysis of variance for two to eight factors: the
// table of every source of the design with its df, SS and MS, the error
// terms of the analysis type, F and p, the merged rows of a nested design
// and the closing rows ("  Within", "Total").

#include "programs/brimmeck/engine/brimmeckstate.h"
#include "programs/brimmeck/engine/nestinglists.h"

namespace brimmeck {

// Builds results.AnovaTable from design.Cells (one value per cell of the
// NumFactors factors, factor 1 fastest).
//
// Rows, from the top: the header; under independent groups every source
// without the Replicates factor (main effects by factor, then the pairs, the
// triples ... each order in lexicographic order of its factors), merged
// nested sources in place of their heads, "  Within" (the sources with the
// Replicates factor, or the prepared unequal-N within term) and the F and p
// of every source against it; under repeated measures the Subjects row,
// then each source directly above its error row (its interaction with
// Subjects), which gives its F and p, or the grouped layout of merged error
// terms of a nested design; under no F ratios every source, no F or p. Then
// "Total". Numbers are written as Str texts with the number beside each;
// F ratios are formed from the mean squares as written.
//
// `pools` (BuildNestedErrorTerms) is read when NestingSpecified is set.
// The unweighted-means analysis shows "SS (raw)" and mean squares scaled by
// the harmonic mean cell size; the proportional analysis takes its rows 2
// to 4 and its within and total terms from `unequal`.
//
// Questions go through the prompter: a zero error mean square ("Undefined
// F-ratio!") and too many imputed scores ("Error Condition!") can end the
// run early (results.End), without the closing rows. A zero F ratio asks
// through FProbability; No sets ReturnToEntryRequested and the run goes on.
// After the closing rows, a table whose sums of squares do not add up to
// the total is reported ("Incomplete table!").
void RunFactorialAnova(const BrimmeckDesign& design, const UnequalCellInputs& unequal,
                       const PoolLists& pools, BrimmeckResults& results);

// The label of a source: its factors' names joined by "x" in factor order.
QString SourceLabel(const BrimmeckDesign& design, unsigned mask);

}  // namespace brimmeck
