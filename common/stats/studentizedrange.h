#pragma once
// The studentized range: the range of r independent standard normal values
// divided by an independent estimate of their standard deviation on v
// degrees of freedom.
//
// The probability is worked out by numerical integration (Gauss-Legendre
// panels on finite ranges), within 1e-12, and within 1e-12 of itself from
// 1e-3 up:
//   W(w) = P(range of r normals <= w)
//        = r * integral of phi(z) [Phi(z + w) - Phi(z)]^(r-1) dz,
//   P(Q <= q) = integral over s of f_v(s) W(q s) ds,
// with f_v the density of the estimate's ratio s = sqrt(chi^2_v / v). Above
// 1e10 degrees of freedom the estimate is exact to the digits shown and
// P(Q <= q) = W(q). The quantile is a bracketed root search on it, within
// a relative 1e-11.

namespace stats {

enum class RangeFault {
    None = 0,
    BadDegrees = 1,      // v < 1 or r < 2
    BadProbability = 2,  // p outside .90 .. .99 (wins over BadDegrees)
    InnerFault = 9,      // a probability evaluation inside reported a fault
};

// P(range <= q) for r means and v degrees of freedom. Gives 0 for q <= 0,
// and 0 with BadDegrees when v < 1 or r < 2.
double StudentizedRangeProb(double q, double v, double r, RangeFault& fault);

// The p quantile for p from .90 to .99. Gives 0 with BadDegrees or
// BadProbability.
double StudentizedRangeQuantile(double p, double v, double r, RangeFault& fault);

// The p1 and the p2 quantile for one r and v (Tukey's .95 and .99 points),
// from one approximation of the range distribution that both searches
// share. Faults and zeros as for one quantile, for either p.
struct RangeQuantiles {
    double first = 0.0;
    double second = 0.0;
};
RangeQuantiles StudentizedRangeQuantiles(double p1, double p2, double v, double r, RangeFault& fault);

// A first estimate of the p quantile (Lund and Lund, AS 190.2, Applied
// Statistics 32, 1983), within a few percent: where the root search starts.
double StudentizedRangeStart(double p, double v, double r);

}  // namespace stats
