#include "kelvornreference.h"

#include "platform/basic.h"
#include "programs/tesselin/engine/analysisrequest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tesselin {

namespace {
using RealMatrix = std::vector<std::vector<Real>>;
}  // namespace

// Interaction residuals of the cell means of f(y): m_ij - m_i. - m_.j + m_..
std::vector<Real> Interaction(const TwoWay& w, const std::function<Real(Real)>& f)
{
    std::vector<Real> means(size_t(w.a * w.b), 0);
    for (int i = 0; i < w.a; ++i)
        for (int j = 0; j < w.b; ++j) {
            for (int k = 0; k < w.r; ++k)
                means[size_t(i * w.b + j)] += f(w.at(i, j, k));
            means[size_t(i * w.b + j)] /= w.r;
        }
    std::vector<Real> rows(size_t(w.a), 0), columns(size_t(w.b), 0);
    Real grand = 0;
    for (int i = 0; i < w.a; ++i)
        for (int j = 0; j < w.b; ++j) {
            rows[size_t(i)] += means[size_t(i * w.b + j)] / w.b;
            columns[size_t(j)] += means[size_t(i * w.b + j)] / w.a;
            grand += means[size_t(i * w.b + j)] / (w.a * w.b);
        }
    std::vector<Real> e;
    for (int i = 0; i < w.a; ++i)
        for (int j = 0; j < w.b; ++j)
            e.push_back(means[size_t(i * w.b + j)] - rows[size_t(i)] - columns[size_t(j)] + grand);
    return e;
}

// Coefficients c2..cd (by power, entries 0 and 1 unused) minimising the
// interaction sum of squares of y + sum c_j y^j: the normal equations of
// the pooled cross-products of the powers, solved by Gauss elimination with
// partial pivoting.
std::vector<Real> ReferenceCoefficients(const TwoWay& w, int d)
{
    std::vector<std::vector<Real>> e;
    for (int j = 1; j <= d; ++j)
        e.push_back(Interaction(w, [j](Real y) { return std::pow(y, Real(j)); }));
    auto m = [&](int j, int k) {
        Real s = 0;
        for (size_t c = 0; c < e[0].size(); ++c)
            s += e[size_t(j - 1)][c] * e[size_t(k - 1)][c];
        return s * w.r;
    };
    const int n = d - 1;
    RealMatrix a(size_t(n), std::vector<Real>(size_t(n) + 1));
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < n; ++k)
            a[size_t(i)][size_t(k)] = m(i + 2, k + 2);
        a[size_t(i)][size_t(n)] = -m(i + 2, 1);
    }
    for (int col = 0; col < n; ++col) {
        int pivot = col;
        for (int i = col + 1; i < n; ++i)
            if (std::fabs(a[size_t(i)][size_t(col)]) > std::fabs(a[size_t(pivot)][size_t(col)]))
                pivot = i;
        std::swap(a[size_t(col)], a[size_t(pivot)]);
        for (int i = 0; i < n; ++i) {
            if (i == col)
                continue;
            const Real factor = a[size_t(i)][size_t(col)] / a[size_t(col)][size_t(col)];
            for (int k = col; k <= n; ++k)
                a[size_t(i)][size_t(k)] -= factor * a[size_t(col)][size_t(k)];
        }
    }
    std::vector<Real> c(size_t(d) + 1, 0);
    for (int i = 0; i < n; ++i)
        c[size_t(i) + 2] = a[size_t(i)][size_t(n)] / a[size_t(i)][size_t(i)];
    return c;
}

// y + sum c_j y^j mapped linearly onto [min y, max y].
std::vector<Real> ReferenceTransform(const TwoWay& w, const std::vector<Real>& c)
{
    std::vector<Real> t;
    for (double y : w.scores) {
        Real v = y;
        for (size_t j = 2; j < c.size(); ++j)
            v += c[j] * std::pow(Real(y), Real(j));
        t.push_back(v);
    }
    const auto [lo, hi] = std::minmax_element(t.begin(), t.end());
    const auto [ylo, yhi] = std::minmax_element(w.scores.begin(), w.scores.end());
    const Real tl = *lo, th = *hi;
    for (Real& v : t)
        v = *ylo + (v - tl) * (Real(*yhi) - *ylo) / (th - tl);
    return t;
}

// The interaction sum of squares of scores given in grid order.
Real InteractionSS(const TwoWay& w, const std::vector<Real>& values)
{
    TwoWay copy = w;
    std::vector<Real> e;
    // Evaluate through an index lookup so that f maps a score position.
    std::vector<double> positions(values.size());
    for (size_t i = 0; i < values.size(); ++i)
        positions[i] = double(i);
    copy.scores = positions;
    e = Interaction(copy, [&values](Real position) { return values[size_t(position)]; });
    Real ss = 0;
    for (Real x : e)
        ss += x * x;
    return ss * w.r;
}

// Scores whose interaction a quadratic nearly removes: y solves
// y + 0.05 y^2 = u with u additive in A and B plus a small disturbance.
TwoWay CurvedDesign(int a, int b, int r, double disturbance)
{
    TwoWay w{a, b, r, {}};
    for (int k = 0; k < r; ++k)
        for (int j = 0; j < b; ++j)
            for (int i = 0; i < a; ++i) {
                const int n = i + a * (j + b * k);
                const double u = 2.0 + 3.0 * i + 4.0 * j + disturbance * (((n * 7) % 5) - 2);
                w.scores.push_back((-1.0 + std::sqrt(1.0 + 0.2 * u)) / 0.1);
            }
    // Listed in grid order: A fastest, then B, then the replicate.
    return w;
}

TwoWay CrossoverDesign(int a, int b, int r)
{
    TwoWay w{a, b, r, {}};
    for (int k = 0; k < r; ++k)
        for (int j = 0; j < b; ++j)
            for (int i = 0; i < a; ++i)
                w.scores.push_back(10.0 + (j % 2 == 0 ? 3.0 * i : -2.0 * i) + 0.5 * j
                                   + 0.25 * ((i + 2 * j + 3 * k) % 4));
    return w;
}

// A problem of the two-way design with a Replicates factor, the whole
// design analysed (the group), reducing A x B under `rule`.
EngineState KelvornProblem(const TwoWay& w, StoppingRule rule, double criterion)
{
    AnalysisRequest request;
    request.levels = {w.a, w.b, w.r};
    request.names = Letters("ABR");
    request.replicatesFactor = 3;
    request.errorTerm = ErrorTerm::Replicates;
    EngineState state;
    LoadAnalysisRequest(state, request, w.scores);
    TransformationState& t = state.transform;
    t.KelvornActive = true;
    t.StoppingRule = rule;
    t.CriterionValue = criterion;
    t.SourcesToReduceCount = 1;
    t.SourcesToReduce = QStringList{QString(), QStringLiteral("A x B")};
    t.SourcesToReduceCodes = {0, 3};
    t.SourcesToReduceFactors = {0, 0b011};
    t.SourcesToReduceDf = (w.a - 1) * (w.b - 1);
    return state;
}

const TableRow* FindRow(const std::vector<TableRow>& rows, const QString& source)
{
    for (const TableRow& row : rows)
        if (row.source == source)
            return &row;
    return nullptr;
}

// The table's interaction row, transformation row and coefficient rows
// against the reference at the degree the run ended.
void ExpectTableOfDegree(const EngineState& state, const TwoWay& w, int d)
{
    SCOPED_TRACE(testing::Message() << "degree " << d);
    const std::vector<Real> c = ReferenceCoefficients(w, d);
    const std::vector<TableRow> rows = RowsOfTable(state);
    const TableRow* reduced = FindRow(rows, QStringLiteral("-AxB"));
    ASSERT_NE(reduced, nullptr);
    EXPECT_EQ(reduced->df.text, Str((w.a - 1) * (w.b - 1) - (d - 1)).trimmed());
    const Real ss = InteractionSS(w, ReferenceTransform(w, c));
    EXPECT_NEAR(Number(reduced->ss), double(ss), 1e-6 * double(ss) + 1e-9);
    const TableRow* transformation = FindRow(rows, QStringLiteral("Transformation"));
    ASSERT_NE(transformation, nullptr);
    EXPECT_EQ(transformation->df.text, Str(d - 1));
    // The last d rows: the polynomial, then coefficients 2..d.
    ASSERT_GE(rows.size(), size_t(d));
    const size_t first = rows.size() - size_t(d);
    EXPECT_EQ(rows[first].source, "Polynomial");
    EXPECT_EQ(rows[first].ss.text, "1.0");
    EXPECT_EQ(rows[first + 1].source, "Coefficients");
    for (int j = 2; j <= d; ++j) {
        const TableRow& row = rows[first + size_t(j) - 1];
        EXPECT_EQ(row.df.text, Str(j));
        const double shown = CDbl(row.ss.text);
        const double decimals = j == 2 ? 1e-9 : 1e-11;
        EXPECT_NEAR(shown, double(c[size_t(j)]), 1e-5 * std::fabs(double(c[size_t(j)])) + decimals);
    }
    // The transformed scores in grid order.
    const std::vector<Real> t = ReferenceTransform(w, c);
    const std::vector<double>& got = state.transform.TransformedScores;
    ASSERT_EQ(got.size(), t.size());
    for (size_t i = 0; i < t.size(); ++i)
        EXPECT_NEAR(got[i], double(t[i]), 1e-7);
}

}  // namespace tesselin
