#pragma once
// The functional scale values of the substantive factors: the marginal mean
// of each level, for the group and for each subject, which the scale values
// window shows and from which the marginal-means basis computes the
// polynomial coefficients.

#include "programs/tesselin/engine/polynomials.h"

namespace tesselin {

// With a Subjects factor: each subject's value of level i of factor f is
// the mean of that subject's scores at level i; the group's value is the
// mean of all scores at level i, or with `geometric` the average over the
// combinations of the other factors of the geometric mean across subjects.
// Without one there is a single subject (index 1), whose value is the mean
// of all scores at level i; the group's value, only when a group analysis is
// asked for, is the same mean or with `geometric` the average of the
// geometric means across the replicates. Reads the working cell array of the
// whole design.
//
// Geometric means are taken of positive scores only: with `geometric` a
// score of zero or below is refused with BasicError 5 and a text that says
// so, before anything is computed.
ScaleValueTables ComputeScaleValues(EngineState& state, bool geometric);

}  // namespace tesselin
