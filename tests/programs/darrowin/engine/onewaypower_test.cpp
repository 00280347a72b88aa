// The power box's figure against the noncentral F tail computed in mpmath
// (30 digits) as the Poisson mixture of exact central tails:
//   lam = k * w2 / (1 - w2) * hn
//   fc  = findroot(lambda f: betainc(n/2, m/2, 0, n/(n + m f), regularized=True) - 0.05, 5)
//   power = nsum(lambda i: exp(-lam/2) (lam/2)^i / i!
//                * betainc(n/2, (m + 2i)/2, 0, n/(n + m fc), regularized=True), [0, inf])
// with omega squared and the harmonic mean n worked from the scores by hand.

#include "programs/darrowin/engine/onewaypower.h"

#include "onewaydata.h"

#include <gtest/gtest.h>

namespace {

using namespace darrowin;

struct PowerCase {
    const char* name;
    GroupScores groups;
    double power;
};

TEST(OneWayPostHocPower, AgreesWithTheNoncentralFTail)
{
    const PowerCase cases[] = {
        // omega^2 = 12.5 / 18.5, hn = 3, lambda = 12.5, critical F(1, 4) = 7.70865
        {"two groups of three", testdata::twoSmallGroups(), 0.752838675646498},
        // SSB = 155.7333, SSW = 116, omega^2 = 0.484719, hn = 4.864865, lambda = 13.72898
        {"4, 5 and 6 scores", {{2, 4, 6, 8}, {5, 7, 9, 11, 13}, {9, 10, 12, 14, 15, 18}}, 0.837361335195348},
    };
    for (const PowerCase& c : cases) {
        SCOPED_TRACE(c.name);
        const GroupStatistics stats = ComputeGroupStatistics(c.groups);
        const OneWayAnova anova = ComputeOneWayAnova(stats, {});
        // The central tails use pi as 3.14159 and the sum stops at terms of
        // 5e-6, so the figure agrees to about four places.
        EXPECT_NEAR(OneWayPostHocPower(anova, stats), c.power, 1e-4);
    }
}

TEST(OneWayPostHocPower, IsZeroWithoutAPositiveOmegaSquared)
{
    // Means 2.5 and 2.625 with far larger spread within: F below 1, omega
    // squared negative.
    const GroupStatistics stats = ComputeGroupStatistics({{1, 2, 3, 4}, {2, 3, 4, 1.5}});
    const OneWayAnova anova = ComputeOneWayAnova(stats, {});
    ASSERT_LT(anova.omegaSquared, 0.0);
    EXPECT_EQ(OneWayPostHocPower(anova, stats), 0.0);
}

}  // namespace
