#pragma once
// The steps of an analysis as the design and table windows take them: the
// preparation of the chosen analysis (the first subject's slice, or the
// group with the Subjects factor as its error factor), the run of the table,
// and the moves to the next subject, the group and the first subject again.
// Each step is a new state computed from the current one; the windows ask
// for a step and show it.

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

// The step after `current`, computed from it and leaving it as it is:
// subject `subject`'s slice of the whole problem, with its label.
EngineState SubjectStep(const EngineState& current, int subject);

// The whole problem with the group's error terms: the Subjects factor as
// error factor, CurrentSubject 1, the nesting lists rebuilt for the whole
// design's factor numbers, the label with "  Group".
EngineState GroupStep(const EngineState& current);

// The first subject's slice with the Replicates error terms, cut from the
// whole problem with the scores before any transformation toward
// additivity.
EngineState FirstSubjectStep(const EngineState& current);

}  // namespace tesselin
