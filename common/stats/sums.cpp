#include "common/stats/sums.h"

#include "common/stats/zerotest.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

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

// Sums the parent table over `factor` into `out`.
void collapseFactor(const double* parent, unsigned parentMask, int factor,
                    const std::vector<int>& levels, double* out)
{
    size_t inner = 0;
    size_t outer = 0;
    splitAround(parentMask, factor, levels, inner, outer);
    const size_t count = size_t(levels[size_t(factor)]);
    if (inner == 1 && count == 2) {
        for (size_t o = 0; o < outer; ++o)
            out[o] = parent[2 * o] + parent[2 * o + 1];
        return;
    }
    for (size_t o = 0; o < outer; ++o) {
        double* target = out + o * inner;
        const double* source = parent + o * inner * count;
        if (inner == 1) {
            double sum = 0.0;
            for (size_t l = 0; l < count; ++l)
                sum += source[l];
            *target = sum;
            continue;
        }
        if (count == 1) {
            std::copy(source, source + inner, target);
            continue;
        }
        for (size_t i = 0; i < inner; ++i)
            target[i] = source[i] + source[inner + i];
        for (size_t l = 2; l < count; ++l)
            for (size_t i = 0; i < inner; ++i)
                target[i] += source[l * inner + i];
    }
}

// The position in the table of the unpooled factors of each score, walked
// in step with the scores in grid order.
class CellWalk {
public:
    CellWalk(const std::vector<int>& levels, unsigned pooled)
        : levels_(levels), stride_(levels.size(), 0), level_(levels.size(), 0)
    {
        size_t stride = 1;
        for (size_t f = 0; f < levels.size(); ++f) {
            if (pooled & (1u << f))
                continue;
            stride_[f] = stride;
            stride *= size_t(levels[f]);
        }
    }

    size_t position() const { return position_; }

    void next()
    {
        for (size_t f = 0; f < levels_.size(); ++f) {
            if (++level_[f] < levels_[f]) {
                position_ += stride_[f];
                return;
            }
            level_[f] = 0;
            position_ -= size_t(levels_[f] - 1) * stride_[f];
        }
    }

private:
    const std::vector<int>& levels_;
    std::vector<size_t> stride_;
    std::vector<int> level_;
    size_t position_ = 0;
};

// Calls visit(p, c) for each score p in grid order with c its cell among
// the unpooled factors. A single pooled factor splits the scores into runs
// of whole cells; more take the walk.
template <typename Visit>
void forEachScore(const std::vector<int>& levels, unsigned pooled, size_t count, Visit visit)
{
    if (std::popcount(pooled) == 1) {
        size_t inner = 0;
        size_t outer = 0;
        const int factor = std::countr_zero(pooled);
        splitAround(~0u, factor, levels, inner, outer);
        const size_t levelsOf = size_t(levels[size_t(factor)]);
        size_t p = 0;
        for (size_t o = 0; o < outer; ++o)
            for (size_t l = 0; l < levelsOf; ++l)
                for (size_t i = 0; i < inner; ++i)
                    visit(p++, o * inner + i);
        return;
    }
    CellWalk walk(levels, pooled);
    for (size_t p = 0; p < count; ++p, walk.next())
        visit(p, walk.position());
}

// Lays out the block of margin tables: the masks with a pooled factor take
// no room.
void layOut(SourceSums& out, unsigned full)
{
    out.offsets.resize(size_t(full) + 2);
    size_t offset = 0;
    for (unsigned mask = 0; mask <= full; ++mask) {
        out.offsets[mask] = offset;
        if (!(mask & out.pooled))
            offset += tableSize(mask, out.levels);
    }
    out.offsets[size_t(full) + 1] = offset;
    out.totals.resize(offset);
}

// The cells of the unpooled factors (totals of the scores less the
// reference), the sum of squares about the grand mean, the raw sums, and
// the squared deviations of the scores from their cell means.
void fillCells(const std::vector<double>& x, SourceSums& out, unsigned kept)
{
    double* cells = out.totals.data() + out.offsets[kept];
    const double r = out.reference;
    double total = 0.0;
    double squares = 0.0;
    double raw = 0.0;
    if (out.pooled == 0) {
        for (size_t p = 0; p < x.size(); ++p) {
            const double d = x[p] - r;
            cells[p] = d;
            total += d;
            squares += d * d;
            raw += x[p] * x[p];
        }
    } else {
        std::fill(cells, cells + tableSize(kept, out.levels), 0.0);
        forEachScore(out.levels, out.pooled, x.size(), [&](size_t p, size_t cell) {
            const double d = x[p] - r;
            cells[cell] += d;
            total += d;
            squares += d * d;
            raw += x[p] * x[p];
        });
    }
    const double n = double(x.size());
    out.rawSS = raw;
    out.grandTotal = r * n + total;
    out.meanDeviation = total / n;
    out.totalSS = std::max(0.0, squares - total * out.meanDeviation);
    if (out.pooled == 0)
        return;
    const double perCell = 1.0 / (n / double(tableSize(kept, out.levels)));
    double within = 0.0;
    forEachScore(out.levels, out.pooled, x.size(), [&](size_t p, size_t cell) {
        const double deviation = (x[p] - r) - cells[cell] * perCell;
        within += deviation * deviation;
    });
    out.pooledSS = CleanSumOfSquares(within, out.totalSS);
}

// The sum of the squared entries less `centre`: runs of 64 entries are
// summed in double, four running sums each, and the runs in long double, so
// the error stays that of a sum of 16 terms however large the table.
long double squaredSum(const double* t, size_t size, double centre)
{
    constexpr size_t kRun = 64;
    long double total = 0.0L;
    size_t p = 0;
    for (; p + kRun <= size; p += kRun) {
        double s[4] = {0.0, 0.0, 0.0, 0.0};
        for (size_t q = p; q < p + kRun; q += 4)
            for (size_t j = 0; j < 4; ++j) {
                const double e = t[q + j] - centre;
                s[j] += e * e;
            }
        total += (long double)((s[0] + s[1]) + (s[2] + s[3]));
    }
    for (; p < size; ++p) {
        const double e = t[p] - centre;
        total += (long double)(e * e);
    }
    return total;
}

// The bracket of `mask`: the sum over its margin of (total about the grand
// mean)^2 / scores per total.
long double bracketOf(const SourceSums& out, unsigned mask)
{
    const size_t first = out.offsets[mask];
    const size_t size = out.offsets[mask + 1] - first;
    const double perTotal = double(out.count) / double(size);
    return squaredSum(out.totals.data() + first, size, perTotal * out.meanDeviation) / perTotal;
}

// Collapses every margin of the unpooled factors and forms its bracket while
// the table is fresh in the cache. Each margin is summed from the smallest
// table one factor larger; among factors of equal levels the last, so that
// the sums run over the longest contiguous stretches.
void collapseMargins(SourceSums& out, unsigned kept, std::array<long double, 256>& bracket)
{
    const int k = int(out.levels.size());
    bracket[kept] = bracketOf(out, kept);
    for (unsigned mask = kept; mask-- > 0;) {
        if (mask & out.pooled)
            continue;
        int cheapest = -1;
        for (int f = 0; f < k; ++f)
            if ((kept & ~mask & (1u << f)) && (cheapest < 0 || out.levels[size_t(f)] <= out.levels[size_t(cheapest)]))
                cheapest = f;
        const unsigned parent = mask | (1u << cheapest);
        collapseFactor(out.totals.data() + out.offsets[parent], parent, cheapest, out.levels,
                       out.totals.data() + out.offsets[mask]);
        bracket[mask] = bracketOf(out, mask);
    }
}

// SS of every source of the unpooled factors from the brackets [T] of their
// margins, by inclusion and exclusion one factor at a time.
void subtractBrackets(SourceSums& out, unsigned kept, std::array<long double, 256>& bracket)
{
    for (size_t f = 0; f < out.levels.size(); ++f) {
        const unsigned bit = 1u << f;
        if (!(kept & bit))
            continue;
        for (unsigned mask = 1; mask <= kept; ++mask)
            if ((mask & bit) && !(mask & out.pooled))
                bracket[mask] -= bracket[mask ^ bit];
    }
    for (unsigned mask = 1; mask <= kept; ++mask)
        if (!(mask & out.pooled))
            out.SS[mask] = CleanSumOfSquares(double(bracket[mask]), out.totalSS);
}

}  // namespace

void ComputeSourceSums(const CellArray& cells, unsigned pooledFactors, SourceSums& out)
{
    const std::vector<int>& levels = cells.levels();
    const int k = int(levels.size());
    Q_ASSERT(k >= 1 && k <= 8 && !cells.empty());
    const unsigned full = (1u << k) - 1;
    out.levels = levels;
    out.pooled = pooledFactors & full;
    const unsigned kept = full & ~out.pooled;
    out.count = (long long)(cells.size());
    out.SS.assign(size_t(full) + 1, 0.0);
    out.pooledSS = 0.0;
    layOut(out, full);

    const std::vector<double>& x = cells.values();
    out.reference = x[0];
    fillCells(x, out, kept);
    std::array<long double, 256> bracket{};
    collapseMargins(out, kept, bracket);
    subtractBrackets(out, kept, bracket);
}

SourceSums ComputeSourceSums(const CellArray& cells, unsigned pooledFactors)
{
    SourceSums out;
    ComputeSourceSums(cells, pooledFactors, out);
    return out;
}

CellArray SourceSums::marginTotals(unsigned mask) const
{
    Q_ASSERT(!(mask & pooled));
    std::vector<int> marginLevels;
    for (size_t f = 0; f < levels.size(); ++f)
        if (mask & (1u << f))
            marginLevels.push_back(levels[f]);
    CellArray table(marginLevels);
    const auto first = totals.begin() + std::ptrdiff_t(offsets[mask]);
    table.values().assign(first, first + std::ptrdiff_t(tableSize(mask, levels)));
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
