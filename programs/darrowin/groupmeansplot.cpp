/*
 * Copies the group means and both sets of confidence limits of the last analysis into the shared
 * plot data, hides the calling window and opens the plot. The copied lists get a zero in front, so
 * group 1 sits at index 1 and the plot's index is the group number.
 */
#include "programs/darrowin/groupmeansplot.h"

#include "common/plot/plotwindow.h"
#include "programs/darrowin/darrowinprogram.h"

#include <QWidget>

namespace darrowin {

namespace {

ConfidenceBand BandOf(const std::vector<Interval>& limits, const Interval& range)
{
    ConfidenceBand band;
    band.lower.push_back(0.0);
    band.upper.push_back(0.0);
    for (const Interval& limit : limits) {
        band.lower.push_back(limit.lower);
        band.upper.push_back(limit.upper);
    }
    band.lowest = range.lower;
    band.highest = range.upper;
    return band;
}

}  // namespace

void ShowGroupMeansPlot(DarrowinProgram& program, QWidget* table)
{
    const GroupStatistics& stats = program.results.stats;
    OneWayMeansContent& content = program.plots.OneWayMeans;
    content.means = {0.0};
    content.means.insert(content.means.end(), stats.means.begin(), stats.means.end());
    content.limits95 = BandOf(stats.limits95, stats.range95);
    content.limits99 = BandOf(stats.limits99, stats.range99);
    content.labels = GroupAxisLabels(program.designedGroups());
    program.plots.SmallestScore = program.dataEntry.state.SmallestScore;
    program.plots.LargestScore = program.dataEntry.state.LargestScore;
    // A null `table` is allowed: nothing is hidden and the plot still opens.
    if (table)
        table->hide();
    ShowTwoWayPlot(program.plots);
}

}  // namespace darrowin
