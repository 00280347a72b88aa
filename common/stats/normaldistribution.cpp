#include "common/stats/normaldistribution.h"

#include <cmath>

namespace stats {

double NormalTail(double x, bool upper)
{
    double z = x;
    bool up = upper;
    if (z < 0.0) {
        z = -z;
        up = !up;
    }
    double area = 0.0;
    if (z <= 7.0 || (up && z <= 18.66)) {
        const double y = z * z / 2.0;
        if (z <= 1.28) {
            area = 0.5
                - z * (0.398942280444
                       - 0.399903438504 * y
                           / (y + 5.75885480458
                              - 29.8213557808 / (y + 2.62433121679 + 48.6959930692 / (y + 5.92885724438))));
        } else {
            area = 0.398942280385 * std::exp(-y)
                / (z - 3.8052e-8
                   + 1.00000615302
                       / (z + 3.98064794e-4
                          + 1.98615381364
                              / (z - 0.151679116635
                                 + 5.29330324926
                                     / (z + 4.8385912808
                                        - 15.1508972451 / (z + 0.742380924027 + 30.789933034 / (z + 3.99019417011))))));
        }
    }
    return up ? area : 1.0 - area;
}

double NormalQuantile(double p)
{
    constexpr double p0 = -0.322232431088, p1 = -1.0, p2 = -0.342242088547, p3 = -0.0204231210245,
                     p4 = -0.453642210148e-4;
    constexpr double q0 = 0.099348462606, q1 = 0.588581570495, q2 = 0.531103462366, q3 = 0.10353775285,
                     q4 = 0.0038560700634;
    const double ps = p > 0.5 ? 1.0 - p : p;
    if (!(ps >= 1e-20) || p == 0.5)
        return 0.0;
    const double y = std::sqrt(std::log(1.0 / (ps * ps)));
    const double x = y
        + ((((y * p4 + p3) * y + p2) * y + p1) * y + p0) / ((((y * q4 + q3) * y + q2) * y + q1) * y + q0);
    return p < 0.5 ? -x : x;
}

}  // namespace stats
