#pragma once
// Tesselin's ANOVA table as the shared table listing prints it.

#include "common/output/printlistings.h"
#include "programs/tesselin/engine/state.h"

namespace tesselin {

// The table listing of the problem in `state`: its step heading, its table
// and the table's legend (TableLegendOf).
AnovaListing AnovaListingFrom(const EngineState& state);

}  // namespace tesselin
