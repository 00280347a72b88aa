/*
 * Judges sums of squares against a scale through IsZeroShare; the two callers let NaN out first,
 * because the negated comparison there would turn it into zero.
 */
#include "common/stats/zerotest.h"

#include <algorithm>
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

double MeanTestSumOfSquares(double count, double mean, double constant, double squareSum)
{
    const double difference = mean - constant;
    if (std::isnan(difference))
        return difference;
    const double rootMeanSquare = count > 0.0 && squareSum > 0.0 ? std::sqrt(squareSum / count) : 0.0;
    // For mean 1000003 and constant 1000000 the bound is about 0.0001, so the difference of 3
    // stands.
    const double scale = std::max(std::fabs(constant), rootMeanSquare);
    return IsZeroShare(std::fabs(difference), scale) ? 0.0 : count * difference * difference;
}

}  // namespace stats
