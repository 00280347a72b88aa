// The studentized range probability and quantile against independent
// references.
//
// - Two means: the range of two normals is sqrt 2 |Z1 - Z2| / sqrt 2, so
//   Q = sqrt 2 |T| with T Student's t on v df, and P(Q <= q) =
//   1 - 2 P(T > q / sqrt 2). Boost's t distribution gives these exactly.
// - R's ptukey and qtukey, fixtures/distributions/studentized_range_*.tsv.
//   R integrates with fixed panels and cut-offs, and it keeps fewer digits
//   than the table's header claims: for two means its values stray from
//   the t relation above by up to 1.3e-4 at 2 df, 1.3e-6 at 4 df and 3e-7
//   in the quantile at 16351 df, and for 300 means on 2 df it gives 0 where
//   the probability is .0303 (a simulation of a million ranges gives
//   .0305 +- .0002). Its rows with 30 df or more are held to 5e-6 in the
//   probability and 2.5e-6 in the quantile, the most it strays there from
//   the two-means relation and from the integrations below (its .99 point
//   for 300 means on 30 df, 8.672245, has the probability .9899997).
// - mpmath: mpmath.quad on the defining double integral
//     P(q; r, v) = integral over s > 0 of f_v(s) W(q s) ds,
//     W(w) = r * integral of npdf(z) (ncdf(z + w) - ncdf(z))^(r - 1) dz,
//   with f_v the density of sqrt(chi2_v / v) (W alone for v infinite), at
//   machine precision, to ten digits.
// - A separate long double evaluation of the same integral by Simpson's
//   rule (6,000 panels in z, 3,000 in s), where R strays, to 12 digits.
// - An independent long double integration for 2 to 300 means (30 to 49
//   among them) on 1 to 16,351 df, to about 15 digits,
//   fixtures/distributions/studentized_range_probability_exact.tsv.

#include "common/stats/studentizedrange.h"

#include "tests/common/stats/distributiontable.h"

#include <boost/math/distributions/students_t.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using stats::RangeFault;
using stats::StudentizedRangeProb;
using stats::StudentizedRangeQuantile;

double rangeProbability(double q, double v, double r)
{
    RangeFault fault = RangeFault::InnerFault;
    const double p = StudentizedRangeProb(q, v, r, fault);
    EXPECT_EQ(fault, RangeFault::None);
    return p;
}

double rangeQuantile(double p, double v, double r)
{
    RangeFault fault = RangeFault::InnerFault;
    const double q = StudentizedRangeQuantile(p, v, r, fault);
    EXPECT_EQ(fault, RangeFault::None);
    return q;
}

double twoMeansProbability(double q, double v)
{
    const boost::math::students_t_distribution<double> t(v);
    return 1 - 2 * boost::math::cdf(boost::math::complement(t, q / std::numbers::sqrt2));
}

double twoMeansQuantile(double p, double v)
{
    const boost::math::students_t_distribution<double> t(v);
    return std::numbers::sqrt2 * boost::math::quantile(t, (1 + p) / 2);
}

TEST(StudentizedRange, TwoMeansAreStudentsTOnTheWholeGridOfTheReferenceTables)
{
    for (const auto& row : testdata::DistributionTable("studentized_range_probability.tsv")) {
        if (row[0] != 2)
            continue;
        const double v = row[1], q = row[2];
        SCOPED_TRACE(testing::Message() << "q " << q << " on " << v << " df");
        EXPECT_NEAR(rangeProbability(q, v, 2), twoMeansProbability(q, v), 1e-12);
    }
    for (const auto& row : testdata::DistributionTable("studentized_range_quantile.tsv")) {
        if (row[0] != 2)
            continue;
        const double v = row[1], p = row[2];
        SCOPED_TRACE(testing::Message() << "p " << p << " on " << v << " df");
        const double exact = twoMeansQuantile(p, v);
        EXPECT_NEAR(rangeQuantile(p, v, 2), exact, 1e-10 * exact);
    }
    for (double v : {1.0, 7.0, 1e11}) {
        SCOPED_TRACE(v);
        EXPECT_NEAR(rangeProbability(3.0, v, 2), v > 1e10 ? std::erf(1.5) : twoMeansProbability(3.0, v), 1e-12);
    }
}

TEST(StudentizedRange, AgreesWithRAtThirtyDfAndMore)
{
    int rows = 0;
    for (const auto& row : testdata::DistributionTable("studentized_range_probability.tsv")) {
        if (row[1] < 30)
            continue;
        SCOPED_TRACE(testing::Message() << "ptukey(" << row[2] << ", " << row[0] << ", " << row[1] << ")");
        EXPECT_NEAR(rangeProbability(row[2], row[1], row[0]), row[3], 5e-6);
        ++rows;
    }
    for (const auto& row : testdata::DistributionTable("studentized_range_quantile.tsv")) {
        if (row[1] < 30)
            continue;
        SCOPED_TRACE(testing::Message() << "qtukey(" << row[2] << ", " << row[0] << ", " << row[1] << ")");
        EXPECT_NEAR(rangeQuantile(row[2], row[1], row[0]), row[3], 2.5e-6 * row[3]);
        ++rows;
    }
    EXPECT_GT(rows, 300);
}

// The probability within 1e-12, and within 1e-12 of itself from 1e-3 up;
// each row whose probability is a Tukey point's (.90 to .99) gives the
// quantile, within a relative 1e-11 of the row's q. Panels too wide for
// the range of 30 to 49 normals moved these by up to 2e-11 and 1.1e-10.
TEST(StudentizedRange, AgreesWithTheLongDoubleIntegrationOverTheWholeTable)
{
    int rows = 0, quantiles = 0, thirtyToFortyNine = 0;
    for (const auto& row : testdata::DistributionTable("studentized_range_probability_exact.tsv")) {
        const double r = row[0], v = row[1], q = row[2], p = row[3];
        SCOPED_TRACE(testing::Message() << "q " << q << " for " << r << " means on " << v << " df");
        EXPECT_NEAR(rangeProbability(q, v, r), p, p >= 1e-3 ? 1e-12 * p : 1e-12);
        ++rows;
        thirtyToFortyNine += r >= 30 && r <= 49;
        if (p >= 0.90 && p <= 0.99) {
            EXPECT_NEAR(rangeQuantile(p, v, r), q, 1e-11 * q) << "the " << p << " point";
            ++quantiles;
        }
    }
    EXPECT_GT(rows, 900);
    EXPECT_GT(thirtyToFortyNine, 300);
    EXPECT_GT(quantiles, 100);
}

struct RangeProbCase {
    double q, v, r;
    double exact;
    const char* source;
};

constexpr RangeProbCase kRangeProbs[] = {
    {3.5, 10, 3, 0.9228966892, "mpmath"},
    {3.8793, 10, 3, 0.9501457375, "mpmath"},
    {5.2012, 10, 3, 0.9891833672, "mpmath"},
    {4.5, 60, 20, 0.8177985788, "mpmath"},
    {6.0, 5, 10, 0.9106001950, "mpmath"},
    {8.0, 1, 4, 0.7981856322, "mpmath"},
    {3.3, 1e11, 3, 0.9486890936, "mpmath, v infinite"},
    {4.0, 30, 6, 0.9199425923, "mpmath"},
    {3.0, 10, 3, 0.8650165848104, "Simpson; R agrees"},
    {3.0, 2, 300, 0.03028374615242, "Simpson; R: 0"},
    {32.00448653, 3, 300, 0.9919933701547, "Simpson; R: .99"},
    {1.0, 2, 50, 2.250421156202e-06, "Simpson; R: 0"},
    {4.0, 3, 3, 0.8711786295203, "Simpson; R: .87117799"},
    {8.0, 2, 4, 0.9265603375408, "Simpson; R: .92655546"},
    {8.672245352, 30, 300, 0.9899997123815, "Simpson; R's .99 point"},
    {3.0, 1000, 50, 0.003420374483, "Simpson; R: .00342014"},
    {3.0, 16351, 50, 0.003159524319, "Simpson; R: .00315932"},
};

TEST(StudentizedRange, AgreesWithIndependentIntegrationsWhereRStrays)
{
    for (const RangeProbCase& c : kRangeProbs) {
        SCOPED_TRACE(testing::Message() << "q " << c.q << " v " << c.v << " r " << c.r << ": " << c.source);
        EXPECT_NEAR(rangeProbability(c.q, c.v, c.r), c.exact, 1e-9);
    }
}

TEST(StudentizedRange, QuantilesMeetTheExactPointsThatDecideTukeyMarks)
{
    // The .99 point for 3 means on 10 df: the table's 5.27, where a search
    // that stops within .005 of the probability gives 5.201 and marks pairs
    // between the two at .01. Its probability is .99 exactly.
    const double q99 = rangeQuantile(0.99, 10, 3);
    EXPECT_NEAR(q99, 5.27016154, 1e-8);
    EXPECT_NEAR(rangeProbability(q99, 10, 3), 0.99, 1e-10);
    EXPECT_NEAR(rangeQuantile(0.95, 10, 3), 3.87677675, 1e-8);
    EXPECT_NEAR(rangeQuantile(0.95, 2, 3), 8.331, 5e-4) << "printed table: 8.331";
    EXPECT_NEAR(rangeQuantile(0.95, 1e11, 3), 3.314493155, 1e-8) << "mpmath, v infinite";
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
    EXPECT_EQ(StudentizedRangeProb(INFINITY, 10, 3, fault), 1.0);
    EXPECT_EQ(fault, RangeFault::None);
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
    EXPECT_EQ(StudentizedRangeQuantile(0.5, 0.5, 1, fault), 0.0);
    EXPECT_EQ(fault, RangeFault::BadProbability) << "a bad probability wins";
}

// Tukey's two points from one fit: each as the single quantile gives it, in
// either order, against the references above (t for two means).
TEST(StudentizedRangeQuantiles, BothPointsOfOneFitMeetTheirReferences)
{
    RangeFault fault = RangeFault::InnerFault;
    const stats::RangeQuantiles three = stats::StudentizedRangeQuantiles(0.95, 0.99, 10, 3, fault);
    EXPECT_EQ(fault, RangeFault::None);
    EXPECT_NEAR(three.first, 3.87677675, 1e-8);
    EXPECT_NEAR(three.second, 5.27016154, 1e-8);
    const stats::RangeQuantiles reversed = stats::StudentizedRangeQuantiles(0.99, 0.95, 10, 3, fault);
    EXPECT_NEAR(reversed.first, three.second, 1e-10 * three.second);
    EXPECT_NEAR(reversed.second, three.first, 1e-10 * three.first);
    for (double v : {2.0, 40.0, 15980.0}) {
        SCOPED_TRACE(v);
        const stats::RangeQuantiles two = stats::StudentizedRangeQuantiles(0.95, 0.99, v, 2, fault);
        EXPECT_NEAR(two.first, twoMeansQuantile(0.95, v), 1e-10 * two.first);
        EXPECT_NEAR(two.second, twoMeansQuantile(0.99, v), 1e-10 * two.second);
    }
    for (double r : {20.0, 300.0}) {
        SCOPED_TRACE(r);
        const stats::RangeQuantiles pair = stats::StudentizedRangeQuantiles(0.95, 0.99, 100, r, fault);
        EXPECT_NEAR(pair.first, rangeQuantile(0.95, 100, r), 1e-10 * pair.first);
        EXPECT_NEAR(pair.second, rangeQuantile(0.99, 100, r), 1e-10 * pair.second);
    }
}

TEST(StudentizedRangeQuantiles, ReportsBadArgumentsForEitherPoint)
{
    RangeFault fault = RangeFault::None;
    stats::RangeQuantiles q = stats::StudentizedRangeQuantiles(0.95, 0.995, 10, 3, fault);
    EXPECT_EQ(fault, RangeFault::BadProbability);
    EXPECT_EQ(q.first, 0.0);
    EXPECT_EQ(q.second, 0.0);
    q = stats::StudentizedRangeQuantiles(0.95, 0.99, 10, 1, fault);
    EXPECT_EQ(fault, RangeFault::BadDegrees);
    EXPECT_EQ(q.first, 0.0);
}

// Numbers of groups and within-groups df a one-way design can have give
// finite quantiles at .95 and .99, the .99 point above the .95 point and
// both rising with the number of means.
TEST(StudentizedRangeQuantile, FiniteAndOrderedOverTheDesignRange)
{
    for (double v : {1.0, 2.0, 10.0, 120.0, 16052.0}) {
        double last99 = 0;
        for (double r : {2.0, 3.0, 7.0, 40.0, 300.0, 10000.0}) {
            const double q95 = rangeQuantile(0.95, v, r);
            const double q99 = rangeQuantile(0.99, v, r);
            ASSERT_TRUE(std::isfinite(q95) && std::isfinite(q99)) << "v " << v << " r " << r;
            EXPECT_GT(q99, q95) << "v " << v << " r " << r;
            EXPECT_GT(q99, last99) << "v " << v << " r " << r;
            last99 = q99;
        }
    }
}

}  // namespace
