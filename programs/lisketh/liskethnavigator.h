#pragma once
// The ways between Lisketh's windows: from the start window to the data
// grid, from the grid back to a fresh start window, from the comparison
// table to the group-means graph and back. LiskethWiring implements every
// one.

#include "common/dataentry/dataentrynavigator.h"
#include "common/plot/plotnavigator.h"
#include "common/results/resultsnavigator.h"
#include "common/shell/startnavigator.h"

namespace lisketh {

class LiskethNavigator : public StartNavigator,
                         public DataEntryNavigator,
                         public ResultsNavigator,
                         public PlotNavigator {
public:
    // The grid, the start window and the graph share the ways to the start
    // window and to the data entry grid.
    using ResultsNavigator::showStartWindow;
    using ResultsNavigator::showDataEntry;
    // The group-means graph of the comparison table on show, loaded afresh;
    // the table window hides itself first.
    virtual void showGroupMeansGraph() = 0;
};

}  // namespace lisketh
