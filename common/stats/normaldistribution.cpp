#include "common/stats/normaldistribution.h"

#include "common/stats/mathpolicy.h"

#include <boost/math/special_functions/erf.hpp>

#include <cmath>
#include <numbers>

namespace stats {

double NormalTail(double x, bool upper)
{
    if (std::isnan(x))
        return x;
    const double z = upper ? x : -x;
    return 0.5 * boost::math::erfc(z / std::numbers::sqrt2, MathPolicy());
}

double NormalQuantile(double p)
{
    const double ps = p > 0.5 ? 1.0 - p : p;
    if (!(ps >= 1e-20) || p == 0.5)
        return 0.0;
    // erfc_inv on the smaller side keeps the digits of a tail near 0; the
    // other side is the same deviate with its sign turned.
    const double lower = p < 0.5 ? p : 1.0 - p;
    const double x = -std::numbers::sqrt2 * boost::math::erfc_inv(2.0 * lower, MathPolicy());
    return p < 0.5 ? x : -x;
}

}  // namespace stats
