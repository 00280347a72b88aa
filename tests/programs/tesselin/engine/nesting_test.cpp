// Nested designs: the nesting lists, and the nested table against the
// classical split-plot formulas worked in exact fractions:
//   SS(subjects within groups) = sum of subject totals^2 / T - sum of group totals^2 / (n T),
//   SS(T x subjects within groups) = total - subjects - T - groups x T.

#include "programs/tesselin/engine/anova.h"
#include "programs/tesselin/engine/nesting.h"

#include "testdesigns.h"

#include "platform/scriptedprompter.h"

#include <gtest/gtest.h>

using namespace tesselin;

namespace {

unsigned mask(std::initializer_list<int> factors)
{
    unsigned m = 0;
    for (int f : factors)
        m |= 1u << (f - 1);
    return m;
}

void declare(EngineState& state, int nested, int outer)
{
    NestingState& n = state.nesting;
    ++n.NestingCount;
    n.NestedFactors.push_back(nested);
    n.NestingFactors.push_back(outer);
    n.NestedFactorNames << state.design.FullFactorNames[size_t(nested)];
    n.NestingFactorNames << state.design.FullFactorNames[size_t(outer)];
    n.IsNestingFactor[size_t(outer)] = true;
}

// Drug (2) x Subjects (3 per drug group) x Time (3), grid order.
const std::vector<double> kSplitPlotScores = {3, 6, 4, 5, 2, 7, 5, 7, 6, 9, 5, 8, 8, 12, 9, 11, 7, 13};

AnalysisRequest splitPlotRequest()
{
    return {.levels = {2, 3, 3}, .names = Letters("DST"), .subjectsFactor = 2, .errorTerm = ErrorTerm::Subjects,
            .nesting = {{2, 1}}};
}

EngineState splitPlot()
{
    EngineState state;
    LoadAnalysisRequest(state, splitPlotRequest(), kSplitPlotScores);
    return state;
}

struct Expected {
    const char* source;
    const char* df;
    double ss;
};

void expectRows(const std::vector<TableRow>& rows, const std::vector<Expected>& expected)
{
    ASSERT_EQ(rows.size(), expected.size() + 1);
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].source);
        EXPECT_EQ(rows[i + 1].source, QString::fromLatin1(expected[i].source));
        EXPECT_EQ(rows[i + 1].df.text, QString::fromLatin1(expected[i].df));
        EXPECT_NEAR(Number(rows[i + 1].ss), expected[i].ss, 1e-10);
    }
}

}  // namespace

TEST(BuildNestingStructure, SubjectsWithinOneGroupFactor)
{
    EngineState state = splitPlot();
    BuildNestingStructure(state);
    const auto& lists = state.nesting.NestingSources;
    ASSERT_EQ(state.nesting.NestingListCount, 4);
    EXPECT_EQ(lists[1], (std::vector<unsigned>{mask({1})}));
    EXPECT_EQ(lists[2], (std::vector<unsigned>{mask({2}), mask({1, 2})}));
    EXPECT_EQ(lists[3], (std::vector<unsigned>{mask({3})}));
    EXPECT_EQ(lists[4], (std::vector<unsigned>{mask({2, 3}), mask({1, 2, 3})}));
}

TEST(BuildNestingStructure, SubjectsWithinTwoGroupFactors)
{
    EngineState state = MakeProblem({2, 2, 2, 3}, "DGST", std::vector<double>(24, 1.0));
    declare(state, 3, 1);
    declare(state, 3, 2);
    BuildNestingStructure(state);
    const auto& lists = state.nesting.NestingSources;
    EXPECT_EQ(lists[3], (std::vector<unsigned>{mask({3}), mask({1, 3}), mask({1, 2, 3}), mask({2, 3})}));
    EXPECT_EQ(lists[5], (std::vector<unsigned>{mask({3, 4}), mask({1, 3, 4}), mask({1, 2, 3, 4}), mask({2, 3, 4})}));
    EXPECT_EQ(state.nesting.NestingListCount, 5);  // every triple is skipped
}

TEST(BuildNestingStructure, WithoutDeclarationsEveryFactorHasItsOwnList)
{
    EngineState state = MakeProblem({2, 3, 3}, "DST", std::vector<double>(18, 1.0));
    BuildNestingStructure(state);
    EXPECT_EQ(state.nesting.NestingListCount, 3);
}

TEST(BuildNestingStructure, FactorNamesContainingOtherLettersDoNotMatter)
{
    // "DrugType" contains the letter T of Time; matching by factor number
    // keeps Time out of the Subjects list.
    EngineState state = MakeProblem({2, 3, 3}, "DST", std::vector<double>(18, 1.0));
    state.design.FullFactorNames[1] = "DrugType";
    state.design.FullFactorNames[2] = "Subjects";
    state.design.FullFactorNames[3] = "Time";
    declare(state, 2, 1);
    BuildNestingStructure(state);
    EXPECT_EQ(state.nesting.NestingSources[2], (std::vector<unsigned>{mask({2}), mask({1, 2})}));
}

TEST(ApplyNesting, SplitPlotTableMatchesClassicalFormulas)
{
    const AnalysisTable table = RunAnalysis(splitPlotRequest(), kSplitPlotScores);
    ASSERT_FALSE(table.aborted);
    expectRows(table.rows, {
        {"D", " 1", 841.0 / 18},
        {"  Error +", " 4", 56.0 / 9},
        {"T", " 2", 829.0 / 9},
        {"DxT", " 2", 13.0 / 9},
        {"  Error +", " 8", 40.0 / 9},
        {"Total", "17", 2717.0 / 18},
    });
    const std::vector<TableRow>& rows = table.rows;
    EXPECT_NEAR(Number(rows[1].f), (841.0 / 18) / (56.0 / 36), 1e-9);
    EXPECT_TRUE(rows[2].f.text.isEmpty());
    EXPECT_NEAR(Number(rows[3].f), (829.0 / 18) / (40.0 / 72), 1e-9);
    EXPECT_NEAR(Number(rows[4].f), (13.0 / 18) / (40.0 / 72), 1e-9);
    EXPECT_TRUE(rows[5].f.text.isEmpty());
    EXPECT_TRUE(rows[6].ms.text.isEmpty());  // nothing of the longer crossed table is left behind
}

TEST(ApplyNesting, TwoNestingFactorsFormBetweenAndWithinBlocks)
{
    // Drug (2) x Gender (2) x Subjects (2 per cell) x Time (3).
    const AnalysisTable table =
        RunAnalysis({.levels = {2, 2, 2, 3}, .names = Letters("DGST"), .subjectsFactor = 3,
                     .errorTerm = ErrorTerm::Subjects, .nesting = {{3, 1}, {3, 2}}},
                    {6, 9, 9, 14, 6, 8, 10, 11, 12, 15, 13, 17, 10, 14, 9, 15, 15, 16, 12, 21, 15, 19, 15, 19});
    expectRows(table.rows, {
        {"D", " 1", 529.0 / 6},
        {"G", " 1", 50.0 / 3},
        {"DxG", " 1", 6.0},
        {"  Error +", " 4", 9.0},
        {"T", " 2", 2617.0 / 12},
        {"DxT", " 2", 43.0 / 12},
        {"GxT", " 2", 157.0 / 12},
        {"DxGxT", " 2", 13.0 / 4},
        {"  Error +", " 8", 20.0},
        {"Total", "23", 2267.0 / 6},
    });
    const std::vector<TableRow>& rows = table.rows;
    EXPECT_NEAR(Number(rows[3].f), 6.0 / (9.0 / 4), 1e-9);
    EXPECT_NEAR(Number(rows[8].f), (13.0 / 8) / (20.0 / 8), 1e-9);
}

TEST(ApplyNesting, WithoutNestedSubjectsNothingIsPooledOrTested)
{
    EngineState state = splitPlot();
    state.nesting = NestingState();  // no declarations
    BuildNestingStructure(state);
    ComputeAnova(state);
    for (const TableRow& row : RowsOfTable(state)) {
        EXPECT_NE(row.source, "  Error +");
        if (row.source != "Source") {
            EXPECT_TRUE(row.f.text.isEmpty()) << row.source.toStdString();
        }
    }
}

TEST(ApplyNesting, ListsBuiltBeforeASubjectWasTakenOutDoNotApply)
{
    // Lists of the whole design, then a table of one subject's slice: the
    // factor numbers no longer mean the same factors, so nothing is pooled.
    EngineState state = splitPlot();
    BuildNestingStructure(state);
    EngineState slice = MakeProblem({2, 3}, "DT", {3, 6, 5, 7, 8, 12});
    slice.nesting = state.nesting;
    slice.analysis.AnalysisMode = ErrorTerm::None;
    slice.analysis.IsNested = true;
    ComputeAnova(slice);
    const std::vector<TableRow> rows = RowsOfTable(slice);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1].source, "D");
    EXPECT_EQ(rows[3].source, "DxT");
}

TEST(ApplyNesting, TheHeaderKeepsItsFAndPHeadings)
{
    const std::vector<TableRow> rows = RunAnalysis(splitPlotRequest(), kSplitPlotScores).rows;
    EXPECT_EQ(rows[0].f.text, "F");
    EXPECT_EQ(rows[0].p.text, "  p");
}

// The Total row of a nested table is marked as Total and belongs to no
// source, as in the crossed table of the same scores; the rework moves
// rows up, and Total lands where a source or error row stood before.
TEST(ApplyNesting, TheTotalRowIsMarkedAsTotal)
{
    AnalysisRequest crossed = splitPlotRequest();
    crossed.nesting.clear();
    for (const AnalysisRequest& request : {splitPlotRequest(), crossed}) {
        SCOPED_TRACE(request.nesting.size());
        const std::vector<TableRow> rows = RunAnalysis(request, kSplitPlotScores).rows;
        ASSERT_EQ(rows.back().source, "Total");
        EXPECT_EQ(rows.back().kind, RowKind::Total);
        EXPECT_EQ(rows.back().factors, AnovaGrid::kNoSource);
        for (size_t r = 0; r + 1 < rows.size(); ++r)
            EXPECT_NE(rows[r].kind, RowKind::Total) << rows[r].source.toStdString();
    }
}
