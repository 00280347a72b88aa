#include "programs/brimmeck/engine/subtractionsums.h"

#include "common/stats/zerotest.h"
#include "common/stats/sums.h"

#include <QtGlobal>

#include <cmath>

namespace brimmeck {

namespace {

// Sum of T^2 / n over each mask's table of totals of the cells less
// `reference`, in extended precision.
std::vector<long double> uncorrectedOfEveryMask(const CellArray& cells, double reference)
{
    const std::vector<std::vector<double>> totals = stats::MarginTotalsOfEveryMask(cells, reference);
    std::vector<long double> out(totals.size(), 0.0L);
    const long double count = (long double)(cells.size());
    for (size_t mask = 0; mask < totals.size(); ++mask) {
        long double sum = 0.0L;
        for (double t : totals[mask])
            sum += (long double)t * t;
        out[mask] = sum / (count / (long double)(totals[mask].size()));
    }
    return out;
}

// The value nearest the grand mean: the differences from it are exact where
// the values are integers or sit on a common offset, and as small as the
// spread of the values allows, so the sums subtracted stay small.
double referenceValue(const CellArray& cells, double mean)
{
    double reference = cells[0];
    for (double x : cells.values())
        if (std::fabs(x - mean) < std::fabs(reference - mean))
            reference = x;
    return reference;
}

}  // namespace

SubtractionSums ComputeSubtractionSums(const CellArray& cells)
{
    const int k = cells.dimensions();
    Q_ASSERT(k >= 1 && k <= 8 && !cells.empty());
    const unsigned full = (1u << k) - 1;
    SubtractionSums out;
    for (double x : cells.values()) {
        out.GrandTotal += x;
        out.CellSumSq += x * x;
    }
    const double count = double(cells.size());
    out.CorrectionTerm = out.GrandTotal * out.GrandTotal / count;

    const std::vector<long double> raw = uncorrectedOfEveryMask(cells, referenceValue(cells, out.GrandTotal / count));
    const long double correction = raw[0];
    out.TotalSS = stats::CleanSumOfSquares(double(raw[full] - correction), double(raw[full]));

    // Subsets come before their supersets in increasing mask order, so every
    // sub-source's SS is known when a source is reached.
    std::vector<long double> ss(size_t(full) + 1, 0.0L);
    out.SS.assign(size_t(full) + 1, 0.0);
    for (unsigned mask = 1; mask <= full; ++mask) {
        ss[mask] = raw[mask] - correction;
        for (unsigned sub = (mask - 1) & mask; sub != 0; sub = (sub - 1) & mask)
            ss[mask] -= ss[sub];
        out.SS[mask] = stats::CleanSumOfSquares(double(ss[mask]), out.TotalSS);
    }
    return out;
}

}  // namespace brimmeck
