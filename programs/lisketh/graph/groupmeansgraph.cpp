#include "programs/lisketh/graph/groupmeansgraph.h"

#include "common/plot/plotwindow.h"
#include "common/shell/groupdesign.h"
#include "programs/lisketh/engine/trendaxis.h"
#include "programs/lisketh/liskethprogram.h"

namespace lisketh {

namespace {

// The x axis names each group by the first letter of its label, or by its
// number.
QStringList GroupLabels(const GroupDesign& groups)
{
    QStringList labels{QString()};
    for (int j = 1; j <= groups.count(); ++j)
        labels << (groups.useLabels ? groups.names.value(j - 1).trimmed().left(1) : QString::number(j));
    return labels;
}

}  // namespace

void ShowGroupMeansGraph(LiskethProgram& program)
{
    const ComparisonSetup& setup = program.current.comparisons;
    OneWayMeansContent content;
    content.means = {0.0};
    content.means.insert(content.means.end(), setup.sums.means.begin(), setup.sums.means.end());
    content.labels = GroupLabels(DesignedGroups(program.problem.design));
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
