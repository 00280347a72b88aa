#pragma once
// Tesselin's ANOVA table as the shared table listing prints it.

#include "common/output/printlistings.h"
#include "programs/tesselin/engine/state.h"

namespace tesselin {

// The table listing of the problem in `state`. The nesting statements are
// rebuilt from the nesting declarations ("<nested> nested under <outer>"),
// which only the nesting dialog changes, rather than taken from the list of
// the last selection dialog, which the pair and source selections reuse.
AnovaListing AnovaListingFrom(const EngineState& state);

}  // namespace tesselin
