#pragma once
// Critical-value tables whose cells are worked from their positions, so a
// lookup's expected value can be found by hand. Only the cells a table
// file fills (row not above column) are set; the others stay 0, as after
// loading.

#include "programs/hollendt/engine/criticalvaluetables.h"

namespace hollendttest {

// One-tailed T(p, q) = 100 p + q, two-tailed 10000 + 100 p + q.
inline hollendt::CriticalValueTables positionTables()
{
    hollendt::CriticalValueTables t;
    for (int p = 1; p <= hollendt::kAxisPositions; ++p)
        for (int q = p; q <= hollendt::kAxisPositions; ++q) {
            t.oneTailed[p][q] = 100.0 * p + q;
            t.twoTailed[p][q] = 10000.0 + 100.0 * p + q;
        }
    return t;
}

// T(p, q) = p + q in both tables: the same for (p, q) and (q, p), as
// the critical W is for (A, B) and (B, A).
inline hollendt::CriticalValueTables symmetricTables()
{
    hollendt::CriticalValueTables t;
    for (int p = 1; p <= hollendt::kAxisPositions; ++p)
        for (int q = p; q <= hollendt::kAxisPositions; ++q) {
            t.oneTailed[p][q] = p + q;
            t.twoTailed[p][q] = 2.0 * (p + q);
        }
    return t;
}

}  // namespace hollendttest
