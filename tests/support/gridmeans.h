#pragma once
// Means worked out in a test from the scores as typed into a data grid, by
// summing the grid rows of each cell (factor 1 cycling fastest), not through
// a program's cell arrays, and the plot window's chart checked against them.

#include "common/plot/plotwindow.h"
#include "platform/chartcontrol.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

// The mean of the scores at level a of factor `first` and level b of
// factor `second` (levels from 1), over every other factor; with
// `subjectFactor` set, only the scores at its level `subject` (one
// subject's, or one panel's of a third factor).
inline double cellMean(const std::vector<double>& scores, const std::vector<int>& levels, int first, int a,
                       int second, int b, int subjectFactor = 0, int subject = 0)
{
    double sum = 0;
    int count = 0;
    for (size_t r = 0; r < scores.size(); ++r) {
        size_t rest = r;
        std::vector<int> at(levels.size() + 1);
        for (size_t f = 0; f < levels.size(); ++f) {
            at[f + 1] = int(rest % size_t(levels[f])) + 1;
            rest /= size_t(levels[f]);
        }
        if (at[size_t(first)] != a || at[size_t(second)] != b)
            continue;
        if (subjectFactor && at[size_t(subjectFactor)] != subject)
            continue;
        sum += scores[r];
        ++count;
    }
    return sum / count;
}

// The means the chart of `plot` draws, [abscissa level][curve], against
// cellMean of the factors `abscissa` and `curve`.
inline void ExpectChartMeans(PlotWindow* plot, const std::vector<double>& scores, const std::vector<int>& levels,
                             int abscissa, int curve, int subjectFactor = 0, int subject = 0)
{
    const int k = levels[size_t(abscissa - 1)];
    const int m = levels[size_t(curve - 1)];
    ASSERT_EQ(plot->plotChart->rowCount(), k);
    ASSERT_EQ(plot->plotChart->columnCount(), m);
    for (int a = 1; a <= k; ++a)
        for (int c = 1; c <= m; ++c)
            EXPECT_NEAR(plot->plotChart->data(a, c),
                        cellMean(scores, levels, abscissa, a, curve, c, subjectFactor, subject), 1e-12)
                << "level " << a << " curve " << c;
}
