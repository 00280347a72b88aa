#include "programs/lisketh/engine/trendcoefficients.h"

#include "platform/basic.h"
#include "platform/basicerror.h"
#include "programs/lisketh/engine/doublepair.h"

#include <cmath>

namespace lisketh {

NearUnitScaling NearUnitScalingOf(const std::vector<double>& values)
{
    // The largest magnitude in four lanes, two to a register, so that the
    // comparisons over thousands of coefficients do not wait on one
    // another. A value that is not a number is passed over, as by fmax.
    DoublePair low = {0.0, 0.0}, high = {0.0, 0.0};
    size_t i = 0;
    for (; i + 4 <= values.size(); i += 4) {
        const DoublePair lowNext = Magnitude(PairAt(values.data() + i));
        const DoublePair highNext = Magnitude(PairAt(values.data() + i + 2));
        low = lowNext > low ? lowNext : low;
        high = highNext > high ? highNext : high;
    }
    const auto larger = [](double magnitude, double largest) { return magnitude > largest ? magnitude : largest; };
    double largest = larger(larger(low[1], low[0]), larger(high[1], high[0]));
    for (; i < values.size(); ++i)
        largest = larger(std::fabs(values[i]), largest);
    NearUnitScaling scaling;
    if (!(largest > 0.0) || !std::isfinite(largest))
        return scaling;
    scaling.exponent = std::ilogb(largest);
    // A product with a power of two is rounded once, as ldexp rounds, so the
    // two agree wherever 2^-exponent itself is a double.
    scaling.byFactor = scaling.exponent >= -1023;
    if (scaling.byFactor)
        scaling.factor = std::ldexp(1.0, -scaling.exponent);
    return scaling;
}

std::vector<double> NearUnitScale(const std::vector<double>& values)
{
    const NearUnitScaling scaling = NearUnitScalingOf(values);
    std::vector<double> scaled(values.size());
    for (size_t i = 0; i < values.size(); ++i)
        scaled[i] = scaling(values[i]);
    return scaled;
}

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
std::vector<double> standardised(const std::vector<double>& abscissas, const std::vector<int>& sizes)
{
    const std::vector<double> x = NearUnitScale(abscissas);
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

// The rows of the orthonormal vectors, one after the other in one block.
struct Rows {
    std::vector<double> values;
    size_t length;
    double* row(size_t e) { return values.data() + e * length; }
};

// Removes from v its projection on the unit vector `row`.
void subtractProjection(const double* row, double* v, size_t k)
{
    const double a = dot(row, v, k);
    for (size_t i = 0; i < k; ++i)
        v[i] -= a * row[i];
}

// Removes from v its projections on the orthonormal rows 0..count-1:
// all projections first, then all subtractions (one classical pass). The
// rows are taken four at a time, so that each value of v is read once for
// four products and written once for four subtractions. The function starts
// on a cache line: how its inner loops fell across the processor's fetch
// blocks moved the time of every trend computation by a tenth from one
// build to the next as the code before it changed.
[[gnu::aligned(64)]] void subtractProjections(Rows& q, size_t count, double* w, std::vector<double>& projections)
{
    const size_t k = q.length;
    size_t e = 0;
    for (; e + 4 <= count; e += 4) {
        const double *a = q.row(e), *b = q.row(e + 1), *c = q.row(e + 2), *d = q.row(e + 3);
        double sa = 0.0, sb = 0.0, sc = 0.0, sd = 0.0;
        for (size_t i = 0; i < k; ++i) {
            sa += a[i] * w[i];
            sb += b[i] * w[i];
            sc += c[i] * w[i];
            sd += d[i] * w[i];
        }
        projections[e] = sa;
        projections[e + 1] = sb;
        projections[e + 2] = sc;
        projections[e + 3] = sd;
    }
    for (; e < count; ++e)
        projections[e] = dot(q.row(e), w, k);
    e = 0;
    for (; e + 4 <= count; e += 4) {
        const double *a = q.row(e), *b = q.row(e + 1), *c = q.row(e + 2), *d = q.row(e + 3);
        const double pa = projections[e], pb = projections[e + 1], pc = projections[e + 2], pd = projections[e + 3];
        for (size_t i = 0; i < k; ++i)
            w[i] -= (pa * a[i] + pb * b[i]) + (pc * c[i] + pd * d[i]);
    }
    for (; e < count; ++e) {
        const double pa = projections[e];
        const double* a = q.row(e);
        for (size_t i = 0; i < k; ++i)
            w[i] -= pa * a[i];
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
    Rows q{std::vector<double>((size_t(degrees) + 1) * k), k};
    for (size_t i = 0; i < k; ++i)
        q.row(0)[i] = root[i] / std::sqrt(count);
    std::vector<double> projections(size_t(degrees) + 1);
    for (size_t d = 1; d <= size_t(degrees); ++d) {
        double* v = q.row(d);
        const double* previous = q.row(d - 1);
        for (size_t i = 0; i < k; ++i)
            v[i] = z[i] * previous[i];
        const double start = std::sqrt(dot(v, v, k));
        // The three-term recurrence of orthogonal polynomials: z P_{d-1}
        // less its parts along P_{d-1} and P_{d-2} is orthogonal to every
        // earlier polynomial in exact arithmetic.
        subtractProjection(previous, v, k);
        if (d >= 2)
            subtractProjection(q.row(d - 2), v, k);
        // In rounding arithmetic it is not, by far, for many groups: a full
        // pass over every earlier polynomial takes away what rounding left,
        // and, twice being enough, a second pass follows whenever the first
        // removed more than half of the vector's square length.
        const double before = std::sqrt(dot(v, v, k));
        subtractProjections(q, d, v, projections);
        double after = std::sqrt(dot(v, v, k));
        if (after <= before * M_SQRT1_2) {
            subtractProjections(q, d, v, projections);
            after = std::sqrt(dot(v, v, k));
        }
        // Nothing left beyond rounding: two abscissas that cannot be told
        // apart, so that this degree has no polynomial of its own.
        if (!(after > kDependent * start) || !std::isfinite(after))
            throw BasicError(BasicError::DivisionByZero);
        for (size_t i = 0; i < k; ++i)
            v[i] /= after;
    }
    CoefficientSets sets;
    sets.reserve(size_t(degrees));
    for (size_t d = 1; d <= size_t(degrees); ++d) {
        const double* row = q.row(d);
        std::vector<double>& set = sets.emplace_back(k);
        for (size_t i = 0; i < k; ++i)
            set[i] = row[i] / root[i];
    }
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
