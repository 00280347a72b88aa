// The ANOVA table against hand-worked designs.
//
// Reference sums of squares are worked by the textbook bracket formulas in
// exact fractions: [U] = sum of squared totals of margin U / scores per
// total, SS(S) = sum over U within S of (-1)^(|S|-|U|) [U]. The engine forms
// its sums by sweeping marginal means instead, so the two agree only if both
// are right.

#include "programs/tesselin/engine/anova.h"

#include "testdesigns.h"

#include "platform/basic.h"
#include "platform/scriptedprompter.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tesselin;

namespace {

struct ExpectedRow {
    const char* source;
    const char* df;
    double ss;  // NAN: empty
    double ms;  // NAN: empty
    double f;   // NAN: empty
};

constexpr double kEmpty = NAN;

void expectNumber(const GridEntry& entry, double expected, const char* what)
{
    SCOPED_TRACE(what);
    if (std::isnan(expected)) {
        EXPECT_TRUE(entry.text.isEmpty()) << entry.text.toStdString();
        return;
    }
    ASSERT_FALSE(entry.text.isEmpty());
    EXPECT_NEAR(Number(entry), expected, 1e-12 * std::max(1.0, std::fabs(expected)));
}

void expectTable(const std::vector<TableRow>& rows, const std::vector<ExpectedRow>& expected)
{
    ASSERT_EQ(rows.size(), expected.size() + 1);
    EXPECT_EQ(rows[0].source, "Source");
    EXPECT_EQ(rows[0].df.text, "df");
    EXPECT_EQ(rows[0].ss.text, "SS");
    EXPECT_EQ(rows[0].ms.text, "MS");
    for (size_t i = 0; i < expected.size(); ++i) {
        const TableRow& row = rows[i + 1];
        const ExpectedRow& want = expected[i];
        SCOPED_TRACE(want.source);
        EXPECT_EQ(row.source, QString::fromLatin1(want.source));
        EXPECT_EQ(row.df.text, QString::fromLatin1(want.df));
        expectNumber(row.ss, want.ss, "SS");
        expectNumber(row.ms, want.ms, "MS");
        expectNumber(row.f, want.f, "F");
        if (std::isnan(want.f)) {
            EXPECT_TRUE(row.p.text.isEmpty());
        }
    }
}

// Factors named by `names`, the last a Replicates factor whose within-cells
// variation is the error term.
AnalysisRequest withReplicates(const std::vector<int>& levels, const QString& names)
{
    return {.levels = levels, .names = Letters(names), .replicatesFactor = int(levels.size()),
            .errorTerm = ErrorTerm::Replicates};
}

// Factors named by `names`, the last the Subjects factor.
AnalysisRequest withSubjects(const std::vector<int>& levels, const QString& names)
{
    return {.levels = levels, .names = Letters(names), .subjectsFactor = int(levels.size()),
            .errorTerm = ErrorTerm::Subjects};
}

AnalysisRequest withoutTests(const std::vector<int>& levels, const QString& names)
{
    return {.levels = levels, .names = Letters(names), .errorTerm = ErrorTerm::None};
}

}  // namespace

TEST(ComputeAnova, BetweenGroupsWithReplicatesPoolsWithinCells)
{
    EngineState state;
    const AnalysisTable table = RunAnalysis(state, withReplicates({2, 3, 4}, "ABR"), kBetweenScores);

    // Brackets: SS(A) = 32/3, SS(B) = 427/12, SS(AxB) = 1519/12; the within
    // cells SS is SS(R)+SS(AxR)+SS(BxR)+SS(AxBxR) = 985/6+347/3+1141/12+3601/12 = 675
    // on 3+3+6+6 = 18 df; total 5087/6 on 23 df.
    const double msWithin = 675.0 / 18.0;
    expectTable(table.rows, {
        {"A", " 1", 32.0 / 3, 32.0 / 3, 32.0 / 3 / msWithin},
        {"B", " 2", 427.0 / 12, 427.0 / 24, 427.0 / 24 / msWithin},
        {"AxB", " 2", 1519.0 / 12, 1519.0 / 24, 1519.0 / 24 / msWithin},
        {"  Within", " 18", 675.0, msWithin, kEmpty},
        {"Total", "23", 5087.0 / 6, kEmpty, kEmpty},
    });
    EXPECT_EQ(state.results.ErrorRow, 5);
    EXPECT_FALSE(table.aborted);
    // The approximation is within 0.006 of the exact tail; B's F is below 1,
    // so it is approximated with the df exchanged, on 2 denominator df.
    const std::vector<TableRow>& rows = table.rows;
    EXPECT_NEAR(Number(rows[2].p), ExactTailTwoDf(427.0 / 24 / msWithin, 18), 0.006);
    EXPECT_NEAR(Number(rows[3].p), ExactTailTwoDf(1519.0 / 24 / msWithin, 18), 0.005);
}

TEST(ComputeAnova, RepeatedMeasuresTestsEachSourceAgainstItsSubjectsInteraction)
{
    // Five subjects, each under three levels of A.
    const AnalysisTable table =
        RunAnalysis(withSubjects({3, 5}, "AS"), {3, 5, 9, 2, 4, 8, 4, 6, 7, 3, 7, 10, 1, 5, 8});

    // Brackets: SS(A) = 1262/15, SS(S) = 42/5, SS(SxA) = 36/5, total 1496/15.
    expectTable(table.rows, {
        {"S", " 4", 42.0 / 5, kEmpty, kEmpty},
        {"A", " 2", 1262.0 / 15, 1262.0 / 30, (1262.0 / 30) / 0.9},
        {"  SxA", " 8", 36.0 / 5, 0.9, kEmpty},
        {"Total", "14", 1496.0 / 15, kEmpty, kEmpty},
    });
    EXPECT_NEAR(Number(table.rows[2].p), ExactTailTwoDf((1262.0 / 30) / 0.9, 8), 0.005);
}

TEST(ComputeAnova, ThreeFactorWithinSubjectsDesignPutsEachErrorBelowItsSource)
{
    // A (3) x B (2) x four subjects.
    const AnalysisTable table = RunAnalysis(withSubjects({3, 2, 4}, "ABS"),
                                            {14, 14, 16, 14, 15, 23, 12, 13, 16, 11, 18, 24,
                                             13, 17, 20, 12, 21, 23, 13, 16, 20, 15, 19, 26});

    // Brackets: A 1027/4, B 1369/24, S 217/8, AxB 433/12, AxS 85/4,
    // BxS 91/24, AxBxS 127/12; total 3301/8.
    expectTable(table.rows, {
        {"S", " 3", 217.0 / 8, kEmpty, kEmpty},
        {"A", " 2", 1027.0 / 4, 1027.0 / 8, (1027.0 / 8) / (85.0 / 24)},
        {"  SxA", " 6", 85.0 / 4, 85.0 / 24, kEmpty},
        {"B", " 1", 1369.0 / 24, 1369.0 / 24, (1369.0 / 24) / (91.0 / 72)},
        {"  SxB", " 3", 91.0 / 24, 91.0 / 72, kEmpty},
        {"AxB", " 2", 433.0 / 12, 433.0 / 24, (433.0 / 24) / (127.0 / 72)},
        {"  SxAxB", " 6", 127.0 / 12, 127.0 / 72, kEmpty},
        {"Total", "23", 3301.0 / 8, kEmpty, kEmpty},
    });
}

TEST(ComputeAnova, NoErrorTermModeWritesEverySourceAndNoTests)
{
    const std::vector<TableRow> rows = RunAnalysis(withoutTests({2, 3, 4}, "ABC"), kBetweenScores).rows;
    ASSERT_EQ(rows.size(), 9u);  // header, 7 sources, Total
    EXPECT_TRUE(rows[0].f.text.isEmpty());
    EXPECT_TRUE(rows[0].p.text.isEmpty());
    const char* labels[] = {"A", "B", "C", "AxB", "AxC", "BxC", "AxBxC", "Total"};
    for (size_t i = 1; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].source, QString::fromLatin1(labels[i - 1]));
        EXPECT_TRUE(rows[i].f.text.isEmpty());
        EXPECT_TRUE(rows[i].p.text.isEmpty());
    }
    // The sources partition the total: 5087/6.
    double sum = 0.0;
    for (size_t i = 1; i + 1 < rows.size(); ++i)
        sum += Number(rows[i].ss);
    EXPECT_NEAR(sum, 5087.0 / 6, 1e-10);
}

TEST(ComputeAnova, OneSubstantiveFactorWithReplicatesPoolsInteraction)
{
    // A (3) x R (4): within = R + AxR, 3 + 6 = 9 df.
    const std::vector<TableRow> rows =
        RunAnalysis(withReplicates({3, 4}, "AR"), {1, 4, 9, 2, 6, 7, 3, 3, 8, 2, 5, 10}).rows;
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].source, "A");
    EXPECT_EQ(rows[1].df.text, " 2");
    EXPECT_FALSE(rows[1].f.text.isEmpty());
    EXPECT_EQ(rows[2].source, "  Within");
    EXPECT_EQ(rows[2].df.text, " 9");
    EXPECT_EQ(rows[3].df.text, "11");
    // Level totals 8, 18, 34 of A; grand total 60: SS(A) = (64+324+1156)/4 - 300 = 86.
    EXPECT_NEAR(Number(rows[1].ss), 86.0, 1e-12);
}

TEST(ComputeAnova, ZeroWithinMeanSquareAsksAndYesCompletesWithoutTests)
{
    ScriptedPrompter prompter;
    prompter.answer(MsgBoxAnswer::Yes);
    const AnalysisTable table = RunAnalysis(withReplicates({2, 3}, "AR"), {5, 5, 5, 5, 5, 5});
    ASSERT_EQ(prompter.boxes().size(), 1);
    const RecordedBox& box = prompter.boxes().front();
    EXPECT_EQ(box.title, "Undefined F-ratio!");
    EXPECT_EQ(box.prompt,
              "The Mean Square for the denominator for the F-ratios is zero.  This condition "
              "prohibits evaluation of the F-ratio, and is usually the result of faulty input "
              "values.  Do you want to continue printing anyway?");
    EXPECT_EQ(box.buttonsAndIcon, MsgBoxStyle::YesNo + MsgBoxStyle::Exclamation);
    EXPECT_FALSE(table.aborted);
    const std::vector<TableRow>& rows = table.rows;
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_TRUE(rows[1].f.text.isEmpty());
    EXPECT_TRUE(rows[1].p.text.isEmpty());
    EXPECT_EQ(rows[3].source, "Total");
}

TEST(ComputeAnova, ZeroWithinMeanSquareAnsweredNoStopsTheAnalysis)
{
    ScriptedPrompter prompter;
    prompter.answer(MsgBoxAnswer::No);
    EngineState state;
    const AnalysisTable table = RunAnalysis(state, withReplicates({2, 3}, "AR"), {5, 5, 5, 5, 5, 5});
    EXPECT_TRUE(table.aborted);
    for (const TableRow& row : table.rows)
        EXPECT_NE(row.source, "Total");
}

namespace {

// Averaged over B, every subject shows the same pattern over A (2, 4, 9
// plus a subject constant), so SxA is exactly 0; the terms that differ
// between subjects cancel over the two levels of B and feed SxB and SxAxB.
std::vector<double> patternedSubjects()
{
    std::vector<double> scores;
    const int pattern[] = {2, 4, 9};
    const int noise[4][2] = {{0, 3}, {2, 0}, {1, 1}, {4, 0}};
    const int cancelling[4][3] = {{1, 0, 2}, {0, 1, 1}, {2, 1, 0}, {1, 2, 0}};
    for (int s = 0; s < 4; ++s)
        for (int b = 0; b < 2; ++b)
            for (int a = 0; a < 3; ++a)
                scores.push_back(pattern[a] + 10 * s + noise[s][b] + (b == 0 ? 2 * a : 0)
                                 + (b == 0 ? 1 : -1) * cancelling[s][a]);
    return scores;
}

}  // namespace

TEST(ComputeAnova, ZeroSubjectsErrorNamesTheSourceAndYesGoesOn)
{
    ScriptedPrompter prompter;
    prompter.answer(MsgBoxAnswer::Yes);
    const AnalysisTable table = RunAnalysis(withSubjects({3, 2, 4}, "ABS"), patternedSubjects());
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_EQ(prompter.boxes().front().title, "Undefined F-ratio!");
    EXPECT_EQ(prompter.boxes().front().prompt,
              "The Mean Square for the denominator of the F-ratio associated with the A source is "
              "zero.  This condition prohibits evaluation of the F-ratio, and is usually the result "
              "of faulty input values.  Do you want to continue printing the F-table?");
    const std::vector<TableRow>& rows = table.rows;
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[2].source, "A");
    EXPECT_TRUE(rows[2].f.text.isEmpty());
    EXPECT_EQ(rows[4].source, "B");
    EXPECT_FALSE(rows[4].f.text.isEmpty());
    EXPECT_EQ(rows[8].source, "Total");
}

TEST(ComputeAnova, ZeroSubjectsErrorAnsweredNoStops)
{
    ScriptedPrompter prompter;
    prompter.answer(MsgBoxAnswer::No);
    const AnalysisTable table = RunAnalysis(withSubjects({3, 2, 4}, "ABS"), patternedSubjects());
    EXPECT_TRUE(table.aborted);
    EXPECT_EQ(table.rows.size(), 4u);  // header, S, A, SxA
}

namespace {

// B has exactly no effect (equal level totals) while the within cells vary.
AnalysisTable zeroEffectOfB()
{
    return RunAnalysis(withReplicates({2, 2, 2}, "ABR"), {1, 5, 3, 7, 3, 9, 2, 6});
}

}  // namespace

TEST(ComputeAnova, ZeroFRatioWarnsAndYesGivesPOne)
{
    ScriptedPrompter prompter;
    prompter.answer(MsgBoxAnswer::Yes);
    const AnalysisTable table = zeroEffectOfB();
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_EQ(prompter.boxes().front().title, "Warning!!!");
    const std::vector<TableRow>& rows = table.rows;
    EXPECT_EQ(rows[2].source, "B");
    EXPECT_EQ(rows[2].f.text, "0");
    EXPECT_EQ(rows[2].p.text, "1");
    EXPECT_FALSE(table.aborted);
}

TEST(ComputeAnova, ZeroFRatioAnsweredNoFlagsAbortButCompletesTheTable)
{
    ScriptedPrompter prompter;
    prompter.answer(MsgBoxAnswer::No);
    const AnalysisTable table = zeroEffectOfB();
    EXPECT_TRUE(table.aborted);
    const std::vector<TableRow>& rows = table.rows;
    EXPECT_EQ(rows.back().source, "Total");
    EXPECT_EQ(rows[2].p.text, "0");
}

TEST(ComputeAnova, DecimalsFollowTheSmallestMeanSquare)
{
    // Level means 0.75 and 1.25 of A, two scores each: MS(A) = 0.25.
    EXPECT_EQ(RunAnalysis(withoutTests({2, 2}, "AB"), {0.5, 1, 1, 1.5}).decimals, 3);
    EXPECT_EQ(RunAnalysis(withReplicates({2, 3, 4}, "ABR"), kBetweenScores).decimals, 2);
}

TEST(ComputeAnova, CommaSeparatorTextsReadBackForTheTests)
{
    setDecimalSeparator(QLatin1Char(','));
    const std::vector<TableRow> rows =
        RunAnalysis(withSubjects({3, 5}, "AS"), {3, 5, 9, 2, 4, 8, 4, 6, 7, 3, 7, 10, 1, 5, 8}).rows;
    setDecimalSeparator(QLatin1Char('.'));
    EXPECT_EQ(rows[1].ss.text, "8,4");
    EXPECT_EQ(rows[3].ms.text, "0,9");
    EXPECT_TRUE(rows[2].f.text.startsWith("46,740740740740"));
}

TEST(ComputeAnova, ScalingScoresScalesSumsOfSquaresAndKeepsF)
{
    std::vector<double> scaled;
    for (double x : kBetweenScores)
        scaled.push_back(1000.0 + 2.5 * x);
    const auto a = RunAnalysis(withReplicates({2, 3, 4}, "ABR"), kBetweenScores).rows;
    const auto b = RunAnalysis(withReplicates({2, 3, 4}, "ABR"), scaled).rows;
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 1; i < a.size(); ++i) {
        EXPECT_NEAR(Number(b[i].ss), 6.25 * Number(a[i].ss), 1e-9 * Number(b[i].ss));
        if (!a[i].f.text.isEmpty()) {
            EXPECT_NEAR(Number(b[i].f), Number(a[i].f), 1e-12 * Number(a[i].f));
        }
    }
}

TEST(ComputeAnova, TinyMeanSquaresInCommaTextsStillAskForThreeDecimals)
{
    // MS(A) = 2.25e-6 is written "2,25E-06" with the comma separator; read with
    // that separator it is below 1, so the table shows three decimals (the
    // within-cells MS is about 50).
    setDecimalSeparator(QLatin1Char(','));
    const AnalysisTable table = RunAnalysis(withReplicates({2, 2}, "AR"), {0.0, 0.0015, 10.0, 10.0015});
    const std::vector<TableRow>& rows = table.rows;
    setDecimalSeparator(QLatin1Char('.'));
    EXPECT_TRUE(rows[1].ms.text.contains(QLatin1Char(','))) << rows[1].ms.text.toStdString();
    EXPECT_TRUE(rows[1].ms.text.contains(QLatin1Char('E'))) << rows[1].ms.text.toStdString();
    EXPECT_EQ(table.decimals, 3);
}
