// Nested designs: merged sources under independent groups, and the
// split-plot design with subjects nested in groups under repeated measures,
// against the classical split-plot formulas worked by hand.

#include "programs/brimmeck/engine/brimmeckrequest.h"
#include "programs/brimmeck/engine/factorialanova.h"
#include "tests/programs/brimmeck/tablerows.h"

#include "common/stats/sums.h"
#include "platform/basicerror.h"
#include "platform/prompter.h"
#include "platform/scriptedprompter.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace brimmeck;

namespace {

// Groups A (factor 1), subjects S nested in A (factor 2, two per group),
// trials B (factor 3). y[a][s][b]: a1 s1 3 5, a1 s2 4 8, a2 s1 6 7, a2 s2 9 12.
// G = 54, N = 8, C = 364.5, sum y^2 = 424, SS total = 59.5.
// SS(A): totals 20, 34: 1556/4 - C = 24.5.
// SS(S/A): subject totals 8 12 13 21: 818/2 - C - SS(A) = 20, df a(n-1) = 2.
// SS(B): totals 22, 32: 1508/4 - C = 12.5.
// SS(AxB): cell totals 7 13 15 19: 804/2 - C - 24.5 - 12.5 = 0.5.
// SS(BxS/A) = 59.5 - 24.5 - 20 - 12.5 - 0.5 = 2, df a(n-1)(b-1) = 2.
// F(A) = 24.5/10 = 2.45, F(B) = 12.5/1, F(AxB) = 0.5/1.
const std::vector<double> kSplitPlot{3, 6, 4, 9, 5, 7, 8, 12};

BrimmeckRequest splitPlot()
{
    BrimmeckRequest r{{2, 2, 2}, {"A", "S", "B"}, AnovaKind::RepeatedMeasures, 2};
    r.nesting = {{2, 1}};
    return r;
}

}  // namespace

TEST(NestedAnova, SplitPlotPoolsSubjectsWithinGroups)
{
    ScriptedPrompter prompter;
    const BrimmeckTable t = RunBrimmeckAnova(splitPlot(), kSplitPlot);
    ASSERT_EQ(labels(t), (QStringList{"Source", "A", "  Error +", "B", "AxB", "  Error +", "Total"}));
    struct Row { int df; double ss, ms, f; };
    const Row expected[] = {{1, 24.5, 24.5, 2.45}, {2, 20, 10, NAN}, {1, 12.5, 12.5, 12.5},
                            {1, 0.5, 0.5, 0.5},    {2, 2, 1, NAN}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const AnovaRow& row = t.rows[size_t(i) + 1];
        EXPECT_EQ(int(num(row.df)), expected[i].df);
        EXPECT_NEAR(num(row.ss), expected[i].ss, 1e-12);
        EXPECT_NEAR(num(row.ms), expected[i].ms, 1e-12);
        if (std::isnan(expected[i].f))
            EXPECT_TRUE(row.f.text.isEmpty());
        else
            EXPECT_NEAR(num(row.f), expected[i].f, 1e-12);
    }
    EXPECT_NEAR(num(t.rows[6].ss), 59.5, 1e-12);
    EXPECT_EQ(t.imputedDfRow, 0);
    EXPECT_TRUE(prompter.boxes().isEmpty());
}

// Imputed scores reduce the within-subjects error term only; the subjects
// within groups keep their df.
TEST(NestedAnova, ImputedScoresReduceOnlyTheWithinSubjectsErrorTerm)
{
    ScriptedPrompter prompter;
    BrimmeckRequest request = splitPlot();
    request.imputedScoreCount = 1;
    const BrimmeckTable t = RunBrimmeckAnova(request, kSplitPlot);
    EXPECT_EQ(t.rows[2].df.text, QStringLiteral(" 2"));
    EXPECT_EQ(t.rows[5].df.text, QStringLiteral(" 1"));
    EXPECT_NEAR(num(t.rows[5].ms), 2.0, 1e-12);
    EXPECT_NEAR(num(t.rows[3].f), 6.25, 1e-12);
    EXPECT_EQ(t.imputedDfRow, 6);
}

// Independent groups, B nested in A, R replicates: "B +" carries B and AxB.
TEST(NestedAnova, IndependentGroupsMergeNestedSources)
{
    ScriptedPrompter prompter;
    BrimmeckRequest request{{2, 3, 2}, {"A", "B", "R"}, AnovaKind::IndependentGroups, 3};
    request.nesting = {{2, 1}};
    std::vector<double> values(12);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = double((i * 5 + 3) % 7) + 0.1 * double(i * i);
    const BrimmeckTable t = RunBrimmeckAnova(request, values);
    ASSERT_EQ(labels(t), (QStringList{"Source", "A", "B +", "  Within", "Total"}));
    CellArray cells({2, 3, 2});
    cells.values() = values;
    const stats::SourceSums sweep = stats::ComputeSourceSums(cells);
    EXPECT_EQ(t.rows[2].df.text, QStringLiteral(" 4"));
    EXPECT_NEAR(num(t.rows[2].ss), sweep.SS[2] + sweep.SS[3], 1e-9);
    EXPECT_NEAR(num(t.rows[2].f), num(t.rows[2].ms) / num(t.rows[3].ms), 1e-12);
    EXPECT_TRUE(prompter.boxes().isEmpty());
}

// A pool list naming a source the table lacks still merges the rows it
// found: no sum of squares is lost and the table adds up to Total.
TEST(NestedAnova, IncompletePoolListKeepsEverySumOfSquares)
{
    ScriptedPrompter prompter;
    BrimmeckRequest request = splitPlot();
    BrimmeckDesign design = DesignOf(request, kSplitPlot);
    design.Cells = CellArray({2, 2, 2});
    design.Cells.values() = kSplitPlot;
    // SxAxB (SS 0 here) and SxB (SS 2) with a source of a fourth factor
    // the design lacks.
    PoolLists pools{{{1u}, {2u}, {4u}, {7u, 6u, 8u}}};
    BrimmeckResults results;
    RunFactorialAnova(design, UnequalCellInputs{}, pools, results);
    ASSERT_EQ(results.End, RunEnd::Completed);
    double sum = 0.0;
    const int total = results.AnovaTableRows;
    for (int row = 2; row < total; ++row)
        sum += results.AnovaTable.number(AnovaGrid::SS, row).value_or(0.0);
    EXPECT_NEAR(sum, 59.5, 1e-12);
    EXPECT_EQ(results.AnovaTable.text(AnovaGrid::Source, total), QStringLiteral("Total"));
    EXPECT_TRUE(prompter.boxes().isEmpty());  // no "Incomplete table!"
}

// The nested table's Total row is marked as Total and belongs to no source,
// as in the crossed table of the same scores (whose SxAxB error term is 0:
// the question about AxB is answered Yes).
TEST(NestedAnova, TheTotalRowIsMarkedAsTotal)
{
    ScriptedPrompter prompter;
    BrimmeckRequest crossed = splitPlot();
    crossed.nesting.clear();
    for (const BrimmeckRequest& request : {splitPlot(), crossed}) {
        SCOPED_TRACE(request.nesting.size());
        prompter.answer(MsgBoxAnswer::Yes);
        const BrimmeckTable t = RunBrimmeckAnova(request, kSplitPlot);
        ASSERT_EQ(t.rows.back().source, QStringLiteral("Total"));
        EXPECT_EQ(t.rows.back().kind, RowKind::Total);
        EXPECT_EQ(t.rows.back().factors, AnovaGrid::kNoSource);
    }
}

// A chain of nestings given without the nesting it implies ("C in B" and
// "B in A" without "C in A") is closed as the design window closes the
// user's choices: the same table as the closed description. Independent
// groups A, B, C of 2 levels with 2 replicates R.
TEST(NestedAnova, UnclosedChainGivesTheTableOfTheClosedChain)
{
    ScriptedPrompter prompter;
    BrimmeckRequest unclosed{{2, 2, 2, 2}, {"A", "B", "C", "R"}, AnovaKind::IndependentGroups, 4};
    unclosed.nesting = {{3, 2}, {2, 1}};
    BrimmeckRequest closed = unclosed;
    closed.nesting = {{3, 2}, {2, 1}, {3, 1}};
    const std::vector<double> values{3, 5, 4, 8, 5, 7, 6, 12, 2, 9, 4, 4, 7, 1, 6, 10};
    const BrimmeckTable a = RunBrimmeckAnova(unclosed, values);
    const BrimmeckTable b = RunBrimmeckAnova(closed, values);
    EXPECT_EQ(labels(a), labels(b));
    EXPECT_EQ(labels(b), (QStringList{"Source", "A", "B +", "C +", "  Within", "Total"}));
    ASSERT_EQ(a.rows.size(), b.rows.size());
    for (size_t r = 1; r < a.rows.size(); ++r) {
        SCOPED_TRACE(b.rows[r].source.toStdString());
        EXPECT_EQ(a.rows[r].df.text, b.rows[r].df.text);
        EXPECT_EQ(a.rows[r].ss.text, b.rows[r].ss.text);
        EXPECT_EQ(a.rows[r].f.text, b.rows[r].f.text);
    }
}

// Nestings that close into a ring (A in B, B in C, C in A) are refused with
// the design window's message, before anything is computed.
TEST(NestedAnova, RingOfNestingsIsRefused)
{
    ScriptedPrompter prompter;
    BrimmeckRequest ring{{2, 2, 2, 2}, {"A", "B", "C", "R"}, AnovaKind::IndependentGroups, 4};
    ring.nesting = {{1, 2}, {2, 3}, {3, 1}};
    try {
        RunBrimmeckAnova(ring, std::vector<double>(16, 1.0));
        ADD_FAILURE() << "a ring of nestings was accepted";
    } catch (const BasicError& e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("This is a contradiction"))) << e.description().toStdString();
    }
    EXPECT_TRUE(prompter.boxes().isEmpty());
}
