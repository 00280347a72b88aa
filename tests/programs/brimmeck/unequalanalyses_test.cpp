// The unequal cell size analyses against references computed here by other
// routes: the textbook unweighted-means ANOVA (the two-way ANOVA of the cell
// means by deviations, scaled by the harmonic mean n), weighted marginal
// means for proportional sizes, per-subject totals for the split plot, and
// a hand-worked two-way ANOVA of the presence variable for attrition.

#include "programs/brimmeck/engine/brimmeckrequest.h"
#include "programs/brimmeck/engine/simpleeffects.h"
#include "programs/brimmeck/engine/unequalanalyses.h"
#include "tests/programs/brimmeck/tablerows.h"

#include "platform/basicerror.h"
#include "platform/prompter.h"
#include "platform/scriptedprompter.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace brimmeck;

namespace {

// Scores grouped by cell, cells of an I x J table with the first factor
// fastest (cell = j * I + i).
struct CellData {
    int rows, cols;
    std::vector<std::vector<double>> cells;
    std::vector<int> sizes() const
    {
        std::vector<int> n;
        for (const auto& c : cells)
            n.push_back(int(c.size()));
        return n;
    }
    std::vector<double> scores() const
    {
        std::vector<double> x;
        for (const auto& c : cells)
            x.insert(x.end(), c.begin(), c.end());
        return x;
    }
    double mean(int cell) const
    {
        const auto& c = cells[size_t(cell)];
        return std::accumulate(c.begin(), c.end(), 0.0) / double(c.size());
    }
};

// 2 x 3 cells with sizes 2, 3, 1, 4, 2, 3.
const CellData kUnequalTwoByThree{2, 3, {{3, 5}, {4, 6, 8}, {7}, {2, 4, 3, 5}, {9, 6}, {1, 2, 6}}};

// The textbook unweighted-means ANOVA of an I x J table: each effect's SS
// from the cell means by deviations (J sum (row mean - grand)^2 ...), the
// harmonic mean cell size and the within-cells SS of the raw scores.
struct CellMeansAnova {
    double nh = 0, ssA = 0, ssB = 0, ssAB = 0, within = 0;
};

CellMeansAnova cellMeansAnova(const CellData& d)
{
    const int I = d.rows, J = d.cols;
    std::vector<double> m(size_t(I * J)), rowMean(size_t(I), 0), colMean(size_t(J), 0);
    double grand = 0, reciprocals = 0;
    CellMeansAnova out;
    for (int c = 0; c < I * J; ++c) {
        m[size_t(c)] = d.mean(c);
        rowMean[size_t(c % I)] += m[size_t(c)] / J;
        colMean[size_t(c / I)] += m[size_t(c)] / I;
        grand += m[size_t(c)] / (I * J);
        reciprocals += 1.0 / double(d.cells[size_t(c)].size());
        for (double x : d.cells[size_t(c)])
            out.within += (x - m[size_t(c)]) * (x - m[size_t(c)]);
    }
    out.nh = I * J / reciprocals;
    for (double r : rowMean)
        out.ssA += J * (r - grand) * (r - grand);
    for (double c : colMean)
        out.ssB += I * (c - grand) * (c - grand);
    for (int c = 0; c < I * J; ++c) {
        const double e = m[size_t(c)] - rowMean[size_t(c % I)] - colMean[size_t(c / I)] + grand;
        out.ssAB += e * e;
    }
    return out;
}

BrimmeckRequest unequalRequest(int designated = 3)
{
    std::vector<int> levels{2, 3};
    levels.insert(levels.begin() + designated - 1, 4);
    QStringList names{"A", "B"};
    names.insert(designated - 1, "R");
    return BrimmeckRequest{levels, names, AnovaKind::IndependentGroups, designated};
}

}  // namespace

// The worked example: sizes 2, 3, 1, 2 with scores 3 5 | 4 6 8 | 7 | 2 4.
// Means 4, 6, 7, 3; n_h = 4 / (1/2 + 1/3 + 1 + 1/2) = 12/7; within
// 219 - 207 = 12 on 4 df; total 219 - 39^2/8 = 28.875 on 7 df.
TEST(UnequalAnalyses, UnweightedMeansPrepareTheWorkedExample)
{
    const PreparedCells p = PrepareUnweightedMeans({2, 3, 1, 2}, {3, 5, 4, 6, 8, 7, 2, 4});
    EXPECT_EQ(PreparedCellMeans(p), (std::vector<double>{4, 6, 7, 3}));
    EXPECT_NEAR(p.inputs.HarmonicMeanN, 12.0 / 7.0, 1e-15);
    EXPECT_NEAR(p.inputs.UnweightedWithinSS, 12.0, 1e-13);
    EXPECT_EQ(p.inputs.UnweightedWithinDf, 4.0);
    EXPECT_NEAR(p.inputs.UnweightedTotalSS, 28.875, 1e-13);
    EXPECT_EQ(p.inputs.UnweightedTotalDf, 7.0);
    EXPECT_TRUE(p.inputs.UnweightedMeansMode);
}

// The textbook unweighted-means ANOVA: each effect's SS from the cell means
// by deviations (J sum (row mean - grand)^2 ...), its MS times n_h, tested
// against the pooled within-cells variance of the raw scores.
TEST(UnequalAnalyses, UnweightedMeansTableIsTheAnovaOfCellMeansScaledByHarmonicN)
{
    ScriptedPrompter prompter;
    const CellData& d = kUnequalTwoByThree;
    const CellMeansAnova ref = cellMeansAnova(d);
    const double nh = ref.nh;  // 6 / (1/2 + 1/3 + 1 + 1/4 + 1/2 + 1/3)
    const double ssA = ref.ssA, ssB = ref.ssB, ssAB = ref.ssAB, within = ref.within;
    const double msWithin = within / (15 - 6);

    const PreparedCells p = PrepareUnweightedMeans(d.sizes(), d.scores());
    BrimmeckRequest request = unequalRequest();
    request.unequal = p.inputs;
    const BrimmeckTable t = RunBrimmeckAnova(request, p.cellValues);
    ASSERT_EQ(labels(t), (QStringList{"Source", "A", "B", "AxB", "  Within", "Total"}));
    EXPECT_EQ(t.rows[0].ss.text, QStringLiteral("SS (raw)"));
    const double ss[] = {ssA, ssB, ssAB};
    const int df[] = {1, 2, 2};
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_NEAR(num(t.rows[size_t(r + 1)].ss), ss[r], 1e-12);
        EXPECT_NEAR(num(t.rows[size_t(r + 1)].ms), ss[r] / df[r] * nh, 1e-12);
        EXPECT_NEAR(num(t.rows[size_t(r + 1)].f), ss[r] / df[r] * nh / msWithin, 1e-9);
    }
    EXPECT_EQ(t.rows[4].df.text, QStringLiteral(" 9"));
    EXPECT_NEAR(num(t.rows[4].ss), within, 1e-12);
    EXPECT_EQ(t.rows[5].df.text, QStringLiteral(" 14"));
    EXPECT_TRUE(prompter.boxes().isEmpty());
}

// Unweighted means of a design whose B is nested in A: the table of the
// cell means merges B and AxB into "B +" (df 2 + 2, SS(B) + SS(AxB), its MS
// scaled by the harmonic mean size), wherever the Replicates factor stands
// among the factors. A statement about the Replicates factor itself names
// no factor of the cell means and leaves the table as it is. The simple
// effects of the nested pair show the effect of A at the levels of B as
// not defined.
TEST(UnequalAnalyses, UnweightedMeansOfANestedDesignMergeTheNestedFactorWhereverTheReplicatesStand)
{
    const CellData& d = kUnequalTwoByThree;
    const CellMeansAnova ref = cellMeansAnova(d);
    const double msWithin = ref.within / (15 - 6);
    const double merged = ref.ssB + ref.ssAB;
    for (int designated = 1; designated <= 3; ++designated) {
        for (bool replicatesNested : {false, true}) {
            SCOPED_TRACE(designated * 10 + int(replicatesNested));
            ScriptedPrompter prompter;
            const int a = designated == 1 ? 2 : 1;
            const int b = designated == 3 ? 2 : 3;
            BrimmeckRequest request = unequalRequest(designated);
            request.nesting = {{b, a}};
            if (replicatesNested)
                request.nesting.push_back({designated, a});
            const PreparedCells p = PrepareUnweightedMeans(d.sizes(), d.scores());
            request.unequal = p.inputs;
            const BrimmeckTable t = RunBrimmeckAnova(request, p.cellValues);
            ASSERT_EQ(labels(t), (QStringList{"Source", "A", "B +", "  Within", "Total"}));
            EXPECT_NEAR(num(t.rows[1].ss), ref.ssA, 1e-12);
            EXPECT_EQ(t.rows[2].df.text, QStringLiteral(" 4"));
            EXPECT_NEAR(num(t.rows[2].ss), merged, 1e-12);
            EXPECT_NEAR(num(t.rows[2].ms), merged / 4 * ref.nh, 1e-12);
            EXPECT_NEAR(num(t.rows[2].f), merged / 4 * ref.nh / msWithin, 1e-9);
            EXPECT_EQ(t.rows[3].df.text, QStringLiteral(" 9"));
            EXPECT_TRUE(prompter.boxes().isEmpty());

            BrimmeckResults results;
            ASSERT_EQ(RunUnequalSimpleEffects(request, p.cellValues, {}, a, b, results), SimpleEffectsEnd::Shown);
            EXPECT_EQ(results.AnovaTable.text(AnovaGrid::Source, 2), QStringLiteral("A at B 1"));
            EXPECT_EQ(results.AnovaTable.text(AnovaGrid::Df, 2), QStringLiteral("not "));
        }
    }
}

// The worked example of proportional sizes 2, 4, 1, 2 (1 : 2 across A,
// 2 : 1 across B), scores 3 5 | 4 6 8 6 | 7 | 1 3: SS A = 2/9, B = 50/9,
// AxB = 196/9, within 12 on 5 df, total 356/9 on 8 df.
TEST(UnequalAnalyses, ProportionalPrepareTheWorkedExampleForEachDesignatedFactor)
{
    for (int designated = 1; designated <= 3; ++designated) {
        SCOPED_TRACE(designated);
        const PreparedCells p =
            PrepareProportionalN(3, designated, 2, 2, {2, 4, 1, 2}, {3, 5, 4, 6, 8, 6, 7, 1, 3});
        const int a = designated == 1 ? 2 : 1;
        const int b = designated == 3 ? 2 : 3;
        EXPECT_NEAR(p.inputs.ProportionalFactorSS[size_t(a)], 2.0 / 9.0, 1e-13);
        EXPECT_NEAR(p.inputs.ProportionalFactorSS[size_t(b)], 50.0 / 9.0, 1e-13);
        EXPECT_EQ(p.inputs.ProportionalFactorSS[size_t(designated)], 0.0);
        EXPECT_NEAR(p.inputs.ProportionalInteractionSS, 196.0 / 9.0, 1e-13);
        EXPECT_NEAR(p.inputs.UnequalWithinSS, 12.0, 1e-13);
        EXPECT_EQ(p.inputs.UnequalWithinDf, 5);
        EXPECT_NEAR(p.inputs.ProportionalTotalSS, 356.0 / 9.0, 1e-13);
        EXPECT_EQ(p.inputs.ProportionalTotalDf, 8);
        EXPECT_EQ(PreparedCellMeans(p), (std::vector<double>{4, 6, 7, 2}));
    }
}

// A 2 x 3 design with proportional sizes (rows 1 : 2, columns 1 : 2 : 1):
// each main effect's SS directly from the weighted marginal means,
// sum n(level) (level mean - grand mean)^2, the interaction as the
// between-cells SS, sum n(cell) (cell mean - grand)^2, less both.
TEST(UnequalAnalyses, ProportionalTableAgreesWithWeightedMarginalMeans)
{
    ScriptedPrompter prompter;
    const CellData d{2, 3, {{3, 5}, {4, 6, 8, 2}, {7, 1, 4, 4}, {2, 4, 3, 5, 9, 6, 1, 3}, {6, 2}, {5, 8, 1, 3}}};
    const std::vector<double> x = d.scores();
    const double grand = std::accumulate(x.begin(), x.end(), 0.0) / double(x.size());
    std::vector<double> rowSum(2, 0), colSum(3, 0), rowN(2, 0), colN(3, 0);
    double cellsSS = 0, within = 0;
    for (int c = 0; c < 6; ++c) {
        const double n = double(d.cells[size_t(c)].size());
        const double m = d.mean(c);
        rowSum[size_t(c % 2)] += m * n;
        rowN[size_t(c % 2)] += n;
        colSum[size_t(c / 2)] += m * n;
        colN[size_t(c / 2)] += n;
        cellsSS += n * (m - grand) * (m - grand);
        for (double v : d.cells[size_t(c)])
            within += (v - m) * (v - m);
    }
    double ssA = 0, ssB = 0;
    for (int i = 0; i < 2; ++i)
        ssA += rowN[size_t(i)] * (rowSum[size_t(i)] / rowN[size_t(i)] - grand) * (rowSum[size_t(i)] / rowN[size_t(i)] - grand);
    for (int j = 0; j < 3; ++j)
        ssB += colN[size_t(j)] * (colSum[size_t(j)] / colN[size_t(j)] - grand) * (colSum[size_t(j)] / colN[size_t(j)] - grand);

    const PreparedCells p = PrepareProportionalN(3, 3, 2, 3, d.sizes(), x);
    BrimmeckRequest request = unequalRequest();
    request.unequal = p.inputs;
    const BrimmeckTable t = RunBrimmeckAnova(request, p.cellValues);
    ASSERT_EQ(labels(t), (QStringList{"Source", "A", "B", "AxB", "  Within", "Total"}));
    EXPECT_NEAR(num(t.rows[1].ss), ssA, 1e-12);
    EXPECT_NEAR(num(t.rows[2].ss), ssB, 1e-12);
    EXPECT_NEAR(num(t.rows[3].ss), cellsSS - ssA - ssB, 1e-12);
    EXPECT_NEAR(num(t.rows[4].ss), within, 1e-12);
    EXPECT_EQ(t.rows[4].df.text, QStringLiteral(" 18"));
    EXPECT_NEAR(num(t.rows[2].f), (ssB / 2) / (within / 18), 1e-9);
    EXPECT_EQ(t.rows[5].df.text, QStringLiteral(" 23"));
}

TEST(UnequalAnalyses, PreparationsRefuseEmptyCellsAndMiscountedScores)
{
    EXPECT_THROW(PrepareUnweightedMeans({2, 0, 1}, {1, 2, 3}), BasicError);
    EXPECT_THROW(PrepareUnweightedMeans({2, 1}, {1, 2}), BasicError);
    EXPECT_THROW(PrepareProportionalN(3, 3, 2, 2, {1, 1, 1, 0}, {1, 2, 3}), BasicError);
    EXPECT_THROW(PrepareProportionalN(4, 3, 2, 2, {1, 1, 1, 1}, {1, 2, 3, 4}), BasicError);
    EXPECT_THROW(AttritionData({2, 2, 3}, 3, 3, {1, 4, 0, 0}), BasicError);
}

// Designated factor first, P = 3, factors 2 and 3 of two levels, sizes
// 3, 1, 0, 2: replicates 1 1 1 | 1 0 0 | 0 0 0 | 1 1 0 of the four cells.
TEST(UnequalAnalyses, AttritionDataMarksEachPlannedReplicate)
{
    const std::vector<double> v = AttritionData({3, 2, 2}, 1, 3, {3, 1, 0, 2});
    EXPECT_EQ(v, (std::vector<double>{1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 0}));
    // The designated factor in the middle: (A, R, B) with A fastest.
    const std::vector<double> m = AttritionData({2, 2, 2}, 2, 2, {2, 1, 0, 1});
    EXPECT_EQ(m, (std::vector<double>{1, 1, 1, 0, 0, 1, 0, 0}));
}

// The presence variable of A (2) x B (2) with two planned replicates, by
// hand. Sizes 2, 2, 1, 0: cell means 1, 1, .5, 0, grand .625; SS A = .125,
// B = 1.125, AxB = .125, within 1.875 - 1.375 = .5 on 4 df (MS .125):
// F = 1, 9, 1; F(1, 4) = 9 has p about .04, so attrition is significant.
// Sizes 2, 2, 2, 1: SS A = B = AxB = .125, within .5: every F 1, p about .37.
TEST(UnequalAnalyses, AttritionTestIsTheTwoWayAnovaOfPresence)
{
    ScriptedPrompter prompter;
    struct Case { std::vector<int> sizes; double ss[3]; bool significant; };
    const Case cases[] = {{{2, 2, 1, 0}, {0.125, 1.125, 0.125}, true}, {{2, 2, 2, 1}, {0.125, 0.125, 0.125}, false}};
    for (const Case& c : cases) {
        BrimmeckRequest request{{2, 2, 2}, {"A", "B", "R"}, AnovaKind::IndependentGroups, 3};
        request.unequal.AttritionTestMode = true;
        const BrimmeckTable t = RunBrimmeckAnova(request, AttritionData({2, 2, 2}, 3, 2, c.sizes));
        ASSERT_EQ(labels(t), (QStringList{"Source", "A", "B", "AxB", "  Within", "Total"}));
        for (int r = 0; r < 3; ++r) {
            EXPECT_NEAR(num(t.rows[size_t(r + 1)].ss), c.ss[r], 1e-13);
            EXPECT_NEAR(num(t.rows[size_t(r + 1)].f), c.ss[r] / 0.125, 1e-12);
        }
        EXPECT_NEAR(num(t.rows[4].ss), 0.5, 1e-13);
        EXPECT_EQ(t.attritionSignificant, c.significant);
    }
    EXPECT_TRUE(prompter.boxes().isEmpty());
}
