// Tesselin's F probability: the shared tail for ordinary ratios without a
// question, and its own zero-F question. The tails are R's pf(f, df1, df2,
// lower.tail = FALSE) from the reference table
// tests/fixtures/distributions/f_upper_tail.tsv, and the closed form
// (1 + 2f/df2)^(-df2/2) for two numerator df.

#include "programs/tesselin/engine/tesselinfprobability.h"

#include "common/problem/listedrows.h"
#include "programs/tesselin/engine/anovarows.h"

#include "platform/prompter.h"
#include "platform/scriptedprompter.h"

#include <gtest/gtest.h>

using namespace tesselin;

namespace {

TEST(FProbability, OrdinaryFGivesTheTailWithoutAsking)
{
    const struct {
        double f;
        double df1, df2;
        double tail;
    } cases[] = {
        {4.9646027437307128, 1, 10, 0.05},  // R: the .95 point of F(1, 10)
        {0.48973692115835465, 1, 10, 0.5},  // R: F < 1, the median
        {9.55, 2, 3, 0.0500142167},         // closed form: (1 + 19.1 / 3)^-1.5
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "F = " << c.f << ", df " << c.df1 << ", " << c.df2);
        ScriptedPrompter noBoxExpected;  // any box throws UnexpectedPrompt
        double f = c.f;
        bool abort = false;
        EXPECT_NEAR(FProbability(c.df1, c.df2, f, abort), c.tail, 1e-10);
        EXPECT_FALSE(abort);
        EXPECT_EQ(f, c.f);
        EXPECT_TRUE(noBoxExpected.boxes().isEmpty());
    }
}

TEST(FProbability, TinyFGivesOneAndIsRaisedToMinimum)
{
    for (double tiny : {1e-12, 5e-10, -3.0}) {
        SCOPED_TRACE(tiny);
        ScriptedPrompter script;  // no answers: any box would throw
        double f = tiny;
        bool abort = false;
        EXPECT_EQ(FProbability(2, 10, f, abort), 1.0);
        EXPECT_EQ(f, 1e-9);
        EXPECT_FALSE(abort);
        EXPECT_TRUE(script.boxes().isEmpty());
    }
}

// A table whose row 1 has its F test written as the engine writes it, for
// a mean square shown as `ms` over an error mean square of 1 on `df` and
// `errorDf` df; no box is expected.
AnovaGrid tableWithFTest(int df, const QString& ms, int errorDf)
{
    ScriptedPrompter noBoxExpected;
    AnovaGrid table;
    table.recreate(2);
    bool abort = false;
    WriteShownFTest(table, 1, {QString::number(df), double(df)}, {ms, ms.toDouble()},
                    {QString::number(errorDf), double(errorDf)}, {QStringLiteral("1"), 1.0}, abort);
    EXPECT_FALSE(abort);
    return table;
}

// A row whose F is .0160561863276793 on 45 and 3 df: its tail, 1 - 4.69e-16
// (60 digits), is 1 at the 15 digits the table keeps and is listed " 1. ";
// a tail 5.6e-16 short of 1 kept .999999999999999 and was listed "1.000".
TEST(FProbability, ATailThatReadsAsOneIsListedAsOne)
{
    const AnovaGrid table = tableWithFTest(45, QStringLiteral("0.0160561863276793"), 3);
    EXPECT_EQ(table.shownNumber(AnovaGrid::P, 1), 1.0);
    EXPECT_EQ(ListedProbability(table.entry(AnovaGrid::P, 1)), QStringLiteral(" 1. "));
}

// F = .999617481323454 (as the table shows .99961748132345407 over 1) on
// 4,551 and 330,235 df: its tail, .50449999999990287 (60 digits), is 1e-13
// below a rounding boundary and is listed .504 in either number form; a
// tail 2.3e-13 high was listed .505.
TEST(FProbability, ATailJustBelowARoundingBoundaryIsListedBelowIt)
{
    const AnovaGrid table = tableWithFTest(4551, QStringLiteral("0.99961748132345407"), 330235);
    EXPECT_EQ(table.shownNumber(AnovaGrid::F, 1), 0.999617481323454);
    EXPECT_EQ(ListedProbability(table.entry(AnovaGrid::P, 1)), QStringLiteral("0.504"));
    EXPECT_EQ(ListedProbability(table.entry(AnovaGrid::P, 1), NumberForm::SevenDigits), QStringLiteral(".504"));
}

const QString kZeroTitle = QStringLiteral("Warning!!!");
const QString kZeroPrompt = QStringLiteral(
    "The F-ratio is 0, causing the P-value to be one.  Although this result can occur by "
    "chance, the program issues a warning because the condition usually results from a "
    "specification or input error.  Do you wish to ignore the warning (No = Return to Data "
    "Entry Grid)?");

TEST(FProbability, ZeroFAnsweredYesGivesOne)
{
    ScriptedPrompter script;
    script.answer(MsgBoxAnswer::Yes);
    double f = 0.0;
    bool abort = false;
    EXPECT_EQ(FProbability(3, 12, f, abort), 1.0);
    EXPECT_FALSE(abort);
    ASSERT_EQ(script.boxes().size(), 1);
    EXPECT_EQ(script.boxes().at(0).title, kZeroTitle);
    EXPECT_EQ(script.boxes().at(0).prompt, kZeroPrompt);
    EXPECT_EQ(script.boxes().at(0).buttonsAndIcon, 4 + 16);  // Yes/No, critical icon
}

TEST(FProbability, ZeroFAnsweredNoStopsTheAnalysis)
{
    ScriptedPrompter script;
    script.answer(MsgBoxAnswer::No);
    double f = 0.0;
    bool abort = false;
    EXPECT_EQ(FProbability(3, 12, f, abort), 0.0);
    EXPECT_TRUE(abort);
    ASSERT_EQ(script.boxes().size(), 1);
    EXPECT_EQ(script.boxes().at(0).title, kZeroTitle);
}

TEST(FProbability, ZeroDfAsksTheSameQuestion)
{
    const struct {
        double df1, df2, f;
    } cases[] = {
        {0, 10, 2.5},
        {3, 0, 2.5},
        {200, 5000, 0.0},  // F = 0 asks whatever the df
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "df " << c.df1 << ", " << c.df2 << ", F = " << c.f);
        ScriptedPrompter script;
        script.answer(MsgBoxAnswer::Yes);
        double f = c.f;
        bool abort = false;
        EXPECT_EQ(FProbability(c.df1, c.df2, f, abort), 1.0);
        ASSERT_EQ(script.boxes().size(), 1);
        EXPECT_EQ(script.boxes().at(0).prompt, kZeroPrompt);
    }
}

}  // namespace
