/*
 * Computes tables of means from the working cell array and stores them in state.means. TwoWayMeans
 * and FactorMeans both start by checking the array against the design and the factor numbers,
 * because the flat index arithmetic that follows relies on the level counts. Both then collapse
 * the array onto the factors they keep and divide the sums by the number of cells or combinations
 * behind them.
 */
#include "programs/tesselin/engine/means.h"

#include "common/stats/sums.h"

#include "platform/basicerror.h"

#include <cmath>
#include <limits>

namespace tesselin {

namespace {

[[noreturn]] void refuse()
{
    throw BasicError(BasicError::SubscriptOutOfRange);
}

// The working array, checked against the design it is read with.
const CellArray& checkedCells(const EngineState& state)
{
    const CellArray& cells = WorkingCellArray(state);
    const int k = state.design.NumFactors;
    if (cells.dimensions() != k || cells.empty())
        refuse();
    for (int d = 1; d <= k; ++d)
        if (cells.levels(d) != state.design.FactorLevels[size_t(d)])
            refuse();
    return cells;
}

bool isFactor(const CellArray& cells, int f)
{
    return f >= 1 && f <= cells.dimensions();
}

}  // namespace

void TwoWayMeans(EngineState& state, int first, int second)
{
    const CellArray& cells = checkedCells(state);
    if (!isFactor(cells, first) || first == second || !(isFactor(cells, second) || second == kNoFactor))
        refuse();

    const bool pair = second != kNoFactor;
    const int levelsA = cells.levels(first);
    const int levelsB = pair ? cells.levels(second) : 1;
    const CellArray totals = stats::CollapseOnto(cells, pair ? std::vector<int>{first, second}
                                                      : std::vector<int>{first});
    // Cells behind one pair cell, and behind one level of the first factor.
    const double perPair = double(cells.size()) / double(levelsA * levelsB);
    // For a 2 x 3 x 4 array with the first two factors chosen, perPair is 24 / 6 = 4 and perLevel
    // is 24 / 2 = 12.
    const double perLevel = double(cells.size()) / double(levelsA);

    MeansState& m = state.means;
    m.PairTotals = CellArray({levelsA, levelsB});
    m.PairMeans = CellArray({levelsA, levelsB});
    // The vector is lengthened but not cleared, so values already held enter the means below.
    if (m.FactorLevelMeans.size() < size_t(levelsA) + 2)
        m.FactorLevelMeans.resize(size_t(levelsA) + 2, 0.0);
    for (int a = 1; a <= levelsA; ++a) {
        double levelTotal = 0.0;
        for (int b = 1; b <= levelsB; ++b) {
            const double total = totals[size_t(a - 1) + size_t(levelsA) * size_t(b - 1)];
            m.PairTotals.at({a, b}) = total;
            m.PairMeans.at({a, b}) = total / perPair;
            levelTotal += total;
        }
        double& mean = m.FactorLevelMeans[size_t(a)];
        // The held value is part of the sum: 0 with a total of 60 over 12 cells gives 5, while a
        // held 5 would give 65 / 12.
        mean = (mean + levelTotal) / perLevel;
    }
}

void FactorMeans(EngineState& state, int factor, int geometric)
{
    const CellArray& cells = checkedCells(state);
    const int k = cells.dimensions();
    if (!isFactor(cells, factor) || factor == geometric
        || !(isFactor(cells, geometric) || geometric == kNoFactor))
        refuse();

    CellArray logs(cells.levels());
    for (size_t p = 0; p < cells.size(); ++p) {
        if (cells[p] < 0.0)
            throw BasicError(5, QStringLiteral("Invalid procedure call or argument"));
        // Minus infinity survives the summing, and exp turns it back into 0, so one zero cell
        // makes its geometric mean 0.
        logs[p] = cells[p] > 0.0 ? std::log(cells[p]) : -std::numeric_limits<double>::infinity();
    }

    // Sum of the logarithms across the geometric factor, with `factor` as the
    // fastest dimension and the remaining factors after it.
    std::vector<int> kept{factor};
    for (int d = 1; d <= k; ++d)
        if (d != factor && d != geometric)
            kept.push_back(d);
    const CellArray logSums = stats::CollapseOnto(logs, kept);
    const int levelsF = cells.levels(factor);
    // With no geometric factor the divisor is 1, and exp of a single logarithm gives back the cell
    // itself.
    const double count = isFactor(cells, geometric) ? double(cells.levels(geometric)) : 1.0;
    const size_t combinations = logSums.size() / size_t(levelsF);

    MeansState& m = state.means;
    m.OneFactorMeans.assign(size_t(levelsF) + 2, 0.0);
    for (int f = 1; f <= levelsF; ++f) {
        double sum = 0.0;
        // Cells 4 and 9 across the geometric factor give exp((ln 4 + ln 9) / 2) = 6; a second
        // combination of 1 and 16 gives 4, and the level's mean is 5.
        for (size_t c = 0; c < combinations; ++c)
            sum += std::exp(logSums[size_t(f - 1) + size_t(levelsF) * c] / count);
        m.OneFactorMeans[size_t(f)] = sum / double(combinations);
    }
}

}  // namespace tesselin
