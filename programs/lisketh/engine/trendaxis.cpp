/*
 * Turns the extremes of the abscissas into axis ends by the range between them, which also picks
 * the label pattern on cut-offs of its own.
 */
#include "programs/lisketh/engine/trendaxis.h"

#include <algorithm>
#include <cmath>

namespace lisketh {

namespace {

// The nearest whole number, a half going to the even one.
float roundToEven(float value)
{
    // Halves go to even under the default rounding mode, which nearbyint follows: 2.5 gives 2.
    return std::nearbyint(value);
}

bool nearWhole(float value)
{
    return std::fabs(value - roundToEven(value)) < 0.01f;
}

}  // namespace

TrendAxis TrendAxisOf(const std::vector<double>& abscissas)
{
    const auto [low, high] = std::minmax_element(abscissas.begin(), abscissas.end());
    const float first = float(*low);
    const float last = float(*high);
    const float range = last - first;
    TrendAxis axis;
    if (range < 1.0f) {
        axis.minimum = double(first - 0.005f);
        axis.maximum = double(last + 0.005f);
    } else {
        // Rounding moves a value by at most a half, so the added 1 keeps it inside: -2.5 and 3.3
        // give -3 and 4.
        if (first >= 0.0f)
            axis.minimum = 0.0;
        else
            axis.minimum = double(nearWhole(first) ? first - 0.1f : roundToEven(first) - 1.0f);
        axis.maximum = double(nearWhole(last) ? last + 0.1f : roundToEven(last) + 1.0f);
    }
    if (range < 2.0f)
        axis.labelFormat = QStringLiteral("#####.##");
    else if (range <= 5.0f)
        axis.labelFormat = QStringLiteral("#####.#");
    else
        axis.labelFormat = QStringLiteral("####");
    return axis;
}

}  // namespace lisketh
