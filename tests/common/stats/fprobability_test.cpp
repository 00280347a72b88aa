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
#include <limits>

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

// The corners where the tail once strayed, at new ratios (none of them in
// the tables), against 60-digit arithmetic at each F as its double reads
// (the incomplete beta's series of positive terms, summed in 100-digit
// arithmetic): 1 and 1 df at F near 1e-9, where the complement of a small
// lower tail lost 1.5e-12; numerator df above 500, odd or even, where the
// incomplete beta in double strayed by up to 2e-12, within 1e-13 of a
// rounding boundary among them; 1 numerator df on
// many error df near the usual levels; and even numerator df whose d1 F is
// past the largest double, once 0.
TEST(FUpperTail, AgreesWithSixtyDigitArithmeticAtItsCorners)
{
    const struct {
        double f;
        int df1, df2;
        double tail;
    } cases[] = {
        {1.0715229417427965e-09, 1, 1, 0.99997916080877963403},
        {1.315534404153135e-09, 1, 1, 0.99997690961214408788},
        {8.03080548645761e-09, 1, 1, 0.99994294947105826728},
        {1.6259443376125355, 12345, 16351, 2.1771485079880151779e-185},
        {1.3090607749920364, 16351, 330235, 9.0220018325458414386e-136},
        {1.1690218726236892, 12345, 3000000, 1.4932955307781836630e-36},
        {1.015669514023959, 16351, 3000000, 7.9378179208923350488e-2},
        {1.0690939100486796, 8175, 4551, 5.4871738588786197784e-3},
        {0.9957517755312895, 16351, 100001, 6.3826379805439808805e-1},
        {0.9207759040873146, 16350, 12, 6.3322870662900319755e-1},
        // .50449999999990077 is .504 at three decimals; the tail 2.3e-13
        // too high that it was read .505.
        {0.99961748132345407, 4551, 330235, 0.50449999999990077401},
        {2.696784485601804, 1, 200, 1.0212224679234694672e-1},
        {2.626001271527491, 1, 2999999, 1.0512627630121167243e-1},
        {2.293200562587196, 1, 1000000, 1.2994204304567838025e-1},
        {1.3621731685196163e+308, 10, 1, 6.6678285364666984068e-155},
        {9.0565099634241e+307, 100, 1, 8.3632274604954714040e-155},
        {5.132136963584185e+307, 500, 1, 1.1132015320342630685e-154},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "F = " << c.f << " on " << c.df1 << " and " << c.df2 << " df");
        EXPECT_NEAR(probability(c.df1, c.df2, c.f), c.tail, 2e-14 * c.tail);
    }
}

// Both df near a thousand million, F a little above 1 and out to tails of
// 1e-276, and one ratio below 1 (a tail past one half): the power's
// exponent, a few hundred, is the difference of two sums of a thousand
// million terms' worth, where t - ln(1 + t) taken as it reads lost 5e-14
// of the tail. References in 50-digit arithmetic at each F as its double
// reads: Boost.Math's incomplete beta in cpp_bin_float_50, agreeing to 25
// digits with a quadrature of the beta density in 45-digit arithmetic
// (mpmath).
TEST(FUpperTail, AgreesWithFiftyDigitArithmeticAtAThousandMillionDfOnEitherSide)
{
    const struct {
        double f;
        int df1, df2;
        double tail;
    } cases[] = {
        {1.0015757909239165, 1066051393, 1943628937, 6.1967926722298248982e-188},
        {1.0010056756990713, 1889025587, 1821515803, 3.4519057060537398643e-104},
        {1.0021583054016123, 1112556062, 1054481015, 6.9003965202479815965e-276},
        {1.0008279651292173, 2003860753, 1001515350, 5.7949822779201552501e-52},
        {0.99999891074716873, 1557266671, 1833006637, 5.0891473274256433338e-1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "F = " << c.f << " on " << c.df1 << " and " << c.df2 << " df");
        EXPECT_NEAR(probability(c.df1, c.df2, c.f), c.tail, 2e-14 * c.tail);
    }
}

// Closed forms taken in long double: 1 and 1 df give
// 1 - (2/pi) atan(sqrt f), from F = 1e-9 up; 2 and 1 df give
// (1 + 2f)^(-1/2) and 4 and 1 df (1 + 4f)^(-1/2) (1 + 2f / (1 + 4f)),
// where 2f and 4f are past the largest double.
TEST(FUpperTail, AgreesWithClosedFormsAtTinyAndHugeRatios)
{
    constexpr long double kPi = 3.141592653589793238462643383279502884L;
    for (long double f = 1e-9L; f < 1e-7L; f *= 1.6L) {
        SCOPED_TRACE(testing::Message() << "F = " << double(f) << " on 1 and 1 df");
        const double tail = double(1 - 2 / kPi * std::atan(std::sqrt(f)));
        EXPECT_NEAR(probability(1, 1, double(f)), tail, 2e-14 * tail);
    }
    constexpr double kLargest = std::numeric_limits<double>::max();
    for (const double f : {kLargest / 1.5, kLargest}) {
        SCOPED_TRACE(testing::Message() << "F = " << f << " on 2 and 1 df");
        const double tail = double(1 / std::sqrt(1 + 2.0L * f));
        EXPECT_NEAR(probability(2, 1, f), tail, 2e-14 * tail);
    }
    for (const double f : {kLargest / 3, kLargest}) {
        SCOPED_TRACE(testing::Message() << "F = " << f << " on 4 and 1 df");
        const double tail = double(1 / std::sqrt(1 + 4.0L * f) * (1 + 2.0L * f / (1 + 4.0L * f)));
        EXPECT_NEAR(probability(4, 1, f), tail, 2e-14 * tail);
    }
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
