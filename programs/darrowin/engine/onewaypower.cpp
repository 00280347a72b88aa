/*
 * Converts omega squared and the harmonic mean group size into phi and looks up the power, after
 * settling the values for which phi has no use.
 */
#include "programs/darrowin/engine/onewaypower.h"

#include "common/stats/posthocpower.h"

#include <cmath>

namespace darrowin {

double OneWayPostHocPower(const OneWayAnova& anova, const GroupStatistics& stats)
{
    const double omega = anova.omegaSquared;
    // The negated comparison also catches NaN.
    if (anova.abandoned || !(omega > 0.0))
        return 0.0;
    if (omega >= 1.0)
        return 1.0;
    // Omega squared of .2 with n = 10 gives sqrt(.25 * 10), about 1.58.
    const double phi = std::sqrt(omega / (1.0 - omega) * stats.harmonicMeanN);
    return stats::PostHocPower(anova.dfBetween, anova.dfWithin, 0.05, phi);
}

}  // namespace darrowin
