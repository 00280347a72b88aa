#pragma once
// The ways between Brimmeck's windows: those of the shared windows (the data
// grid, the cell means and plot windows) and Brimmeck's own to the unequal
// cell sizes window. BrimmeckWiring implements every one.

#include "common/dataentry/dataentrynavigator.h"
#include "common/plot/plotnavigator.h"
#include "common/results/resultsnavigator.h"
#include "common/shell/startnavigator.h"

namespace brimmeck {

class BrimmeckNavigator : public StartNavigator,
                          public DataEntryNavigator,
                          public ResultsNavigator,
                          public PlotNavigator {
public:
    // The grid and the analysis windows go to the same start window, the
    // start and the analysis windows to the same data entry grid.
    using ResultsNavigator::showStartWindow;
    using ResultsNavigator::showDataEntry;

    // The unequal cell sizes window, as it was left when it is loaded, else
    // loaded afresh on the design.
    virtual void showCellSizeEntry() = 0;
    // The cell means window, loaded afresh on the pair list.
    virtual void showCellMeans() = 0;
    // The ANOVA table window on the table of the analysis just run.
    virtual void showAnovaTable() = 0;
    // Unloads the ANOVA table window, if one is loaded.
    virtual void closeAnovaTable() = 0;
};

}  // namespace brimmeck
