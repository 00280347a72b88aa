#pragma once
// The probability of at least one Type I error among K independent
// significance tests, and its inverse, the level each test must use to hold
// that probability at a chosen value (Sidak's correction). Both are exact
// under independence; no approximation is involved.

namespace orvandel {

// 1 - (1 - alpha)^tests for 0 < alpha < 1 and tests > 0 (tests need not be
// whole). Computed as -expm1(tests * log1p(-alpha)): forming 1 - alpha and
// subtracting the power from 1 would cancel away the digits of a small
// alpha (1e-10 keeps only six of them), while log1p and expm1 keep full
// precision at every level.
double FamilywiseErrorProbability(double alpha, double tests);

// The per-test level 1 - (1 - overall)^(1 / tests) that makes the
// probability of at least one Type I error among `tests` independent tests
// equal to `overall` (0 < overall < 1, tests > 0), computed as
// -expm1(log1p(-overall) / tests) for the same reason.
double PerTestLevel(double overall, double tests);

}  // namespace orvandel
