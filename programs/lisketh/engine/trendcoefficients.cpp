#include "programs/lisketh/engine/trendcoefficients.h"

#include "platform/basic.h"
#include "platform/basicerror.h"

#include <cmath>

namespace lisketh {

namespace {

constexpr int kInvalidAbscissas = 5;
constexpr double kDependent = 1e-10;

// Four running sums, so that the products of a long sum are added in a
// pipelined order rather than one after the other.
double dot(const double* a, const double* b, size_t n)
{
    double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        s0 += a[i] * b[i];
        s1 += a[i + 1] * b[i + 1];
        s2 += a[i + 2] * b[i + 2];
        s3 += a[i + 3] * b[i + 3];
    }
    for (; i < n; ++i)
        s0 += a[i] * b[i];
    return (s0 + s1) + (s2 + s3);
}

void checkInput(const std::vector<double>& x, const std::vector<int>& sizes, int degrees)
{
    if (x.size() < 2 || x.size() != sizes.size() || degrees < 1 || size_t(degrees) >= x.size())
        throw BasicError(kInvalidAbscissas);
    for (size_t i = 0; i < x.size(); ++i) {
        if (sizes[i] < 1 || !std::isfinite(x[i]))
            throw BasicError(kInvalidAbscissas);
    }
}

// z = (x - weighted mean) / weighted standard deviation, divisor N. The
// deviations are squared directly rather than through mean(x^2) - mean^2,
// which cancels to nothing for large abscissas close together.
std::vector<double> standardised(const std::vector<double>& x, const std::vector<int>& sizes)
{
    double count = 0.0, sum = 0.0;
    for (size_t i = 0; i < x.size(); ++i) {
        count += sizes[i];
        sum += sizes[i] * x[i];
    }
    const double mean = sum / count;
    double squares = 0.0;
    for (size_t i = 0; i < x.size(); ++i)
        squares += sizes[i] * (x[i] - mean) * (x[i] - mean);
    const double sd = std::sqrt(squares / count);
    if (!(sd > 0.0) || !std::isfinite(sd))
        throw BasicError(BasicError::DivisionByZero);
    std::vector<double> z;
    for (double value : x)
        z.push_back((value - mean) / sd);
    return z;
}

// Removes from v its projections on the orthonormal rows q[0..count-1]:
// all projections first, then all subtractions (one classical pass).
void subtractProjections(const std::vector<std::vector<double>>& q, size_t count, std::vector<double>& v,
                         std::vector<double>& projections)
{
    const size_t k = v.size();
    for (size_t e = 0; e < count; ++e)
        projections[e] = dot(q[e].data(), v.data(), k);
    for (size_t e = 0; e < count; ++e) {
        const double a = projections[e];
        const double* row = q[e].data();
        for (size_t i = 0; i < k; ++i)
            v[i] -= a * row[i];
    }
}

}  // namespace

CoefficientSets WeightedOrthogonalCoefficients(const std::vector<double>& abscissas, const std::vector<int>& sizes,
                                               int degrees)
{
    checkInput(abscissas, sizes, degrees);
    const std::vector<double> z = standardised(abscissas, sizes);
    const size_t k = z.size();
    // The work is done on q_d = sqrt(n) P_d, orthonormal in the plain inner
    // product; the coefficients are q_d / sqrt(n).
    std::vector<double> root(k);
    double count = 0.0;
    for (size_t i = 0; i < k; ++i) {
        root[i] = std::sqrt(double(sizes[i]));
        count += sizes[i];
    }
    std::vector<std::vector<double>> q(size_t(degrees) + 1, std::vector<double>(k));
    for (size_t i = 0; i < k; ++i)
        q[0][i] = root[i] / std::sqrt(count);
    std::vector<double> projections(size_t(degrees) + 1);
    for (size_t d = 1; d <= size_t(degrees); ++d) {
        std::vector<double>& v = q[d];
        for (size_t i = 0; i < k; ++i)
            v[i] = z[i] * q[d - 1][i];
        const double before = std::sqrt(dot(v.data(), v.data(), k));
        subtractProjections(q, d, v, projections);
        double after = std::sqrt(dot(v.data(), v.data(), k));
        // Twice is enough: when the first pass removed more than half of
        // the vector's square length, what is left carries the rounding of
        // the removed part, and a second pass takes it away.
        if (after <= before * M_SQRT1_2) {
            subtractProjections(q, d, v, projections);
            after = std::sqrt(dot(v.data(), v.data(), k));
        }
        // Nothing left beyond rounding: two abscissas that cannot be told
        // apart, so that this degree has no polynomial of its own.
        if (!(after > kDependent * before) || !std::isfinite(after))
            throw BasicError(BasicError::DivisionByZero);
        for (size_t i = 0; i < k; ++i)
            v[i] /= after;
    }
    CoefficientSets sets(static_cast<size_t>(degrees), std::vector<double>(k));
    for (size_t d = 1; d <= size_t(degrees); ++d)
        for (size_t i = 0; i < k; ++i)
            sets[d - 1][i] = q[d][i] / root[i];
    return sets;
}

QStringList ComparisonNames(bool trends, int count)
{
    static const char* const kTrendNames[] = {"Linear", "Quad.", "Cubic", "Quartic", "Quintic"};
    QStringList names;
    for (int j = 1; j <= count; ++j) {
        if (!trends)
            names << QStringLiteral("Comp.") + Str(j);
        else if (j <= 5)
            names << QString::fromLatin1(kTrendNames[j - 1]);
        else
            names << Str(j) + QStringLiteral("-ic");
    }
    return names;
}

}  // namespace lisketh
