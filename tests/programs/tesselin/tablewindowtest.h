#pragma once
// Tesselin's table window without the rest of the program: the shared
// result windows' fixture with Tesselin's windows state.

#include "programs/tesselin/tesselinwindows.h"
#include "tests/programs/tesselin/resultswindowtest.h"
#include "tests/programs/tesselin/recordingtesselinnavigator.h"

#include <vector>

namespace tesselin {

using TableWindowTest = ResultsWindowTestOf<TesselinWindows, RecordingTesselinNavigator>;

// Dose (2) x Time (2) with two replicates per cell, in grid order.
inline const std::vector<double> kTwoByTwo{1, 3, 5, 11, 3, 5, 7, 13};

}  // namespace tesselin
