#pragma once
// Upper-tail probability of an F ratio.
//
// The exact tail, by the regularized incomplete beta function:
//   P(F > f) = I_y(d2/2, d1/2) with y = d2 / (d2 + d1 f),
// which keeps its relative accuracy far out in the tail, where
// 1 - I_x(d1/2, d2/2) would cancel to 0: within 1e-12 of itself at any
// degrees of freedom for tails down to 1e-300, and no tail above the
// smallest doubles taken as 0. A tail within 1e-9 of 1 is 1 less the
// lower tail, right to its last digit.
//
// Only the arithmetic lives here. A zero F ratio or zero degrees of freedom
// are the calling program's to handle: each program asks its own question
// (or none) before it asks for a tail.

namespace stats {

// The tail for a ratio and degrees of freedom already checked by the
// caller. d1, d2 are the rounded degrees of freedom (both 1 or more; a
// value below 1 gives 1); an F below 1e-9 gives 1 and is set to 1e-9 in the
// caller's variable.
double FUpperTail(int d1, int d2, double& f);

}  // namespace stats
