#pragma once
// The ways between Darrowin's windows: from the start window to the data
// grid, from the grid to the others, between the results window and the
// Tukey window, and back from the group-means plot. DarrowinWiring
// implements every one.

#include "common/dataentry/dataentrynavigator.h"
#include "common/plot/plotnavigator.h"
#include "common/results/resultsnavigator.h"
#include "common/shell/startnavigator.h"

namespace darrowin {

class DarrowinNavigator : public StartNavigator,
                          public DataEntryNavigator,
                          public ResultsNavigator,
                          public PlotNavigator {
public:
    // The grid and the plot go to the same start window, the start window
    // and the plot to the same data entry grid.
    using ResultsNavigator::showStartWindow;
    using ResultsNavigator::showDataEntry;
    // The Tukey window, loaded afresh from the last analysis.
    virtual void showTukey() = 0;
    // The results window, loaded afresh from the last analysis.
    virtual void showResults() = 0;
};

}  // namespace darrowin
