/*
 * Tests scores against one rule and overwrites in place those that meet it, in a single pass.
 */
#include "common/dataentry/screening.h"

#include <algorithm>
#include <cmath>

bool MeetsScreen(const Screen& screen, double x)
{
    switch (screen.rule) {
    case ScreenCondition::Below: return x < screen.limit;
    case ScreenCondition::Above: return x > screen.limit;
    case ScreenCondition::Between: return screen.limit < x && x < screen.upperLimit;
    case ScreenCondition::Equal: {
        // For a limit of 999 the tolerance is 9.99e-4; up to a magnitude of 10 the floor of 1e-5
        // holds. Without the floor a limit of 0 would match nothing.
        const double tolerance = std::max(1e-5, 1e-6 * std::fabs(screen.limit));
        return screen.limit - tolerance < x && x < screen.limit + tolerance;
    }
    }
    return false;
}

int ApplyScreen(const Screen& screen, std::vector<double>& scores)
{
    int replaced = 0;
    for (double& x : scores) {
        if (MeetsScreen(screen, x)) {
            x = screen.replacement;
            ++replaced;
        }
    }
    return replaced;
}
