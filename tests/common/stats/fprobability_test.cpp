// F upper tails against independent references:
//   - R's pf(x, d1, d2, lower.tail = FALSE) for degrees of freedom from 1 to
//     16351, the table in fixtures/distributions/f_upper_tail.tsv (about 14
//     good digits, fewer below 1e-300);
//   - 60-digit arithmetic at each F as its double reads, at 16,351 to
//     3,000,000 error df and deep in the tail (1e-200 to 1e-300),
//     fixtures/distributions/f_upper_tail_wide.tsv (about 17 good digits)
//     and the cases quoted below;
//   - closed forms: df1 = 2 gives (1 + 2f/df2)^(-df2/2), also for df2 up to
//     a million; df2 = 2 gives
//     1 - (df1 f / (df1 f + 2))^(df1/2); f = 1 with df1 = df2 gives 1/2 by
//     symmetry.

#include "common/stats/fprobability.h"

#include "tests/common/stats/distributiontable.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

double probability(int df1, int df2, double f)
{
    return stats::FUpperTail(df1, df2, f);
}

TEST(FUpperTail, AgreesWithRToTwelveDigitsOverTheWholeTable)
{
    const auto rows = testdata::DistributionTable("f_upper_tail.tsv");
    ASSERT_GT(rows.size(), 3000u);
    int compared = 0;
    for (const auto& row : rows) {
        const int d1 = int(row[0]), d2 = int(row[1]);
        const double f = row[2], tail = row[3];
        if (!(tail > 1e-290))
            continue;
        SCOPED_TRACE(testing::Message() << "F = " << f << " on " << d1 << " and " << d2 << " df");
        EXPECT_NEAR(probability(d1, d2, f), tail, 1e-12 * tail);
        ++compared;
    }
    EXPECT_GT(compared, 3000);
}

// Every numerator df, odd and even: with an even one the tail is a finite
// sum whose power y^(d2/2) strayed by 2.8e-17 d2 where y was rounded first
// (8e-11 at 3,000,000 error df), and deep tails underflowed in double.
TEST(FUpperTail, AgreesWithSixtyDigitArithmeticAtLargeErrorDfAndDeepInTheTail)
{
    int evenAtLargeDf = 0, deep = 0, rows = 0;
    for (const auto& row : testdata::DistributionTable("f_upper_tail_wide.tsv")) {
        const int d1 = int(row[0]), d2 = int(row[1]);
        const double f = row[2], tail = row[3];
        SCOPED_TRACE(testing::Message() << "F = " << f << " on " << d1 << " and " << d2 << " df");
        EXPECT_NEAR(probability(d1, d2, f), tail, 1e-12 * tail);
        evenAtLargeDf += d1 % 2 == 0 && d1 >= 4 && d2 >= 100000;
        deep += tail < 1e-250;
        ++rows;
    }
    EXPECT_GT(rows, 500);
    EXPECT_GT(evenAtLargeDf, 150);
    EXPECT_GT(deep, 60);
}

TEST(FUpperTail, KeepsTheShownDigitsWhereOneUnitOfTheTwelfthDigitDecides)
{
    const struct {
        double f;
        int df1, df2;
        double tail;  // 60-digit arithmetic
        const char* shows;
    } cases[] = {
        // .39749999999000024 is .397 at three decimals; a tail 2.8e-11 of
        // itself too high read .398.
        {1.0158390083419384, 4, 1000000, 0.39749999999000024, "4 and 10^6 df: .397"},
        // Deep tails, once 0 and 7.40e-280.
        {18.769412244048905, 78, 26566, 6.903364118643535e-247, "78 and 26,566 df"},
        {161.12362543663468, 70, 456, 3.9986256044791696e-280, "70 and 456 df"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shows);
        EXPECT_NEAR(probability(c.df1, c.df2, c.f), c.tail, 1e-12 * c.tail);
    }
    EXPECT_LT(probability(4, 1000000, 1.0158390083419384), 0.3975);
}

// A tail within a few units of the last place of 1 is the double nearest to
// it: 1 - 4.6926e-16 (60 digits) is 0.99999999999999956, which reads as 1
// at 15 digits, where 0.99999999999999944 did not.
TEST(FUpperTail, ATailNearOneIsTheNearestDouble)
{
    EXPECT_EQ(probability(45, 3, 0.016056186327679266), 0.99999999999999956);
}

TEST(FUpperTail, AgreesWithClosedForms)
{
    const struct {
        double f;
        int df1, df2;
        double tail;
        const char* source;
    } cases[] = {
        {4.10, 2, 10, std::pow(1 + 2 * 4.10 / 10, -5.0), "df1 = 2"},
        {0.8, 2, 20, std::pow(1 + 2 * 0.8 / 20, -10.0), "df1 = 2, F < 1"},
        {40.0, 2, 4000, std::pow(1 + 2 * 40.0 / 4000, -2000.0), "df1 = 2, a tail near 1e-35"},
        // Error df far beyond the table's, in the form whose rounding does
        // not grow with df2: (1 + 2f/df2)^(-df2/2) = exp(-df2/2 log1p(2f/df2)).
        {50.0, 2, 30000, std::exp(-15000.0 * std::log1p(100.0 / 30000)), "df1 = 2, df2 = 30000, near 1e-22"},
        {200.0, 2, 100000, std::exp(-50000.0 * std::log1p(400.0 / 100000)), "df1 = 2, df2 = 100000, near 1e-87"},
        {10.0, 2, 1000000, std::exp(-500000.0 * std::log1p(20.0 / 1000000)), "df1 = 2, df2 = 10^6, near 4.5e-5"},
        // df1 = 4: the tail is (1 + t)^(-df2/2) (1 + df2/2 t/(1 + t)), t = 4f/df2.
        {3.0, 4, 3000000,
         std::exp(-1500000.0 * std::log1p(4e-6)) * (1 + 1500000.0 * 4e-6 / (1 + 4e-6)),
         "df1 = 4, df2 = 3 * 10^6, near .017"},
        {5.00, 3, 2, 1 - std::pow(15.0 / 17.0, 1.5), "df2 = 2"},
        {0.3, 6, 2, 1 - std::pow(1.8 / 3.8, 3.0), "df2 = 2, F < 1"},
        {1.0, 10, 2, 1 - std::pow(10.0 / 12.0, 5.0), "df2 = 2; F = 1 with df1 > df2: above one half"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_NEAR(probability(c.df1, c.df2, c.f), c.tail, 1e-13 * c.tail);
    }
}

TEST(FUpperTail, ShowsTheExactThreeDecimals)
{
    // F = 40 on 1 and 4 df is t^2 on 4 df, and for 4 df
    // P(|T| > t) = 1 - (3x - x^3) / 2 with x = t / sqrt(t^2 + 4):
    // .0031982, shown as .003.
    const double x = std::sqrt(40.0 / 44.0);
    const double exact = 1 - (3 * x - x * x * x) / 2;
    EXPECT_NEAR(probability(1, 4, 40.0), exact, 1e-13 * exact);
    EXPECT_NEAR(exact, 0.0031982, 1e-7);
}

TEST(FUpperTail, EqualDfAtFOneGivesOneHalf)
{
    for (int df : {1, 3, 5, 30, 200, 16351})
        EXPECT_NEAR(probability(df, df, 1.0), 0.5, 1e-15) << "df " << df;
}

TEST(FUpperTail, TinyFGivesOneAndIsRaisedToMinimum)
{
    for (double tiny : {1e-12, 5e-10, -3.0}) {
        SCOPED_TRACE(tiny);
        double f = tiny;
        EXPECT_EQ(stats::FUpperTail(2, 10, f), 1.0);
        EXPECT_EQ(f, 1e-9);
    }
}

TEST(FUpperTail, OrdinaryFIsLeftAsPassed)
{
    double f = 0.5;
    stats::FUpperTail(4, 30, f);
    EXPECT_EQ(f, 0.5);
}

TEST(FUpperTail, RatiosAtTheEndsOfTheRangeGiveTailsNotFaults)
{
    double huge = 1e300, infinite = INFINITY, undefined = NAN;
    EXPECT_EQ(stats::FUpperTail(3, 12, huge), 0.0);
    EXPECT_EQ(stats::FUpperTail(3, 12, infinite), 0.0);
    EXPECT_EQ(stats::FUpperTail(3, 12, undefined), 1.0);
    double f = 2.0;
    EXPECT_EQ(stats::FUpperTail(0, 12, f), 1.0);
}

}  // namespace
