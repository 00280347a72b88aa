#include "common/stats/fprobability.h"

#include "common/stats/mathpolicy.h"

#include <boost/math/special_functions/beta.hpp>

#include <cmath>

namespace stats {

double FUpperTail(int d1, int d2, double& f)
{
    if (f < 1e-9) {
        f = 1e-9;
        return 1.0;
    }
    if (d1 < 1 || d2 < 1)
        return 1.0;
    // y and 1 - y are formed in long double from the exact inputs, so that
    // the rounding of y does not grow by the power d2/2 the tail raises it
    // to when the error term has thousands of degrees of freedom.
    const long double a = 0.5L * d1, b = 0.5L * d2;
    const long double scaled = static_cast<long double>(d1) * f;
    const long double sum = scaled + d2;
    long double tail = 0;
    if (scaled > d2)
        tail = boost::math::ibeta(b, a, d2 / sum, MathPolicy());
    else
        tail = boost::math::ibetac(a, b, scaled / sum, MathPolicy());
    if (std::isnan(tail))
        return 1.0;
    return static_cast<double>(tail);
}

}  // namespace stats
