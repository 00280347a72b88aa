#pragma once
// Simple effects of a pair of factors A and B: the effect of A at each level
// of B and of B at each level of A, as an ANOVA table the table window
// shows. Every term is worked out here from the cells of the design, so the
// table never depends on what an earlier analysis left behind.
//
// Error terms by analysis:
// - independent groups: every effect against the overall within-cells term
//   (the Replicates factor), shown once as "  Within" at the bottom;
// - repeated measures: each effect directly above its own interaction with
//   Subjects at that level ("  AxS at B 1"), or, where Subjects are nested
//   under the effect's factor, the subjects within its levels at that level
//   ("  Error+ at B 1");
// - no F ratios: df, SS and MS only;
// - unweighted means and proportional cell sizes: the within term of the
//   raw scores that the unequal cell size preparation worked out.
// Where one factor of the pair is nested under the other, the effect of the
// outer factor at levels of the nested one is not defined and shows a single
// "not defined" row.

#include "programs/brimmeck/engine/brimmeckstate.h"

#include <vector>

namespace brimmeck {

// The raw scores of the proportional cell size analysis: the size of every
// cell of the two substantive factors (the first cycling fastest) and the
// scores grouped by cell in that order. Unused in the other analyses.
struct ProportionalScores {
    std::vector<int> sizes;
    std::vector<double> scores;
};

enum class SimpleEffectsEnd {
    Shown,           // results.AnovaTable is ready to show
    NotAppropriate,  // fewer than two substantive factors ("Not appropriate for this design!")
    BackToEntry,     // a zero denominator, or a question answered No: show the entry window
    Stopped,         // too many imputed scores ("Error Condition!"): nothing to show
};

// The table of simple effects of `first` (A) and `second` (B), two distinct
// factors of `design` other than its designated factor. `design.Cells`
// holds one value per cell: the scores with equal cell sizes, the cell
// means in the unweighted and proportional analyses (whose designated
// factor is taken out). Questions go through the prompter.
SimpleEffectsEnd RunSimpleEffects(const BrimmeckDesign& design, const UnequalCellInputs& unequal, int first,
                                  int second, const ProportionalScores& raw, BrimmeckResults& results);

}  // namespace brimmeck
