// Two-tailed critical values of Student's t against R's qt (the table in
// fixtures/distributions/t_quantile.tsv: qt(p, df) for one-sided p from .9
// to .9995, so the two-tailed level is 2p - 1) and against closed forms:
// with 1 df t is a Cauchy variable, t = tan(pi level / 2); with 2 df
// t = sqrt(2 / (1 - level^2) - 2).

#include "common/stats/tcritical.h"

#include "tests/common/stats/distributiontable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using stats::TCritical;

TEST(TCritical, AgreesWithRAtEveryLevelAndDf)
{
    const auto rows = testdata::DistributionTable("t_quantile.tsv");
    ASSERT_GT(rows.size(), 200u);
    for (const auto& row : rows) {
        const int df = int(row[0]);
        const double level = 2 * row[1] - 1;
        SCOPED_TRACE(testing::Message() << "qt(" << row[1] << ", " << df << ")");
        EXPECT_NEAR(TCritical(level, df), row[2], 1e-10 * row[2]);
    }
}

TEST(TCritical, AgreesWithClosedForms)
{
    for (double level : {0.8, 0.95, 0.99, 0.999}) {
        SCOPED_TRACE(level);
        const double cauchy = std::tan(std::numbers::pi * level / 2);
        EXPECT_NEAR(TCritical(level, 1), cauchy, 1e-12 * cauchy);
        const double twoDf = std::sqrt(2 / (1 - level * level) - 2);
        EXPECT_NEAR(TCritical(level, 2), twoDf, 1e-12 * twoDf);
    }
}

TEST(TCritical, MeetsThePrintedThreeDecimalTables)
{
    // The usual printed tables, to their three decimals.
    EXPECT_NEAR(TCritical(0.95, 10), 2.228, 5e-4);
    EXPECT_NEAR(TCritical(0.99, 18), 2.878, 5e-4);
    EXPECT_NEAR(TCritical(0.95, 30), 2.042, 5e-4);
    EXPECT_NEAR(TCritical(0.95, 120), 1.980, 5e-4);
}

TEST(TCritical, GivesZeroWhereNoValueIsDefined)
{
    EXPECT_EQ(TCritical(0.95, 0), 0.0);
    EXPECT_EQ(TCritical(0.99, -3), 0.0);
    EXPECT_EQ(TCritical(0.0, 10), 0.0);
    EXPECT_EQ(TCritical(1.0, 10), 0.0);
    EXPECT_EQ(TCritical(std::nan(""), 10), 0.0);
}

}  // namespace
