// The count of comparisons as typed, and the message or question each count
// outside 1 .. k - 1 brings, word for word.

#include "programs/lisketh/engine/comparisoncount.h"

#include "platform/prompter.h"

#include <gtest/gtest.h>

namespace {

using namespace lisketh;

// Text that is no number counts as 0, the same as an empty box. Halves go to the even neighbour,
// 2.5 to 2 and 3.5 to 4, so adding a half and cutting off would fail the first line.
TEST(ComparisonCount, ReadsLenientlyAndRoundsHalvesToEven)
{
    EXPECT_EQ(ReadComparisonCount("2.5"), 2);
    EXPECT_EQ(ReadComparisonCount("3.5"), 4);
    EXPECT_EQ(ReadComparisonCount(" 3 "), 3);
    EXPECT_EQ(ReadComparisonCount("abc"), 0);
    EXPECT_EQ(ReadComparisonCount(""), 0);
    EXPECT_EQ(ReadComparisonCount("-2"), -2);
    // Counts are held to the 16-bit range, -32768 to 32767. A number too large even for a double
    // goes to the nearer limit by its sign and is not treated as unreadable, which would give 0.
    EXPECT_EQ(ReadComparisonCount("100000"), 32767);
    EXPECT_EQ(ReadComparisonCount("1e999"), 32767);
    EXPECT_EQ(ReadComparisonCount("-1e999"), -32768);
}

// Five groups leave 5 - 1 = 4 degrees of freedom, so 1 and 4 are the two edges of the range that
// passes without a question, for trends and for typed comparisons alike.
TEST(ComparisonCount, CountsWithinTheDegreesOfFreedomPass)
{
    for (int m = 1; m <= 4; ++m) {
        EXPECT_FALSE(ComparisonCountQuestion(m, false, 5, Design::IndependentGroups).has_value());
        EXPECT_FALSE(ComparisonCountQuestion(m, true, 5, Design::RepeatedMeasures).has_value());
    }
}

TEST(ComparisonCount, QuestionsOutsideTheDegreesOfFreedom)
{
    struct Case {
        int count;
        bool trends;
        Design design;
        const char* text;
        int style;
        const char* title;
    };
    // All rows are asked with k = 3, so 3 is the first count above k - 1 = 2. Too many typed
    // comparisons are permitted after a question, while a polynomial degree that high is not,
    // hence the offer of all possible sets, with Cancel as the default button. In the low-count
    // text a minus sign takes the place of the blank before the number, and no blank follows it:
    // "for 0comparisons", "for-1comparisons".
    const Case cases[] = {
        {0, true, Design::IndependentGroups,
         "You have called for 0comparisons, an unlikely number.  Do you mean that you just want to get the "
         "coefficients (and not carry out the tests)?",
         MsgBoxStyle::OKCancel + MsgBoxStyle::Critical, "Improper number of tests requested!"},
        {-1, true, Design::IndependentGroups,
         "You have called for-1comparisons, an unlikely number.  Do you mean that you just want to get the "
         "coefficients (and not carry out the tests)?",
         MsgBoxStyle::OKCancel + MsgBoxStyle::Critical, "Improper number of tests requested!"},
        {0, false, Design::IndependentGroups,
         "You have specified the specific comparisons option.  If you do not wish to carry out any comparisons, "
         "then change the setting.",
         MsgBoxStyle::OKCancel + MsgBoxStyle::Critical, "Improper number of tests requested!"},
        {3, false, Design::IndependentGroups,
         "You have specified more comparisons than there are degrees of freedom.  This is permitted, but the "
         "comparisons will not be orthogonal.",
         MsgBoxStyle::OKCancel + MsgBoxStyle::Question, "Too many comparions?"},
        {3, true, Design::RepeatedMeasures,
         "The degree of the polynomial cannot be higher than the number of treatments - 1.  Do you want to use all "
         "possible sets of orthogonal polynomial coefficients?",
         MsgBoxStyle::OKCancel + MsgBoxStyle::DefaultButton2 + MsgBoxStyle::Critical, "Too many comparisons!"},
        {4, true, Design::IndependentGroups,
         "The degree of the polynomial cannot be higher than the number of groups - 1.  Do you want to use all "
         "possible sets of orthogonal polynomial coefficients?",
         MsgBoxStyle::OKCancel + MsgBoxStyle::DefaultButton2 + MsgBoxStyle::Critical, "Too many comparisons!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<EntryMessage> m = ComparisonCountQuestion(c.count, c.trends, 3, c.design);
        // Stops the test at a row without a message, before the optional is read through.
        ASSERT_TRUE(m.has_value());
        EXPECT_EQ(m->text, QString::fromLatin1(c.text));
        EXPECT_EQ(m->buttonsAndIcon, c.style);
        EXPECT_EQ(m->title, QString::fromLatin1(c.title));
    }
}

TEST(ComparisonCount, TrendsNeedThreeGroups)
{
    // The function takes only the design and returns its message every time, so the test for fewer
    // than three groups is left to the caller.
    const EntryMessage groups = TrendNeedsThreeGroupsMessage(Design::IndependentGroups);
    EXPECT_EQ(groups.text, "There must be at least three groups for a test of trend.");
    EXPECT_EQ(groups.title, "Error!");
    EXPECT_EQ(groups.buttonsAndIcon, MsgBoxStyle::OKOnly + MsgBoxStyle::Critical);
    EXPECT_EQ(TrendNeedsThreeGroupsMessage(Design::RepeatedMeasures).text,
              "There must be at least three treatments for a test of trend.");
}

}  // namespace
