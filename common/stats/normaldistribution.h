#pragma once
// The standard normal distribution: tail areas and percentage points, exact
// to double precision (the complementary error function and its inverse).

namespace stats {

// The area of the standard normal density from x to +infinity (upper) or
// from -infinity to x (not upper): erfc(+-x / sqrt 2) / 2, so that either
// tail keeps its relative accuracy as far out as a double reaches.
double NormalTail(double x, bool upper);

// The deviate whose lower-tail area is p. Gives 0 for p = .5 and for any p
// that leaves less than 1e-20 on either side (p <= 0 and p >= 1 included),
// so 0 does not tell a bad p apart.
double NormalQuantile(double p);

}  // namespace stats
