#include "common/stats/posthocpower.h"

#include "common/stats/fprobability.h"
#include "common/stats/mathpolicy.h"

#include <boost/math/distributions/non_central_f.hpp>
#include <boost/math/special_functions/beta.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace stats {

double CentralFTail(double f, int m, int n)
{
    if (!(f > 0))
        return 1;
    return FUpperTail(m, n, f);
}

// F = (dfW / dfB) x / (1 - x), where x is the point of the beta
// distribution with parameters dfB / 2 and dfW / 2 above which alpha lies.
// The inverse gives 1 - x beside x, to every digit where x is near 1. An
// argument out of its domain gives NaN, and 1 - x starts at NaN so that it
// is never read unset.
double CriticalF(int dfB, int dfW, double alpha)
{
    double y = std::numeric_limits<double>::quiet_NaN();
    const double x = boost::math::ibetac_inv(dfB / 2.0, dfW / 2.0, alpha, &y, MathPolicy());
    return dfW * x / (dfB * y);
}

double PostHocPower(int dfB, int dfW, double alpha, double phi)
{
    if (!(phi > 0))
        return alpha;
    return NoncentralFPower(dfB, dfW, CriticalF(dfB, dfW, alpha), (dfB + 1) * phi * phi);
}

double NoncentralFPower(int dfB, int dfW, double fCrit, double lambda)
{
    if (!(lambda > 0))
        return CentralFTail(fCrit, dfB, dfW);
    // Beyond this noncentrality the noncentral F falls below a critical F
    // at .05 (never above 255) only with a probability far below 1e-20:
    // the power is 1 to every digit shown, and the series would need more
    // terms than an integer counts.
    constexpr double kCertainPower = 1e9;
    if (lambda > kCertainPower)
        return 1;
    const boost::math::non_central_f_distribution<double, MathPolicy> shifted(dfB, dfW, lambda);
    return std::clamp(boost::math::cdf(boost::math::complement(shifted, fCrit)), 0.0, 1.0);
}

}  // namespace stats
