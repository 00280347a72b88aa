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

#include "programs/brimmeck/engine/brimmeckrequest.h"
#include "programs/brimmeck/engine/brimmeckstate.h"
#include "programs/brimmeck/engine/unequalanalyses.h"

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
// factor is taken out). Questions go through the prompter. After the
// two-factor check, a pair that is not two distinct such factors, or cells
// of other dimensions, are refused (BasicError).
SimpleEffectsEnd RunSimpleEffects(const BrimmeckDesign& design, const UnequalCellInputs& unequal, int first,
                                  int second, const ProportionalScores& raw, BrimmeckResults& results);

// The simple effects of the unweighted-means or proportional analysis:
// `request` as RunBrimmeckAnova reads it, with the prepared inputs in
// request.unequal, `cellValues` the prepared value of every cell of the
// design without its designated factor, `raw` the sizes and scores (read
// by the proportional analysis). The pair is given by the whole design's
// factor numbers.
SimpleEffectsEnd RunUnequalSimpleEffects(const BrimmeckRequest& request, const std::vector<double>& cellValues,
                                         const ProportionalScores& raw, int first, int second,
                                         BrimmeckResults& results);

// Unequal group sizes, subjects nested in the groups: the effect of the
// crossed factor within each group ("A at B 1", df levels - 1, from the
// group's own level means) above that group's crossed factor by subjects
// term ("  Error+ at B 1"), then the effect of the grouping factor at each
// crossed level ("B at A 1", the level means of the groups weighted by
// their sizes) above the subjects within groups at that level ("  Error+
// at A 1"). A is request.crossedName, B request.groupName; every error df
// is reduced by the imputed scores. The scores run as for
// RunUnequalGroupAnova, whose refusals apply.
SimpleEffectsEnd RunGroupSizeSimpleEffects(const GroupSizeRequest& request, const std::vector<double>& scores,
                                           BrimmeckResults& results);

}  // namespace brimmeck
