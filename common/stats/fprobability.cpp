#include "common/stats/fprobability.h"

#include <cmath>
#include <utility>

namespace stats {

double NormalUpperTail(double z)
{
    const double poly = 1.0 + 0.196854 * z + 0.115194 * z * z + 0.000344 * z * z * z
        + 0.019527 * z * z * z * z;
    return 0.5 / std::pow(poly, 4);
}

double FUpperTail(int d1, int d2, double& f)
{
    double ratio = 0.0;
    if (f >= 1.0) {
        ratio = f;
    } else if (f < 1e-9) {
        f = 1e-9;
        return 1.0;
    } else {
        std::swap(d1, d2);
        ratio = 1.0 / f;
    }

    const double a = 2.0 / (9.0 * d1);
    const double b = 2.0 / (9.0 * d2);
    double z = ((1.0 - b) * std::pow(ratio, 0.333333) - 1.0 + a)
        / std::sqrt(b * std::pow(ratio, 0.6666667) + a);
    if (d2 < 4)
        z = z * (1.0 + 0.08 * std::pow(z, 4) / std::pow(double(d2), 3));
    const double q = NormalUpperTail(std::fabs(z));
    const double tail = z >= 0.0 ? q : 1.0 - q;
    return f < 1.0 ? 1.0 - tail : tail;
}

}  // namespace stats
