#pragma once
// Two-tailed critical values of Student's t.

namespace stats {

// The value t with P(|T| > t) = 1 - level for Student's t on df degrees of
// freedom. From 1 to 30 df the value is read from a three-decimal table at
// the levels .95 and .99 (0 at any other level); above 30 df it is the
// Cornish-Fisher form z + (z^3 + z) / (4 df) with z = NormalQuantile(level /
// 2 + .5), for any level, within 0.4% of the exact value at 31 df and
// closer as df grows. Below 1 df the result is 0.
double TCritical(double level, int df);

}  // namespace stats
