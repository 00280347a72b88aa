// The one-way table against sums of squares worked out elsewhere: by hand
// for two groups of three, and exactly in rational arithmetic (Python
// fractions on the decimal scores) for the two other data sets; p values
// against the exact F tail (mpmath betainc) within the error of the
// table's normal approximation.

#include "programs/darrowin/engine/onewaytable.h"

#include "onewaydata.h"

#include "platform/prompter.h"
#include "platform/scriptedprompter.h"

#include <gtest/gtest.h>

namespace {

using namespace darrowin;

OneWayAnova analyse(const GroupScores& groups, OneWayOptions options = {})
{
    return ComputeOneWayAnova(ComputeGroupStatistics(groups), options);
}

struct TableCase {
    const char* name;
    GroupScores groups;
    double ssBetween, ssWithin, msWithin, f, omegaSquared;
    int dfBetween, dfWithin, decimals;
    double exactP, pTolerance;  // mpmath: betainc(dfW/2, dfB/2, 0, dfW/(dfW + dfB F), regularized)
};

TEST(OneWayTable, AgreesWithExactSumsOfSquares)
{
    const TableCase cases[] = {
        {"two groups of three, by hand", testdata::twoSmallGroups(), 13.5, 4.0, 1.0, 13.5, 12.5 / 18.5, 1, 4, 2,
         0.0213116411288, 0.002},
        {"4, 5 and 6 decimal scores, Fraction", testdata::threeUnequalGroups(), 65.595666666666667,
         11.028333333333333, 0.91902777777777778, 35.687532114251171, 0.82222235755130933, 2, 12, 3,
         8.88935780615e-6, 1e-4},
        {"3 x 5000 scores near 1000, Fraction", testdata::threeLargeGroupsNear1000(), 1.4031130133333333,
         12519236.12298616, 834.78269807202507, 0.00084040614196598545, -0.00013323902945501204, 2, 14997, 2,
         0.999159946947, 0.002},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.name);
        const OneWayAnova a = analyse(c.groups);
        ASSERT_FALSE(a.abandoned);
        EXPECT_NEAR(a.ssBetween / c.ssBetween, 1.0, 1e-8);
        EXPECT_NEAR(a.ssWithin / c.ssWithin, 1.0, 1e-12);
        EXPECT_NEAR(a.msWithin / c.msWithin, 1.0, 1e-12);
        EXPECT_NEAR(a.f / c.f, 1.0, 1e-8);
        EXPECT_NEAR(a.omegaSquared, c.omegaSquared, 1e-10);
        EXPECT_EQ(a.dfBetween, c.dfBetween);
        EXPECT_EQ(a.dfWithin, c.dfWithin);
        EXPECT_EQ(a.tableDecimals, c.decimals);
        EXPECT_NEAR(a.p, c.exactP, c.pTolerance);
    }
}

std::vector<TableLine> texts(const OneWayAnova& a, bool showSmallFs = false)
{
    return OneWayTableTexts(a, showSmallFs);
}

TEST(OneWayTable, ShowsTwoGroupsOfThreeAsWorkedByHand)
{
    const std::vector<TableLine> lines = texts(analyse(testdata::twoSmallGroups()));
    const std::vector<TableLine> expected = {
        {" Source", "df", "SS   ", "MS   ", "F  ", "p    "},
        {" Between Groups", "1", "13.50", "13.50", "13.50", ".021  "},  // R: pf(13.5, 1, 4) upper tail .0213
        {" Within Groups", "4", "4.00", "1.00", "", ""},
        {" Total", "5", "17.50", "", "", ""},
    };
    EXPECT_EQ(lines, expected);
}

TEST(OneWayTable, ShowsThreeDecimalsBelowAWithinMeanSquareOfOne)
{
    const std::vector<TableLine> lines = texts(analyse(testdata::threeUnequalGroups()));
    ASSERT_EQ(lines.size(), 4u);
    // 65.5957, 32.7978, 11.0283, 0.919028 and 76.624 at three decimals;
    // 76.624 has them already, so it takes no zeros.
    EXPECT_EQ(lines[1], (TableLine{" Between Groups", "2", "65.596", "32.798", "35.69", "<.001  "}));
    EXPECT_EQ(lines[2], (TableLine{" Within Groups", "12", "11.028", ".919", "", ""}));
    EXPECT_EQ(lines[3], (TableLine{" Total", "14", "76.624", "", "", ""}));
}

// 3 x 5000 scores: the between-groups sum of squares of 1.40 survives
// (single-precision totals make it -1427, shown as 0), and the F below 1
// on 14997 within-groups df is tested with the degrees of freedom exchanged,
// where 9 x 14997 does not fit 16 bits.
TEST(OneWayTable, LargeGroupsNear1000ShowTheirSmallBetweenSumOfSquares)
{
    const OneWayAnova a = analyse(testdata::threeLargeGroupsNear1000());
    const std::vector<TableLine> lines = texts(a);
    EXPECT_EQ(lines[1][2], "1.40");
    EXPECT_EQ(lines[1][3], ".70");
    EXPECT_EQ(lines[1][4], "<1");
    EXPECT_EQ(lines[1][5], ".999  ");  // exact tail .99916
    EXPECT_EQ(texts(a, true)[1][4], "0.00") << "F = .00084 with small F ratios shown: 0 takes .00";
}

TEST(OneWayTable, TestsTheGrandMeanAgainstTheConstant)
{
    // Grand mean 3.5 against 3: SS = 6 x .5^2 = 1.5 on 1 df, F = 1.5 / MSW 1.
    OneWayOptions options;
    options.testGrandMean = true;
    options.testConstant = 3.0;
    const OneWayAnova a = analyse(testdata::twoSmallGroups(), options);
    ASSERT_TRUE(a.grandMean.has_value());
    EXPECT_DOUBLE_EQ(a.grandMean->ss, 1.5);
    EXPECT_DOUBLE_EQ(a.grandMean->f, 1.5);
    const std::vector<TableLine> lines = texts(a);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2][0], "   Mean");
    EXPECT_EQ(lines[2][1], "1");
    EXPECT_EQ(lines[2][2], "1.50");
    EXPECT_EQ(lines[2][3], "1.50");
    EXPECT_EQ(lines[2][4], "1.50");
    EXPECT_EQ(lines[3][0], " Within Groups");
    EXPECT_EQ(lines[4][0], " Total");
}

TEST(OneWayTable, ZeroWithinGroupsTermStopsWithItsMessage)
{
    ScriptedPrompter prompter;
    prompter.answer(MsgBoxAnswer::OK);
    const OneWayAnova a = analyse({{2, 2, 2}, {3, 3, 3}});
    EXPECT_TRUE(a.abandoned);
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_EQ(prompter.boxes()[0].title, "Undefined F-ratio!");
    EXPECT_EQ(prompter.boxes()[0].buttonsAndIcon, MsgBoxStyle::OKOnly + MsgBoxStyle::Critical);
}

// The zero test is relative to the data: the same scores in millionths of
// millionths of millionths give the same table, with no message.
TEST(OneWayTable, TinyScoresGiveTheSameFAndNoMessage)
{
    GroupScores tiny = testdata::threeUnequalGroups();
    for (std::vector<double>& group : tiny) {
        for (double& x : group)
            x *= 1e-30;
    }
    ScriptedPrompter prompter;
    const OneWayAnova a = analyse(tiny);
    EXPECT_FALSE(a.abandoned);
    EXPECT_TRUE(prompter.boxes().isEmpty());
    EXPECT_NEAR(a.f / 35.687532114251171, 1.0, 1e-8);
}

TEST(OneWayTable, EqualMeansAskTheZeroFQuestion)
{
    for (int answer : {MsgBoxAnswer::Yes, MsgBoxAnswer::No}) {
        ScriptedPrompter prompter;
        prompter.answer(answer);
        const OneWayAnova a = analyse({{1, 2, 3}, {3, 2, 1}});
        ASSERT_EQ(prompter.boxes().size(), 1);
        EXPECT_EQ(prompter.boxes()[0].title, "Warning!!!");
        EXPECT_EQ(a.abandoned, answer == MsgBoxAnswer::No);
        if (answer == MsgBoxAnswer::Yes) {
            const std::vector<TableLine> lines = texts(a);
            EXPECT_EQ(lines[1][2], "0");
            EXPECT_EQ(lines[1][3], "0") << "the MS of a zero SS repeats its text";
            EXPECT_EQ(lines[1][5], " 1.   ");
        }
    }
}

TEST(OneWayTable, OmegaSquaredIsNegativeWhenFIsBelowOne)
{
    const OneWayAnova a = analyse({{1, 5, 3}, {2, 4, 3.5}});
    EXPECT_LT(a.f, 1.0);
    EXPECT_LT(a.omegaSquared, 0.0);
}

TEST(OneWayTable, SmallPositiveSumOfSquaresShowsMoreDecimals)
{
    // 100 scores a group, 10 -+ 1 and 10.004 -+ 1: SSB = 2 x 100 x .002^2 =
    // .0008, which reads 0 at two decimals and shows at four; MSW = 200 /
    // 198 keeps two decimals.
    GroupScores groups(2);
    for (int i = 0; i < 100; ++i) {
        groups[0].push_back(10.0 + (i % 2 ? 1.0 : -1.0));
        groups[1].push_back(10.004 + (i % 2 ? 1.0 : -1.0));
    }
    ScriptedPrompter prompter;
    const std::vector<TableLine> lines = texts(analyse(groups));
    EXPECT_EQ(lines[1][2], ".0008");
    EXPECT_EQ(lines[1][3], ".0008");
    EXPECT_EQ(lines[2][3], "1.01");
}

}  // namespace
