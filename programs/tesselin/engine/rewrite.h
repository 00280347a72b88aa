#pragma once
// The table of a run on polynomially transformed scores.

#include "programs/tesselin/engine/state.h"

namespace tesselin {

// Marks the sources the transformation tries to reduce ("-" before the
// label from degree 2 on), charges to them the d - 1 df that the
// polynomial's free coefficients used, pools several such sources (and, in
// the Subjects error layout, their error terms) into "Reduced Sources" and
// "Pooled Error", adds the "Transformation" row, and sets the criteria the
// degree search tests: ReducedSourcesP (the reduced sources' p) and
// VarianceProportion (the variance they still explain).
//
// A charged df of 0 or less, a zero error mean square or zero error df leave
// the row without F and p and set no criterion.
void RewriteTableAfterTransformation(EngineState& state);

// The rows after "Total" while the transformation is active: the proportion
// of variance and the polynomial's coefficients.
void AppendTransformationRows(EngineState& state);

}  // namespace tesselin
