// The table of a run on transformed scores: df charged to the reduced
// sources, pooling, and the criteria, worked by hand from the sums of
// squares of the between-groups design of anova_test (SS(AxB) = 1519/12 on
// 2 df, within MS 75/2 on 18 df, total 5087/6).

#include "programs/tesselin/engine/anova.h"

#include "testdesigns.h"

#include "platform/basic.h"

#include <gtest/gtest.h>

using namespace tesselin;

namespace {

// Sets up the state a finished transformation would leave. Each mask names a source by its
// factors, lowest bit first, so 0b011 is AxB and 0b101 is AxC. Call it before ComputeAnova, which
// reads these fields.
void reduce(EngineState& state, std::initializer_list<unsigned> sources, int degree, StoppingRule rule)
{
    TransformationState& x = state.transform;
    x.KelvornActive = true;
    x.PolynomialDegree = degree;
    x.StoppingRule = rule;
    // The index is the degree: entry 1 is the linear coefficient, entry 2 the quadratic. The
    // magnitudes differ so that the tests can check how each one is written.
    x.PolynomialCoefficients = {0.0, 1.0, 0.123456789, -0.000123456789, 2.5e-6};
    // Never shrinks the list: a degree up to 4 keeps all five entries, and a higher one pads with
    // zeros.
    x.PolynomialCoefficients.resize(size_t(std::max(degree, 4)) + 1, 0.0);
    for (unsigned mask : sources) {
        // The count, the label list and the mask list grow together, one entry per source; the
        // labels stay blank here.
        ++x.SourcesToReduceCount;
        x.SourcesToReduce << QString();
        x.SourcesToReduceFactors.push_back(mask);
    }
}

// A (2) x B (3) with factor 3 as four replicates per cell, which gives the 18 within df: 2 x 3 x
// (4 - 1).
EngineState betweenGroups()
{
    EngineState state = MakeProblem({2, 3, 4}, "ABR", kBetweenScores);
    state.analysis.ReplicatesFactor = 3;
    return state;
}

// Keeps the header, so index 0 is "Source" and the first source of variance is at 1.
std::vector<QString> labels(const EngineState& state)
{
    std::vector<QString> out;
    for (const TableRow& row : RowsOfTable(state))
        out.push_back(row.source);
    return out;
}

}  // namespace

// A linear fit frees no extra coefficient, so AxB keeps its 2 df and its unmarked label: 1519/12
// over 2 gives MS 1519/24.
TEST(RewriteAfterTransformation, FirstDegreeRetestsTheSourceWithoutCharging)
{
    EngineState state = betweenGroups();
    reduce(state, {0b011}, 1, StoppingRule::SignificanceLevel);
    ComputeAnova(state);
    const std::vector<TableRow> rows = RowsOfTable(state);
    EXPECT_EQ(rows[3].source, "AxB");
    EXPECT_EQ(rows[3].df.text, "2");  // rewritten without the leading blank
    EXPECT_NEAR(Number(rows[3].f), (1519.0 / 24) / 37.5, 1e-12);
    // The stopping rule reads the p the table shows.
    EXPECT_DOUBLE_EQ(state.transform.ReducedSourcesP, CDbl(rows[3].p.text));
    // With nothing charged, neither a Transformation row nor coefficient rows appear, and Total
    // stays last.
    EXPECT_EQ(labels(state).back(), "Total");
}

// Degree 2 charges degree - 1 = 1 df. AxB drops from 2 df to 1, so its MS equals its SS, and the
// leading minus marks it as reduced.
TEST(RewriteAfterTransformation, ChargesTheFreeCoefficientsToTheSource)
{
    EngineState state = betweenGroups();
    reduce(state, {0b011}, 2, StoppingRule::VarianceProportion);
    ComputeAnova(state);
    const std::vector<TableRow> rows = RowsOfTable(state);
    EXPECT_EQ(rows[3].source, "-AxB");
    EXPECT_EQ(rows[3].df.text, "1");
    EXPECT_NEAR(Number(rows[3].ms), 1519.0 / 12, 1e-12);
    EXPECT_NEAR(Number(rows[3].f), (1519.0 / 12) / 37.5, 1e-12);
    // (SS - MSe x charged df) / (MSe + SST)
    EXPECT_NEAR(state.transform.VarianceProportion, (1519.0 / 12 - 37.5) / (37.5 + 5087.0 / 6), 1e-12);
    const std::vector<QString> expected = {"Source", "A", "B", "-AxB", "  Within", "Transformation", "Total",
                                           "", "Var. Prop.", "", "Polynomial", "Coefficients"};
    EXPECT_EQ(labels(state), expected);
    const std::vector<TableRow> after = RowsOfTable(state);
    // The charged df reappears in the Transformation row. Appended rows write df with a leading
    // blank, unlike the rewritten source row above.
    EXPECT_EQ(after[5].df.text, " 1");
    EXPECT_EQ(after[8].ss.text, "0.1006");  // 89.0833 / 885.3333 = 0.10062
    // The coefficient rows start at degree 1, and their df column holds the degree.
    EXPECT_EQ(after[10].ss.text, "1.0");
    EXPECT_EQ(after[11].df.text, " 2");
    EXPECT_EQ(after[11].ss.text, "0.123456789");
}

// Degree 3 charges 2 df, all that AxB has, so there is no mean square to divide.
TEST(RewriteAfterTransformation, ChargedDfOfZeroLeavesNoTestAndNoCriterion)
{
    EngineState state = betweenGroups();
    reduce(state, {0b011}, 3, StoppingRule::SignificanceLevel);
    // No probability can be -1, so finding it unchanged afterwards shows that the run wrote no
    // criterion.
    state.transform.ReducedSourcesP = -1.0;
    ComputeAnova(state);
    const std::vector<TableRow> rows = RowsOfTable(state);
    EXPECT_EQ(rows[3].df.text, "0");
    EXPECT_TRUE(rows[3].ms.text.isEmpty());
    EXPECT_TRUE(rows[3].f.text.isEmpty());
    EXPECT_EQ(state.transform.ReducedSourcesP, -1.0);
}

TEST(RewriteAfterTransformation, SeveralSourcesInSubjectsLayoutPoolTheirErrors)
{
    // A (2) x B (3) x C (4) x S (2): AxB has 2 df, AxC 3.
    std::vector<double> scores;
    for (int i = 0; i < 48; ++i)
        scores.push_back((i * 37) % 17 + (i % 5) * 0.5);
    EngineState state = MakeProblem({2, 3, 4, 2}, "ABCS", scores);
    state.analysis.AnalysisMode = ErrorTerm::Subjects;
    state.analysis.SubjectsFactor = state.analysis.ErrorFactor = 4;
    // Copied before reduce() so that the plain run supplies the unreduced sums of squares to
    // compare with.
    EngineState plain = state;
    ComputeAnova(plain);
    reduce(state, {0b0011, 0b0101}, 2, StoppingRule::SignificanceLevel);
    ComputeAnova(state);

    const std::vector<TableRow> before = RowsOfTable(plain);
    const std::vector<TableRow> rows = RowsOfTable(state);
    // Returns 0 when the label is missing. Row 0 is the header, so the checks against 0 below
    // catch a missing row.
    auto find = [](const std::vector<TableRow>& table, const char* source) {
        for (size_t i = 0; i < table.size(); ++i)
            if (table[i].source == QString::fromLatin1(source))
                return i;
        return size_t(0);
    };
    const size_t ab = find(rows, "-AxB");
    const size_t ac = find(rows, "-AxC");
    ASSERT_NE(ab, 0u);
    ASSERT_NE(ac, 0u);
    // With several sources the individual rows keep their full df; the charge falls once, on the
    // pooled row: 2 + 3 - 1 = 4.
    EXPECT_EQ(rows[ab].df.text, "2");
    EXPECT_EQ(rows[ac].df.text, "3");
    const size_t reduced = find(rows, "Reduced Sources");
    ASSERT_NE(reduced, 0u);
    EXPECT_EQ(rows[reduced - 3].source, "");
    EXPECT_EQ(rows[reduced - 2].source, "** For above sources,");
    EXPECT_EQ(rows[reduced - 1].source, "");
    EXPECT_EQ(rows[reduced].df.text, " 4");
    EXPECT_NEAR(Number(rows[reduced].ss), Number(before[find(before, "AxB")].ss) + Number(before[find(before, "AxC")].ss),
                1e-9);
    const TableRow& pooled = rows[reduced + 1];
    EXPECT_EQ(pooled.source, "Pooled Error");
    EXPECT_EQ(pooled.df.text, " 5");  // SxAxB 2 + SxAxC 3
    EXPECT_NEAR(Number(pooled.ss),
                Number(before[find(before, "  SxAxB")].ss) + Number(before[find(before, "  SxAxC")].ss), 1e-9);
    EXPECT_EQ(rows[reduced + 2].source, "Transformation");
    EXPECT_EQ(rows[reduced + 2].df.text, " 1");
    // With several sources the criterion comes from the pooled test, not from any single source's
    // row.
    EXPECT_DOUBLE_EQ(state.transform.ReducedSourcesP, CDbl(rows[reduced].p.text));
}

// Without an error term the sources are still marked and pooled, but there is no Pooled Error row
// and no F.
TEST(RewriteAfterTransformation, NoErrorLayoutMarksWithoutTesting)
{
    EngineState state = MakeProblem({2, 3, 4}, "ABC", kBetweenScores);
    state.analysis.AnalysisMode = ErrorTerm::None;
    reduce(state, {0b011, 0b101}, 2, StoppingRule::VarianceProportion);
    // A nonzero start shows that the run itself resets the proportion to 0 when nothing can be
    // tested.
    state.transform.VarianceProportion = 0.7;
    ComputeAnova(state);
    const std::vector<QString> got = labels(state);
    EXPECT_NE(std::find(got.begin(), got.end(), "-AxB"), got.end());
    EXPECT_NE(std::find(got.begin(), got.end(), "-AxC"), got.end());
    EXPECT_NE(std::find(got.begin(), got.end(), "Reduced Sources"), got.end());
    EXPECT_EQ(std::find(got.begin(), got.end(), "Pooled Error"), got.end());
    EXPECT_EQ(state.transform.VarianceProportion, 0.0);
    for (const TableRow& row : RowsOfTable(state))
        if (row.source != "** For above sources,") {  // the note's last cell reads "**"
            EXPECT_TRUE(row.f.text.isEmpty()) << row.source.toStdString();
        }
}

TEST(RewriteAfterTransformation, HigherDegreesListEveryCoefficient)
{
    EngineState state = betweenGroups();
    reduce(state, {0b011, 0b101}, 4, StoppingRule::SignificanceLevel);
    state.analysis.ReplicatesFactor = 3;
    ComputeAnova(state);
    const std::vector<TableRow> rows = RowsOfTable(state);
    const size_t n = rows.size();
    // Counted from the end, since degrees 1 to 4 fill the last four rows; only the first two carry
    // labels.
    EXPECT_EQ(rows[n - 4].source, "Polynomial");
    EXPECT_EQ(rows[n - 3].source, "Coefficients");
    EXPECT_EQ(rows[n - 2].df.text, " 3");
    // The twelve decimals of -0.000123456789 are rounded to eleven.
    EXPECT_EQ(rows[n - 2].ss.text, "-0.00012345679");
    EXPECT_EQ(rows[n - 1].df.text, " 4");
    EXPECT_EQ(rows[n - 1].ss.text, "0.0000025");  // no padding beyond four decimals
}

// The 39 are the df of the interactions: AxB 9, AxC 6, BxC 6 and AxBxC 18. In the bound, k is 3
// factors and N is 48 scores: 8 + 48 + 1.
TEST(RewriteAfterTransformation, ManyComponentRowsAndTransformationRowsAllFit)
{
    // 4 x 4 x 3 under the components test gives 39 component rows; with the
    // transformation's rows the table outgrows 2^k + N + 1 = 57 rows.
    std::vector<double> scores;
    for (int i = 0; i < 48; ++i)
        scores.push_back((i * 13) % 7 + i % 3);
    EngineState state = MakeProblem({4, 4, 3}, "ABC", scores);
    state.analysis.AnalysisMode = ErrorTerm::None;
    state.analysis.ModelType = ModelKind::Multiplicative;
    state.analysis.DeviationTest = false;
    reduce(state, {0b011, 0b101}, 4, StoppingRule::VarianceProportion);
    ComputeAnova(state);
    const std::vector<TableRow> rows = RowsOfTable(state);
    EXPECT_GT(rows.size(), 58u);
    // The degree 4 coefficient is the last row written, so finding it at the end shows that the
    // table was not cut short.
    EXPECT_EQ(rows.back().df.text, " 4");
    EXPECT_NE(std::find_if(rows.begin(), rows.end(), [](const TableRow& r) { return r.source == "Total"; }),
              rows.end());
}
