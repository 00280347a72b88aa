// The normal tail and percentage point against high-precision values:
// mpmath at 40 digits (the upper tail as erfc(x / sqrt 2) / 2, the
// percentage point as the root of that tail found by mpmath.findroot) and
// R's pnorm and qnorm (fixtures/distributions/normal_upper_tail.tsv and
// normal_quantile.tsv).

#include "common/stats/normaldistribution.h"

#include "tests/common/stats/distributiontable.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using stats::NormalQuantile;
using stats::NormalTail;

// One point of the upper tail. The x in the table are zero or positive; the test reaches negative
// ones by symmetry.
struct NormalTailCase {
    double x;
    double upper;  // P(Z > x)
    const char* source;
};

// mpmath: erfc(mpf(x) / sqrt(2)) / 2
constexpr NormalTailCase kNormalTails[] = {
    {0.0, 0.5, "symmetry"},
    {0.5, 0.3085375387259869, "mpmath erfc(0.5/sqrt(2))/2"},
    {1.0, 0.15865525393145705, "mpmath erfc(1/sqrt(2))/2"},
    {1.28, 0.10027256795444209, "mpmath erfc(1.28/sqrt(2))/2 (last point of the inner formula)"},
    {1.3, 0.096800484585610333, "mpmath erfc(1.3/sqrt(2))/2 (first of the outer formula)"},
    {1.96, 0.024997895148220434, "mpmath erfc(1.96/sqrt(2))/2"},
    {2.5, 0.0062096653257761352, "mpmath erfc(2.5/sqrt(2))/2"},
    {3.0, 0.0013498980316300945, "mpmath erfc(3/sqrt(2))/2"},
    {4.0, 3.1671241833119921e-5, "mpmath erfc(4/sqrt(2))/2"},
    {5.0, 2.8665157187919391e-7, "mpmath erfc(5/sqrt(2))/2"},
    {6.5, 4.0160005838591178e-11, "mpmath erfc(6.5/sqrt(2))/2"},
    {8.0, 6.2209605742717841e-16, "mpmath erfc(8/sqrt(2))/2"},
    {10.0, 7.6198530241605261e-24, "mpmath erfc(10/sqrt(2))/2"},
    {15.0, 3.6709661993127509e-51, "mpmath erfc(15/sqrt(2))/2"},
    {18.5, 1.032369868956329e-76, "mpmath erfc(18.5/sqrt(2))/2"},
};

// Each row serves four calls, since P(Z > x) = P(Z < -x) and the other two tails are its
// complement. The small tails are held to a relative tolerance, so that even 1e-76 is checked to
// its digits.
TEST(NormalTail, AgreesWithTheComplementaryErrorFunctionInBothTails)
{
    for (const NormalTailCase& c : kNormalTails) {
        SCOPED_TRACE(c.source);
        // x / sqrt 2 is rounded once, which moves the tail by about x^2 ulps.
        EXPECT_NEAR(NormalTail(c.x, true), c.upper, 1e-13 * c.upper);
        EXPECT_NEAR(NormalTail(-c.x, false), c.upper, 1e-13 * c.upper) << "lower tail of -x";
        // The complement lies between one half and 1, where an absolute tolerance of 1e-15 is a
        // few units of the last place. From x = 10 on, 1 - upper is exactly 1 in double.
        EXPECT_NEAR(NormalTail(c.x, false), 1.0 - c.upper, 1e-15) << "lower tail of x";
        EXPECT_NEAR(NormalTail(-c.x, true), 1.0 - c.upper, 1e-15) << "upper tail of -x";
    }
    EXPECT_EQ(NormalTail(0.0, true), 0.5);
    EXPECT_EQ(NormalTail(0.0, false), 0.5);
}

TEST(NormalTail, AgreesWithR)
{
    const auto rows = testdata::DistributionTable("normal_upper_tail.tsv");
    // DistributionTable gives no rows when its file cannot be opened, and the loop would then pass
    // without comparing anything.
    ASSERT_GT(rows.size(), 10u);
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "pnorm(" << row[0] << ", lower.tail = FALSE)");
        EXPECT_NEAR(NormalTail(row[0], true), row[1], 1e-10 * row[1]);
    }
}

struct NormalQuantileCase {
    double p;
    double z;
    const char* source;
};

// mpmath: findroot(lambda t: 1 - erfc(t/sqrt(2))/2 - p, start)
constexpr NormalQuantileCase kNormalQuantiles[] = {
    {0.001, -3.0902323061678135, "mpmath findroot on erfc, p = .001"},
    {0.01, -2.3263478740408411, "mpmath findroot on erfc, p = .01"},
    {0.025, -1.9599639845400542, "mpmath findroot on erfc, p = .025"},
    {0.1, -1.2815515655446005, "mpmath findroot on erfc, p = .1"},
    {0.3, -0.52440051270804078, "mpmath findroot on erfc, p = .3"},
    {0.6, 0.2533471031357998, "mpmath findroot on erfc, p = .6"},
    {0.9, 1.2815515655446005, "mpmath findroot on erfc, p = .9"},
    {0.975, 1.9599639845400542, "mpmath findroot on erfc, p = .975"},
    {0.995, 2.5758293035489008, "mpmath findroot on erfc, p = .995"},
    {0.999, 3.0902323061678135, "mpmath findroot on erfc, p = .999"},
    {1e-10, -6.3613409024040562, "mpmath findroot on erfc, p = 1e-10"},
};

TEST(NormalQuantile, AgreesWithTheRootOfTheTail)
{
    for (const NormalQuantileCase& c : kNormalQuantiles) {
        SCOPED_TRACE(c.source);
        EXPECT_NEAR(NormalQuantile(c.p), c.z, 1e-10 * std::fabs(c.z));
    }
}

TEST(NormalQuantile, AgreesWithR)
{
    const auto rows = testdata::DistributionTable("normal_quantile.tsv");
    ASSERT_GT(rows.size(), 10u);
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "qnorm(" << row[0] << ")");
        // The added 1e-15 keeps the tolerance above zero where the reference quantile itself is 0,
        // as it is for p = .5.
        EXPECT_NEAR(NormalQuantile(row[0]), row[1], 1e-10 * std::fabs(row[1]) + 1e-15);
    }
}

// Zero is both the true quantile of .5 and the answer for a p that is not accepted, so a caller
// cannot tell the two apart by the result.
TEST(NormalQuantile, GivesZeroOutsideItsRange)
{
    // 1e-21 lies inside (0, 1) and still gives 0, so the accepted range ends short of 0, somewhere
    // below the 1e-10 of the table above. 1.0 - 1e-21 rounds to 1.0 in double and repeats that
    // case. A NaN also has to come back as 0 and not as NaN.
    for (double p : {0.0, 1.0, 0.5, -0.2, 1.7, 1e-21, 1.0 - 1e-21, std::nan("")}) {
        SCOPED_TRACE(p);
        EXPECT_EQ(NormalQuantile(p), 0.0);
    }
}

}  // namespace
