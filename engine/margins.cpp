/*
 * Collapses the working cell array onto chosen factors and keeps the totals and raw sums of
 * squares in state.margins. BuildMargin handles one set of factors; the entry points hand it the
 * working array and file its result, from three factors up in MarginSS at the number of factors
 * plus one. The model versions call CollapseOnto directly, as they need no sum of squares. A
 * repeated call replaces what the same entry point stored before.
 */
#include "engine/margins.h"

#include "engine/sums.h"

#include <QtGlobal>

MarginResult BuildMargin(const CellArray& cells, const std::vector<int>& factors)
{
    MarginResult out;
    out.totals = CollapseOnto(cells, factors);
    // Array sizes give the divisor: 2 x 3 x 4 = 24 cells collapsed onto the first factor leave 2
    // totals of 12 cells each.
    out.perTotal = (long long)(cells.size() / out.totals.size());
    double sum = 0.0;
    for (double t : out.totals.values())
        sum += t * t;
    // Totals 6 and 10 with 4 behind each give (36 + 100) / 4 = 34.
    out.rawSS = sum / double(out.perTotal);
    return out;
}

void TwoWayMargins(EngineState& state, int first, int second)
{
    Q_ASSERT(first != second);
    const CellArray& cells = WorkingCellArray(state);
    MarginState& m = state.margins;
    const MarginResult pair = BuildMargin(cells, {first, second});
    const MarginResult one = BuildMargin(cells, {first});
    const MarginResult two = BuildMargin(cells, {second});
    m.PairMarginTotals = pair.totals;
    m.MarginTotals1 = one.totals;
    m.MarginTotals2 = two.totals;
    // The numbering crosses over: MarginTotals1 belongs with MarginSS[2], and MarginTotals2 with
    // MarginSS[1].
    m.MarginSS[1] = two.rawSS;
    m.MarginSS[2] = one.rawSS;
    m.MarginSS[3] = pair.rawSS;
}

void ThreeWayMargins(EngineState& state, int f1, int f2, int f3)
{
    Q_ASSERT(f1 < f2 && f2 < f3);
    MarginResult r = BuildMargin(WorkingCellArray(state), {f1, f2, f3});
    state.margins.ThreeWayTotals = std::move(r.totals);
    state.margins.MarginSS[4] = r.rawSS;
}

void FourWayMargins(EngineState& state, int f1, int f2, int f3, int f4)
{
    Q_ASSERT(f1 < f2 && f2 < f3 && f3 < f4);
    MarginResult r = BuildMargin(WorkingCellArray(state), {f1, f2, f3, f4});
    state.margins.FourWayTotals = std::move(r.totals);
    state.margins.MarginSS[5] = r.rawSS;
}

void FiveWayMargins(EngineState& state, int f1, int f2, int f3, int f4, int f5)
{
    Q_ASSERT(f1 < f2 && f2 < f3 && f3 < f4 && f4 < f5);
    MarginResult r = BuildMargin(WorkingCellArray(state), {f1, f2, f3, f4, f5});
    state.margins.FiveWayTotals = std::move(r.totals);
    state.margins.MarginSS[6] = r.rawSS;
}

void SixWayMargins(EngineState& state, int f1, int f2, int f3, int f4, int f5, int f6)
{
    Q_ASSERT(f1 < f2 && f2 < f3 && f3 < f4 && f4 < f5 && f5 < f6);
    state.margins.MarginSS[7] = BuildMargin(WorkingCellArray(state), {f1, f2, f3, f4, f5, f6}).rawSS;
}

void ThreeWayModelMargins(EngineState& state, int f1, int f2, int f3)
{
    Q_ASSERT(f1 < f2 && f2 < f3);
    state.margins.ThreeWayModelTotals = CollapseOnto(WorkingCellArray(state), {f1, f2, f3});
}

void FourWayModelMargins(EngineState& state, int f1, int f2, int f3, int f4)
{
    Q_ASSERT(f1 < f2 && f2 < f3 && f3 < f4);
    state.margins.FourWayModelTotals = CollapseOnto(WorkingCellArray(state), {f1, f2, f3, f4});
}
