/*
 * Gathers the last comparisons' means and group labels, with an abscissa axis after trend tests,
 * and opens the plot window once these are handed over.
 */
#include "programs/lisketh/graph/groupmeansgraph.h"

#include "common/plot/plotwindow.h"
#include "common/shell/groupdesign.h"
#include "programs/lisketh/engine/trendaxis.h"
#include "programs/lisketh/liskethprogram.h"

namespace lisketh {

void ShowGroupMeansGraph(LiskethProgram& program)
{
    const ComparisonSetup& setup = program.current.comparisons;
    OneWayMeansContent content;
    // The leading zero fills index 0, so that group 1's mean stands at index 1; the abscissas
    // follow the same layout.
    content.means = {0.0};
    content.means.insert(content.means.end(), setup.sums.means.begin(), setup.sums.means.end());
    content.labels = GroupAxisLabels(DesignedGroups(program.problem.design));
    // TrendAxisOf needs at least one value; when the counts differ, the content keeps its default
    // axis.
    if (setup.trends && setup.abscissas.size() == setup.sums.means.size() && !setup.abscissas.empty()) {
        content.abscissas = {0.0};
        content.abscissas.insert(content.abscissas.end(), setup.abscissas.begin(), setup.abscissas.end());
        const TrendAxis axis = TrendAxisOf(setup.abscissas);
        content.xMinimum = axis.minimum;
        content.xMaximum = axis.maximum;
        content.xLabelFormat = axis.labelFormat;
    }
    program.plots.OneWayMeans = std::move(content);
    program.plots.SmallestScore = program.dataEntry.state.SmallestScore;
    program.plots.LargestScore = program.dataEntry.state.LargestScore;
    ShowTwoWayPlot(program.plots);
}

}  // namespace lisketh
