// The studentized range probability and quantile against the exact
// distribution.
//
// Exact values come from numerical double integration of the defining
// integral with mpmath.quad (mpmath.fp, machine precision; checked against
// mpmath at 18 digits for q = 3.5, v = 10, r = 3):
//   P(q; r, v) = integral over s > 0 of f_v(s) W(q s) ds,
//   W(w) = r * integral of npdf(z) (ncdf(z + w) - ncdf(z))^(r - 1) dz,
// with f_v the density of sqrt(chi2_v / v) (W alone for v infinite), and
// quantiles as the root of P - p by mpmath.findroot. Published tables of
// q(.95) and q(.99) agree with these to their three decimals (3.877 for
// r = 3, v = 10; 5.27 at .99).
//
// The algorithms reach: the probability lies up to 3e-4 below the exact
// value (its cut-offs drop the last nodes; 1.3e-4 typically); the quantile
// stops once its own probability is within .001 (first estimate) or .005
// of p, which leaves it up to 2.5% from the exact quantile in these rows
// (1.3% at .99 for v = 10, 2.1% at .99 for v = 4), and treats every v above
// 120 as infinite (1% above the exact value for r = 3). The rows also give
// the values the routine is known to return, to three decimals.

#include "common/stats/studentizedrange.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using stats::RangeFault;
using stats::StudentizedRangeProb;
using stats::StudentizedRangeQuantile;

struct RangeProbCase {
    double q, v, r;
    double exact;  // mpmath double integration
};

constexpr RangeProbCase kRangeProbs[] = {
    {3.5, 10, 3, 0.9228966892},
    {3.8793, 10, 3, 0.9501457375},
    {5.2012, 10, 3, 0.9891833672},
    {2.0, 2, 2, 0.7071067812},  // also 1/sqrt(2) in closed form for r = 2, v = 2
    {4.5, 60, 20, 0.8177985788},
    {6.0, 5, 10, 0.9106001950},
    {8.0, 1, 4, 0.7981856322},
    {3.3, 1e6, 3, 0.9486890936},  // v above 120 counts as infinite; exact value for v infinite
    {4.0, 30, 6, 0.9199425923},
};

TEST(StudentizedRangeProb, LiesWithinItsAccuracyOfTheExactIntegral)
{
    for (const RangeProbCase& c : kRangeProbs) {
        SCOPED_TRACE(testing::Message() << "q " << c.q << " v " << c.v << " r " << c.r);
        RangeFault fault = RangeFault::InnerFault;
        const double p = StudentizedRangeProb(c.q, c.v, c.r, fault);
        EXPECT_EQ(fault, RangeFault::None);
        EXPECT_NEAR(p, c.exact, 3e-4);
        EXPECT_LE(p, c.exact) << "the truncated sum lies below the integral";
    }
}

TEST(StudentizedRangeProb, ReportsBadArguments)
{
    RangeFault fault = RangeFault::InnerFault;
    EXPECT_EQ(StudentizedRangeProb(0.0, 10, 3, fault), 0.0);
    EXPECT_EQ(fault, RangeFault::None);
    EXPECT_EQ(StudentizedRangeProb(-1.0, 10, 3, fault), 0.0);
    EXPECT_EQ(fault, RangeFault::None);
    EXPECT_EQ(StudentizedRangeProb(3.0, 0.5, 3, fault), 0.0);
    EXPECT_EQ(fault, RangeFault::BadDegrees);
    EXPECT_EQ(StudentizedRangeProb(3.0, 10, 1.5, fault), 0.0);
    EXPECT_EQ(fault, RangeFault::BadDegrees);
}

struct RangeQuantileCase {
    double p, v, r;
    double known;      // the routine's known result to four digits, 0 where none is listed
    double exact;      // mpmath findroot on the double integral
    double relative;   // bound on |q / exact - 1|
};

constexpr RangeQuantileCase kRangeQuantiles[] = {
    {0.95, 10, 3, 3.879, 3.87677675, 0.002},
    {0.99, 10, 3, 5.201, 5.27016154, 0.015},  // first estimate already within .001 in probability
    {0.95, 20, 4, 3.984, 3.95829356, 0.008},
    {0.95, 5, 10, 6.996, 6.99469777, 0.002},
    {0.95, 120, 5, 3.911, 3.91693769, 0.002},
    {0.95, 121, 5, 3.920, 3.91644288, 0.002},
    {0.95, 200, 3, 3.346, 3.33937609, 0.003},
    {0.99, 4, 5, 0.0, 9.95829189, 0.025},
    {0.95, 1e6, 3, 3.346, 3.314493155, 0.01},  // exact for v infinite
};

TEST(StudentizedRangeQuantile, LiesWithinItsToleranceOfTheExactQuantile)
{
    for (const RangeQuantileCase& c : kRangeQuantiles) {
        SCOPED_TRACE(testing::Message() << "p " << c.p << " v " << c.v << " r " << c.r);
        RangeFault fault = RangeFault::InnerFault;
        const double q = StudentizedRangeQuantile(c.p, c.v, c.r, fault);
        EXPECT_EQ(fault, RangeFault::None);
        EXPECT_NEAR(q / c.exact, 1.0, c.relative);
        if (c.known > 0.0) {
            EXPECT_NEAR(q, c.known, 1e-3);
        }
    }
}

TEST(StudentizedRangeQuantile, SwitchesToTheLargeSampleFormAbove120)
{
    RangeFault fault = RangeFault::None;
    EXPECT_NEAR(StudentizedRangeQuantile(0.95, 120, 5, fault), 3.911, 1e-3);
    EXPECT_NEAR(StudentizedRangeQuantile(0.95, 121, 5, fault), 3.920, 1e-3);
    EXPECT_EQ(StudentizedRangeQuantile(0.99, 200, 3, fault), StudentizedRangeQuantile(0.99, 1e6, 3, fault));
    EXPECT_NEAR(StudentizedRangeQuantile(0.99, 200, 3, fault), 4.131, 1e-3);
    EXPECT_NEAR(StudentizedRangeQuantile(0.99, 200, 3, fault) / 4.16777905, 1.0, 0.01) << "mpmath, v = 200";
}

TEST(StudentizedRangeQuantile, ReportsBadArguments)
{
    RangeFault fault = RangeFault::None;
    EXPECT_EQ(StudentizedRangeQuantile(0.89, 10, 3, fault), 0.0);
    EXPECT_EQ(fault, RangeFault::BadProbability);
    EXPECT_EQ(StudentizedRangeQuantile(0.995, 10, 3, fault), 0.0);
    EXPECT_EQ(fault, RangeFault::BadProbability);
    EXPECT_EQ(StudentizedRangeQuantile(0.95, 0.5, 3, fault), 0.0);
    EXPECT_EQ(fault, RangeFault::BadDegrees);
    EXPECT_EQ(StudentizedRangeQuantile(0.95, 10, 1, fault), 0.0);
    EXPECT_EQ(fault, RangeFault::BadDegrees);
    EXPECT_EQ(StudentizedRangeQuantile(0.89, 0.5, 1, fault), 0.0);
    EXPECT_EQ(fault, RangeFault::BadProbability) << "a bad probability wins";
}

// With tens of thousands of means the probabilities of two successive
// estimates saturate at the same value; the secant would divide by zero.
TEST(StudentizedRangeQuantile, FlatSecantGivesAFiniteEstimate)
{
    for (double r : {10000.0, 20000.0, 100000.0}) {
        SCOPED_TRACE(r);
        RangeFault fault = RangeFault::InnerFault;
        const double q = StudentizedRangeQuantile(0.99, 10, r, fault);
        EXPECT_TRUE(std::isfinite(q));
        EXPECT_GT(q, 0.0);
        EXPECT_EQ(fault, RangeFault::None);
    }
}

// Every number of groups and within-groups df a one-way design can have
// (2 to 300 groups, up to 16352 scores) gives finite quantiles at .95 and
// .99, the .99 point above the .95 point.
TEST(StudentizedRangeQuantile, FiniteOverTheDesignRange)
{
    for (double v : {2.0, 4.0, 10.0, 60.0, 120.0, 16052.0}) {
        for (double r = 2; r <= 300; r += 1) {
            RangeFault fault = RangeFault::InnerFault;
            const double q95 = StudentizedRangeQuantile(0.95, v, r, fault);
            const double q99 = StudentizedRangeQuantile(0.99, v, r, fault);
            ASSERT_TRUE(std::isfinite(q95) && std::isfinite(q99)) << "v " << v << " r " << r;
            ASSERT_EQ(fault, RangeFault::None);
            EXPECT_GT(q99, q95) << "v " << v << " r " << r;
        }
    }
}

}  // namespace
