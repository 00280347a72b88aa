// The components test of a nested design. References: the component
// weights of a contrast worked by hand, the run numbering, and, for a
// split-plot design Drug (2) x Subjects (3 per drug) x Time (3), the error
// term of each Time component as the spread of the per-subject contrast
// scores psi = sum c_t y_t within the drug groups:
//   SS(error) = sum over groups and subjects of (psi - group mean of psi)^2,
//   SS(Drug x component) = 3 x sum over groups of (group mean - grand mean)^2
// (worked in double precision outside the program: linear 2/3 and 25/12,
// quadratic 50/9 and 9/4).

#include "programs/tesselin/engine/anova.h"
#include "programs/tesselin/engine/components.h"
#include "programs/tesselin/engine/nesting.h"

#include "testdesigns.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tesselin;

namespace {

const double kR2 = std::sqrt(2.0);
const double kR6 = std::sqrt(6.0);

CoefficientTable threeLevels()
{
    CoefficientTable t(4, std::vector<double>(3, 0.0));
    const double lin[] = {-1 / kR2, 0, 1 / kR2}, quad[] = {1 / kR6, -2 / kR6, 1 / kR6};
    for (int l = 1; l <= 3; ++l) {
        t[size_t(l)][1] = lin[l - 1];
        t[size_t(l)][2] = quad[l - 1];
    }
    return t;
}

CoefficientTable twoLevels()
{
    CoefficientTable t(3, std::vector<double>(2, 0.0));
    t[1][1] = -1 / kR2;
    t[2][1] = 1 / kR2;
    return t;
}

EngineState nestedMultiplicative()
{
    const std::vector<double> scores = {3, 6, 4, 5, 2, 7, 5, 7, 7, 9, 5, 8, 8, 12, 9, 11, 6, 14};
    EngineState state = MakeProblem({2, 3, 3}, "DST", scores);
    AnalysisSpec& a = state.analysis;
    a.AnalysisMode = ErrorTerm::Subjects;
    a.SubjectsFactor = a.ErrorFactor = 2;
    a.IsNested = true;
    a.ModelType = ModelKind::Multiplicative;
    a.DeviationTest = false;
    a.GroupAnalysis = true;
    a.GroupCoefficients[1] = twoLevels();
    a.GroupCoefficients[3] = threeLevels();
    NestingState& n = state.nesting;
    n.NestingCount = 1;
    n.NestedFactors.push_back(2);
    n.NestingFactors.push_back(1);
    n.NestedFactorNames << "Subjects";
    n.NestingFactorNames << "Drug";
    n.IsNestingFactor[1] = true;
    return state;
}

}  // namespace

TEST(ApplyComponentContrast, LinearOfThreeLevelsTakesTheEndLevels)
{
    EngineState state = MakeProblem({3, 2}, "AB", {1, 2, 3, 4, 5, 6});
    state.analysis.GroupCoefficients[1] = threeLevels();
    ApplyComponentContrast(state, 1, 1);
    // Weights sqrt 2 x the positive and negative parts: 0 0 1 and 1 0 0.
    EXPECT_EQ(state.design.FactorLevels[1], 2);
    EXPECT_EQ(state.design.NumScores, 4);
    const CellArray& cells = state.cells.CellArray2;
    EXPECT_NEAR(cells.at({1, 1}), 3.0, 1e-12);
    EXPECT_NEAR(cells.at({2, 1}), 1.0, 1e-12);
    EXPECT_NEAR(cells.at({1, 2}), 6.0, 1e-12);
    EXPECT_NEAR(cells.at({2, 2}), 4.0, 1e-12);
}

TEST(ApplyComponentContrast, QuadraticOfThreeLevelsWeighsTheMiddleLevel)
{
    EngineState state = MakeProblem({3, 2}, "AB", {1, 2, 3, 4, 5, 6});
    state.analysis.GroupCoefficients[1] = threeLevels();
    ApplyComponentContrast(state, 1, 2);
    // w+ = 0.57735 0 0.57735, w- = 0 1.154701 0.
    EXPECT_NEAR(state.cells.CellArray2.at({1, 1}), (1.0 + 3.0) / std::sqrt(3.0), 1e-12);
    EXPECT_NEAR(state.cells.CellArray2.at({2, 1}), 2.0 * 2.0 / std::sqrt(3.0), 1e-12);
}

TEST(RunComponentAnalyses, RunsSinglesThenPairsThenTriples)
{
    // Eligible A (3), B (4), C (2); S and R take no part.
    EngineState state = MakeProblem({3, 4, 2, 2, 2}, "ABCSR", std::vector<double>(96, 1.0));
    for (size_t i = 0; i < 96; ++i)
        state.scores.Scores[i] = state.cells.CellArray5[i] = double((i * 7) % 13);
    state.design.DesignLevels = state.design.FactorLevels;
    AnalysisSpec& a = state.analysis;
    a.AnalysisMode = ErrorTerm::Subjects;
    a.SubjectsFactor = a.ErrorFactor = 4;
    a.ReplicatesFactor = 5;
    a.IsNested = true;
    a.ModelType = ModelKind::Multiplicative;
    a.DeviationTest = false;
    BuildNestingStructure(state);
    RunComponentAnalyses(state);
    const auto& runs = state.nesting.ComponentRunIndex;
    EXPECT_EQ(state.nesting.ComponentRun, 23);  // 6 singles, 11 pairs, 6 triples
    EXPECT_EQ(runs.at({{1, 2}}), 2);
    EXPECT_EQ(runs.at({{2, 3}}), 5);
    EXPECT_EQ(runs.at({{3, 1}}), 6);
    EXPECT_EQ(runs.at({{1, 1}, {2, 1}}), 7);
    EXPECT_EQ(runs.at({{1, 2}, {2, 3}}), 12);
    EXPECT_EQ(runs.at({{1, 1}, {2, 1}, {3, 1}}), 18);
    EXPECT_EQ(state.design.FactorLevels[2], 4);  // restored after the runs
    EXPECT_EQ(a.ModelType, ModelKind::Multiplicative);
    EXPECT_FALSE(a.ComponentMode);
}

TEST(RunComponentAnalyses, ComponentErrorRowsCarryTheSubjectsWithinGroupsTerms)
{
    EngineState state = nestedMultiplicative();
    state.design.DesignLevels = state.design.FactorLevels;
    BuildNestingStructure(state);
    RunComponentAnalyses(state);
    const std::vector<TableRow> rows = RowsOfTable(state);
    const std::vector<QString> expected = {"Source", "D", "  Error +", "T", "DxT", "*Linear x Linear",
                                           "  *SxLinear(T)/D+", "*Linear x Quad", "  *SxQuad(T)/D+",
                                           "  Error +", "Total"};
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].source, expected[i]);
    EXPECT_EQ(rows[6].df.text, " 4");
    EXPECT_NEAR(Number(rows[6].ss), 2.0 / 3.0, 1e-9);
    EXPECT_NEAR(Number(rows[5].ss), 25.0 / 12.0, 1e-9);
    EXPECT_NEAR(Number(rows[5].f), 12.5, 1e-9);
    EXPECT_NEAR(Number(rows[8].ss), 50.0 / 9.0, 1e-9);
    EXPECT_NEAR(Number(rows[7].ss), 9.0 / 4.0, 1e-9);
    EXPECT_NEAR(Number(rows[7].f), 1.62, 1e-9);
    EXPECT_TRUE(rows.back().ms.text.isEmpty());
}
