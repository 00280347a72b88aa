#pragma once
// The ways between Quendle's windows: from the start window to the data
// grid, and from the grid to the others. QuendleWiring implements every one.

#include "common/dataentry/dataentrynavigator.h"
#include "common/shell/startnavigator.h"

namespace quendle {

class QuendleNavigator : public StartNavigator, public DataEntryNavigator {};

}  // namespace quendle
