// Group means, SDs and confidence intervals against values worked out
// outside the code: exact rational arithmetic on the decimal scores
// (Python fractions, mpmath for the square roots) and R's t points
// (qt(.975, df) = 3.1824463052837, 2.7764451051978, 2.5705818356363 and
// qt(.995, df) = 5.8409093097334, 4.6040948713500, 4.0321429835552 for 3,
// 4 and 5 df, from tests/fixtures/distributions/t_quantile.tsv).

#include "programs/darrowin/engine/groupstatistics.h"

#include "onewaydata.h"

#include "platform/basicerror.h"

#include <gtest/gtest.h>

namespace {

using namespace darrowin;

TEST(GroupStatistics, MeansSdsAndIntervalsOfUnequalGroups)
{
    const GroupStatistics s = ComputeGroupStatistics(testdata::threeUnequalGroups());
    struct Expected {
        double mean, sd, lower95, upper95, lower99, upper99;
    };
    // Fraction means and SDs; limits M -+ t SD / sqrt(n) in 30-digit decimal
    // arithmetic with R's t.
    const Expected expected[] = {
        {12.8, 0.99666109251507021, 11.2140897942527, 14.3859102057473, 9.88929647303986, 15.7107035269601},
        {15.9, 0.98742088290657495, 14.6739550386203, 17.1260449613797, 13.8668867545175, 17.9331132454825},
        {11.016666666666667, 0.91086039910991117, 10.0607773008708, 11.9725560324625, 9.51728526362544,
         12.5160480697079},
    };
    ASSERT_EQ(s.means.size(), 3u);
    for (size_t j = 0; j < 3; ++j) {
        SCOPED_TRACE(j);
        EXPECT_NEAR(s.means[j], expected[j].mean, 1e-13);
        EXPECT_NEAR(s.sds[j], expected[j].sd, 1e-13);
        EXPECT_NEAR(s.limits95[j].lower, expected[j].lower95, 1e-12);
        EXPECT_NEAR(s.limits95[j].upper, expected[j].upper95, 1e-12);
        EXPECT_NEAR(s.limits99[j].lower, expected[j].lower99, 1e-12);
        EXPECT_NEAR(s.limits99[j].upper, expected[j].upper99, 1e-12);
    }
    EXPECT_NEAR(s.range95.lower, 10.0607773008708, 1e-12) << "lowest lower limit: group 3";
    EXPECT_NEAR(s.range95.upper, 17.1260449613797, 1e-12) << "highest upper limit: group 2";
    EXPECT_NEAR(s.range99.lower, 9.51728526362544, 1e-12);
    EXPECT_NEAR(s.range99.upper, 17.9331132454825, 1e-12);
    EXPECT_NEAR(s.harmonicMeanN, 3.0 / (1.0 / 4 + 1.0 / 5 + 1.0 / 6), 1e-14) << "180 / 37";
    EXPECT_EQ(s.scoreCount, 15);
}

TEST(GroupStatistics, HarmonicMeanOfTwoAndThreeScoresIs2Point4)
{
    const GroupStatistics s = ComputeGroupStatistics({{1, 2}, {4, 5, 6}});
    EXPECT_DOUBLE_EQ(s.harmonicMeanN, 2.4);
}

TEST(GroupStatistics, GroupOfEqualScoresHasSdZeroAndIntervalsAtItsMean)
{
    const GroupStatistics s = ComputeGroupStatistics({{7.3, 7.3, 7.3}, {1, 2, 3}});
    EXPECT_EQ(s.sds[0], 0.0);
    EXPECT_EQ(s.limits95[0].lower, s.means[0]);
    EXPECT_EQ(s.limits95[0].upper, s.means[0]);
    EXPECT_EQ(s.limits99[0].lower, s.means[0]);
    EXPECT_DOUBLE_EQ(s.means[0], 7.3);
}

// Means and SDs of 5000 decimal scores near 1000 per group keep their
// digits: exact values from fractions.Fraction on the scores' decimals.
TEST(GroupStatistics, LargeGroupsNear1000KeepTheirDigits)
{
    const GroupStatistics s = ComputeGroupStatistics(testdata::threeLargeGroupsNear1000());
    const double means[] = {1050.062156, 1050.039536, 1050.056944};
    const double sds[] = {28.896547114814527, 28.887603181091602, 28.893667844515099};
    for (size_t j = 0; j < 3; ++j) {
        EXPECT_NEAR(s.means[j], means[j], 1e-10);
        EXPECT_NEAR(s.sds[j], sds[j], 1e-10);
    }
    EXPECT_NEAR(s.ssBetween, 1.4031130133333333, 1e-7) << "Fraction; single-precision totals give -1427";
    EXPECT_NEAR(s.ssWithin / 12519236.12298616, 1.0, 1e-12);
}

TEST(GroupStatistics, RefusesFewerThanTwoGroupsOrScores)
{
    EXPECT_THROW(ComputeGroupStatistics({{1, 2, 3}}), BasicError);
    EXPECT_THROW(ComputeGroupStatistics({{1, 2, 3}, {4}}), BasicError);
    EXPECT_THROW(ComputeGroupStatistics({}), BasicError);
}

}  // namespace
