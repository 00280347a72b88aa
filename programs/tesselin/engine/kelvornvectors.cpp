/*
 * Arranges the working scores so that the replicates and subjects of one substantive cell stand
 * together. PrepareScoreVectors drives the steps in a fixed order: flatten, move the Replicates
 * and Subjects factors outermost, list the substantive level counts, then reorder. The steps hand
 * their results on through state.transform.vectors. GridPosition travels with the scores, so a
 * value can still be traced to its place in the working array.
 */
#include "programs/tesselin/engine/kelvornvectors.h"

#include <algorithm>
#include <numeric>

namespace tesselin {

namespace {

// Strides of a grid-order table: the first dimension fastest.
std::vector<size_t> stridesOf(const std::vector<int>& levels)
{
    // A stride is the product of the level counts before it: levels 2, 3, 4 give strides 1, 2, 6.
    std::vector<size_t> strides(levels.size(), 1);
    for (size_t m = 1; m < levels.size(); ++m)
        strides[m] = strides[m - 1] * size_t(levels[m - 1]);
    return strides;
}

}  // namespace

void FlattenScores(EngineState& state)
{
    const int k = state.design.NumFactors;
    if (k < 2 || k > kMaxFactors)
        return;
    KelvornVectors& v = state.transform.vectors;
    const CellArray& cells = WorkingCellArray(state);
    v.OriginalScores = cells.values();
    state.transform.TransformedScores = cells.values();
    v.CellArrayCopy = cells;
    v.CurrentOrder.resize(size_t(k));
    std::iota(v.CurrentOrder.begin(), v.CurrentOrder.end(), 1);
    v.ReorderedScores.clear();
    v.ReorderIndex.clear();
    v.GridPosition.resize(cells.size());
    std::iota(v.GridPosition.begin(), v.GridPosition.end(), 0);
    v.FactorMoved = false;
}

void MoveFactorOutermost(EngineState& state, int factor)
{
    KelvornVectors& v = state.transform.vectors;
    const int k = int(v.CurrentOrder.size());
    const auto found = std::find(v.CurrentOrder.begin(), v.CurrentOrder.end(), factor);
    if (k < 3 || found == v.CurrentOrder.end())
        return;
    const size_t p = size_t(found - v.CurrentOrder.begin());

    const std::vector<int> oldLevels = v.CellArrayCopy.levels();
    std::vector<int> newLevels;
    std::vector<size_t> fromOld;  // new dimension m is old dimension fromOld[m]
    for (size_t m = 0; m < size_t(k); ++m)
        if (m != p)
            fromOld.push_back(m);
    // Putting p last makes the moved factor the slowest: with order 1, 2, 3 and factor 1 moved,
    // fromOld is 1, 2, 0 and CurrentOrder becomes 2, 3, 1.
    fromOld.push_back(p);
    for (size_t m : fromOld)
        newLevels.push_back(oldLevels[m]);

    const std::vector<size_t> oldStrides = stridesOf(oldLevels);
    CellArray moved(newLevels);
    std::vector<std::int32_t> positions(moved.size(), 0);
    std::vector<int> index(size_t(k), 0);  // 0-based levels in the new order
    for (size_t j = 0; j < moved.size(); ++j) {
        size_t old = 0;
        for (size_t m = 0; m < size_t(k); ++m)
            old += size_t(index[m]) * oldStrides[fromOld[m]];
        moved[j] = v.CellArrayCopy[old];
        positions[j] = v.GridPosition[old];
        // Odometer step: the first dimension advances, and one that reaches its level count
        // returns to 0 and carries into the next, which keeps index in step with the flat position
        // j.
        for (size_t m = 0; m < size_t(k) && ++index[m] == newLevels[m]; ++m)
            index[m] = 0;
    }
    std::vector<int> order;
    for (size_t m : fromOld)
        order.push_back(v.CurrentOrder[m]);
    v.CurrentOrder = order;
    v.CellArrayCopy = std::move(moved);
    v.GridPosition = std::move(positions);
    v.ReorderedScores = v.CellArrayCopy.values();
    v.FactorMoved = true;
}

void ReorderScores(EngineState& state)
{
    KelvornVectors& v = state.transform.vectors;
    // Taken by value because ReorderedScores may be the source and is overwritten below.
    const std::vector<double> input = v.FactorMoved ? v.ReorderedScores : v.OriginalScores;
    const size_t n = input.size();
    size_t cells = 1;
    for (int l : v.SubstantiveFactors)
        cells *= size_t(l);
    Q_ASSERT(cells > 0 && n % cells == 0);
    const size_t perCell = n / cells;
    const size_t q = v.SubstantiveFactors.size();

    // Input position of substantive cell (a1..aq) and within-cell score r:
    // a1 + a2 L1 + ... + r P, every index from 0.
    v.ReorderedScores.assign(n, 0.0);
    v.ReorderIndex.assign(n, 0);
    const std::vector<std::int32_t> positions = v.GridPosition;
    v.GridPosition.assign(n, 0);
    std::vector<int> a(q, 0);  // the last factor fastest
    size_t i = 0;
    for (size_t c = 0; c < cells; ++c) {
        size_t base = 0;
        size_t stride = 1;
        for (size_t f = 0; f < q; ++f) {
            base += size_t(a[f]) * stride;
            stride *= size_t(v.SubstantiveFactors[f]);
        }
        for (size_t r = 0; r < perCell; ++r, ++i) {
            // With level counts 2 and 3 and 12 scores, cell a = (0, 1) has base 2; its second
            // score, r = 1, is read from 2 + 6 = 8 and stored at i = 3.
            const size_t s = base + r * cells;
            v.ReorderedScores[i] = input[s];
            v.ReorderIndex[i] = std::int32_t(s);
            v.GridPosition[i] = s < positions.size() ? positions[s] : std::int32_t(s);
        }
        for (size_t f = q; f-- > 0 && ++a[f] == v.SubstantiveFactors[f];)
            a[f] = 0;
    }
}

void PrepareScoreVectors(EngineState& state)
{
    const AnalysisSpec& a = state.analysis;
    const Design& d = state.design;
    FlattenScores(state);
    if (IsFactor(a.ReplicatesFactor))
        MoveFactorOutermost(state, a.ReplicatesFactor);
    // Subjects moves after Replicates and so ends outermost; with three or more factors this
    // leaves a subject's replicates side by side within a cell.
    if (IsFactor(a.SubjectsFactor))
        MoveFactorOutermost(state, a.SubjectsFactor);
    KelvornVectors& v = state.transform.vectors;
    v.SubstantiveFactors.clear();
    for (int f = 1; f <= d.NumFactors; ++f)
        if (f != a.SubjectsFactor && f != a.ReplicatesFactor)
            v.SubstantiveFactors.push_back(d.FactorLevels[size_t(f)]);
    ReorderScores(state);
    const int replicates = IsFactor(a.ReplicatesFactor) ? d.FactorLevels[size_t(a.ReplicatesFactor)] : 1;
    const int subjects = IsFactor(a.SubjectsFactor) ? d.FactorLevels[size_t(a.SubjectsFactor)] : 1;
    // 24 scores with 2 replicates and 3 subjects give 24 / 6 = 4 cells.
    v.SubstantiveCellCount = d.NumScores / (replicates * subjects);
}

}  // namespace tesselin
