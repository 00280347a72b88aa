// The plain entry point: descriptions that do not fit their scores are
// refused with a message naming the fault, hand-worked designs are read
// through the numbers of the rows, and every number a row keeps is the one
// its text shows.

#include "programs/tesselin/engine/analysisrequest.h"

#include "platform/basic.h"
#include "platform/basicerror.h"

#include "tests/programs/tesselin/engine/testdesigns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tesselin;

namespace {

// Only the number of scores matters to the refusals: every cell holds the same finite 1, so the
// score values themselves give no reason to refuse.
std::vector<double> ones(int count)
{
    // The parentheses choose the constructor taking a count and a value; braces would be read as a
    // list of two scores.
    return std::vector<double>(size_t(count), 1.0);
}

// The vector is taken by value, so the caller's scores stay as they were. The index counts from 0
// while the messages count from 1: index 2 is reported as "Score 3".
std::vector<double> withScore(std::vector<double> scores, size_t index, double value)
{
    scores[index] = value;
    return scores;
}

// The fields are filled by position in refusedCases(), so their order is part of the table. The
// message is compared whole and also labels the case when an expectation fails.
struct RefusedCase {
    AnalysisRequest request;
    std::vector<double> scores;
    int errorNumber;
    const char* message;
};

// Serves twice: as a score that must be refused, and in the hand-worked tables as the mark of a
// cell that must be empty.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInfinity = std::numeric_limits<double>::infinity();

// Each case breaks one rule and keeps the others, so that the message expected is the one for that
// rule. The score count therefore equals the product of the levels, as in 2 x 2 x 2 x 2 x 32 x 33
// = 16896 for the design with too many cells; only the case about the count itself departs from
// it, with 5 scores for 2 x 3 = 6 cells.
std::vector<RefusedCase> refusedCases()
{
    // Faults of the description share this error number, and only the message tells them apart;
    // scores that are not finite are refused with Overflow instead.
    const int range = BasicError::SubscriptOutOfRange;
    return {
        {{.levels = {4}}, ones(4), range, "A design has 2 to 6 factors, not 1."},
        {{.levels = {2, 2, 2, 2, 2, 2, 2}}, ones(128), range, "A design has 2 to 6 factors, not 7."},
        {{.levels = {2, 1}}, ones(2), range, "Factor 2 needs at least 2 levels, not 1."},
        {{.levels = {0, 3}}, {}, range, "Factor 1 needs at least 2 levels, not 0."},
        {{.levels = {2, 3}}, ones(5), range, "The levels make 6 cells but there are 5 scores."},
        {{.levels = {2, 2, 2, 2, 32, 33}}, ones(16896), range, "The design has more than 16352 cells."},
        {{.levels = {2, 3}, .names = {"A"}}, ones(6), range, "2 factors need 2 names, not 1."},
        {{.levels = {2, 3}, .names = {"A", " "}}, ones(6), range, "Factor 2 has no name."},
        {{.levels = {2, 3}, .names = {"A", "A"}}, ones(6), range, "Two factors are named A."},
        {{.levels = {2, 3}, .subjectsFactor = 3}, ones(6), range,
         "The Subjects factor is 3, but the design has factors 1 to 2."},
        {{.levels = {2, 3}, .replicatesFactor = -1}, ones(6), range,
         "The Replicates factor is -1, but the design has factors 1 to 2."},
        {{.levels = {2, 3}, .subjectsFactor = 2, .replicatesFactor = 2}, ones(6), range,
         "Factor 2 cannot be both the Subjects and the Replicates factor."},
        {{.levels = {2, 3}, .subjectsFactor = 2, .errorTerm = ErrorTerm::Replicates}, ones(6), range,
         "The replicates error term needs a Replicates factor."},
        {{.levels = {2, 3}, .replicatesFactor = 2, .errorTerm = ErrorTerm::Subjects}, ones(6), range,
         "The subjects error term needs a Subjects factor."},
        {{.levels = {2, 3, 3}, .nesting = {{2, 1}}}, ones(18), range,
         "Only the Subjects factor can be nested; factor 2 is not it."},
        {{.levels = {2, 3, 3}, .subjectsFactor = 2, .nesting = {{3, 1}}}, ones(18), range,
         "Only the Subjects factor can be nested; factor 3 is not it."},
        {{.levels = {2, 3, 3}, .subjectsFactor = 2, .nesting = {{2, 2}}}, ones(18), range,
         "The Subjects factor cannot be nested under itself."},
        {{.levels = {2, 3, 3}, .subjectsFactor = 2, .nesting = {{2, 4}}}, ones(18), range,
         "The Subjects factor is nested under factor 4, but the design has factors 1 to 3."},
        {{.levels = {2, 3, 3}, .subjectsFactor = 2, .replicatesFactor = 3, .nesting = {{2, 3}}}, ones(18), range,
         "The Subjects factor cannot be nested under the Replicates factor."},
        {{.levels = {2, 3, 3}, .subjectsFactor = 2, .nesting = {{2, 1}, {2, 1}}}, ones(18), range,
         "The Subjects factor is declared nested under factor 1 twice."},
        {{.levels = {3, 4}, .subjectsFactor = 2, .model = ModelKind::Multiplicative}, ones(12), range,
         "The multiplicative model needs at least two substantive factors; Subjects and Replicates are not "
         "substantive factors."},
        {{.levels = {3, 4}, .componentsTest = true}, ones(12), range,
         "The components test needs the multiplicative model."},
        {{.levels = {2, 3}}, withScore(ones(6), 2, kNaN), BasicError::Overflow, "Score 3 is not a finite number."},
        {{.levels = {2, 3}}, withScore(ones(6), 5, -kInfinity), BasicError::Overflow,
         "Score 6 is not a finite number."},
    };
}

}  // namespace

// Uses the form of RunAnalysis that works on a caller's state, since the point is also what a
// refusal leaves behind there.
TEST(RunAnalysis, RefusesDescriptionsThatDoNotFitTheScoresAndLeavesTheStateAlone)
{
    for (const RefusedCase& c : refusedCases()) {
        SCOPED_TRACE(c.message);
        // A new state for each case keeps one refusal from influencing the next.
        EngineState state;
        // A marker set before the call: if the request were written into the state before being
        // checked, this label would be the sign of it.
        state.design.ProblemLabel = QStringLiteral("kept");
        try {
            RunAnalysis(state, c.request, c.scores);
            // Reached only if RunAnalysis returns. It records the failure without ending the test,
            // so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const BasicError& error) {
            EXPECT_EQ(error.number(), c.errorNumber);
            EXPECT_EQ(error.description(), QString::fromLatin1(c.message));
        }
        // Stands after the catch block, so the label is checked whether the request was refused or
        // accepted.
        EXPECT_EQ(state.design.ProblemLabel, "kept");
    }
}

namespace {

// One expected row, in the column order of the table. There is no p here, because the tests
// compare p separately and with a wider tolerance.
struct HandRow {
    const char* source;
    double df, ss, ms, f;  // NaN: the cell is empty
};

// Compares a whole table, so a missing, extra or reordered row fails as well as a wrong number.
// Row 0 of the table is its heading, hence the offset of 1 between the two lists.
void expectHandTable(const AnalysisTable& table, const std::vector<HandRow>& expected)
{
    // Has to hold before the loop, which indexes the table by the length of the expected list.
    ASSERT_EQ(table.rows.size(), expected.size() + 1);
    for (size_t i = 0; i < expected.size(); ++i) {
        const AnovaRow& row = table.rows[i + 1];
        const HandRow& want = expected[i];
        SCOPED_TRACE(want.source);
        EXPECT_EQ(row.source, QString::fromLatin1(want.source));
        // Pointers pair each cell with its expected value without copying the entries.
        const std::pair<const GridEntry*, double> cells[] = {
            {&row.df, want.df}, {&row.ss, want.ss}, {&row.ms, want.ms}, {&row.f, want.f}};
        for (const auto& [entry, value] : cells) {
            // NaN compares unequal to everything, itself included, so an expected empty cell needs
            // its own branch; there the entry must hold no number at all, not a zero.
            if (std::isnan(value)) {
                EXPECT_FALSE(entry->number.has_value()) << entry->text.toStdString();
                continue;
            }
            // Guards the dereference in the next line.
            ASSERT_TRUE(entry->number.has_value());
            // The tolerance is relative above 1 and absolute below: about 8.9e-11 for a total of
            // 266/3, but 1e-12 for a value of 0.5.
            EXPECT_NEAR(*entry->number, value, 1e-12 * std::max(1.0, std::fabs(value)));
        }
    }
}

// Exact upper tail of F with 2 numerator df: (1 + 2f/df2)^(-df2/2).
}  // namespace

// With A fastest, the replicates of a cell lie 2 x 3 = 6 places apart in the list: the first and
// seventh scores, 3 and 5, give the mean 4 of cell a1 b1.
TEST(RunAnalysis, CrossedDesignWithReplicatesGivesTheHandWorkedTable)
{
    // A (2) x B (3), two replicates per cell, grid order (A fastest, then B,
    // then the replicate). Cell means a1: 4 5 6, a2: 7 10 13; grand mean 7.5;
    // each score is 1 from its cell mean.
    //   A: level means 5, 10:    SS = 6 (2.5^2 + 2.5^2)            = 75,  df 1
    //   B: level means 5.5 7.5 9.5: SS = 4 (2^2 + 0 + 2^2)          = 32,  df 2
    //   cells: 2 sum (cell mean - 7.5)^2 = 2 x 57.5                 = 115, df 5
    //   AxB = 115 - 75 - 32 = 8, df 2;  within = 12 x 1^2 = 12, df 6, MS 2
    //   F: A 75/2 = 37.5, B 16/2 = 8, AxB 4/2 = 2;  total 127 on 11 df
    const AnalysisTable table =
        RunAnalysis({.levels = {2, 3, 2}, .names = {"A", "B", "R"}, .replicatesFactor = 3,
                     .errorTerm = ErrorTerm::Replicates},
                    {3, 6, 4, 9, 5, 12, 5, 8, 6, 11, 7, 14});
    // The leading spaces of "  Within" belong to the source text and are compared too. The parts
    // add up to the last row: df 1 + 2 + 2 + 6 = 11, SS 75 + 32 + 8 + 12 = 127.
    expectHandTable(table, {
        {"A", 1, 75, 75, 37.5},
        {"B", 2, 32, 16, 8},
        {"AxB", 2, 8, 4, 2},
        {"  Within", 6, 12, 2, kNaN},
        {"Total", 11, 127, kNaN, kNaN},
    });
    // The engine's approximation is within 0.006 of the exact tail.
    EXPECT_NEAR(*table.rows[2].p.number, ExactTailTwoDf(8, 6), 0.006);    // 0.0203
    // (1 + 2 x 2/6)^(-3) = (5/3)^(-3) = 27/125 = 0.216. A is left out of these checks because it
    // has 1 numerator df, and the exact formula holds for 2.
    EXPECT_NEAR(*table.rows[3].p.number, ExactTailTwoDf(2, 6), 0.006);    // 0.216
    // Row 4 is the error term itself; having no F, it has no p.
    EXPECT_FALSE(table.rows[4].p.number.has_value());
}

// There are no replicates here, so the interaction SxA takes the place of the within term as the
// error for A.
TEST(RunAnalysis, RepeatedMeasuresDesignGivesTheHandWorkedTable)
{
    // Four subjects under three conditions A, one row per subject:
    //   S1: 2 4 6   S2: 3 5 10   S3: 4 8 9   S4: 7 7 11
    // Condition totals 16 24 36, subject totals 12 18 21 25, grand total 76,
    // correction 76^2/12 = 5776/12, sum of squares 570.
    //   A: (16^2 + 24^2 + 36^2)/4 - 5776/12 = 152/3, df 2, MS 76/3
    //   S: (12^2 + 18^2 + 21^2 + 25^2)/3 - 5776/12 = 30, df 3
    //   total: 570 - 5776/12 = 266/3, df 11
    //   SxA: 266/3 - 152/3 - 30 = 8, df 6, MS 4/3 (the sum of the squared
    //   residuals x - subject mean - condition mean + grand mean)
    //   F(A) = (76/3) / (4/3) = 19
    const AnalysisTable table =
        RunAnalysis({.levels = {3, 4}, .names = {"A", "S"}, .subjectsFactor = 2, .errorTerm = ErrorTerm::Subjects},
                    {2, 4, 6, 3, 5, 10, 4, 8, 9, 7, 7, 11});
    // S comes before A although it is the second factor, and has no MS or F: only A is tested,
    // against SxA.
    expectHandTable(table, {
        {"S", 3, 30, kNaN, kNaN},
        {"A", 2, 152.0 / 3, 76.0 / 3, 19},
        {"  SxA", 6, 8, 4.0 / 3, kNaN},
        {"Total", 11, 266.0 / 3, kNaN, kNaN},
    });
    // Row 2 is A, after the heading and S. The exact tail is (1 + 2 x 19/6)^(-3) = (22/3)^(-3).
    EXPECT_NEAR(*table.rows[2].p.number, ExactTailTwoDf(19, 6), 0.006);  // 27/10648
}

// No error term and no Replicates factor are named, so R counts as an ordinary factor with
// interactions of its own.
TEST(RunAnalysis, NamesGivenAreTheSourceLabels)
{
    // The crossed design above without F ratios: the same sums of squares
    // under the names given, and no F or p anywhere.
    const AnalysisTable table =
        RunAnalysis({.levels = {2, 3, 2}, .names = {"D", "T", "R"}}, {3, 6, 4, 9, 5, 12, 5, 8, 6, 11, 7, 14});
    // Nine rows: the heading, three main effects, three two-way interactions, the three-way one
    // and the total.
    ASSERT_EQ(table.rows.size(), 9u);
    EXPECT_EQ(table.rows[4].source, "DxT");
    // The same 8 as AxB in the crossed design: treating R as a factor splits up the within term
    // but leaves DxT alone.
    EXPECT_NEAR(*table.rows[4].ss.number, 8.0, 1e-12);
    // The heading row is included, since its entries carry text without numbers.
    for (const AnovaRow& row : table.rows) {
        EXPECT_FALSE(row.f.number.has_value()) << row.source.toStdString();
        EXPECT_FALSE(row.p.number.has_value()) << row.source.toStdString();
    }
}

namespace {

// Scores without any pattern a reader could guess: 50 + (7 i mod 23) / 3.
std::vector<double> unpatterned(int count)
{
    // As 7 and 23 have no common factor, the first 23 scores all differ, and the sequence repeats
    // from the 24th. Score i = 4 is 50 + (28 mod 23)/3 = 50 + 5/3. The thirds bring in values with
    // no finite decimal form, so texts have to round.
    std::vector<double> scores;
    for (int i = 0; i < count; ++i)
        scores.push_back(50.0 + double((7 * i) % 23) / 3.0);
    return scores;
}

// The name only labels failures; the request is passed on unchanged.
struct DesignCase {
    const char* name;
    AnalysisRequest request;
};

}  // namespace

// Checks agreement between text and number, not whether the analysis is right; the hand-worked
// tests above do that.
TEST(RunAnalysis, EveryNumberBesideATextIsTheNumberTheTextShows)
{
    // The designs vary error term, nesting, model and components test, so that rows of different
    // kinds are covered. Names are left out, which a request may do.
    const DesignCase designs[] = {
        {"replicates", {.levels = {3, 4, 2}, .replicatesFactor = 3, .errorTerm = ErrorTerm::Replicates}},
        {"subjects", {.levels = {3, 2, 4}, .subjectsFactor = 3, .errorTerm = ErrorTerm::Subjects}},
        {"no F ratios", {.levels = {2, 3, 2, 2}}},
        {"nested", {.levels = {2, 2, 3, 3}, .subjectsFactor = 3, .errorTerm = ErrorTerm::Subjects,
                    .nesting = {{3, 1}, {3, 2}}}},
        {"multiplicative, replicates", {.levels = {3, 4, 2}, .replicatesFactor = 3,
                                        .errorTerm = ErrorTerm::Replicates, .model = ModelKind::Multiplicative}},
        {"multiplicative, subjects", {.levels = {3, 3, 4}, .subjectsFactor = 3, .errorTerm = ErrorTerm::Subjects,
                                      .model = ModelKind::Multiplicative}},
        {"multiplicative, components", {.levels = {3, 3, 4}, .subjectsFactor = 3, .errorTerm = ErrorTerm::Subjects,
                                        .model = ModelKind::Multiplicative, .componentsTest = true}},
        {"nested components test", {.levels = {2, 3, 3, 3}, .subjectsFactor = 2, .errorTerm = ErrorTerm::Subjects,
                                    .nesting = {{2, 1}}, .model = ModelKind::Multiplicative,
                                    .componentsTest = true}},
    };
    for (const DesignCase& d : designs) {
        SCOPED_TRACE(d.name);
        // The score count must equal the product of the levels or the request is refused; levels
        // 2, 3, 3, 3 need 54 scores.
        int cells = 1;
        for (int levels : d.request.levels)
            cells *= levels;
        const AnalysisTable table = RunAnalysis(d.request, unpatterned(cells));
        // A stopped analysis would leave no complete table to compare.
        ASSERT_FALSE(table.aborted);
        // Keeps the loop below from passing with hardly a row to look at.
        ASSERT_GT(table.rows.size(), 2u);
        for (size_t r = 1; r < table.rows.size(); ++r) {
            const AnovaRow& row = table.rows[r];
            SCOPED_TRACE(row.source.toStdString());
            for (const GridEntry* entry : {&row.df, &row.ss, &row.ms, &row.f, &row.p}) {
                // Text and number must be present together or absent together; an empty text
                // beside a number fails, and so does the reverse.
                ASSERT_EQ(entry->text.isEmpty(), !entry->number.has_value()) << entry->text.toStdString();
                if (entry->number) {
                    // The text carries 15 significant digits of the number.
                    const double shown = CDbl(entry->text);
                    // Rounding to 15 significant digits moves a number by at most 5 parts in
                    // 10^15, so a relative 1e-14 leaves room for that and for reading the text
                    // back.
                    EXPECT_NEAR(shown, *entry->number, 1e-14 * std::max(1.0, std::fabs(shown)));
                }
            }
        }
    }
}
