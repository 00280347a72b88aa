#include "programs/brimmeck/engine/subtractionsums.h"

#include "engine/sums.h"

#include <QtGlobal>


namespace brimmeck {

namespace {

// Sum of T^2 / n over each mask's table of totals of the cells less
// `reference`.
std::vector<double> uncorrectedOfEveryMask(const CellArray& cells, double reference)
{
    const std::vector<std::vector<double>> totals = MarginTotalsOfEveryMask(cells, reference);
    std::vector<double> out(totals.size(), 0.0);
    const double count = double(cells.size());
    for (size_t mask = 0; mask < totals.size(); ++mask) {
        double sum = 0.0;
        for (double t : totals[mask])
            sum += t * t;
        out[mask] = sum / (count / double(totals[mask].size()));
    }
    return out;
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

    const double mean = out.GrandTotal / count;
    const std::vector<double> raw = uncorrectedOfEveryMask(cells, mean);
    const double correction = raw[0];  // zero up to rounding
    out.TotalSS = raw[full] - correction;

    // Subsets come before their supersets in increasing mask order, so every
    // sub-source's SS is known when a source is reached.
    out.SS.assign(size_t(full) + 1, 0.0);
    for (unsigned mask = 1; mask <= full; ++mask) {
        double ss = raw[mask];
        for (unsigned sub = (mask - 1) & mask; sub != 0; sub = (sub - 1) & mask)
            ss -= out.SS[sub];
        out.SS[mask] = ss - correction;
    }
    return out;
}

}  // namespace brimmeck
