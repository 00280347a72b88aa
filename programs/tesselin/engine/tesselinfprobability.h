#pragma once

namespace tesselin {

// Tesselin's F probability: the shared tail approximation
// (stats::FUpperTail) behind its own zero-F question, which sends the user
// back to the data entry grid.

// df1, df2: numerator and denominator degrees of freedom (rounded to the
// nearest integers). f: the F ratio; an F below 1e-9 but not 0 gives p = 1
// and is set to 1e-9 in the caller's variable.
//
// A zero F ratio or zero degrees of freedom ask the user whether to go on
// ("Warning!!!"): Yes gives p = 1; No sets `abortAnalysis` and gives 0.
double FProbability(double df1, double df2, double& f, bool& abortAnalysis);

}  // namespace tesselin
