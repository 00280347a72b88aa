#include "programs/tesselin/engine/means.h"

#include "programs/tesselin/engine/workingcells.h"

#include "platform/basicerror.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

using namespace tesselin;

namespace {

// A design with the given levels and scores (grid order, factor 1 fastest)
// loaded into its cell array.
EngineState designWithScores(const std::vector<int>& levels, std::vector<double> scores)
{
    EngineState state;
    Design& d = state.design;
    d.NumFactors = int(levels.size());
    d.NumScores = 1;
    for (int f = 1; f <= d.NumFactors; ++f) {
        d.FactorLevels[size_t(f)] = d.DesignLevels[size_t(f)] = levels[size_t(f - 1)];
        d.NumScores *= levels[size_t(f - 1)];
    }
    state.scores.Scores = std::move(scores);
    FillCellsFromScores(state);
    return state;
}

std::vector<double> positions(int n)
{
    std::vector<double> v(static_cast<size_t>(n));
    std::iota(v.begin(), v.end(), 1.0);
    return v;
}

}  // namespace

TEST(Means, PairOfThreeFactorsCollapsesTheThird)
{
    // Levels 2, 2, 3 with scores 1..12: the cells at (a, b) are the grid
    // positions a + 2(b - 1) + 4(c - 1), c = 1..3, summed by hand:
    // (1,1) 1+5+9 = 15, (2,1) 18, (1,2) 21, (2,2) 24; level means of A
    // (15 + 21) / 6 = 6 and (18 + 24) / 6 = 7.
    EngineState state = designWithScores({2, 2, 3}, positions(12));
    state.means.FactorLevelMeans.assign(4, 0.0);
    TwoWayMeans(state, 1, 2);
    const MeansState& m = state.means;
    EXPECT_EQ(m.PairTotals.at({1, 1}), 15.0);
    EXPECT_EQ(m.PairTotals.at({2, 1}), 18.0);
    EXPECT_EQ(m.PairTotals.at({1, 2}), 21.0);
    EXPECT_EQ(m.PairTotals.at({2, 2}), 24.0);
    EXPECT_DOUBLE_EQ(m.PairMeans.at({1, 1}), 5.0);
    EXPECT_DOUBLE_EQ(m.PairMeans.at({2, 2}), 8.0);
    EXPECT_DOUBLE_EQ(m.FactorLevelMeans[1], 6.0);
    EXPECT_DOUBLE_EQ(m.FactorLevelMeans[2], 7.0);
}

TEST(Means, TwoFactorsInReverseOrderGiveTheTranspose)
{
    // A (2) x B (3) with scores 1..6: the score at A = a, B = b is a + 2(b - 1).
    EngineState state = designWithScores({2, 3}, positions(6));
    state.means.FactorLevelMeans.assign(5, 0.0);
    TwoWayMeans(state, 2, 1);
    const MeansState& m = state.means;
    ASSERT_EQ(m.PairMeans.levels(), (std::vector<int>{3, 2}));
    for (int b = 1; b <= 3; ++b)
        for (int a = 1; a <= 2; ++a) {
            EXPECT_EQ(m.PairMeans.at({b, a}), a + 2.0 * (b - 1));
            EXPECT_EQ(m.PairTotals.at({b, a}), m.PairMeans.at({b, a}));
        }
    EXPECT_DOUBLE_EQ(m.FactorLevelMeans[1], 1.5);
    EXPECT_DOUBLE_EQ(m.FactorLevelMeans[2], 3.5);
    EXPECT_DOUBLE_EQ(m.FactorLevelMeans[3], 5.5);
}

TEST(Means, LevelMeansAddIntoWhatTheCallerLeft)
{
    // Not cleared: 10 at level 1 is added to 1 + 3 + 5 and the whole divided by 3.
    EngineState state = designWithScores({2, 3}, positions(6));
    state.means.FactorLevelMeans = {0.0, 10.0, 0.0, 0.0};
    TwoWayMeans(state, 1, 2);
    EXPECT_DOUBLE_EQ(state.means.FactorLevelMeans[1], 19.0 / 3.0);
    EXPECT_DOUBLE_EQ(state.means.FactorLevelMeans[2], 4.0);
}

TEST(Means, AbsentSecondFactorGivesTheMarginalMeans)
{
    EngineState state = designWithScores({2, 3}, positions(6));
    state.means.FactorLevelMeans.assign(4, 0.0);
    TwoWayMeans(state, 1, kNoFactor);
    ASSERT_EQ(state.means.PairMeans.levels(), (std::vector<int>{2, 1}));
    EXPECT_DOUBLE_EQ(state.means.PairMeans.at({1, 1}), 3.0);  // (1 + 3 + 5) / 3
    EXPECT_DOUBLE_EQ(state.means.PairMeans.at({2, 1}), 4.0);
    EXPECT_DOUBLE_EQ(state.means.FactorLevelMeans[1], 3.0);
}

TEST(Means, OneSubjectsLevelMeansDuringItsAnalysis)
{
    // A (2), S (2), R (2): subject 2's scores are positions 3, 4, 7, 8.
    EngineState state = designWithScores({2, 2, 2}, positions(8));
    state.analysis.SubjectsFactor = 2;
    state.analysis.ReplicatesFactor = 3;
    state = SubjectSlice(state, 2);
    state.means.FactorLevelMeans.assign(4, 0.0);
    TwoWayMeans(state, 1, 2);
    EXPECT_DOUBLE_EQ(state.means.FactorLevelMeans[1], 5.0);  // (3 + 7) / 2
    EXPECT_DOUBLE_EQ(state.means.FactorLevelMeans[2], 6.0);  // (4 + 8) / 2
}

TEST(Means, RefusesAFactorOutsideTheDesign)
{
    EngineState state = designWithScores({2, 3}, positions(6));
    EXPECT_THROW(TwoWayMeans(state, 1, 3), BasicError);
    EXPECT_THROW(TwoWayMeans(state, 1, 1), BasicError);
    EXPECT_THROW(FactorMeans(state, 3, 1), BasicError);
}

TEST(Means, GeometricAcrossOneFactorArithmeticAcrossTheRest)
{
    // F (2) x X (2) x C (2). Level 1 of F: cells 2 and 8 at C = 1 (geometric
    // mean 4) and 1 and 1 at C = 2 (1), so (4 + 1) / 2 = 2.5. Level 2: 3 and
    // 12 (6), 5 and 5 (5), so 5.5. Grid position f + 2(x - 1) + 4(c - 1).
    EngineState state = designWithScores({2, 2, 2}, {2, 3, 8, 12, 1, 5, 1, 5});
    FactorMeans(state, 1, 2);
    EXPECT_NEAR(state.means.OneFactorMeans[1], 2.5, 1e-14);
    EXPECT_NEAR(state.means.OneFactorMeans[2], 5.5, 1e-14);
}

TEST(Means, GeometricMeanOfTwoLevels)
{
    // Cells 1 and 4 across X: sqrt(1 * 4) = 2.
    EngineState state = designWithScores({1, 2, 1}, {1, 4});
    FactorMeans(state, 1, 2);
    EXPECT_NEAR(state.means.OneFactorMeans[1], 2.0, 1e-15);
}

TEST(Means, GeometricMeansOfManySubjectsStayInRange)
{
    // F (2) x S (300). Level 1 alternates 500 and 2000 over the subjects, a
    // geometric mean of sqrt(500 * 2000) = 1000 whose product, 10^900, is
    // beyond double range; level 2 alternates 1e-5 and 1e-3, a geometric
    // mean of 1e-4 whose product, 10^-1200, is below it.
    std::vector<double> scores;
    for (int s = 1; s <= 300; ++s) {
        scores.push_back(s % 2 ? 500.0 : 2000.0);
        scores.push_back(s % 2 ? 1e-5 : 1e-3);
    }
    EngineState state = designWithScores({2, 300}, scores);
    FactorMeans(state, 1, 2);
    EXPECT_NEAR(state.means.OneFactorMeans[1], 1000.0, 1e-9);
    EXPECT_NEAR(state.means.OneFactorMeans[2] / 1e-4, 1.0, 1e-12);
}

TEST(Means, GeometricMeanWithAZeroCellIsZeroAndANegativeIsRefused)
{
    EngineState state = designWithScores({1, 2, 1}, {0, 4});
    FactorMeans(state, 1, 2);
    EXPECT_EQ(state.means.OneFactorMeans[1], 0.0);

    state = designWithScores({1, 2, 1}, {-1, 4});
    try {
        FactorMeans(state, 1, 2);
        FAIL() << "a negative cell has no geometric mean";
    } catch (const BasicError& e) {
        EXPECT_EQ(e.number(), 5);
    }
}

TEST(Means, AbsentGeometricFactorLeavesTheCellItself)
{
    // Nothing to combine geometrically: the arithmetic mean over B of the
    // cells, (1 + 3 + 5) / 3 and (2 + 4 + 6) / 3.
    EngineState state = designWithScores({2, 3}, positions(6));
    FactorMeans(state, 1, kNoFactor);
    EXPECT_NEAR(state.means.OneFactorMeans[1], 3.0, 1e-14);
    EXPECT_NEAR(state.means.OneFactorMeans[2], 4.0, 1e-14);
}
