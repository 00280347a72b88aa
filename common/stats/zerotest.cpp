#include "common/stats/zerotest.h"

#include <cmath>

namespace stats {

bool IsZeroShare(double value, double scale)
{
    const double bound = scale > 0.0 ? kZeroShare * scale : 0.0;
    return !(value > bound);
}

double CleanSumOfSquares(double ss, double scale)
{
    if (std::isnan(ss))
        return ss;
    return IsZeroShare(ss, scale) ? 0.0 : ss;
}

}  // namespace stats
