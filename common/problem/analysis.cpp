/*
 * Averages each row of the pair's cell means with equal weight per cell, so a row holding 2, 4 and
 * 9 gives its level 5.
 */
#include "common/problem/analysis.h"

std::vector<double> Analysis::pairLevelMeans(int first, int second, const AnalysisStep& step) const
{
    const CellArray means = pairMeans(first, second, step);
    const int rows = means.levels(1);
    const int columns = means.levels(2);
    std::vector<double> levelMeans(size_t(rows) + 1, 0.0);
    for (int a = 1; a <= rows; ++a) {
        double sum = 0.0;
        for (int c = 1; c <= columns; ++c)
            sum += means.at({a, c});
        levelMeans[size_t(a)] = sum / columns;
    }
    return levelMeans;
}
