#pragma once
// The ways between Darrowin's windows: from the start window to the data
// grid, and from the grid to the others. DarrowinWiring implements every
// one.

#include "common/dataentry/dataentrynavigator.h"
#include "common/shell/startnavigator.h"

namespace darrowin {

class DarrowinNavigator : public StartNavigator, public DataEntryNavigator {};

}  // namespace darrowin
