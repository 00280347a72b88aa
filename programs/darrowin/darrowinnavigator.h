#pragma once
// The ways out of Darrowin's start window. DarrowinWiring implements them.

#include "common/shell/startnavigator.h"

namespace darrowin {

class DarrowinNavigator : public StartNavigator {};

}  // namespace darrowin
