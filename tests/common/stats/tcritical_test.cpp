// Two-tailed t critical values against the exact t distribution.
//
// Exact values are mpmath at 40 digits: the t with
// betainc(df/2, 1/2, 0, df/(df + t^2), regularized) = 1 - level, found by
// mpmath.findroot. Up to 30 df the routine reads a three-decimal table, so
// it lies within 0.0005 of the exact value. Above 30 df it takes the first
// Cornish-Fisher term, z + (z^3 + z)/(4 df): 0.15% (at .95) and 0.35% (at
// .99) below the exact value at 31 df, the error shrinking as 1/df^2; the
// rows bound it at 0.4% up to 40 df, 0.03% at 120 df and 0.001% at 1000.
// The formula itself is checked with an exact z (mpmath), within the
// percentage point's own error.

#include "common/stats/tcritical.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using stats::TCritical;

struct TCriticalCase {
    int df;
    double exact95, exact99;  // mpmath, inverting the regularized incomplete beta
    double table95, table99;  // the printed three-decimal table, or the formula with mpmath's z
    double relativeBound;     // largest |value / exact - 1| allowed
};

constexpr TCriticalCase kTCriticalCases[] = {
    {1, 12.7062047362, 63.6567411629, 12.706, 63.657, 0.0005 / 12.7},
    {2, 4.30265272975, 9.92484320092, 4.303, 9.925, 0.0005 / 4.3},
    {5, 2.57058183564, 4.03214298356, 2.571, 4.032, 0.0005 / 2.57},
    {10, 2.22813885199, 3.16927267262, 2.228, 3.169, 0.0005 / 2.22},
    {18, 2.10092204024, 2.87844047274, 2.101, 2.878, 0.0005 / 2.1},
    {19, 2.09302405441, 2.86093460646, 2.093, 2.861, 0.0005 / 2.09},
    {30, 2.0422724563, 2.74999565357, 2.042, 2.750, 0.0005 / 2.04},
    {31, 2.0395134464, 2.74404191929, 2.03648886294, 2.73442761318, 0.004},
    {40, 2.02107539031, 2.70445926743, 2.0192707653, 2.69874299351, 0.004},
    {120, 1.97993040508, 2.61742114511, 1.97973291146, 2.61680053354, 0.0003},
    {1000, 1.96233908083, 2.58075469807, 1.96233625577, 2.58074585115, 0.00001},
};

TEST(TCritical, AgreesWithTheExactDistributionWithinTheTableAndFormula)
{
    for (const TCriticalCase& c : kTCriticalCases) {
        SCOPED_TRACE(c.df);
        const double t95 = TCritical(0.95, c.df);
        const double t99 = TCritical(0.99, c.df);
        EXPECT_NEAR(t95 / c.exact95, 1.0, c.relativeBound);
        EXPECT_NEAR(t99 / c.exact99, 1.0, c.relativeBound);
        EXPECT_NEAR(t95, c.table95, 1e-7) << "printed table or formula with an exact z";
        EXPECT_NEAR(t99, c.table99, 1e-7) << "printed table or formula with an exact z";
    }
}

TEST(TCritical, DropsBelowTheTableBetween30And31DegreesOfFreedom)
{
    EXPECT_LT(TCritical(0.95, 31), TCritical(0.95, 30));
    EXPECT_LT(TCritical(0.99, 31), TCritical(0.99, 30));
}

TEST(TCritical, GivesZeroWhereNoValueIsDefined)
{
    EXPECT_EQ(TCritical(0.95, 0), 0.0);
    EXPECT_EQ(TCritical(0.99, -3), 0.0);
    EXPECT_EQ(TCritical(0.90, 10), 0.0) << "the table holds .95 and .99 only";
    // Above 30 df the formula takes any level: exact z for .95 (mpmath) in
    // z + (z^3 + z)/160 gives 1.68294785564; exact t is 1.68385101334.
    EXPECT_NEAR(TCritical(0.90, 40), 1.68294785564, 1e-7);
    EXPECT_NEAR(TCritical(0.90, 40) / 1.68385101334, 1.0, 0.001);
}

}  // namespace
