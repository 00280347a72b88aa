// Brimmeck's navigator: each way between windows to the window that
// Brimmeck has for it. Brimmeck has no transformation toward additivity:
// the ways to it do nothing.

#include "programs/brimmeck/brimmeckprogram.h"

#include "common/dataentry/datagridwindow.h"
#include "common/plot/twowaycommands.h"
#include "common/results/cellmeanswindow.h"
#include "common/shell/recentfiles.h"
#include "programs/brimmeck/brimmeckplots.h"
#include "programs/brimmeck/cellsizes/cellsizeentry.h"
#include "programs/brimmeck/design/designwindow.h"
#include "programs/brimmeck/table/brimmecktablewindow.h"

namespace brimmeck {

void BrimmeckWiring::showStartWindow()
{
    program_.showStartWindow();
}

void BrimmeckWiring::showDataEntry()
{
    program_.dataEntry.show();
}

void BrimmeckWiring::showDesignWindow()
{
    program_.showDesignWindow();
}

// "Anova Design..." always loads the design window afresh.
void BrimmeckWiring::showAnalysisDesign()
{
    if (DesignWindow* loaded = program_.shell.windows.find<DesignWindow>())
        program_.shell.windows.unload(loaded);
    program_.choices.NestedStructureChosen = false;
    program_.showDesignWindow();
}

// The analysis chosen belongs to the problem until a new one: the design
// window loaded afresh shows it again, and nothing is forgotten here.
void BrimmeckWiring::resetAnalysisDesign() {}

void BrimmeckWiring::showPlots()
{
    const DataEntryState& state = program_.dataEntry.state;
    ShowBrimmeckPlots(program_, program_.dataEntry.dataGridWindow(), state.SmallestScore, state.LargestScore, true);
}

// From the data grid, or in the unequal cell size modes from the unequal
// cell sizes window.
void BrimmeckWiring::showTables()
{
    QWidget* from = program_.choices.unequalCellSizes()
        ? static_cast<QWidget*>(program_.shell.windows.find<CellSizeEntry>())
        : static_cast<QWidget*>(program_.dataEntry.dataGridWindow());
    ShowTwoWayTablesFromGrid(program_.plots, from);
}

// Accepted scores have no table yet.
void BrimmeckWiring::scoresAccepted()
{
    program_.choices.TablePrepared = false;
}

RecentFile BrimmeckWiring::currentDesignRecord() const
{
    return DesignRecord(program_.problem.design);
}

// The grid enables its two-way commands itself once Data OK accepts.
void BrimmeckWiring::enableGridResults() {}

void BrimmeckWiring::rewriteGridScores(const QStringList&, const std::vector<double>&) {}

void BrimmeckWiring::showTwoWayPlot() {}

void BrimmeckWiring::showTableWindow() {}

void BrimmeckWiring::showMonotoneWindow() {}

// Plots asked for in the unequal cell sizes window return to it.
bool BrimmeckWiring::showPlotOpener()
{
    if (!program_.choices.unequalCellSizes())
        return false;
    program_.showCellSizeEntry();
    return true;
}

void BrimmeckWiring::showCellSizeEntry()
{
    program_.showCellSizeEntry();
}

void BrimmeckWiring::showCellMeans()
{
    ShowCellMeansWindow(program_.analysisWindows);
}

void BrimmeckWiring::showAnovaTable()
{
    ShowAnovaTableWindow(program_);
}

void BrimmeckWiring::closeAnovaTable()
{
    if (BrimmeckTableWindow* loaded = program_.shell.windows.find<BrimmeckTableWindow>())
        program_.shell.windows.unload(loaded);
}

}  // namespace brimmeck
