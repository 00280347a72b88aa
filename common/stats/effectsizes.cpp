/*
 * Computes omega squared and phi as plain quotients, giving no value where the divisor or omega
 * squared itself is out of range.
 */
#include "common/stats/effectsizes.h"

#include <cmath>

namespace stats {

std::optional<double> HaysOmegaSquared(double ss, double df, double msWithin, double totalSS)
{
    const double denominator = totalSS + msWithin;
    // A NaN denominator passes the zero test and is stopped by isfinite.
    if (!(denominator != 0) || !std::isfinite(denominator))
        return std::nullopt;
    // Negative when ss is below df * msWithin; EffectPhi gives no value for such a result.
    return (ss - df * msWithin) / denominator;
}

std::optional<double> PartialOmegaSquared(double ss, double df, double msWithin, double numScores)
{
    const double denominator = ss + (numScores - df) * msWithin;
    if (!(denominator != 0) || !std::isfinite(denominator))
        return std::nullopt;
    return (ss - df * msWithin) / denominator;
}

std::optional<double> EffectPhi(double omegaSquared, double scoresPerCell)
{
    if (!(omegaSquared > 0 && omegaSquared < 1))
        return std::nullopt;
    return std::sqrt(scoresPerCell * omegaSquared / (1 - omegaSquared));
}

}  // namespace stats
