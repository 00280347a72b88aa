/*
 * Picks the score array that matches the design's number of factors, 2 to 6, and throws
 * SubscriptOutOfRange for any other number. One template serves the const and the non-const
 * accessor; both return a reference into the state, so writes through the latter change the scores
 * themselves.
 */
#include "engine/state.h"

#include "platform/basicerror.h"

namespace {

template <typename State, typename Cells>
Cells& pick(State& state)
{
    switch (state.design.NumFactors) {
    case 2: return state.scores.CellArray2;
    case 3: return state.scores.CellArray3;
    case 4: return state.scores.CellArray4;
    case 5: return state.scores.CellArray5;
    case 6: return state.scores.CellArray6;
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
