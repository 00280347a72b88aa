// Effect sizes worked by hand in fractions. A source with SS 64/3 on 1 df
// against a within-cells mean square of 7/3, a total SS of 209/3 and 12
// scores: SS - df MSW = 19; Hays' omega squared 19 / (209/3 + 7/3) = 19/72;
// partial omega squared 19 / (64/3 + 11 x 7/3) = 19/47; with 2 scores per
// cell phi^2 = 2 (19/72) / (53/72) = 38/53.

#include "common/stats/effectsizes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kFractionTolerance = 1e-12;

TEST(EffectSizes, AgreeWithHandWorkedFractions)
{
    const double ss = 64.0 / 3, msw = 7.0 / 3, total = 209.0 / 3;
    ASSERT_TRUE(stats::HaysOmegaSquared(ss, 1, msw, total));
    EXPECT_NEAR(*stats::HaysOmegaSquared(ss, 1, msw, total), 19.0 / 72, kFractionTolerance);
    ASSERT_TRUE(stats::PartialOmegaSquared(ss, 1, msw, 12));
    EXPECT_NEAR(*stats::PartialOmegaSquared(ss, 1, msw, 12), 19.0 / 47, kFractionTolerance);
    ASSERT_TRUE(stats::EffectPhi(19.0 / 72, 2));
    EXPECT_NEAR(*stats::EffectPhi(19.0 / 72, 2), std::sqrt(38.0 / 53), kFractionTolerance);
}

// A source smaller than its share of error gives a negative estimate.
TEST(EffectSizes, ASmallSourceGivesANegativeEstimate)
{
    // SS 13/6 on 2 df: 13/6 - 14/3 = -5/2; Hays -5/2 / 72 = -5/144.
    EXPECT_NEAR(*stats::HaysOmegaSquared(13.0 / 6, 2, 7.0 / 3, 209.0 / 3), -5.0 / 144, kFractionTolerance);
    EXPECT_FALSE(stats::EffectPhi(-5.0 / 144, 2));
}

// No within-cells variation and no effect: the denominators are zero and
// no value is given; phi exists only between 0 and 1.
TEST(EffectSizes, GiveNoValueWhereADenominatorIsZero)
{
    EXPECT_FALSE(stats::HaysOmegaSquared(0, 1, 0, 0));
    EXPECT_FALSE(stats::PartialOmegaSquared(0, 1, 0, 12));
    EXPECT_FALSE(stats::EffectPhi(0, 4));
    EXPECT_FALSE(stats::EffectPhi(1, 4));
    EXPECT_FALSE(stats::EffectPhi(std::nan(""), 4));
}

}  // namespace
