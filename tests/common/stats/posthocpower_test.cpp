// The central F tail and the post hoc power against independent references.
//
// Closed forms:
//   df1 = 2:  Q(f; 2, n) = (1 + 2f/n)^(-n/2)
//   df2 = 2:  Q(f; m, 2) = 1 - (m f / (m f + 2))^(m/2)
//   Q(1; k, k) = 1/2 by symmetry.
//   Power with df 2 and 2: the critical F at .05 is 19 (1 / (1 + F) = .05),
//   and each mixture term is 1 - (F / (F + 1))^(i + 1), so the power is
//   1 - .95 exp(-.025 lambda).
// Other rows hold R's value of the call written in the row. R is not
// installed here, so each value was worked out with mpmath at 30 digits
// from the regularized incomplete beta (pf) and its Poisson mixture
// (pf with ncp = ), with qf found by root search: a method independent of
// the finite series under test. Rounded to three decimals they give the
// familiar round powers (0.587 for df 2 and 27 with phi 1.5, 0.249, 0.743,
// 0.117, 0.066).
//
// The series takes pi as 3.14159 (a relative error near 1e-6), the
// critical F is searched to 5e-6 in its tail and the mixture ends at a term
// of 5e-6, so the tails must lie within 1e-5 and the powers within 1e-4.

#include "common/stats/posthocpower.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kSeriesTailTolerance = 1e-5;
constexpr double kNoncentralTolerance = 1e-4;

struct SeriesTailCase {
    double f;
    int m, n;
    double tail;
    const char* source;
};

TEST(CentralFTail, AgreesWithClosedFormsAndR)
{
    const SeriesTailCase cases[] = {
        {19.0, 2, 2, 0.05, "closed form: 1 / (1 + f)"},
        {3.0, 2, 10, std::pow(1 + 2 * 3.0 / 10, -5), "closed form df1 = 2"},
        {0.8, 2, 21, std::pow(1 + 2 * 0.8 / 21, -10.5), "closed form df1 = 2, df2 odd"},
        {5.0, 3, 2, 1 - std::pow(15.0 / 17.0, 1.5), "closed form df2 = 2, df1 odd"},
        {1.0, 5, 5, 0.5, "symmetry, both df odd"},
        {1.0, 8, 8, 0.5, "symmetry, both df even"},
        {3.354, 2, 27, 0.05000523992, "R: pf(3.354, 2, 27, lower.tail = FALSE)"},
        {4.965, 1, 10, 0.04999244386, "R: pf(4.965, 1, 10, lower.tail = FALSE)"},
        {3.972, 5, 7, 0.04998614608, "R: pf(3.972, 5, 7, lower.tail = FALSE)"},
        {161.45, 1, 1, 0.04999963588, "R: pf(161.45, 1, 1, lower.tail = FALSE)"},
        {1.7, 3, 9, 0.2360108553, "R: pf(1.7, 3, 9, lower.tail = FALSE)"},
        {2.5, 4, 13, 0.09378981776, "R: pf(2.5, 4, 13, lower.tail = FALSE)"},
        {0.6, 7, 3, 0.7402147674, "R: pf(0.6, 7, 3, lower.tail = FALSE)"},
        {1.1, 3, 16001, 0.3476756517, "R: pf(1.1, 3, 16001, lower.tail = FALSE)"},
    };
    for (const SeriesTailCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "Q(" << c.f << "; " << c.m << ", " << c.n << "): " << c.source);
        EXPECT_NEAR(stats::CentralFTail(c.f, c.m, c.n), c.tail, kSeriesTailTolerance);
    }
}

TEST(CentralFTail, IsOneAtZero)
{
    for (const int m : {1, 2, 3, 6})
        for (const int n : {1, 2, 7, 40})
            EXPECT_EQ(stats::CentralFTail(0, m, n), 1.0) << m << ", " << n;
}

struct NoncentralPowerCase {
    int dfB, dfW;
    double phi;
    double power;
    const char* source;
};

TEST(PostHocPower, AgreesWithNoncentralFOfR)
{
    const NoncentralPowerCase cases[] = {
        {2, 2, 1.0, 1 - 0.95 * std::exp(-0.025 * 3), "closed form df 2 and 2, lambda 3"},
        {2, 2, 2.0, 1 - 0.95 * std::exp(-0.025 * 12), "closed form df 2 and 2, lambda 12"},
        {2, 27, 1.5, 0.58665855, "R: 1 - pf(qf(0.95, 2, 27), 2, 27, ncp = 6.75)"},
        {1, 10, 1.0, 0.2490518388, "R: 1 - pf(qf(0.95, 1, 10), 1, 10, ncp = 2)"},
        {2, 9, 2.0, 0.7431469703, "R: 1 - pf(qf(0.95, 2, 9), 2, 9, ncp = 12)"},
        {4, 95, 0.5, 0.1173269169, "R: 1 - pf(qf(0.95, 4, 95), 4, 95, ncp = 1.25)"},
        {1, 8, 0.3, 0.06633574544, "R: 1 - pf(qf(0.95, 1, 8), 1, 8, ncp = 0.18)"},
        {3, 15, 1.0, 0.2837669752, "R: 1 - pf(qf(0.95, 3, 15), 3, 15, ncp = 4)"},
        {5, 7, 1.2, 0.3189925322, "R: 1 - pf(qf(0.95, 5, 7), 5, 7, ncp = 8.64)"},
        {1, 240, 0.4, 0.08708759426, "R: 1 - pf(qf(0.95, 1, 240), 1, 240, ncp = 0.32)"},
    };
    for (const NoncentralPowerCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "df " << c.dfB << ", " << c.dfW << ", phi " << c.phi << ": "
                                        << c.source);
        EXPECT_NEAR(stats::PostHocPower(c.dfB, c.dfW, 0.05, c.phi), c.power, kNoncentralTolerance);
    }
}

TEST(PostHocPower, CriticalFMatchesR)
{
    EXPECT_NEAR(stats::CriticalF(2, 2, 0.05), 19.0, 1e-3);          // closed form 1/alpha - 1
    EXPECT_NEAR(stats::CriticalF(2, 27, 0.05), 3.3541308, 1e-3);    // R: qf(0.95, 2, 27)
    EXPECT_NEAR(stats::CriticalF(1, 10, 0.05), 4.9646027, 1e-3);    // R: qf(0.95, 1, 10)
    EXPECT_NEAR(stats::CriticalF(5, 7, 0.05), 3.9715232, 1e-3);     // R: qf(0.95, 5, 7)
}

// No effect leaves the rejection rate at alpha; a huge effect gives power 1
// and ends, although its mixture would pass the largest numerator df.
TEST(PostHocPower, EndsAtItsBounds)
{
    EXPECT_NEAR(stats::PostHocPower(3, 20, 0.05, 0.0), 0.05, 1e-5);
    const double huge = stats::PostHocPower(1, 30, 0.05, 150.0);  // lambda 45000
    EXPECT_GE(huge, 0.9999);
    EXPECT_LE(huge, 1.0);
}

}  // namespace
