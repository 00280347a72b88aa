/*
 * Fits a straight line through two typed values of a factor, reads rescaled values off it, and
 * cycles the degree of the coefficients shown.
 */
#include "programs/tesselin/engine/rescaling.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tesselin {

RescaleCheck CheckRescalePair(const std::vector<RescaleEntry>& entries,
                              const std::vector<double>& scaleValues, RescalePair& pair)
{
    if (entries.size() > 2)
        return RescaleCheck::MoreThanTwoEntries;
    if (entries.size() < 2)
        return RescaleCheck::FewerThanTwoEntries;
    const RescaleEntry& first = entries[0];
    const RescaleEntry& second = entries[1];
    if (std::abs(first.value - second.value) < 0.01)
        return RescaleCheck::ValuesTooClose;
    // The range tests come first so that neither index runs past the scale values; a level outside
    // them is reported as EqualScaleValues too.
    const size_t needed = size_t(std::max(first.level, second.level)) + 1;
    if (first.level < 1 || second.level < 1 || scaleValues.size() < needed
        || scaleValues[size_t(first.level)] == scaleValues[size_t(second.level)])
        return RescaleCheck::EqualScaleValues;
    pair = {first.level, second.level, first.value, second.value};
    return RescaleCheck::Accepted;
}

std::optional<double> RescaledValue(const RescalePair& pair, const std::vector<double>& scaleValues,
                                    int level)
{
    const auto at = [&](int l) { return scaleValues.at(size_t(l)); };
    if (!pair.isSet())
        return std::nullopt;
    const double run = at(pair.level1) - at(pair.level2);
    if (run == 0.0)
        return std::nullopt;
    // Scale values 2, 4, 8 with 10 typed for level 1 and 20 for level 2 give level 3 the value 10
    // + (10 - 20) * (8 - 2) / (2 - 4) = 40.
    const double value = pair.value1 + (pair.value1 - pair.value2) * (at(level) - at(pair.level1)) / run;
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

int NextCoefficientDegree(int degree, int levels)
{
    // A factor of 4 levels steps 0, 1, 2, 3 and back to 0.
    return degree + 1 <= levels - 1 ? degree + 1 : 0;
}

}  // namespace tesselin
