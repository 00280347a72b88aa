#pragma once
// Upper-tail probability of an F ratio.
//
// The exact tail, by the regularized incomplete beta function:
//   P(F > f) = I_y(d2/2, d1/2) with y = d2 / (d2 + d1 f),
// taken as it stands where 1 - y is past (d1/2 + 1) / (d1/2 + d2/2 + 2),
// about its mean, and as 1 - I_(1-y)(d1/2, d2/2) below that, so that the
// tail keeps its relative accuracy out to the smallest doubles: within
// 2e-14 of itself at any degrees of freedom (up to 2,147,483,647 on
// either side) for tails down to 1e-300, and no tail above the smallest
// doubles taken as 0. The largest error seen is 1.53e-14, at 1 numerator
// df near F = 3, where the tail (about 0.083) is 1 less a lower tail of
// about 0.92, which magnifies that one's rounding elevenfold; elsewhere
// 6.5e-15. Seen against 50-digit arithmetic (Boost.Math's incomplete beta
// in cpp_bin_float_50, which agrees with a quadrature of the density to
// 25 digits at a thousand million df) at 66,498 ratios drawn afresh: 1 to
// 16,351 and 1 to 3,000,000 df at F from 1e-9 to the largest double; both
// df from 100,000 to 2.1 thousand million, out to tails of 1e-300; 1
// numerator df on 1 to 2.1 thousand million error df near F = 3; numerator
// df of 1 to 16,351 just below the switch between the two fractions. And
// against the 520 tails of fixtures/distributions/f_upper_tail_wide.tsv
// (60 digits). A tail within a few units of the last place of 1 is the
// double nearest to it.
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
