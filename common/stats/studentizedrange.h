#pragma once
// The studentized range: the range of r independent standard normal values
// divided by an independent estimate of their standard deviation on v
// degrees of freedom.
//
// Lund and Lund's algorithms AS 190, AS 190.1 and AS 190.2 (Applied
// Statistics 32, 1983) with their published constants, worked in double
// precision. They are tuned for speed, not for the last digit: the
// probability is good to about 1e-4, and the quantile stops as soon as its
// probability lies within .001 (first estimate) or .005 (later estimates)
// of the one asked for, so quantiles stray from the exact ones by a few
// tenths of a percent typically and by a few percent for few degrees of
// freedom or p = .99 (5.201 for the .99 point with v = 10 and r = 3, where
// the exact value is 5.270). Above 120 degrees of freedom the probability
// is that of v = infinity.

namespace stats {

enum class RangeFault {
    None = 0,
    BadDegrees = 1,      // v < 1 or r < 2
    BadProbability = 2,  // p outside .90 .. .99 (wins over BadDegrees)
    InnerFault = 9,      // a probability evaluation inside reported a fault
};

// P(range <= q) for r means and v degrees of freedom (AS 190). Gives 0 for
// q <= 0, and 0 with BadDegrees when v < 1 or r < 2.
double StudentizedRangeProb(double q, double v, double r, RangeFault& fault);

// The p quantile for p from .90 to .99 (AS 190.1): a secant search from the
// starting estimates of StudentizedRangeStart, at most eight evaluations of
// the probability. Gives 0 with BadDegrees or BadProbability. When two
// evaluations give the same probability (the secant is then flat) the last
// estimate is returned instead of dividing by zero.
double StudentizedRangeQuantile(double p, double v, double r, RangeFault& fault);

// The starting estimate of the p quantile (AS 190.2), with NormalQuantile
// for the normal percentage point.
double StudentizedRangeStart(double p, double v, double r);

}  // namespace stats
