#include "common/stats/sums.h"

#include "common/stats/zerotest.h"

#include <QtGlobal>

#include <bit>

namespace stats {

namespace {

// Layout of a margin table of a factor mask: dimensions are the factors of
// the mask in ascending order, the first cycling fastest.
size_t tableSize(unsigned mask, const std::vector<int>& levels)
{
    size_t size = 1;
    for (size_t f = 0; f < levels.size(); ++f)
        if (mask & (1u << f))
            size *= size_t(levels[f]);
    return size;
}

// inner: product of the levels of the mask's factors below `factor`;
// outer: product of those above.
void splitAround(unsigned mask, int factor, const std::vector<int>& levels,
                 size_t& inner, size_t& outer)
{
    inner = 1;
    outer = 1;
    for (int f = 0; f < int(levels.size()); ++f) {
        if (!(mask & (1u << f)) || f == factor)
            continue;
        if (f < factor)
            inner *= size_t(levels[size_t(f)]);
        else
            outer *= size_t(levels[size_t(f)]);
    }
}

std::vector<double> collapseFactor(const std::vector<double>& parent, unsigned parentMask,
                                   int factor, const std::vector<int>& levels)
{
    size_t inner = 0;
    size_t outer = 0;
    splitAround(parentMask, factor, levels, inner, outer);
    const size_t count = size_t(levels[size_t(factor)]);
    std::vector<double> out(inner * outer, 0.0);
    for (size_t o = 0; o < outer; ++o) {
        double* target = out.data() + o * inner;
        const double* source = parent.data() + o * inner * count;
        for (size_t l = 0; l < count; ++l)
            for (size_t i = 0; i < inner; ++i)
                target[i] += source[l * inner + i];
    }
    return out;
}

// Subtracts from each entry the mean of its line along `factor`.
void sweepFactor(std::vector<double>& table, unsigned mask, int factor,
                 const std::vector<int>& levels)
{
    size_t inner = 0;
    size_t outer = 0;
    splitAround(mask, factor, levels, inner, outer);
    const size_t count = size_t(levels[size_t(factor)]);
    for (size_t o = 0; o < outer; ++o) {
        double* block = table.data() + o * inner * count;
        for (size_t i = 0; i < inner; ++i) {
            double sum = 0.0;
            for (size_t l = 0; l < count; ++l)
                sum += block[l * inner + i];
            const double mean = sum / double(count);
            for (size_t l = 0; l < count; ++l)
                block[l * inner + i] -= mean;
        }
    }
}

}  // namespace

SourceSums ComputeSourceSums(const CellArray& cells)
{
    const std::vector<int>& levels = cells.levels();
    const int k = int(levels.size());
    Q_ASSERT(k >= 1 && k <= 8);
    const unsigned full = (1u << k) - 1;

    SourceSums out;
    out.count = (long long)(cells.size());
    out.SS.assign(size_t(full) + 1, 0.0);

    out.reference = cells.size() > 0 ? cells[0] : 0.0;
    std::vector<std::vector<double>> totals = MarginTotalsOfEveryMask(cells, out.reference);

    out.grandTotal = out.reference * double(out.count) + totals[0][0];
    const double meanDeviation = totals[0][0] / double(out.count);
    for (double x : cells.values()) {
        out.rawSS += x * x;
        const double deviation = (x - out.reference) - meanDeviation;
        out.totalSS += deviation * deviation;
    }

    out.levels = levels;
    std::vector<double> table;
    for (unsigned mask = 1; mask <= full; ++mask) {
        table = totals[mask];
        const double perCell = double(out.count) / double(tableSize(mask, levels));
        for (double& t : table)
            t /= perCell;
        for (int f = 0; f < k; ++f)
            if (mask & (1u << f))
                sweepFactor(table, mask, f, levels);
        double sum = 0.0;
        for (double e : table)
            sum += e * e;
        out.SS[mask] = stats::CleanSumOfSquares(perCell * sum, out.totalSS);
    }
    out.totals = std::move(totals);
    return out;
}

std::vector<std::vector<double>> MarginTotalsOfEveryMask(const CellArray& cells, double reference)
{
    const std::vector<int>& levels = cells.levels();
    const int k = int(levels.size());
    Q_ASSERT(k >= 1 && k <= 8);
    const unsigned full = (1u << k) - 1;
    std::vector<std::vector<double>> totals(size_t(full) + 1);
    totals[full] = cells.values();
    for (double& x : totals[full])
        x -= reference;
    for (unsigned mask = full; mask-- > 0;) {
        int cheapest = -1;
        for (int f = 0; f < k; ++f)
            if (!(mask & (1u << f)) && (cheapest < 0 || levels[size_t(f)] < levels[size_t(cheapest)]))
                cheapest = f;
        const unsigned parent = mask | (1u << cheapest);
        totals[mask] = collapseFactor(totals[parent], parent, cheapest, levels);
    }
    return totals;
}

CellArray SourceSums::marginTotals(unsigned mask) const
{
    std::vector<int> marginLevels;
    for (size_t f = 0; f < levels.size(); ++f)
        if (mask & (1u << f))
            marginLevels.push_back(levels[f]);
    CellArray table(marginLevels);
    table.values() = totals[mask];
    return table;
}

CellArray CollapseOnto(const CellArray& cells, const std::vector<int>& dimensions)
{
    const int k = cells.dimensions();
    std::vector<int> marginLevels;
    std::vector<size_t> marginStride(size_t(k), 0);
    size_t stride = 1;
    for (int d : dimensions) {
        Q_ASSERT(d >= 1 && d <= k);
        marginLevels.push_back(cells.levels(d));
        marginStride[size_t(d - 1)] = stride;
        stride *= size_t(cells.levels(d));
    }
    CellArray margin(marginLevels.empty() ? std::vector<int>{1} : marginLevels);

    // Walk the cells in grid order, keeping the margin position in step.
    std::vector<int> level(size_t(k), 0);
    size_t target = 0;
    const std::vector<int>& levels = cells.levels();
    for (size_t p = 0; p < cells.size(); ++p) {
        margin[target] += cells[p];
        for (int d = 0; d < k; ++d) {
            if (++level[size_t(d)] < levels[size_t(d)]) {
                target += marginStride[size_t(d)];
                break;
            }
            level[size_t(d)] = 0;
            target -= size_t(levels[size_t(d)] - 1) * marginStride[size_t(d)];
        }
    }
    return margin;
}

}  // namespace stats
