#pragma once
// Post hoc power of an F test: the probability that a noncentral F with the
// test's degrees of freedom exceeds the central critical F at level alpha.
//
// The central tail is the exact finite series of the F distribution for
// whole-number degrees of freedom (Abramowitz and Stegun 26.6.4 to 26.6.8),
// with pi taken as 3.14159; the noncentral tail is the Poisson mixture of
// central tails (Abramowitz and Stegun 26.6.20 rearranged):
//   P(F' > f) = sum over i of e^(-lambda/2) (lambda/2)^i / i!
//               x Q(df1 f / (df1 + 2i); df1 + 2i, df2).

namespace stats {

// Q(f; m, n) = P(central F with m and n df > f), m and n 1 or more; 1 for
// f of 0 or below. The series' terms are summed from their logarithms, so
// that large degrees of freedom neither overflow nor underflow the sum.
double CentralFTail(double f, int m, int n);

// The critical F at which Q(F; dfB, dfW) = alpha, by the secant method
// from (0, 1) and (1, Q(1)), stopped when the tail is within 5e-6 of
// alpha or after kMaxSecantSteps steps (the closest point found then).
inline constexpr int kMaxSecantSteps = 200;
double CriticalF(int dfB, int dfW, double alpha);

// The power of the F test with dfB and dfW degrees of freedom at level
// alpha for the effect size phi: noncentrality lambda = (dfB + 1) phi^2.
// Terms whose exponent (log tail plus log Poisson weight) is -87 or below
// count as 0; the sum stops after the first term of at most 5e-6 whose
// index is at least lambda. Where the numerator df dfB + 2i would pass
// 32767 the sum stops and the weight not yet summed is added whole: the
// tails of those terms tend to 1 as i grows. phi of 0 (or not above 0)
// gives alpha's own term only.
double PostHocPower(int dfB, int dfW, double alpha, double phi);

// The same sum for a critical F found before (CriticalF) and the
// noncentrality lambda, for callers that test many sources with the same
// degrees of freedom.
double NoncentralFPower(int dfB, int dfW, double fCrit, double lambda);

}  // namespace stats
