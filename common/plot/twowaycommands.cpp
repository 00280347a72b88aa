#include "common/plot/twowaycommands.h"

#include "common/plot/plotwindow.h"
#include "common/plot/pairselectiondialog.h"
#include "common/plot/twowayplots.h"
#include "common/results/analysiswindows.h"
#include "common/results/cellmeanswindow.h"
#include "common/shell/shell.h"
#include "platform/busypointer.h"

#include <QWidget>

namespace {

// The pair selection; false when the user cancelled it.
bool choosePairs(TwoWayPlots& plots, bool forPlots)
{
    AnalysisWindows& w = plots.windows;
    Shell& shell = w.shell;
    plots.ShowingPlots = forPlots;
    std::optional<FactorPairs> settled = plots.pairRules.withoutSelection(plots);
    if (!settled) {
        const FactorPairs listed = ListedPairs(plots);
        if (listed.size() == 1)
            settled = listed;
    }
    if (settled) {
        w.SelectedItems = QStringList{QString(), QStringLiteral("All")};
        plots.ChosenPairs = *settled;
    } else {
        (new PairSelectionDialog(plots))->exec();  // unloads itself when it closes
        if (!plots.SelectionAccepted)
            return false;
    }
    if (plots.ChosenPairs.empty())
        return false;
    w.PairFirstFactors = {0};
    w.PairSecondFactors = {0};
    for (auto [first, second] : plots.ChosenPairs) {
        w.PairFirstFactors.push_back(first);
        w.PairSecondFactors.push_back(second);
    }
    shell.results.NumSelectedItems = int(plots.ChosenPairs.size());
    w.CurrentPairIndex = 1;
    w.AbscissaFactor = w.PairFirstFactors[1];
    w.CurveFactor = w.PairSecondFactors[1];
    return true;
}

// The pairs chosen (or the single between factor's group means), the y
// axis started as asked, then the opener gives way to the plot window.
void showPlots(TwoWayPlots& plots, QWidget* opener, double smallestScore, double largestScore, YAxisStart start)
{
    if (start == YAxisStart::OwnRange)
        plots.YAxisRangeMethod = YAxisRange::OwnRange;
    plots.SmallestScore = smallestScore;
    plots.LargestScore = largestScore;
    if (plots.Variant == PlotWindowVariant::BetweenMeans && ListedPairs(plots).empty()) {
        // A single between factor: its group means, with no pair to choose.
        plots.ShowingPlots = true;
        plots.windows.PairFirstFactors = {0};
        plots.windows.PairSecondFactors = {0};
        plots.windows.shell.results.NumSelectedItems = 0;
    } else if (!choosePairs(plots, true)) {
        return;
    }
    plots.OpenedFromGrid = true;
    if (opener)
        opener->hide();
    busyPointer().showDefault();
    ShowTwoWayPlot(plots);
}

}  // namespace

void ShowTwoWayPlotsFromGrid(TwoWayPlots& plots, QWidget* grid, double smallestScore, double largestScore)
{
    showPlots(plots, grid, smallestScore, largestScore, YAxisStart::OwnRange);
}

// The same steps; the plot's Return, which reads the flag, then goes back
// to the window.
void ShowTwoWayPlotsFromWindow(TwoWayPlots& plots, QWidget* window, double smallestScore, double largestScore,
                               YAxisStart start)
{
    showPlots(plots, window, smallestScore, largestScore, start);
    plots.OpenedFromGrid = false;
}

void ShowTwoWayTablesFromGrid(TwoWayPlots& plots, QWidget* grid)
{
    if (!choosePairs(plots, false))
        return;
    if (grid)
        grid->hide();
    busyPointer().showDefault();
    ShowCellMeansWindow(plots.windows);
}
