/*
 * Chooses the cell array and the table heading that fit the current step, the array by factor
 * count and the heading by whether a step label is set.
 */
#include "programs/tesselin/engine/state.h"

#include "platform/basicerror.h"

namespace tesselin {

namespace {

// The constness travels in State and Cells, so one switch serves both overloads and they cannot
// disagree.
template <typename State, typename Cells>
Cells& pick(State& state)
{
    switch (state.design.NumFactors) {
    case 2: return state.cells.CellArray2;
    case 3: return state.cells.CellArray3;
    case 4: return state.cells.CellArray4;
    case 5: return state.cells.CellArray5;
    case 6: return state.cells.CellArray6;
    default: throw BasicError(BasicError::SubscriptOutOfRange);
    }
}

}  // namespace

CellArray& WorkingCellArray(EngineState& state)
{
    return pick<EngineState, CellArray>(state);
}

const CellArray& WorkingCellArray(const EngineState& state)
{
    return pick<const EngineState, const CellArray>(state);
}

QString StepHeading(const EngineState& state)
{
    return state.analysis.StepLabel.isEmpty() ? state.design.ProblemLabel : state.analysis.StepLabel;
}

}  // namespace tesselin
