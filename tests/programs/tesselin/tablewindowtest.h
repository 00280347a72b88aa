#pragma once
// Tesselin's table window without the rest of the program: the shared
// result windows' fixture with Tesselin's windows state.

#include "programs/tesselin/tesselinwindows.h"
#include "tests/common/results/resultswindowtest.h"

using TableWindowTest = ResultsWindowTestOf<TesselinWindows>;
