/*
 * Turns a running cell number into factor levels, counts the cells those levels span and measures
 * how far a two-way table of sizes is from proportional, in free functions that keep no state.
 */
#include "programs/brimmeck/cellsizes/unequaldata.h"

#include <algorithm>
#include <cmath>

namespace brimmeck {

void CellLevels(const Design& design, int designated, int cell, std::array<int, kFactorSlots>& levels)
{
    int rest = cell - 1;
    for (int f = 1; f <= design.NumFactors; ++f) {
        if (f == designated)
            continue;
        const int count = design.FactorLevels[size_t(f)];
        // The remainder gives this factor's level and the quotient passes to the next factor: with
        // levels 2 and 3, cell 4 gives 3 % 2 + 1 = 2, then 1 % 3 + 1 = 2.
        levels[size_t(f)] = rest % count + 1;
        rest /= count;
    }
}

int UnequalCellCount(const Design& design, int designated)
{
    int cells = 1;
    for (int f = 1; f <= design.NumFactors; ++f)
        if (f != designated)
            cells *= design.FactorLevels[size_t(f)];
    return cells;
}

// Ratios are kept in single precision and compared within 0.001, so sizes
// that are proportional up to the rounding of their ratios pass.
double ProportionalityDeviation(const std::vector<int>& sizes, int rows, int cols)
{
    auto n = [&](int a, int b) { return double(sizes[size_t((b - 1) * rows + a - 1)]); };
    auto ratio = [&](int a, int b) { return float(n(a, 1) / n(a, b)); };
    double deviation = 0;
    for (int b = 2; b <= cols; ++b) {
        for (int a = 2; a <= rows; ++a) {
            const float first = ratio(1, b);
            const float other = ratio(a, b);
            if (std::fabs(float(first - other)) <= 0.001f)
                continue;
            // Smaller over larger keeps t at or below 1 whichever ratio is greater: 0.5 against
            // 0.4 gives 0.8, a deviation of 20 percent.
            const double t = std::min<double>(first, other) / std::max<double>(first, other);
            deviation = std::max(deviation, std::fabs(100 * t - 100));
        }
    }
    return deviation;
}

}  // namespace brimmeck
