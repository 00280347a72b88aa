#include "common/stats/tcritical.h"

#include "common/stats/normaldistribution.h"

namespace stats {

namespace {

// Two-tailed .95 and .99 points of t for 1 to 30 degrees of freedom, as
// printed in the usual three-decimal tables.
constexpr double kT95[30] = {12.706, 4.303, 3.182, 2.776, 2.571, 2.447, 2.365, 2.306, 2.262, 2.228,
                             2.201,  2.179, 2.160, 2.145, 2.131, 2.120, 2.110, 2.101, 2.093, 2.086,
                             2.080,  2.074, 2.069, 2.064, 2.060, 2.056, 2.052, 2.048, 2.045, 2.042};
constexpr double kT99[30] = {63.657, 9.925, 5.841, 4.604, 4.032, 3.707, 3.499, 3.355, 3.250, 3.169,
                             3.106,  3.055, 3.012, 2.977, 2.947, 2.921, 2.898, 2.878, 2.861, 2.845,
                             2.831,  2.819, 2.807, 2.797, 2.787, 2.779, 2.771, 2.763, 2.756, 2.750};

}  // namespace

double TCritical(double level, int df)
{
    if (df > 30) {
        const double z = NormalQuantile(level / 2.0 + 0.5);
        return z + (z * z * z + z) / (4.0 * df);
    }
    if (df < 1)
        return 0.0;
    if (level == 0.95)
        return kT95[df - 1];
    if (level == 0.99)
        return kT99[df - 1];
    return 0.0;
}

}  // namespace stats
