#include "common/stats/fprobability.h"

#include "common/stats/mathpolicy.h"

#include <boost/math/special_functions/beta.hpp>

#include <cmath>

namespace stats {

namespace {

// y = d2 / (d2 + d1 f) and the tail I_y(d2/2, d1/2), taken as its
// complement 1 - I_(1-y)(d1/2, d2/2) where y is above one half, so that
// whichever of y and 1 - y is small keeps its digits. In double
// throughout, whatever the df: the rounding of the argument moves the tail
// by a relative eps times d ln(tail) / d ln(argument), about
// d1 f / 2 for large d2, which stays near ln(1 / tail) and so below 700
// for a tail above 1e-300, whatever d2 is. Long double would cost ten
// times the time for digits no table shows.
double betaTail(int d1, int d2, double f)
{
    const double a = 0.5 * d1, b = 0.5 * d2;
    const double scaled = double(d1) * f;
    const double sum = scaled + d2;
    if (scaled > d2)
        return boost::math::ibeta(b, a, d2 / sum, FastMathPolicy());
    return boost::math::ibetac(a, b, scaled / sum, FastMathPolicy());
}

}  // namespace

double FUpperTail(int d1, int d2, double& f)
{
    if (f < 1e-9) {
        f = 1e-9;
        return 1.0;
    }
    if (d1 < 1 || d2 < 1)
        return 1.0;
    const double tail = betaTail(d1, d2, f);
    if (std::isnan(tail))
        return 1.0;
    return tail;
}

}  // namespace stats
