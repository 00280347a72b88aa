#pragma once
// The analysis-of-variance table of the current problem.

#include "programs/tesselin/engine/state.h"

namespace tesselin {

// Builds state.results.AnovaTable from the working cell array and the
// analysis choices: a row per source with df, SS and MS, the error
// rows of the analysis mode, F ratios and p values, and "Total".
//
// Analysis modes: 1 pools every source that contains the Replicates factor
// into "  Within" and tests every other source against it; 2 tests each
// source against its interaction with the Subjects factor, written directly
// below it; 3 writes every source and no F ratios.
//
// A zero error mean square asks "Undefined F-ratio!"; No sets AbortAnalysis
// and returns at once, leaving the table unfinished. A zero F ratio asks
// through FProbability; No there sets AbortAnalysis but the table is
// completed. Callers test AbortAnalysis and restore the default pointer.
void ComputeAnova(EngineState& state);

// The factors (bit f-1 for factor f) whose sources the analysis needs only
// as their pooled sum, or not at all: the Replicates factor, unless it is
// the Subjects error factor or there is no error term.
unsigned PooledFactors(const AnalysisSpec& analysis);

// Source label of the factors in `mask` (bit f-1 for factor f): their
// one-letter names joined by "x" in factor order ("AxB").
QString SourceLabel(const Design& design, unsigned mask);

}  // namespace tesselin
