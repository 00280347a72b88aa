// The zero test every engine shares: a value counts as zero at or below
// one part in 1e10 of the data's scale, whatever the unit of the scores.

#include "common/stats/zerotest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using stats::CleanSumOfSquares;
using stats::IsZeroShare;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct ZeroCase {
    double value, scale;
    bool zero;
    const char* why;
};
constexpr ZeroCase kZeroCases[] = {
    {0.0, 0.0, true, "all scores equal: nothing to test against"},
    {0.0, 12.5, true, "an exact zero"},
    {-2.77562170355541e-31, 2.0, true, "rounding left below zero"},
    {4.4e-16, 2.0, true, "rounding noise of about 2e-16 of the total"},
    {1e-11, 1.0, true, "below one part in 1e10"},
    {1e-10, 1.0, true, "one part in 1e10 exactly"},
    {1e-9, 1.0, false, "ten times the bound"},
    {1e-6, 0.0, false, "a positive value against a zero scale"},
    {0.5, -1e-30, false, "a scale below zero counts as zero"},
    {kNaN, 1.0, true, "not a number: nothing is divided by it"},
    {1e-40, 1e-32, false, "tiny scores with a real error term"},
    {1e-8, 1e-6, false, "an error term of 1e-8 is not zero for scores near 1e-3"},
};

}  // namespace

TEST(IsZeroShare, CountsValuesAtMostOnePartInTenBillionOfTheScale)
{
    for (const ZeroCase& c : kZeroCases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(IsZeroShare(c.value, c.scale), c.zero);
    }
}

// Multiplying every score by c multiplies every sum of squares, the scale
// included, by c^2: the answer must not change.
TEST(IsZeroShare, GivesTheSameAnswerInAnyUnit)
{
    for (double c : {1e-30, 1e-6, 1.0, 1e6, 1e30}) {
        SCOPED_TRACE(c);
        const double c2 = c * c;
        EXPECT_TRUE(IsZeroShare(3e-16 * c2, 7.0 * c2));
        EXPECT_FALSE(IsZeroShare(2e-8 * c2, 7.0 * c2));
        EXPECT_FALSE(IsZeroShare(0.25 * c2, 7.0 * c2));
    }
}

TEST(CleanSumOfSquares, ShowsRoundingAsZeroAndKeepsRealSums)
{
    EXPECT_EQ(CleanSumOfSquares(-2.77562170355541e-31, 2.0), 0.0);
    EXPECT_FALSE(std::signbit(CleanSumOfSquares(-2.77562170355541e-31, 2.0)));
    EXPECT_EQ(CleanSumOfSquares(-0.5, 0.0), 0.0);
    EXPECT_EQ(CleanSumOfSquares(3e-16, 4.0), 0.0);
    EXPECT_EQ(CleanSumOfSquares(1.0 / 3.0, 4.0), 1.0 / 3.0);
    EXPECT_EQ(CleanSumOfSquares(1e-60, 1e-58), 1e-60);
    EXPECT_TRUE(std::isnan(CleanSumOfSquares(kNaN, 4.0)));
}
