// Trend coefficients against the classical orthogonal polynomial contrasts
// (closed forms), against a printed table of weighted coefficients worked
// from the textbook Gram-Schmidt construction, and against an independent
// formulation computed here in long double: the Householder QR of the
// weighted Vandermonde matrix sqrt(n_i) x_i^d, whose Q columns (signs
// chosen so that R has a positive diagonal) divided by sqrt(n_i) are the
// unit-length weighted orthogonal polynomials with positive leading
// coefficients.

#include "programs/lisketh/engine/trendcoefficients.h"

#include "tests/support/errornumber.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace lisketh;

using LongMatrix = std::vector<std::vector<long double>>;  // [column][row]

// Householder QR of the columns sqrt(n_i) x_i^d, d = 0..degrees: the
// coefficient sets d = 1..degrees.
CoefficientSets vandermondeQr(const std::vector<double>& x, const std::vector<int>& n, int degrees)
{
    const size_t k = x.size(), columns = size_t(degrees) + 1;
    LongMatrix a(columns, std::vector<long double>(k));
    for (size_t d = 0; d < columns; ++d)
        for (size_t i = 0; i < k; ++i)
            a[d][i] = std::sqrt((long double)n[i]) * std::pow((long double)x[i], (long double)d);
    std::vector<std::vector<long double>> reflectors;
    std::vector<long double> diagonal(columns);
    for (size_t d = 0; d < columns; ++d) {
        long double norm = 0;
        for (size_t i = d; i < k; ++i)
            norm += a[d][i] * a[d][i];
        norm = std::sqrt(norm);
        const long double alpha = a[d][d] > 0 ? -norm : norm;
        std::vector<long double> v(k, 0);
        for (size_t i = d; i < k; ++i)
            v[i] = a[d][i];
        v[d] -= alpha;
        long double vv = 0;
        for (size_t i = d; i < k; ++i)
            vv += v[i] * v[i];
        for (size_t c = d; c < columns; ++c) {
            long double s = 0;
            for (size_t i = d; i < k; ++i)
                s += v[i] * a[c][i];
            for (size_t i = d; i < k; ++i)
                a[c][i] -= 2 * s / vv * v[i];
        }
        diagonal[d] = a[d][d];
        reflectors.push_back(v);
    }
    // Q e_d = H_0 H_1 ... H_degrees e_d, signed by R's diagonal.
    CoefficientSets sets;
    for (size_t d = 1; d < columns; ++d) {
        std::vector<long double> q(k, 0);
        q[d] = diagonal[d] > 0 ? 1 : -1;
        for (size_t r = columns; r-- > 0;) {
            const std::vector<long double>& v = reflectors[r];
            long double vv = 0, s = 0;
            for (size_t i = r; i < k; ++i) {
                vv += v[i] * v[i];
                s += v[i] * q[i];
            }
            for (size_t i = r; i < k; ++i)
                q[i] -= 2 * s / vv * v[i];
        }
        std::vector<double> set;
        for (size_t i = 0; i < k; ++i)
            set.push_back(double(q[i] / std::sqrt((long double)n[i])));
        sets.push_back(set);
    }
    return sets;
}

// The textbook construction in long double: z standardised by the weighted
// mean and standard deviation (divisor N), P_0 = 1 / sqrt(N), and P_d the
// normalised residual of z^d after its projections on P_0 .. P_{d-1}, all
// taken of the raw power.
CoefficientSets textbookGramSchmidt(const std::vector<double>& x, const std::vector<int>& n, int degrees)
{
    const size_t k = x.size();
    long double count = 0, sum = 0, squares = 0;
    for (size_t i = 0; i < k; ++i) {
        count += n[i];
        sum += n[i] * (long double)x[i];
    }
    const long double mean = sum / count;
    for (size_t i = 0; i < k; ++i)
        squares += n[i] * ((long double)x[i] - mean) * ((long double)x[i] - mean);
    const long double sd = std::sqrt(squares / count);
    LongMatrix p(1, std::vector<long double>(k, 1 / std::sqrt(count)));
    CoefficientSets sets;
    for (int d = 1; d <= degrees; ++d) {
        std::vector<long double> power(k), q(k);
        for (size_t i = 0; i < k; ++i)
            q[i] = power[i] = std::pow(((long double)x[i] - mean) / sd, (long double)d);
        for (const std::vector<long double>& earlier : p) {
            long double a = 0;
            for (size_t i = 0; i < k; ++i)
                a += n[i] * power[i] * earlier[i];
            for (size_t i = 0; i < k; ++i)
                q[i] -= a * earlier[i];
        }
        long double length = 0;
        for (size_t i = 0; i < k; ++i)
            length += n[i] * q[i] * q[i];
        std::vector<double> set;
        for (size_t i = 0; i < k; ++i) {
            q[i] /= std::sqrt(length);
            set.push_back(double(q[i]));
        }
        p.push_back(q);
        sets.push_back(set);
    }
    return sets;
}

void expectSetsNear(const CoefficientSets& got, const CoefficientSets& want, double tolerance)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t d = 0; d < want.size(); ++d) {
        ASSERT_EQ(got[d].size(), want[d].size());
        for (size_t i = 0; i < want[d].size(); ++i)
            EXPECT_NEAR(got[d][i], want[d][i], tolerance) << "degree " << d + 1 << ", group " << i + 1;
    }
}

TEST(TrendCoefficients, ClassicalContrastsForEqualSpacingAndSizes)
{
    const double r10 = std::sqrt(10.0), r30 = std::sqrt(30.0), r20 = std::sqrt(20.0);
    // (-1, 0, 1) and (1, -2, 1) scaled to sum n c^2 = 1 with n = 5.
    expectSetsNear(WeightedOrthogonalCoefficients({1, 2, 3}, {5, 5, 5}, 2),
                   {{-1 / r10, 0, 1 / r10},
                    {1 / r30, -2 / r30, 1 / r30}},
                   1e-14);
    // (-3, -1, 1, 3) / sqrt 20, (1, -1, -1, 1) / 2, (-1, 3, -3, 1) / sqrt 20.
    expectSetsNear(WeightedOrthogonalCoefficients({1, 2, 3, 4}, {1, 1, 1, 1}, 3),
                   {{-3 / r20, -1 / r20, 1 / r20, 3 / r20}, {0.5, -0.5, -0.5, 0.5}, {-1 / r20, 3 / r20, -3 / r20, 1 / r20}},
                   1e-14);
}

// Coefficients worked to six decimals by the textbook construction
// (standardised abscissas, Gram-Schmidt on their powers).
TEST(TrendCoefficients, PrintedWeightedCoefficients)
{
    struct Row {
        std::vector<double> x;
        std::vector<int> n;
        CoefficientSets sets;
    };
    const Row rows[] = {
        {{1, 2, 3}, {5, 5, 5}, {{-0.316228, 0, 0.316228}, {0.182574, -0.365148, 0.182574}}},
        {{1, 2, 3, 4},
         {1, 1, 1, 1},
         {{-0.670820, -0.223607, 0.223607, 0.670820}, {0.5, -0.5, -0.5, 0.5}, {-0.223607, 0.670820, -0.670820, 0.223607}}},
        {{3, 2, 1}, {5, 5, 5}, {{0.316228, 0, -0.316228}, {0.182574, -0.365148, 0.182574}}},
        {{1, 2, 4}, {2, 3, 5}, {{-0.455733, -0.202548, 0.303822}, {0.438529, -0.438529, 0.087706}}},
    };
    for (const Row& row : rows)
        expectSetsNear(WeightedOrthogonalCoefficients(row.x, row.n, int(row.x.size()) - 1), row.sets, 5.1e-7);
}

// Unequal spacing and sizes: the same polynomials as the long double QR,
// and as the textbook construction in long double, to 1e-12 for up to
// eight groups.
TEST(TrendCoefficients, AgreeWithLongDoubleQrOfTheWeightedVandermondeMatrix)
{
    struct Case {
        std::vector<double> x;
        std::vector<int> n;
    };
    const Case cases[] = {
        {{1, 2, 4}, {2, 3, 5}},
        {{0.5, 1, 2, 4, 8}, {3, 1, 4, 1, 5}},
        {{-3, -1.25, 0, 0.75, 2.5, 6}, {2, 7, 1, 8, 2, 8}},
        {{10, 9, 7, 4, 0, -5, -11, -18}, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x.size());
        const int degrees = int(c.x.size()) - 1;
        const CoefficientSets sets = WeightedOrthogonalCoefficients(c.x, c.n, degrees);
        expectSetsNear(sets, vandermondeQr(c.x, c.n, degrees), 1e-12);
        expectSetsNear(sets, textbookGramSchmidt(c.x, c.n, degrees), 1e-12);
    }
}

TEST(TrendCoefficients, StandardisationAndOrderOfTheAbscissas)
{
    const std::vector<int> n{2, 3, 5, 4};
    const CoefficientSets base = WeightedOrthogonalCoefficients({1, 2, 4, 7}, n, 3);
    // Abscissas 10 x + 1000 give the same sets.
    expectSetsNear(WeightedOrthogonalCoefficients({1010, 1020, 1040, 1070}, n, 3), base, 1e-12);
    // The groups in reverse order keep their own coefficients.
    const CoefficientSets reversed = WeightedOrthogonalCoefficients({7, 4, 2, 1}, {4, 5, 3, 2}, 3);
    for (size_t d = 0; d < 3; ++d)
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(reversed[d][3 - i], base[d][i], 1e-13);
    // Fewer degrees give the leading sets alone.
    expectSetsNear(WeightedOrthogonalCoefficients({1, 2, 4, 7}, n, 1), {base[0]}, 1e-15);
    // Abscissas whose squares lie beyond the range of doubles, or below it,
    // give the same sets too.
    for (double scale : {1e300, 1e200, -1e300, 1e-170, 1e-300}) {
        SCOPED_TRACE(scale);
        const CoefficientSets scaled =
            WeightedOrthogonalCoefficients({1 * scale, 2 * scale, 4 * scale, 7 * scale}, n, 3);
        if (scale > 0) {
            expectSetsNear(scaled, base, 1e-12);
        } else {
            for (size_t d = 0; d < 3; ++d)
                for (size_t i = 0; i < 4; ++i)
                    EXPECT_NEAR(scaled[d][i], (d % 2 ? 1 : -1) * base[d][i], 1e-12);
        }
    }
}

// Sum n_i c_d c_e over the groups.
double weightedProduct(const std::vector<double>& a, const std::vector<double>& b, const std::vector<int>& n)
{
    long double sum = 0;
    for (size_t i = 0; i < n.size(); ++i)
        sum += (long double)n[i] * a[i] * b[i];
    return double(sum);
}

// 300 groups, where the textbook construction no longer gives orthogonal
// sets: every pair of the 299 sets is orthogonal, and each set has unit
// weighted length and weighted sum 0, to 1e-9; the linear set rises with
// the abscissa.
TEST(TrendCoefficients, ThreeHundredGroupsStayOrthonormal)
{
    struct Case {
        const char* name;
        std::vector<double> x;
        std::vector<int> n;
    };
    std::vector<Case> cases(2);
    cases[0].name = "equal spacing, 50 per group";
    cases[1].name = "uneven spacing and sizes";
    for (int i = 0; i < 300; ++i) {
        cases[0].x.push_back(i + 1);
        cases[0].n.push_back(50);
        cases[1].x.push_back(i + 0.3 * std::sin(i) + 0.001 * i * i);
        cases[1].n.push_back(1 + (i * 7) % 13);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CoefficientSets sets = WeightedOrthogonalCoefficients(c.x, c.n, 299);
        ASSERT_EQ(sets.size(), 299u);
        const std::vector<double> ones(300, 1.0);
        double worst = 0.0;
        for (size_t d = 0; d < sets.size(); ++d) {
            worst = std::max(worst, std::fabs(weightedProduct(sets[d], ones, c.n)));
            worst = std::max(worst, std::fabs(weightedProduct(sets[d], sets[d], c.n) - 1.0));
            for (size_t e = 0; e < d; ++e)
                worst = std::max(worst, std::fabs(weightedProduct(sets[d], sets[e], c.n)));
        }
        EXPECT_LT(worst, 1e-9);
        for (size_t i = 1; i < 300; ++i)
            EXPECT_GT(sets[0][i], sets[0][i - 1]);
    }
}

TEST(TrendCoefficients, RefusesWhatHasNoPolynomials)
{
    EXPECT_EQ(errorNumberOf([] { WeightedOrthogonalCoefficients({1, 2, 3}, {1, 1, 1}, 3); }), 5);
    EXPECT_EQ(errorNumberOf([] { WeightedOrthogonalCoefficients({1, 2, 3}, {1, 1, 1}, 0); }), 5);
    EXPECT_EQ(errorNumberOf([] { WeightedOrthogonalCoefficients({1, 2, 3}, {1, 0, 1}, 2); }), 5);
    EXPECT_EQ(errorNumberOf([] { WeightedOrthogonalCoefficients({1, 2}, {1, 1, 1}, 1); }), 5);
    EXPECT_EQ(errorNumberOf([] { WeightedOrthogonalCoefficients({1, INFINITY, 3}, {1, 1, 1}, 2); }), 5);
    EXPECT_EQ(errorNumberOf([] { WeightedOrthogonalCoefficients({2, 2, 2}, {1, 1, 1}, 2); }),
              BasicError::DivisionByZero);
    EXPECT_EQ(errorNumberOf([] { WeightedOrthogonalCoefficients({1, 2, 2}, {1, 1, 1}, 2); }),
              BasicError::DivisionByZero);
}

TEST(ComparisonNames, TrendAndComparisonRowNames)
{
    EXPECT_EQ(ComparisonNames(true, 7), (QStringList{"Linear", "Quad.", "Cubic", "Quartic", "Quintic", " 6-ic", " 7-ic"}));
    EXPECT_EQ(ComparisonNames(false, 2), (QStringList{"Comp. 1", "Comp. 2"}));
}

}  // namespace
