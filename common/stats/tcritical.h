#pragma once
// Two-tailed critical values of Student's t.

namespace stats {

// The value t with P(|T| > t) = 1 - level for Student's t on df degrees of
// freedom, exact to double precision, for any level strictly between 0
// and 1. Below 1 df, or for a level outside (0, 1), the result is 0.
double TCritical(double level, int df);

}  // namespace stats
