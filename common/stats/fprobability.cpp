#include "common/stats/fprobability.h"

#include "common/stats/mathpolicy.h"

#include <boost/math/special_functions/beta.hpp>

#include <cmath>

namespace stats {

namespace {

// Above this many error df the rounding of y, raised to the power d2/2,
// would reach the twelfth digit of the tail; up to it double keeps the
// tail to a relative 1e-12 at a tenth of the cost.
constexpr int kLongDoubleDf = 10000;

// y = d2 / (d2 + d1 f) and the tail I_y(d2/2, d1/2), taken as its
// complement 1 - I_(1-y)(d1/2, d2/2) where y is above one half, so that
// whichever of y and 1 - y is small keeps its digits.
template <typename Real, typename Policy>
Real betaTail(int d1, int d2, double f)
{
    const Real a = Real(0.5) * d1, b = Real(0.5) * d2;
    const Real scaled = static_cast<Real>(d1) * f;
    const Real sum = scaled + d2;
    if (scaled > d2)
        return boost::math::ibeta(b, a, d2 / sum, Policy());
    return boost::math::ibetac(a, b, scaled / sum, Policy());
}

double tailInDouble(int d1, int d2, double f)
{
    return betaTail<double, FastMathPolicy>(d1, d2, f);
}

// y and 1 - y formed in long double from the exact inputs, so that the
// rounding of y does not grow by the power d2/2 the tail raises it to.
double tailInLongDouble(int d1, int d2, double f)
{
    return static_cast<double>(betaTail<long double, MathPolicy>(d1, d2, f));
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
    const double tail = d2 > kLongDoubleDf ? tailInLongDouble(d1, d2, f) : tailInDouble(d1, d2, f);
    if (std::isnan(tail))
        return 1.0;
    return tail;
}

}  // namespace stats
