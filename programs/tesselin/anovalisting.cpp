/*
 * Gathers the heading, table, row count, decimals and legend from the engine state into one
 * listing, leaving other listing settings at their defaults.
 */
#include "programs/tesselin/anovalisting.h"

#include "programs/tesselin/anovatext.h"

namespace tesselin {

AnovaListing AnovaListingFrom(const EngineState& state)
{
    AnovaListing t;
    const AnovaResults& r = state.results;
    t.ProblemLabel = StepHeading(state);
    t.AnovaTable = r.AnovaTable;
    t.AnovaRowCount = r.AnovaRowCount;
    t.AnovaDecimals = r.AnovaDecimals;
    t.legend = TableLegendOf(state);
    return t;
}

}  // namespace tesselin
