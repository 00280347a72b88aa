#pragma once
// The ways between Darrowin's windows: from the start window to the data
// grid, from the grid to the others, and between the results window and
// the Tukey window. DarrowinWiring implements every one.

#include "common/dataentry/dataentrynavigator.h"
#include "common/shell/startnavigator.h"

namespace darrowin {

class DarrowinNavigator : public StartNavigator, public DataEntryNavigator {
public:
    // The Tukey window, loaded afresh from the last analysis.
    virtual void showTukey() = 0;
    // The results window, loaded afresh from the last analysis.
    virtual void showResults() = 0;
};

}  // namespace darrowin
