/*
 * Fits a polynomial of the scores that makes chosen interactions as small as possible, and applies
 * it. BuildModelMatrix has to run first: it stores the contrasts, the interaction columns and the
 * centre and half range of the scores in the state's model. FitPolynomialCoefficients projects
 * Chebyshev polynomials of the scores on those columns, keeps the projections in the model so that
 * a higher degree adds only its own, and solves a constrained least-squares problem.
 * TransformScores evaluates the result and maps it to the original range, which the caller must
 * have set. Failures come back as a title and text to show.
 */
#include "programs/tesselin/engine/kelvornfit.h"

#include "platform/basic.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace tesselin {

namespace {

// Relative size below which an inner product of two contrasts counts as
// zero, and below which a pivot of the fit counts as a dependence.
constexpr double kOrthogonalTolerance = 1e-9;
// Relative to the first pivot, which column pivoting makes the largest.
constexpr double kPivotTolerance = 1e-10;

const QString kKelvornError = QStringLiteral("Kelvorn error!");

KelvornRefusal notDiagonal()
{
    return {kKelvornError, QStringLiteral("The model matrix is not diagonal.  The Kelvorn algorithm cannot be implemented.")};
}

// Starts at 1 because column 0 of the contrast tables is unused; b must be at least as long as a.
// The zero-based vectors of the fit cannot use it.
double dot(const std::vector<double>& a, const std::vector<double>& b)
{
    double sum = 0.0;
    for (size_t i = 1; i < a.size(); ++i)
        sum += a[i] * b[i];
    return sum;
}

// Whether the contrasts of one factor are finite and orthogonal to each
// other and to the constant, relative to their lengths.
bool orthogonal(const std::vector<std::vector<double>>& q)
{
    for (size_t n = 0; n < q.size(); ++n) {
        const double nn = dot(q[n], q[n]);
        if (!std::isfinite(nn) || nn <= 0.0)
            return false;
        // The bound is on the cosine of the angle between two rows, so their scale does not
        // matter. Writing the test as a negated <= makes a NaN fail it as well.
        for (size_t m = 0; m < n; ++m)
            if (!(std::abs(dot(q[n], q[m])) <= kOrthogonalTolerance * std::sqrt(nn * dot(q[m], q[m]))))
                return false;
    }
    return true;
}

// T_1(z)..T_d(z) at one point, entry 0 unused.
void chebyshev(double z, int d, std::vector<double>& t)
{
    // The recurrence is T(j+1) = 2z T(j) - T(j-1), started from T0 = 1 and T1 = z. For z = 0.5 and
    // d = 3 it gives 0.5, -0.5 and -1.
    t.assign(size_t(d) + 1, 0.0);
    double previous = 1.0;
    double current = z;
    for (int j = 1; j <= d; ++j) {
        t[size_t(j)] = current;
        const double next = 2.0 * z * current - previous;
        previous = current;
        current = next;
    }
}

// The cell sums of T_j(z) over the scores, cell by cell.
std::vector<double> cellSums(const EngineState& state, int j)
{
    const KelvornModel& m = state.transform.model;
    const std::vector<double>& y = state.transform.vectors.ReorderedScores;
    const size_t perCell = size_t(m.scoresPerCell);
    std::vector<double> sums(y.size() / perCell, 0.0);
    std::vector<double> t;
    // The reordered scores lie cell by cell with perCell scores each, so i / perCell is the cell:
    // with 4 per cell, score 9 belongs to cell 2.
    for (size_t i = 0; i < y.size(); ++i) {
        chebyshev((y[i] - m.centre) / m.halfRange, j, t);
        sums[i / perCell] += t[size_t(j)];
    }
    return sums;
}

// Applies every factor's contrasts along its axis of a table in cell order
// (first factor slowest): entry (h1..hk) of the result is the sum over the
// cells of the product of the contrasts of degrees h1..hk times the entry.
std::vector<double> contrastTransform(const KelvornModel& m, std::vector<double> table)
{
    const size_t k = m.levels.size();
    std::vector<double> line;
    // The stride is the distance between neighbouring levels of the current factor. For levels 2
    // and 3 the table has 6 entries, and the stride is 3 for the first factor and 1 for the
    // second.
    size_t stride = table.size();
    for (size_t f = 0; f < k; ++f) {
        const size_t levels = size_t(m.levels[f]);
        stride /= levels;
        const size_t block = stride * levels;
        line.resize(levels);
        for (size_t base = 0; base < table.size(); base += block) {
            for (size_t inner = 0; inner < stride; ++inner) {
                // The line is copied out first because the results overwrite the same entries, and
                // each result needs all the old values. Afterwards this axis is indexed by degree
                // instead of level.
                for (size_t l = 0; l < levels; ++l)
                    line[l] = table[base + inner + l * stride];
                for (size_t h = 0; h < levels; ++h) {
                    const std::vector<double>& q = m.EqualSpacing[f][h];
                    double sum = 0.0;
                    for (size_t l = 0; l < levels; ++l)
                        sum += q[l + 1] * line[l];
                    table[base + inner + h * stride] = sum;
                }
            }
        }
    }
    return table;
}

// Adds the projections of T_j(z), j = 1..d, that are not yet computed.
void extendProjections(EngineState& state, int d)
{
    KelvornModel& m = state.transform.model;
    const size_t k = m.levels.size();
    // Projection[j - 1] belongs to T_j, so its size tells which degrees are done. Raising the
    // degree from 4 to 5 costs one more pass over the scores, not five.
    while (int(m.Projection.size()) < d) {
        const int j = int(m.Projection.size()) + 1;
        const std::vector<double> transformed = contrastTransform(m, cellSums(state, j));
        std::vector<double> column;
        column.reserve(m.columns.size());
        for (const ModelColumn& c : m.columns) {
            // Mixed-radix index in the same order as the cells; a factor outside the source has
            // degree 0 and is summed over its levels. With levels 2 and 3, degrees (1, 2) give
            // position 1 * 3 + 2 = 5.
            size_t position = 0;
            for (size_t f = 0; f < k; ++f)
                position = position * size_t(m.levels[f]) + size_t(c.degree[f]);
            // Dividing by the root of the cross-product gives the column unit length, so the
            // squares of the projections add up to the pooled sum of squares.
            column.push_back(transformed[position] / std::sqrt(c.crossProduct));
        }
        m.Projection.push_back(std::move(column));
    }
}

// The least-squares solution of columns * x = rhs by Householder QR with
// column pivoting; none when a pivot is zero or below kPivotTolerance of the
// first (the columns are dependent) or the columns are fewer in rows than in
// number.
std::optional<std::vector<double>> leastSquares(std::vector<std::vector<double>> a, std::vector<double> rhs)
{
    const size_t n = a.size();
    const size_t rows = rhs.size();
    if (n == 0 || rows < n)
        return std::nullopt;
    std::vector<size_t> permutation(n);
    for (size_t j = 0; j < n; ++j)
        permutation[j] = j;
    std::vector<double> diagonal(n, 0.0);
    for (size_t k = 0; k < n; ++k) {
        // The remaining column with the largest norm from row k down becomes the pivot. The norms
        // are computed afresh at each step, so no rounding error from updating them builds up.
        size_t best = k;
        double bestNorm = -1.0;
        for (size_t j = k; j < n; ++j) {
            double norm = 0.0;
            for (size_t i = k; i < rows; ++i)
                norm += a[j][i] * a[j][i];
            if (norm > bestNorm) {
                bestNorm = norm;
                best = j;
            }
        }
        std::swap(a[k], a[best]);
        std::swap(permutation[k], permutation[best]);
        const double norm = std::sqrt(bestNorm);
        // If every remaining norm is NaN, bestNorm is still -1 and its root is NaN, which the
        // finiteness test catches here.
        if (!std::isfinite(norm) || norm == 0.0 || (k > 0 && norm <= kPivotTolerance * std::abs(diagonal[0])))
            return std::nullopt;
        // Alpha takes the sign opposite to the pivot entry so that v[0] is a sum of magnitudes and
        // nothing cancels. For the column (3, 4) the norm is 5, alpha is -5 and v is (8, 4); the
        // reflection takes the column to (-5, 0).
        const double alpha = a[k][k] > 0 ? -norm : norm;
        std::vector<double> v(a[k].begin() + std::ptrdiff_t(k), a[k].end());
        v[0] -= alpha;
        double vv = 0.0;
        for (double x : v)
            vv += x * x;
        auto reflect = [&](std::vector<double>& column) {
            double s = 0.0;
            for (size_t i = 0; i < v.size(); ++i)
                s += v[i] * column[k + i];
            s = 2.0 * s / vv;
            for (size_t i = 0; i < v.size(); ++i)
                column[k + i] -= s * v[i];
        };
        if (vv > 0.0) {
            // Column k itself is not reflected: its diagonal entry is kept in diagonal[k], and the
            // back substitution reads only a[j][k] with j > k. What a[k] holds from row k down is
            // stale from here on.
            for (size_t j = k + 1; j < n; ++j)
                reflect(a[j]);
            reflect(rhs);
        }
        diagonal[k] = alpha;
    }
    std::vector<double> x(n, 0.0);
    // Back substitution from the last unknown to the first. Entries of rhs from row n on are the
    // residual and are not needed.
    for (size_t k = n; k-- > 0;) {
        double s = rhs[k];
        for (size_t j = k + 1; j < n; ++j)
            s -= a[j][k] * x[j];
        x[k] = s / diagonal[k];
    }
    std::vector<double> solution(n, 0.0);
    // Undoes the pivoting: position j of the triangular system holds the caller's column
    // permutation[j].
    for (size_t j = 0; j < n; ++j)
        solution[permutation[j]] = x[j];
    return solution;
}

KelvornRefusal dependentPowers(int degree)
{
    return {kKelvornError,
            QStringLiteral("The polynomial of degree%1 cannot be fitted: its powers of the scores do not differ "
                           "in their interactions (the scores take too few distinct values for this degree).")
                .arg(Str(degree))};
}

}  // namespace

std::vector<std::vector<double>> EqualSpacingPolynomials(int levels)
{
    const int l = levels;
    std::vector<std::vector<double>> q(size_t(l), std::vector<double>(size_t(l) + 1, 0.0));
    for (int i = 1; i <= l; ++i) {
        const int x = i - 1;
        q[0][size_t(i)] = 1.0;
        if (l > 1)
            q[1][size_t(i)] = 1.0 - 2.0 * x / (l - 1);
        // The bound l - 2 keeps the divisor c at 1 or more. For three levels, n = 1 gives (6 - 4)
        // / 2 = 1, (0 - 4) / 2 = -2 and (6 - 4) / 2 = 1, the quadratic contrast 1, -2, 1.
        for (int n = 1; n <= l - 2; ++n) {
            const std::int64_t a = std::int64_t(2 * n + 1) * (l - 1 - 2 * x);
            const std::int64_t b = std::int64_t(n) * (l + n);
            const std::int64_t c = std::int64_t(n + 1) * (l - 1 - n);
            q[size_t(n) + 1][size_t(i)] =
                (double(a) * q[size_t(n)][size_t(i)] - double(b) * q[size_t(n) - 1][size_t(i)]) / double(c);
        }
    }
    for (size_t n = 1; n < q.size(); ++n) {
        for (int pass = 0; pass < 2; ++pass) {
            for (size_t m = 0; m < n; ++m) {
                // The factor is taken from the row as already corrected for the earlier m, not
                // from the original row, which loses less accuracy.
                const double factor = dot(q[n], q[m]) / dot(q[m], q[m]);
                for (size_t i = 1; i < q[n].size(); ++i)
                    q[n][i] -= factor * q[m][i];
            }
        }
    }
    return q;
}

// Computes n! / (r! (n - r)!), for example 120 / (2 * 6) = 10 for 5 over 2. It expects 0 <= r <= n
// and n at most 20, since 21! no longer fits 64 bits.
std::int32_t BinomialCoefficient(int n, int r)
{
    std::int64_t all = 1, first = 1, second = 1;
    for (int i = 2; i <= n; ++i) {
        all *= i;
        if (i <= r)
            first *= i;
        if (i <= n - r)
            second *= i;
    }
    return std::int32_t(std::llround(double(all) / double(first * second)));
}

unsigned SourceFactors(int k, int code)
{
    if (code >= 1 && code <= k)
        return 1u << (code - 1);
    // Counting goes on from the main effects through the subsets of each order until it reaches
    // the code. With k = 4 the pairs are numbers 5 to 10, and code 8 is the pair of factors 1 and
    // 2, mask 6.
    int count = k;
    for (int order = 2; order <= k; ++order) {
        // The order-factor subsets in lexicographic order.
        std::vector<int> members(static_cast<size_t>(order));
        for (int i = 0; i < order; ++i)
            members[size_t(i)] = i;
        while (true) {
            if (++count == code) {
                unsigned mask = 0;
                for (int f : members)
                    mask |= 1u << f;
                return mask;
            }
            int i = order - 1;
            // Finds the rightmost member that can still grow; member i can reach k - order + i at
            // most. When none can, this order is used up and the next one starts.
            while (i >= 0 && members[size_t(i)] == k - order + i)
                --i;
            if (i < 0)
                break;
            ++members[size_t(i)];
            // The members after the raised one restart at the smallest values that keep the subset
            // ascending: with k = 4, {0, 3} is followed by {1, 2}.
            for (int j = i + 1; j < order; ++j)
                members[size_t(j)] = members[size_t(j) - 1] + 1;
        }
    }
    return 0;
}

std::optional<KelvornRefusal> BuildModelMatrix(EngineState& state)
{
    TransformationState& t = state.transform;
    const KelvornVectors& v = t.vectors;
    // Built aside and moved into the state only at the end, so a refusal leaves the earlier model
    // in place.
    KelvornModel m;
    m.levels = v.SubstantiveFactors;
    const int k = int(m.levels.size());
    size_t cells = 1;
    for (int l : m.levels)
        cells *= size_t(l);
    // Assumes that every cell holds the same number of scores; cellSums relies on it too.
    m.scoresPerCell = int(v.ReorderedScores.size() / cells);
    for (int l : m.levels) {
        m.EqualSpacing.push_back(EqualSpacingPolynomials(l));
        if (!orthogonal(m.EqualSpacing.back()))
            return notDiagonal();
    }
    for (int c = 1; c <= t.SourcesToReduceCount && size_t(c) < t.SourcesToReduceCodes.size(); ++c) {
        const unsigned factors = SourceFactors(k, t.SourcesToReduceCodes[size_t(c)]);
        // Skips main effects and codes that SourceFactors does not know, so only interactions give
        // columns.
        if (std::popcount(factors) < 2)
            continue;
        ModelColumn column;
        column.factors = factors;
        column.degree.assign(size_t(k), 0);
        for (int f = 0; f < k; ++f)
            if (factors & (1u << f))
                column.degree[size_t(f)] = 1;
        // Steps through the degrees like an odometer, each involved factor running from 1 to
        // levels - 1. An interaction of factors with 2 and 3 levels gives (1, 1) and (1, 2), one
        // column per degree of freedom.
        while (true) {
            double g = m.scoresPerCell;
            // Uninvolved factors enter with the constant row, whose squared length is their number
            // of levels. With 4 scores per cell and factors of 2 and 3 levels, degrees (1, 1) give
            // 4 * 2 * 2 = 16.
            for (int f = 0; f < k; ++f) {
                const std::vector<double>& q = m.EqualSpacing[size_t(f)][size_t(column.degree[size_t(f)])];
                g *= dot(q, q);
            }
            column.crossProduct = g;
            m.columns.push_back(column);
            // The last factor's degree fastest.
            int f = k - 1;
            for (; f >= 0; --f) {
                if (!(factors & (1u << f)))
                    continue;
                if (++column.degree[size_t(f)] < m.levels[size_t(f)])
                    break;
                column.degree[size_t(f)] = 1;
            }
            if (f < 0)
                break;
        }
    }
    if (m.columns.empty())
        return notDiagonal();
    for (const ModelColumn& c : m.columns)
        if (!std::isfinite(c.crossProduct) || c.crossProduct <= 0.0)
            return notDiagonal();

    const auto [low, high] = std::minmax_element(v.OriginalScores.begin(), v.OriginalScores.end());
    if (low == v.OriginalScores.end() || !(*high > *low))
        return KelvornRefusal{kKelvornError,
                              QStringLiteral("All the scores are equal, so no polynomial of them can change "
                                             "their interactions.  The Kelvorn algorithm cannot be implemented.")};
    // Maps the scores to -1..1, where Chebyshev polynomials stay within -1..1. Scores from 2 to 10
    // give centre 6 and half range 4.
    m.centre = 0.5 * (*high + *low);
    m.halfRange = 0.5 * (*high - *low);
    // The fresh model has no projections yet, so those computed from earlier scores are dropped
    // with the old one.
    t.model = std::move(m);
    return std::nullopt;
}

std::optional<KelvornRefusal> FitPolynomialCoefficients(EngineState& state, int degree, PolynomialFit& fit)
{
    const int d = degree;
    Q_ASSERT(d >= 2);
    extendProjections(state, d);
    const KelvornModel& m = state.transform.model;
    const size_t p = m.columns.size();

    // The constraint: the coefficient of y is the derivative at y = 0,
    // sum of a_j T_j'(z0) / halfRange with T_j' = j U_(j-1).
    const double z0 = -m.centre / m.halfRange;
    std::vector<double> constraint(size_t(d), 0.0);
    double previous = 0.0, current = 1.0;  // U_(-1) and U_0
    double length = 0.0;
    for (int j = 1; j <= d; ++j) {
        // For scores from 2 to 10, z0 is -1.5 and the first two entries are 1 / 4 = 0.25 and 2 *
        // (-3) / 4 = -1.5.
        constraint[size_t(j) - 1] = j * current / m.halfRange;
        length += constraint[size_t(j) - 1] * constraint[size_t(j) - 1];
        const double next = 2.0 * z0 * current - previous;
        previous = current;
        current = next;
    }
    length = std::sqrt(length);
    if (!std::isfinite(length) || length == 0.0)
        return KelvornRefusal{kKelvornError,
                              QStringLiteral("The scores are too large for a polynomial of degree%1.").arg(Str(d))};

    // a = a0 + N b: a0 = the unit constraint direction, N the columns 2..d
    // of the Householder reflection that takes it to the first axis.
    std::vector<double> u(static_cast<size_t>(d));
    for (size_t j = 0; j < size_t(d); ++j)
        u[j] = constraint[j] / length;
    std::vector<double> w = u;
    // The sign is chosen to avoid cancellation in w[0]. For u = (0.6, 0.8), w is (1.6, 0.8) and
    // the single basis column is (-0.8, 0.6), orthogonal to u.
    w[0] += u[0] >= 0 ? 1.0 : -1.0;
    double ww = 0.0;
    for (double x : w)
        ww += x * x;
    std::vector<std::vector<double>> columns(size_t(d) - 1, std::vector<double>(p, 0.0));
    std::vector<double> rhs(p, 0.0);
    for (size_t r = 0; r < p; ++r) {
        // The sum of squares is |P(u + N b)|^2 with P the projections, so the system to solve is P
        // N b = -P u. Any b leaves the constraint's value unchanged because N is orthogonal to u.
        for (size_t j = 0; j < size_t(d); ++j)
            rhs[r] -= m.Projection[j][r] * u[j];
    }
    std::vector<std::vector<double>> nullBasis(size_t(d) - 1, std::vector<double>(size_t(d), 0.0));
    for (size_t c = 1; c < size_t(d); ++c) {
        for (size_t j = 0; j < size_t(d); ++j)
            nullBasis[c - 1][j] = (j == c ? 1.0 : 0.0) - 2.0 * w[j] * w[c] / ww;
        for (size_t r = 0; r < p; ++r)
            for (size_t j = 0; j < size_t(d); ++j)
                columns[c - 1][r] += m.Projection[j][r] * nullBasis[c - 1][j];
    }
    const std::optional<std::vector<double>> b = leastSquares(std::move(columns), std::move(rhs));
    if (!b)
        return dependentPowers(d);

    std::vector<double> a = u;
    for (size_t c = 0; c + 1 < size_t(d); ++c)
        for (size_t j = 0; j < size_t(d); ++j)
            a[j] += (*b)[c] * nullBasis[c][j];
    // So far the coefficient of y is about the length of the constraint, not 1. Dividing by it
    // keeps the minimum, because scaling all coefficients multiplies every candidate's sum of
    // squares by the same factor.
    double scale = 0.0;
    for (size_t j = 0; j < size_t(d); ++j)
        scale += constraint[j] * a[j];
    if (!std::isfinite(scale) || scale == 0.0)
        return dependentPowers(d);
    fit.chebyshev.assign(size_t(d) + 1, 0.0);
    for (size_t j = 0; j < size_t(d); ++j)
        fit.chebyshev[j + 1] = a[j] / scale;

    // The powers of y: T_j(z) as powers of z, then z = (y - centre) / halfRange.
    std::vector<std::vector<double>> tz(size_t(d) + 1, std::vector<double>(size_t(d) + 1, 0.0));
    tz[0][0] = 1.0;
    tz[1][1] = 1.0;
    // Row j holds T_j by powers of z: T_2 = 2z^2 - 1 becomes -1, 0, 2.
    for (size_t j = 1; j < size_t(d); ++j)
        for (size_t n = 0; n <= size_t(d); ++n)
            tz[j + 1][n] = (n > 0 ? 2.0 * tz[j][n - 1] : 0.0) - tz[j - 1][n];
    std::vector<double> zPowers(size_t(d) + 1, 0.0);
    for (size_t j = 1; j <= size_t(d); ++j)
        for (size_t n = 0; n <= size_t(d); ++n)
            zPowers[n] += fit.chebyshev[j] * tz[j][n];
    fit.coefficients.assign(size_t(d) + 1, 0.0);
    // Expands each power of (y - centre) / halfRange by the binomial theorem. Power 0 is left out,
    // since a constant shifts all scores alike. For n = 3 the running binomial is 1, 3, 3 as i
    // goes down from 3 to 1.
    for (size_t n = 1; n <= size_t(d); ++n) {
        const double scaleN = std::pow(m.halfRange, -double(n));
        double binomial = 1.0;  // n over i, i from n down
        for (size_t i = n; i >= 1; --i) {
            fit.coefficients[i] += zPowers[n] * binomial * std::pow(-m.centre, double(n - i)) * scaleN;
            binomial = binomial * double(i) / double(n - i + 1);
        }
    }
    // The constraint already makes this 1 up to rounding; setting it removes the rounding.
    // TransformScores uses the Chebyshev form, so this affects only the coefficients by power of
    // y.
    fit.coefficients[1] = 1.0;
    for (double c : fit.coefficients)
        if (!std::isfinite(c))
            return KelvornRefusal{kKelvornError,
                                  QStringLiteral("The scores are too large for a polynomial of degree%1.").arg(Str(d))};
    return std::nullopt;
}

std::optional<KelvornRefusal> TransformScores(const EngineState& state, const PolynomialFit& fit,
                                              std::vector<double>& transformed)
{
    const TransformationState& x = state.transform;
    const KelvornModel& m = x.model;
    const std::vector<double>& y = x.vectors.OriginalScores;
    const int d = int(fit.chebyshev.size()) - 1;
    std::vector<double> out(y.size(), 0.0);
    std::vector<double> t;
    for (size_t i = 0; i < y.size(); ++i) {
        chebyshev((y[i] - m.centre) / m.halfRange, d, t);
        for (int j = 1; j <= d; ++j)
            out[i] += fit.chebyshev[size_t(j)] * t[size_t(j)];
    }
    // Needs at least one score; BuildModelMatrix refuses an empty set.
    const auto [low, high] = std::minmax_element(out.begin(), out.end());
    const double range = *high - *low;
    // The range is compared with the size of the values because a spread of mere rounding noise
    // would otherwise be stretched to the full original range.
    if (!std::isfinite(range) || !(range > 1e-12 * std::max(std::abs(*high), std::abs(*low))))
        return KelvornRefusal{kKelvornError,
                              QStringLiteral("The polynomial of degree%1 gives every score the same value, so "
                                             "the transformed scores cannot be rescaled to the range of the "
                                             "original scores.")
                                  .arg(Str(d))};
    // The slope is positive, so the order of the transformed values is kept. Values from 1 to 5
    // mapped to 2..10 get a = 8 / 4 = 2 and b = 2 - 2 * 1 = 0.
    const double a = (x.OriginalMax - x.OriginalMin) / range;
    const double b = x.OriginalMin - a * *low;
    for (double& value : out)
        value = a * value + b;
    transformed = std::move(out);
    return std::nullopt;
}

}  // namespace tesselin
