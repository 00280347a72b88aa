#pragma once
// The null distribution of the Schumann and Bradley W and its upper
// percentage points, from which the program's critical-value table is made.
//
// Under the null hypothesis the two statistics are independent F variates
// with 2A and 2B degrees of freedom (A and B in half-df, the units of the
// table axis), and W is their ratio. Writing each F as (B / A) times the
// odds O = X / (1 - X) of a Beta(A, B) variate X, the scale cancels:
// W = O1 / O2, and with Z = ln O,
//   P(W > w) = integral over z of g(z) P(Z > z + ln w) dz,
// where g(z) = e^(A z) / (1 + e^z)^(A + B) / B(A, B) is the density of Z and
// P(Z > t) = I_(1 / (1 + e^t))(B, A), the regularized incomplete beta
// function. W and 1 / W have the same distribution, and the points are the
// same for (A, B) and (B, A).

#include "programs/hollendt/engine/criticalvaluetables.h"

namespace hollendt::tablemaker {

// I_x(a, b) for 0 < x < 1 given as ln x and ln(1 - x), by the continued
// fraction of Abramowitz and Stegun 26.5.8 (evaluated with Lentz's method)
// on the side where it converges fast, else as 1 - I_(1 - x)(b, a).
double RegularizedIncompleteBeta(double a, double b, double logX, double logOneMinusX);

// P(W > w) for w > 0. The integral over z is taken by the trapezoidal rule
// on a grid of steps no wider than a twelfth of Z's standard deviation,
// reaching far enough into both exponential tails that the parts left out
// are below 1e-18; the integrand is smooth and decays, so the rule's error
// falls faster than any power of the step.
double WExceedance(double w, double a, double b);

// The w with P(W > w) = alpha (0 < alpha < 0.5), found on ln w by the
// Illinois variant of regula falsi to 1e-12.
double CriticalW(double a, double b, double alpha);

// The one-tailed .05 points (upper .05) and the two-tailed .05 points (upper
// .025) at every pair of axis positions 1 <= row <= column <= 19.
CriticalValueTables ComputeCriticalValueTables();

}  // namespace hollendt::tablemaker
