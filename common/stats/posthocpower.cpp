#include "common/stats/posthocpower.h"

#include "common/stats/fprobability.h"
#include "common/stats/mathpolicy.h"

#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/non_central_f.hpp>

#include <algorithm>
#include <cmath>

namespace stats {

double CentralFTail(double f, int m, int n)
{
    if (!(f > 0))
        return 1;
    return FUpperTail(m, n, f);
}

double CriticalF(int dfB, int dfW, double alpha)
{
    const boost::math::fisher_f_distribution<double, MathPolicy> central(dfB, dfW);
    return boost::math::quantile(boost::math::complement(central, alpha));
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
