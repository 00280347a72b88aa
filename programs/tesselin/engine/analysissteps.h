#pragma once
// The steps of an analysis as the design and table windows take them: the
// preparation of the chosen analysis (the first subject's slice, or the
// group with the Subjects factor as its error factor), the run of the table,
// and the moves to the next subject, the group and the first subject again.
// Each step changes only the engine's working design and its step label;
// the windows ask for a step and show what it leaves.

#include "programs/tesselin/engine/state.h"

namespace tesselin {

// Prepares the analysis the user chose: for individual subjects the first
// subject's slice (ProblemLabel + "  Subject 1"); for the group the Subjects
// factor's error terms (ProblemLabel + "  Group", the nesting lists for the
// whole design), or, without a Subjects factor, the Replicates factor's.
// False when the choices name no analysis to prepare (no choice made); an
// analysis without F ratios needs no preparation and gives true.
bool PrepareAnalysis(EngineState& state);

// The table of the prepared step: the component runs of a nested Subjects
// design under the multiplicative model, the ANOVA table otherwise. The
// caller tests results.AbortAnalysis afterwards.
void RunAnalysisTable(EngineState& state);

// The whole design back, then subject `subject`'s slice with its label.
void StepToSubject(EngineState& state, int subject);

// The whole design back with the group's error terms: the Subjects factor
// as error factor, CurrentSubject 1, the nesting lists rebuilt for the whole
// design's factor numbers, the label with "  Group".
void StepToGroup(EngineState& state);

// The whole design back, the scores before any transformation toward
// additivity, and the first subject's slice with the Replicates error terms.
void StepToFirstSubject(EngineState& state);

}  // namespace tesselin
