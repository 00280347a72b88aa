#pragma once
// Upper-tail probability of an F ratio.
//
// Paulson's cube-root normal approximation to the F distribution
// (Abramowitz and Stegun 26.6.15), with a correction for fewer than 4
// denominator degrees of freedom, and the normal tail by the four-constant
// polynomial of Abramowitz and Stegun 26.2.18 (|error| < 2.5e-4). For F
// below 1 the degrees of freedom are exchanged and 1/F is used.
//
// The approximated z keeps its sign: when it is negative the tail is
// 1 - Q(|z|), so F ratios below their median get the tail above one half
// rather than its complement.
//
// Only the arithmetic lives here. A zero F ratio or zero degrees of freedom
// are the calling program's to handle: each program asks its own question
// (or none) before it asks for a tail.

namespace stats {

// The tail for a ratio and degrees of freedom already checked by the
// caller. d1, d2 are the rounded degrees of freedom (both 1 or more); an F
// below 1e-9 gives 1 and is set to 1e-9 in the caller's variable.
double FUpperTail(int d1, int d2, double& f);

// The normal upper tail Q(z) for z >= 0 by Abramowitz and Stegun 26.2.18.
double NormalUpperTail(double z);

}  // namespace stats
