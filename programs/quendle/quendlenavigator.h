#pragma once
// The ways between Quendle's windows: from the start window to the data
// grid, from the grid to the others, and back from the cell means window.
// QuendleWiring implements every one.

#include "common/dataentry/dataentrynavigator.h"
#include "common/plot/plotnavigator.h"
#include "common/results/resultsnavigator.h"
#include "common/shell/startnavigator.h"

namespace quendle {

class QuendleNavigator : public StartNavigator,
                         public DataEntryNavigator,
                         public ResultsNavigator,
                         public PlotNavigator {
public:
    // The grid and the means window go to the same start window, the start
    // and the means window to the same data entry grid.
    using ResultsNavigator::showStartWindow;
    using ResultsNavigator::showDataEntry;
};

}  // namespace quendle
