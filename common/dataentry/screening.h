#pragma once
// Screening: every score that meets a rule is replaced by a value the user
// gives. The scores are in grid order.

#include <vector>

enum class ScreenCondition {
    Below = 0,    // x < limit
    Equal = 1,    // x equal to the limit within a tolerance
    Above = 2,    // x > limit
    Between = 3,  // lower < x < upper; the limits themselves stay
};

struct Screen {
    ScreenCondition rule = ScreenCondition::Below;
    double limit = 0;        // the limit, or the lower limit of Between
    double upperLimit = 0;   // the upper limit of Between
    double replacement = 0;
};

// Whether a score meets the screen. "Equal" allows max(1e-5, 1e-6 |limit|)
// either side of the limit, so that codes such as 999 or -99999 for a
// missing score are matched at every magnitude.
bool MeetsScreen(const Screen& screen, double x);

// Replaces every score that meets the screen; returns how many were replaced.
int ApplyScreen(const Screen& screen, std::vector<double>& scores);
