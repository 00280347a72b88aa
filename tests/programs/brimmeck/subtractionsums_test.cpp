// Sums of squares by subtraction against hand-worked fractions, against the
// deviation sweep of the shared numerics (a different algorithm), and against
// relations that hold for any data.

#include "programs/brimmeck/engine/subtractionsums.h"

#include "common/stats/sums.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace brimmeck;

namespace {

CellArray cellsOf(const std::vector<int>& levels, const std::vector<double>& values)
{
    CellArray cells(levels);
    cells.values() = values;
    return cells;
}

CellArray randomCells(std::mt19937& rng, int k, int maxLevels, double mean)
{
    std::uniform_int_distribution<int> level(2, maxLevels);
    std::vector<int> levels;
    for (int f = 0; f < k; ++f)
        levels.push_back(level(rng));
    CellArray cells(levels);
    std::normal_distribution<double> score(mean, 10.0);
    for (double& x : cells.values())
        x = std::round(score(rng) * 100.0) / 100.0;
    return cells;
}

}  // namespace

// 2 x 3 design, cells a1: 1 2 6, a2: 3 4 9 (grid order 1,3,2,4,6,9).
// G = 25, N = 6, C = 625/6. A totals 9, 16: 337/3 - C = 49/6.
// B totals 4, 6, 15: 277/2 - C = 103/3. Sum x^2 = 147: total 257/6.
// AxB = 257/6 - 49/6 - 206/6 = 1/3.
TEST(SubtractionSums, MatchHandWorkedFractions)
{
    const SubtractionSums s = ComputeSubtractionSums(cellsOf({2, 3}, {1, 3, 2, 4, 6, 9}));
    EXPECT_NEAR(s.SS[1], 49.0 / 6.0, 1e-12);
    EXPECT_NEAR(s.SS[2], 103.0 / 3.0, 1e-12);
    EXPECT_NEAR(s.SS[3], 1.0 / 3.0, 1e-12);
    EXPECT_NEAR(s.TotalSS, 257.0 / 6.0, 1e-12);
    EXPECT_DOUBLE_EQ(s.CorrectionTerm, 625.0 / 6.0);
    EXPECT_DOUBLE_EQ(s.CellSumSq, 147.0);
}

// Seeded random designs of 2 to 8 factors: the sources add up to the total,
// agree with the deviation sweep, ignore an added constant and grow by c^2
// when the scores are multiplied by c.
TEST(SubtractionSums, HoldTheirRelationsOnRandomDesigns)
{
    std::mt19937 rng(1802);
    for (int k = 2; k <= 8; ++k) {
        for (int trial = 0; trial < 4; ++trial) {
            SCOPED_TRACE(testing::Message() << k << " factors, trial " << trial);
            const CellArray cells = randomCells(rng, k, k > 5 ? 3 : 4, trial == 3 ? 1000.0 : 50.0);
            const SubtractionSums s = ComputeSubtractionSums(cells);
            const stats::SourceSums sweep = stats::ComputeSourceSums(cells);
            CellArray shifted = cells;
            CellArray scaled = cells;
            for (double& x : shifted.values())
                x += 12345.0;
            for (double& x : scaled.values())
                x *= -3.0;
            const SubtractionSums sShift = ComputeSubtractionSums(shifted);
            const SubtractionSums sScale = ComputeSubtractionSums(scaled);
            double sum = 0.0;
            const double tol = 1e-9 * s.TotalSS;
            for (size_t mask = 1; mask < s.SS.size(); ++mask) {
                sum += s.SS[mask];
                EXPECT_NEAR(s.SS[mask], sweep.SS[mask], tol) << "mask " << mask;
                EXPECT_NEAR(sShift.SS[mask], s.SS[mask], tol) << "mask " << mask;
                EXPECT_NEAR(sScale.SS[mask], 9.0 * s.SS[mask], 9.0 * tol) << "mask " << mask;
            }
            EXPECT_NEAR(sum, s.TotalSS, tol);
            EXPECT_NEAR(s.TotalSS, sweep.totalSS, tol);
        }
    }
}
