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

// df1, df2: numerator and denominator degrees of freedom (rounded to the
// nearest integers). f: the F ratio; an F below 1e-9 but not 0 gives p = 1
// and is set to 1e-9 in the caller's variable.
//
// A zero F ratio or zero degrees of freedom ask the user whether to go on
// ("Warning!!!"): Yes gives p = 1; No sets `abortAnalysis` and gives 0.
double FProbability(double df1, double df2, double& f, bool& abortAnalysis);

// The tail alone, for a ratio and degrees of freedom already checked by the
// caller: every program's zero-F question differs, the approximation does
// not. d1, d2 are the rounded degrees of freedom (both 1 or more); an F
// below 1e-9 gives 1 and is set to 1e-9.
double FUpperTail(int d1, int d2, double& f);

// The normal upper tail Q(z) for z >= 0 by Abramowitz and Stegun 26.2.18.
double NormalUpperTail(double z);
