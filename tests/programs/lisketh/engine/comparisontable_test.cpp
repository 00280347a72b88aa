// The comparison table against hand-worked sums of squares (the data sets
// of comparisondata.h, worked in their comments and below) and against
// relations that hold whatever the formula: orthogonal comparisons' sums of
// squares add up to the between-groups sum of squares, and in repeated
// measures their error terms add up to the treatments x subjects sum of
// squares; a two-group comparison's F is the square of the pooled t; a
// repeated-measures comparison's F is the square of the one-sample t of the
// subjects' comparison scores. p values are checked against the exact tail
// of F(1, 6), 1 - sin(a) (1 + cos^2(a) / 2 + 3 cos^4(a) / 8) with
// tan(a) = sqrt(F / 6), within the error of the table's approximation
// (about .0012 at F = 6 on so few degrees of freedom).

#include "programs/lisketh/engine/comparisontable.h"

#include "comparisondata.h"

#include "platform/prompter.h"
#include "platform/scriptedprompter.h"
#include "tests/support/errornumber.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace lisketh;

ComparisonRequest typedSets(const CoefficientSets& sets)
{
    return {Partition::Comparisons, sets, ComparisonNames(false, int(sets.size())), 0};
}

ComparisonRequest trendSets(const GroupSums& s, const std::vector<double>& x, Partition partition, int degree = 0)
{
    const int m = s.groupCount() - 1;
    return {partition, WeightedOrthogonalCoefficients(x, s.sizes, m), ComparisonNames(true, m), degree};
}

double exactTail1And6(double f)
{
    const double c2 = 6.0 / (6.0 + f), s = std::sqrt(f / (6.0 + f));
    return 1.0 - s * (1.0 + c2 / 2.0 + 3.0 * c2 * c2 / 8.0);
}

double number(const ComparisonTable& t, int column, int row)
{
    const std::optional<double> value = t.table.number(column, row);
    EXPECT_TRUE(value.has_value()) << "column " << column << ", row " << row;
    return value.value_or(NAN);
}

// Equal groups of three, means 2, 4, 7, MSW 1 on 6 df:
//   (1, -1, 0):  (12 - 6)^2 / (3 x 2)        =  6
//   (1, 1, -2):  (6 + 12 - 42)^2 / (3 x 6)   = 32,   6 + 32 = 38 = SSB.
TEST(ComparisonTable, IndependentGroupsWithTwoOrthogonalComparisons)
{
    ScriptedPrompter prompter;
    const GroupSums s = ComputeGroupSums(testdata::equalGroups(), Design::IndependentGroups);
    const ComparisonTable t = BuildComparisonTable(s, typedSets({{1, -1, 0}, {1, 1, -2}}));
    ASSERT_FALSE(t.abandoned);
    EXPECT_EQ(t.comparisonRows, 2);
    EXPECT_EQ(t.lastRow, 6);
    EXPECT_EQ(t.setCount, 2);
    EXPECT_EQ(t.tableDecimals, 2);
    EXPECT_NEAR(t.ss[0], 6, 1e-12);
    EXPECT_NEAR(t.ss[1], 32, 1e-12);
    const QString sources[] = {"Source", "(Between Groups)", "Comp. 1", "Comp. 2", "Within Groups", "Total"};
    for (int row = 1; row <= 6; ++row)
        EXPECT_EQ(t.table.text(AnovaGrid::Source, row), sources[row - 1]);
    EXPECT_EQ(t.table.text(AnovaGrid::Df, 3), " 1");
    EXPECT_NEAR(number(t, AnovaGrid::SS, 2), 38, 1e-12);
    EXPECT_NEAR(number(t, AnovaGrid::F, 3), 6, 1e-12);
    EXPECT_NEAR(number(t, AnovaGrid::F, 4), 32, 1e-12);
    EXPECT_NEAR(number(t, AnovaGrid::P, 3), exactTail1And6(6), 2e-3);   // .049825
    EXPECT_NEAR(number(t, AnovaGrid::P, 4), exactTail1And6(32), 2e-3);  // .001310
    EXPECT_NEAR(number(t, AnovaGrid::MS, 5), 1, 1e-12);
    EXPECT_NEAR(number(t, AnovaGrid::SS, 6), 44, 1e-12);
    EXPECT_EQ(t.table.text(AnovaGrid::Df, 6), " 8");
    EXPECT_TRUE(t.table.text(AnovaGrid::MS, 2).isEmpty());
    EXPECT_TRUE(t.table.text(AnovaGrid::F, 5).isEmpty());
    EXPECT_TRUE(prompter.boxes().isEmpty());

    const std::vector<TableLine> lines = ComparisonTableTexts(t, false);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], (TableLine{"Source", "df", "SS  ", "MS  ", "F  ", "p  "}));
    EXPECT_EQ(lines[1], (TableLine{"(Between Groups)", " 2", "38.00", "", "", ""}));
    EXPECT_EQ((std::vector<QString>{lines[2][0], lines[2][1], lines[2][2], lines[2][3], lines[2][4]}),
              (std::vector<QString>{"Comp. 1", " 1", "6.00", "6.00", "6.00"}));
    EXPECT_EQ(lines[4], (TableLine{"Within Groups", " 6", "6.00", "1.00", "", ""}));
    EXPECT_EQ(lines[5], (TableLine{"Total", " 8", "44.00", "", "", ""}));
}

// Two groups of 2 and 4 scores: (1, 3) and (4, 5, 6, 5), means 2 and 5,
// pooled variance (2 + 2) / 4 = 1, t = (2 - 5) / sqrt(1 (1/2 + 1/4)),
// t^2 = 9 / .75 = 12: the comparison's F.
TEST(ComparisonTable, TwoGroupComparisonIsThePooledTSquared)
{
    const GroupScores groups{{1, 3}, {4, 5, 6, 5}};
    const GroupSums s = ComputeGroupSums(groups, Design::IndependentGroups);
    const ComparisonTable t = BuildComparisonTable(s, typedSets({{1, -1}}));
    double m[2], ss[2];
    for (int g = 0; g < 2; ++g) {
        m[g] = 0;
        for (double x : groups[size_t(g)])
            m[g] += x / double(groups[size_t(g)].size());
        ss[g] = 0;
        for (double x : groups[size_t(g)])
            ss[g] += (x - m[g]) * (x - m[g]);
    }
    const double pooled = (ss[0] + ss[1]) / 4.0;
    const double tValue = (m[0] - m[1]) / std::sqrt(pooled * (1.0 / 2 + 1.0 / 4));
    EXPECT_NEAR(number(t, AnovaGrid::F, 3), tValue * tValue, 1e-12);
    EXPECT_NEAR(number(t, AnovaGrid::F, 3), 12, 1e-12);
}

// Unequal sizes 3, 5, 4 with means 4, 5, 8 (SSW 62 on 9 df): the contrast
// of the means, (4 - 5)^2 / (1/3 + 1/5) = 1.875 and
// (4 + 5 - 16)^2 / (1/3 + 1/5 + 4/4) = 49 / (23/15) = 735 / 23.
TEST(ComparisonTable, UnequalSizesContrastTheMeans)
{
    const GroupSums s = ComputeGroupSums(testdata::unequalGroups(), Design::IndependentGroups);
    const ComparisonTable t = BuildComparisonTable(s, typedSets({{1, -1, 0}, {1, 1, -2}}));
    EXPECT_NEAR(t.ss[0], 1.875, 1e-12);
    EXPECT_NEAR(t.ss[1], 735.0 / 23.0, 1e-12);
    EXPECT_NEAR(number(t, AnovaGrid::F, 3), 1.875 / (62.0 / 9.0), 1e-12);
}

// All k - 1 trend components: their sums of squares add up to SSB.
TEST(ComparisonTable, TrendComponentsAddUpToTheBetweenGroupsSum)
{
    const GroupScores groups{{3, 4, 6}, {5, 5}, {9, 7, 8, 10}, {6, 9}, {4, 5, 3, 6, 2}};
    const GroupSums s = ComputeGroupSums(groups, Design::IndependentGroups);
    const ComparisonTable t = BuildComparisonTable(s, trendSets(s, {1, 2, 4, 8, 9}, Partition::AllComponents));
    ASSERT_FALSE(t.abandoned);
    EXPECT_EQ(t.comparisonRows, 4);
    double sum = 0;
    for (double ss : t.ss)
        sum += ss;
    EXPECT_NEAR(sum / s.ssBetween, 1.0, 1e-12);
    EXPECT_EQ(t.table.text(AnovaGrid::Source, 6), "Quartic");
    EXPECT_EQ(t.table.text(AnovaGrid::Source, 7), "Within Groups");
}

// 300 groups of 50 scores with a trend in them: the 299 component sums of
// squares add up to SSB.
TEST(ComparisonTable, ThreeHundredComponentsAddUpToTheBetweenGroupsSum)
{
    GroupScores groups(300);
    std::vector<double> x;
    for (int j = 0; j < 300; ++j) {
        x.push_back(j + 0.25 * std::cos(j));
        for (int s = 0; s < 50; ++s)
            groups[size_t(j)].push_back(500 + 0.01 * j * j + std::sin(7.0 * j + 3.0 * s) * 40 + (s % 7));
    }
    ScriptedPrompter prompter;
    const GroupSums sums = ComputeGroupSums(groups, Design::IndependentGroups);
    const ComparisonTable t = BuildComparisonTable(sums, trendSets(sums, x, Partition::AllComponents));
    ASSERT_FALSE(t.abandoned);
    EXPECT_EQ(t.lastRow, 303);
    long double sum = 0;
    for (double ss : t.ss)
        sum += ss;
    EXPECT_NEAR(double(sum) / sums.ssBetween, 1.0, 1e-9);
    EXPECT_EQ(t.table.text(AnovaGrid::Source, 301), " 299-ic");
}

// Four groups, the quadratic component alone: "Quad." on 1 df and the
// "Remainder", SSB - SS(quad) on 2 df, both against MSW.
TEST(ComparisonTable, SingleComponentAndItsRemainder)
{
    const GroupScores groups{{3, 4, 5}, {6, 7, 8}, {7, 8, 9}, {5, 6, 7}};
    const GroupSums s = ComputeGroupSums(groups, Design::IndependentGroups);
    const ComparisonTable all = BuildComparisonTable(s, trendSets(s, {1, 2, 3, 4}, Partition::AllComponents));
    const ComparisonTable t = BuildComparisonTable(s, trendSets(s, {1, 2, 3, 4}, Partition::SingleComponent, 2));
    EXPECT_EQ(t.comparisonRows, 2);
    EXPECT_EQ(t.lastRow, 6);
    EXPECT_EQ(t.setCount, 3);
    // Means 4, 7, 8, 6, grand mean 6.25: the quadratic contrast (1, -1, -1, 1)
    // gives SS = 3 (4 - 7 - 8 + 6)^2 / 4 = 18.75; SSB = 3 (2.25^2 + .75^2 +
    // 1.75^2 + .25^2) = 26.25; MSW = 8 / 8 = 1; remainder 7.5 / 2 = 3.75.
    EXPECT_EQ(t.table.text(AnovaGrid::Source, 3), "Quad.");
    EXPECT_NEAR(number(t, AnovaGrid::SS, 3), 18.75, 1e-12);
    EXPECT_EQ(t.table.text(AnovaGrid::Source, 4), "Remainder");
    EXPECT_EQ(t.table.text(AnovaGrid::Df, 4), " 2");
    EXPECT_NEAR(number(t, AnovaGrid::SS, 4), 7.5, 1e-12);
    EXPECT_NEAR(number(t, AnovaGrid::SS, 4), all.ss[0] + all.ss[2], 1e-12);
    EXPECT_NEAR(number(t, AnovaGrid::F, 4), 3.75, 1e-12);
    EXPECT_EQ(t.table.text(AnovaGrid::Source, 5), "Within Groups");
    EXPECT_EQ(t.table.text(AnovaGrid::Source, 6), "Total");
    // The sets up to the degree alone give the same table.
    ComparisonRequest leading = trendSets(s, {1, 2, 3, 4}, Partition::SingleComponent, 2);
    leading.sets.pop_back();
    leading.names.pop_back();
    const ComparisonTable fromLeading = BuildComparisonTable(s, leading);
    for (int row = 2; row <= 6; ++row)
        for (int column = AnovaGrid::Source; column <= AnovaGrid::P; ++column)
            EXPECT_EQ(fromLeading.table.text(column, row), t.table.text(column, row));
}

// Three treatments, four subjects (comparisondata.h). Subjects' scores on
//   (1, -1, 0):  -2  0 -2 -4, mean -2, sum of squared deviations 8,
//                sum c^2 2: error 4 on 3 df; SS = 4 (-2)^2 / 2 = 8, F = 6
//   (1, 1, -2):  -6 -8 -6 -4, mean -6, squared deviations 8, sum c^2 6:
//                error 4/3; SS = 4 (-6)^2 / 6 = 24, F = 24 / (4/9) = 54.
// 8 + 24 = 32 = SSB and 4 + 4/3 = 16/3 = the treatments x subjects SS.
TEST(ComparisonTable, RepeatedMeasuresTestEachComparisonAgainstItsOwnError)
{
    const GroupSums s = ComputeGroupSums(testdata::repeatedTreatments(), Design::RepeatedMeasures);
    const ComparisonTable t = BuildComparisonTable(s, typedSets({{1, -1, 0}, {1, 1, -2}}));
    ASSERT_FALSE(t.abandoned);
    EXPECT_EQ(t.comparisonRows, 4);
    EXPECT_EQ(t.lastRow, 8);
    EXPECT_EQ(t.tableDecimals, 3);  // error mean square 4/9
    const QString sources[] = {"Source", "Subjects", "(Treatments)", "Comp. 1", "SxComp. 1 (error)", "Comp. 2",
                               "SxComp. 2 (error)", "Total"};
    for (int row = 1; row <= 8; ++row)
        EXPECT_EQ(t.table.text(AnovaGrid::Source, row), sources[row - 1]);
    EXPECT_NEAR(number(t, AnovaGrid::SS, 2), 26.0 / 3.0, 1e-12);
    EXPECT_EQ(t.table.text(AnovaGrid::Df, 2), " 3");
    EXPECT_NEAR(number(t, AnovaGrid::SS, 3), 32, 1e-12);
    EXPECT_NEAR(number(t, AnovaGrid::F, 4), 6, 1e-12);
    EXPECT_NEAR(number(t, AnovaGrid::SS, 5), 4, 1e-12);
    EXPECT_NEAR(number(t, AnovaGrid::MS, 5), 4.0 / 3.0, 1e-12);
    EXPECT_EQ(t.table.text(AnovaGrid::Df, 5), " 3");
    EXPECT_TRUE(t.table.text(AnovaGrid::F, 5).isEmpty());
    EXPECT_NEAR(number(t, AnovaGrid::F, 6), 54, 1e-12);
    EXPECT_NEAR(t.errorSS[0] + t.errorSS[1], s.ssSubjectsByTreatments, 1e-12);
    EXPECT_NEAR(number(t, AnovaGrid::SS, 8), 46, 1e-12);
    EXPECT_EQ(t.table.text(AnovaGrid::Df, 8), " 11");
}

// F of a repeated-measures comparison = (one-sample t of the subjects'
// comparison scores)^2, with t = mean / (sd / sqrt(n)), here for four
// treatments and five subjects and an uneven set.
TEST(ComparisonTable, RepeatedComparisonIsTheSquaredOneSampleT)
{
    const GroupScores groups{{3, 5, 4, 6, 2}, {4, 7, 4, 8, 3}, {6, 6, 9, 9, 5}, {5, 8, 7, 6, 4}};
    const std::vector<double> c{3, -1, -1.5, -0.5};
    const GroupSums s = ComputeGroupSums(groups, Design::RepeatedMeasures);
    const ComparisonTable t = BuildComparisonTable(s, typedSets({c}));
    std::vector<double> scores(5, 0.0);
    for (size_t subject = 0; subject < 5; ++subject)
        for (size_t i = 0; i < 4; ++i)
            scores[subject] += c[i] * groups[i][subject];
    double mean = 0;
    for (double x : scores)
        mean += x / 5;
    double variance = 0;
    for (double x : scores)
        variance += (x - mean) * (x - mean) / 4;
    const double tValue = mean / std::sqrt(variance / 5);
    EXPECT_NEAR(number(t, AnovaGrid::F, 4), tValue * tValue, 1e-12 * tValue * tValue);
}

// A single component in repeated measures: its error row on n - 1 df and
// "SxRem (error)" on (k - 2)(n - 1) df holding the other components' error
// terms (together they make up the treatments x subjects sum of squares).
TEST(ComparisonTable, RepeatedSingleComponentAndTheRestOfTheError)
{
    const GroupScores groups{{3, 5, 4, 6, 2}, {4, 7, 4, 8, 3}, {6, 6, 9, 9, 5}, {5, 8, 7, 6, 4}};
    const GroupSums s = ComputeGroupSums(groups, Design::RepeatedMeasures);
    const std::vector<double> x{1, 2, 3, 5};
    const ComparisonTable all = BuildComparisonTable(s, trendSets(s, x, Partition::AllComponents));
    const ComparisonTable t = BuildComparisonTable(s, trendSets(s, x, Partition::SingleComponent, 1));
    EXPECT_EQ(t.comparisonRows, 4);
    EXPECT_EQ(t.lastRow, 8);
    const QString sources[] = {"Linear", "SxLinear (error)", "Remainder", "SxRem (error)", "Total"};
    for (int row = 4; row <= 8; ++row)
        EXPECT_EQ(t.table.text(AnovaGrid::Source, row), sources[row - 4]);
    EXPECT_EQ(t.table.text(AnovaGrid::Df, 5), " 4");
    EXPECT_EQ(t.table.text(AnovaGrid::Df, 6), " 2");
    EXPECT_EQ(t.table.text(AnovaGrid::Df, 7), " 8");
    EXPECT_NEAR(number(t, AnovaGrid::SS, 6), all.ss[1] + all.ss[2], 1e-12);
    EXPECT_NEAR(number(t, AnovaGrid::SS, 7), all.errorSS[1] + all.errorSS[2], 1e-12);
    EXPECT_NEAR(all.errorSS[0] + all.errorSS[1] + all.errorSS[2], s.ssSubjectsByTreatments, 1e-12);
    EXPECT_NEAR(number(t, AnovaGrid::F, 6),
                (all.ss[1] + all.ss[2]) / 2 / ((all.errorSS[1] + all.errorSS[2]) / 8), 1e-12);
}

TEST(ComparisonTable, ZeroErrorTermsStopWithTheirMessage)
{
    const QString text = "The Mean Square for the denominator of the F-ratio is zero.  This condition prohibits "
                         "evaluation of the F-ratio, and is usually the result of faulty input values.  Exit now "
                         "and check the data.";
    struct Case {
        const char* name;
        GroupScores groups;
        Design design;
        ComparisonRequest request;
    };
    // Repeated: every subject scores 3 on (1, -1, 0); the quadratic score
    // x1 - 2 x2 + x3 is 2 for every subject, so the linear component's
    // remainder has no error left.
    const GroupScores sameQuadratic{{1, 2, 0}, {2, 2, 3}, {5, 4, 8}};
    const GroupSums rm = ComputeGroupSums(sameQuadratic, Design::RepeatedMeasures);
    const Case cases[] = {
        {"identical scores within each group", {{2, 2, 2}, {3, 3, 3}, {5, 5, 5}}, Design::IndependentGroups,
         typedSets({{1, -1, 0}})},
        {"the same comparison score for every subject", {{4, 2, 7}, {1, -1, 4}, {3, 5, 1}},
         Design::RepeatedMeasures, typedSets({{1, 1, -2}, {1, -1, 0}})},
        {"no error left for the remainder", sameQuadratic, Design::RepeatedMeasures,
         trendSets(rm, {1, 2, 3}, Partition::SingleComponent, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompter prompter;
        prompter.answer(MsgBoxAnswer::OK);
        const ComparisonTable t = BuildComparisonTable(ComputeGroupSums(c.groups, c.design), c.request);
        EXPECT_TRUE(t.abandoned);
        ASSERT_EQ(prompter.boxes().size(), 1);
        EXPECT_EQ(prompter.boxes()[0].title, "Undefined F-ratio!");
        EXPECT_EQ(prompter.boxes()[0].prompt, text);
        EXPECT_EQ(prompter.boxes()[0].buttonsAndIcon, MsgBoxStyle::OKOnly + MsgBoxStyle::Critical);
    }
}

// Every group mean equal: the zero-F question for the overall test, which
// is not shown, and once per comparison. Yes gives p = 1 (" 1. "); No
// abandons the table once it is built.
TEST(ComparisonTable, ZeroFAsksOncePerTestIncludingTheOverallOne)
{
    const GroupSums s = ComputeGroupSums({{1, 3}, {2, 2}, {0, 4}}, Design::IndependentGroups);
    {
        ScriptedPrompter prompter;
        for (int i = 0; i < 3; ++i)
            prompter.answer(MsgBoxAnswer::Yes);
        const ComparisonTable t = BuildComparisonTable(s, typedSets({{1, -1, 0}, {1, 1, -2}}));
        EXPECT_EQ(prompter.titles(), (QStringList{"Warning!!!", "Warning!!!", "Warning!!!"}));
        EXPECT_FALSE(t.abandoned);
        const std::vector<TableLine> lines = ComparisonTableTexts(t, false);
        EXPECT_EQ(lines[2][2], "0");
        EXPECT_EQ(lines[2][3], "0");
        EXPECT_EQ(lines[2][4], "<1");
        EXPECT_EQ(lines[2][5], " 1. ");
        EXPECT_EQ(ComparisonTableTexts(t, true)[2][4], "0.00");
    }
    ScriptedPrompter prompter;
    for (int i = 0; i < 3; ++i)
        prompter.answer(MsgBoxAnswer::No);
    const ComparisonTable t = BuildComparisonTable(s, typedSets({{1, -1, 0}, {1, 1, -2}}));
    EXPECT_EQ(prompter.titles().size(), 3);
    EXPECT_TRUE(t.abandoned);
    EXPECT_EQ(t.lastRow, 6);
}

TEST(ComparisonTable, ThreeDecimalsBelowAnErrorMeanSquareOfOne)
{
    const GroupSums s = ComputeGroupSums({{1, 1.5}, {2, 2.5}, {4, 4.5}}, Design::IndependentGroups);
    const ComparisonTable t = BuildComparisonTable(s, typedSets({{1, -1, 0}}));
    EXPECT_EQ(t.tableDecimals, 3);
    // MSW = (3 x .125) / 3 = .125; SS (1, -1, 0) = (1.25 - 2.25)^2 / (1/2 + 1/2) = 1.
    const std::vector<TableLine> lines = ComparisonTableTexts(t, false);
    EXPECT_EQ(lines[2][2], "1.000");
    EXPECT_EQ(lines[3][0], "Within Groups");
    EXPECT_EQ(lines[3][3], ".125");
}

// Every partition, in both designs, gives the same F ratios with the scores
// in any unit and on a large offset (exact in binary: x / 64 + 1e6).
TEST(ComparisonTable, EveryPartitionGivesTheSameFInEveryUnit)
{
    const GroupScores groups{{3, 5, 4, 6, 2}, {4, 7, 4, 8, 3}, {6, 6, 9, 9, 5}, {5, 8, 7, 6, 4}};
    const std::vector<double> x{1, 2, 3, 5};
    struct Unit {
        double scale, offset;
    };
    const Unit units[] = {{1e-30, 0}, {1e-6, 0}, {1e6, 0}, {1e30, 0}, {1.0 / 64, 1e6}};
    for (Design design : {Design::IndependentGroups, Design::RepeatedMeasures}) {
        for (int partition = 0; partition < 3; ++partition) {
            SCOPED_TRACE(testing::Message() << "design " << int(design) << ", partition " << partition);
            auto request = [&](const GroupSums& s) {
                return partition == 0 ? typedSets({{3, -1, -1.5, -0.5}, {0, 1, -1, 0}})
                                      : trendSets(s, x, Partition(partition), 2);
            };
            const GroupSums base = ComputeGroupSums(groups, design);
            const ComparisonTable unit = BuildComparisonTable(base, request(base));
            for (const Unit& u : units) {
                SCOPED_TRACE(u.scale);
                GroupScores scaled = groups;
                for (auto& group : scaled)
                    for (double& score : group)
                        score = score * u.scale + u.offset;
                const GroupSums s = ComputeGroupSums(scaled, design);
                const ComparisonTable t = BuildComparisonTable(s, request(s));
                ASSERT_EQ(t.lastRow, unit.lastRow);
                EXPECT_EQ(t.tableDecimals, u.scale > 1 ? 2 : 3);
                for (int row = 2; row <= t.lastRow; ++row) {
                    const std::optional<double> f = t.table.number(AnovaGrid::F, row), want = unit.table.number(AnovaGrid::F, row);
                    ASSERT_EQ(f.has_value(), want.has_value()) << row;
                    if (f) {
                        EXPECT_NEAR(*f / *want, 1.0, 1e-12) << row;
                    }
                }
            }
        }
    }
}

TEST(ComparisonTable, RefusesRequestsThatDoNotFitTheGroups)
{
    const GroupSums three = ComputeGroupSums(testdata::equalGroups(), Design::IndependentGroups);
    const GroupSums two = ComputeGroupSums({{1, 2}, {3, 5}}, Design::IndependentGroups);
    EXPECT_EQ(errorNumberOf([&] { BuildComparisonTable(three, typedSets({{1, -1}})); }), 5);
    EXPECT_EQ(errorNumberOf([&] { BuildComparisonTable(three, typedSets({})); }), 5);
    EXPECT_EQ(errorNumberOf([&] {
                  BuildComparisonTable(two, {Partition::AllComponents, {{-0.5, 0.5}}, {"Linear"}, 0});
              }),
              5);
    EXPECT_EQ(errorNumberOf([&] { BuildComparisonTable(three, trendSets(three, {1, 2, 3}, Partition::SingleComponent, 3)); }),
              5);
}

}  // namespace
