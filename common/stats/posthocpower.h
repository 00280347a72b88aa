#pragma once
// Post hoc power of an F test: the probability that a noncentral F with the
// test's degrees of freedom exceeds the central critical F at level alpha,
// exact to double precision (the incomplete beta function and its
// noncentral form).

namespace stats {

// Q(f; m, n) = P(central F with m and n df > f), m and n 1 or more; 1 for
// f of 0 or below.
double CentralFTail(double f, int m, int n);

// The critical F at which Q(F; dfB, dfW) = alpha.
double CriticalF(int dfB, int dfW, double alpha);

// The power of the F test with dfB and dfW degrees of freedom at level
// alpha for the effect size phi: noncentrality lambda = (dfB + 1) phi^2.
// phi of 0 (or not above 0) gives alpha.
double PostHocPower(int dfB, int dfW, double alpha, double phi);

// The same for a critical F found before (CriticalF) and the
// noncentrality lambda, for callers that test many sources with the same
// degrees of freedom: P(F'(dfB, dfW, lambda) > fCrit).
double NoncentralFPower(int dfB, int dfW, double fCrit, double lambda);

}  // namespace stats
