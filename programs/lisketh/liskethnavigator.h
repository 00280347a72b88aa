#pragma once
// The ways between Lisketh's windows: from the start window to the data
// grid, and from the grid back to a fresh start window. LiskethWiring
// implements every one.

#include "common/dataentry/dataentrynavigator.h"
#include "common/shell/startnavigator.h"

namespace lisketh {

class LiskethNavigator : public StartNavigator, public DataEntryNavigator {
public:
    // The grid and the start window share the way to the data entry grid.
    using StartNavigator::showDataEntry;
};

}  // namespace lisketh
