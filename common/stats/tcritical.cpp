/*
 * Finds the critical t as the Boost quantile that leaves (1 - level) / 2 in the upper tail, 0.025
 * for level 0.95; an infinite or NaN quantile gives 0.
 */
#include "common/stats/tcritical.h"

#include "common/stats/mathpolicy.h"

#include <boost/math/distributions/students_t.hpp>

#include <cmath>

namespace stats {

double TCritical(double level, int df)
{
    if (df < 1 || !(level > 0.0 && level < 1.0))
        return 0.0;
    const boost::math::students_t_distribution<double, MathPolicy> t(df);
    const double value = boost::math::quantile(boost::math::complement(t, (1.0 - level) / 2.0));
    return std::isfinite(value) ? value : 0.0;
}

}  // namespace stats
