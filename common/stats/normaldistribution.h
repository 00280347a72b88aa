#pragma once
// The standard normal distribution: tail areas and percentage points.

namespace stats {

// The area of the standard normal density from x to +infinity (upper) or
// from -infinity to x (not upper), by Hill's algorithm AS 66 (Applied
// Statistics 22, 1973) with its published constants; absolute error below
// 1e-11. Upper tails are worked out up to x = 18.66 and are 0 beyond it;
// the other side is taken as exactly 0 or 1 beyond 7.
double NormalTail(double x, bool upper);

// The deviate whose lower-tail area is p, by the rational approximation of
// Odeh and Evans, AS 70 (Applied Statistics 23, 1974); absolute error
// below 1.5e-8 for p from .001 to .999. Gives 0 for p = .5 and for any p
// that leaves less than 1e-20 on either side (p <= 0 and p >= 1 included),
// so 0 does not tell a bad p apart.
double NormalQuantile(double p);

}  // namespace stats
