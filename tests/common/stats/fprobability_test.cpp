// F upper tails against two independent references.
//
// exact: the true tail P(F > f). Where a closed form exists it is used:
//   df1 = 2:  P(F > f) = (1 + 2f/df2)^(-df2/2)
//   df2 = 2:  P(F > f) = 1 - (df1 f / (df1 f + 2))^(df1/2)
//   f = 1 with df1 = df2 gives 1/2 by symmetry.
// Otherwise it is the regularized incomplete beta I_x(df2/2, df1/2) with
// x = df2 / (df2 + df1 f), evaluated by its continued fraction (Numerical
// Recipes 6.4) in double precision; that evaluation reproduces the closed
// forms above to 1e-12. The routine is an approximation, so it must lie
// within kApproximationTolerance of these.
//
// approx: Paulson's cube-root z (Abramowitz and Stegun 26.6.15) with the
// stated constants (exponents 0.333333 and 0.6666667, the 0.08 correction
// below 4 denominator df), and the normal tail of A&S 26.2.18, worked by hand
// step by step for each row in a separate calculation, with the signed z
// (tail 1 - Q(|z|) for z < 0). The routine must match these to 1e-9.

#include "common/stats/fprobability.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kApproximationTolerance = 0.005;
// Tight enough to tell the stated exponents from 1/3 and 2/3 (about 2e-7 in p).
constexpr double kHandTolerance = 1e-9;

struct TailCase {
    double f;
    int df1, df2;
    double exact;
    double approx;
    const char* source;
};

double probability(int df1, int df2, double f)
{
    return stats::FUpperTail(df1, df2, f);
}

void expectTails(const TailCase& c)
{
    SCOPED_TRACE(testing::Message() << "F = " << c.f << ", df " << c.df1 << ", " << c.df2
                                    << ": " << c.source);
    const double p = probability(c.df1, c.df2, c.f);
    EXPECT_NEAR(p, c.approx, kHandTolerance);
    EXPECT_NEAR(p, c.exact, kApproximationTolerance);
}

TEST(FUpperTail, AgreesWithExactTailsAndHandValues)
{
    const TailCase cases[] = {
        {4.96, 1, 10, 0.0500877, 0.0481413210, "incomplete beta; about .0481"},
        {4.10, 2, 10, 0.0500775, 0.0493615176, "closed form df1 = 2; about .0494"},
        {0.5, 4, 30, 0.7358865, 0.7384817911, "incomplete beta; F < 1: df 30, 4 and R = 2; about .738"},
        {3.00, 2, 10, 0.0953674, 0.0944785547, "closed form df1 = 2"},
        {0.8, 2, 20, 0.4631935, 0.4668317532, "closed form df1 = 2, F < 1"},
        {5.00, 3, 2, 0.1711737, 0.1717967439, "closed form df2 = 2"},
        {0.3, 6, 2, 0.8937163, 0.8939296446, "closed form df2 = 2, F < 1"},
        {3.49, 3, 12, 0.0500110, 0.0495216103, "incomplete beta at the .05 critical value"},
        {2.0, 5, 4, 0.2607980, 0.2597995631, "incomplete beta"},
    };
    for (const TailCase& c : cases)
        expectTails(c);
}

TEST(FUpperTail, EqualDfAtFOneGivesOneHalf)
{
    // Symmetry of F(d, d) about 1.
    for (int df : {1, 3, 5, 30, 200})
        EXPECT_NEAR(probability(df, df, 1.0), 0.5, 1e-12) << "df " << df;
}

TEST(FUpperTail, TailAboveOneHalfIsNotComplemented)
{
    // An F below the median of its distribution has a tail above one half;
    // 1 - p (the complement) would lie near 0.632, 0.416, 0.404 and 0.657.
    const TailCase cases[] = {
        {0.9, 1, 10, 0.3651442, 0.3676908272, "incomplete beta; F < 1, near 1"},
        {1.0, 60, 4, 0.5852598, 0.5842323221, "incomplete beta; F = 1, df1 > df2"},
        {1.0, 10, 2, 0.5981224, 0.5961200902, "closed form df2 = 2; F = 1, df1 > df2"},
        {0.95, 1, 20, 0.3413616, 0.3430915197, "incomplete beta; F < 1, near 1"},
    };
    for (const TailCase& c : cases)
        expectTails(c);
}

TEST(FUpperTail, LargeDfAfterExchangeDoNotOverflow)
{
    // F < 1 exchanges the df, so 5000 error df become the numerator df.
    const TailCase cases[] = {
        {0.5, 10, 5000, 0.8910779, 0.8912850549, "incomplete beta"},
        {0.9, 1, 5000, 0.3428276, 0.3448028074, "incomplete beta"},
    };
    for (const TailCase& c : cases)
        expectTails(c);
}

TEST(FUpperTail, SmallDenominatorCorrectionBelowFourDf)
{
    // approx: hand value with the correction z(1 + 0.08 z^4 / df2^3) where it
    // applies; without: the same worked without it. For F < 1 the denominator
    // after the exchange is the df1 passed in.
    const struct {
        double f;
        int df1, df2;
        double approx, without;
    } cases[] = {
        {9.55, 2, 3, 0.0497420771, 0.0531859},  // df2 = 3: corrected
        {9.55, 2, 4, 0.0315627376, 0.0315627376},  // df2 = 4: not corrected
        {20.0, 1, 3, 0.0190440659, 0.0236315},  // df2 = 3: corrected
        {0.2, 3, 10, 0.8937825319, 0.8921822},  // exchanged df2 = 3: corrected
        {0.2, 4, 10, 0.9309965184, 0.9309965184},  // exchanged df2 = 4: not corrected
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "F = " << c.f << ", df " << c.df1 << ", " << c.df2);
        const double p = probability(c.df1, c.df2, c.f);
        EXPECT_NEAR(p, c.approx, kHandTolerance);
        if (c.approx != c.without) {
            EXPECT_GT(std::fabs(p - c.without), 1e-3);
        }
    }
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

TEST(NormalUpperTail, WithinPublishedErrorOfExactTail)
{
    // Exact tail 0.5 erfc(z / sqrt 2); A&S 26.2.18 promises |error| < 2.5e-4.
    const struct {
        double z, tail;
    } cases[] = {
        {0.0, 0.5}, {1.0, 0.1586553}, {1.96, 0.0249979}, {3.0, 0.0013499},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.z);
        EXPECT_NEAR(stats::NormalUpperTail(c.z), c.tail, 2.5e-4);
    }
    EXPECT_EQ(stats::NormalUpperTail(0.0), 0.5);
}

}  // namespace
