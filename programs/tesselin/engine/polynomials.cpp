/*
 * Computes orthonormal polynomial contrasts over factor levels of any spacing and files them per
 * subject and for the group. The numeric helpers work on plain vectors: tied level values are
 * spread, standardised, then turned into columns by repeated projection. OrthogonalCoefficients
 * wraps them around the shared analysis state, taking its factor from CoefficientFactor and
 * leaving its result in OrthoCoefficients. FillCoefficientTables first plans and checks a list of
 * jobs, then clears the tables, then runs the jobs in turn through that same state, copying each
 * result out before the next job overwrites it.
 */
#include "programs/tesselin/engine/polynomials.h"

#include "platform/basicerror.h"

#include <algorithm>
#include <cmath>

namespace tesselin {

namespace {

constexpr double kTieStep = 0.00001;

// The step that separates tied level values: 0.00001, or a millionth of a
// millionth of the values where 0.00001 would be lost in their rounding.
double tieStep(double a, double b)
{
    // The relative part takes over once the larger magnitude passes 1e7: for 5e8 it gives 0.0005,
    // while for 100 it is only 1e-10 and the fixed 0.00001 stands.
    return std::max(kTieStep, std::max(std::abs(a), std::abs(b)) * 1e-12);
}

// Only the later level of a close pair moves, so level 1 keeps its value. A level moved by one
// comparison enters the next with its new value, which is how a run of ties spreads out in steps.
void separateTies(std::vector<double>& v)
{
    for (size_t i = 0; i < v.size(); ++i) {
        for (size_t j = i + 1; j < v.size(); ++j) {
            const double step = tieStep(v[i], v[j]);
            if (std::abs(v[i] - v[j]) < step)
                v[j] += step;
        }
    }
}

// z = (v - mean) / population standard deviation. The deviations are
// squared directly rather than through mean(v^2) - mean^2, which cancels
// to nothing for large values close together.
std::vector<double> standardised(const std::vector<double>& v)
{
    const double n = double(v.size());
    double sum = 0.0;
    for (double x : v)
        sum += x;
    const double mean = sum / n;
    double squares = 0.0;
    for (double x : v)
        squares += (x - mean) * (x - mean);
    const double sd = std::sqrt(squares / n);
    // Written as a negated comparison so that a NaN is refused as well as zero; dividing by either
    // would carry non-finite values into the contrasts.
    if (!(sd > 0.0) || !std::isfinite(sd))
        throw BasicError(BasicError::DivisionByZero);
    std::vector<double> z;
    for (double x : v)
        z.push_back((x - mean) / sd);
    return z;
}

// Orthonormal columns q[0..L-1] over the points z: q[0] constant, q[d] the
// normalised residual of z^d after projection on q[0..d-1]. The power is
// taken of z / max|z|, a positive rescaling that the normalisation removes
// and that keeps high powers in range.
std::vector<std::vector<double>> orthonormalPowers(const std::vector<double>& z)
{
    // Worked through for levels 1, 2, 3: z is -1.2247, 0, 1.2247 and rescales to -1, 0, 1. Degree
    // 1 gives -0.7071, 0, 0.7071; degree 2 starts from 1, 0, 1, loses its mean 2/3 and normalises
    // to 0.4082, -0.8165, 0.4082.
    const size_t n = z.size();
    double zMax = 0.0;
    for (double x : z)
        zMax = std::max(zMax, std::abs(x));
    std::vector<std::vector<double>> q(n, std::vector<double>(n, 0.0));
    std::fill(q[0].begin(), q[0].end(), 1.0 / std::sqrt(double(n)));
    for (size_t d = 1; d < n; ++d) {
        std::vector<double> r(n);
        for (size_t k = 0; k < n; ++k)
            r[k] = std::pow(z[k] / zMax, double(d));
        for (int pass = 0; pass < 2; ++pass) {
            // The projections are all taken from the same r before any is subtracted; the second
            // pass removes what rounding left of the earlier columns in r.
            std::vector<double> p(d, 0.0);
            for (size_t c = 0; c < d; ++c)
                for (size_t k = 0; k < n; ++k)
                    p[c] += r[k] * q[c][k];
            for (size_t c = 0; c < d; ++c)
                for (size_t k = 0; k < n; ++k)
                    r[k] -= p[c] * q[c][k];
        }
        double norm = 0.0;
        for (double x : r)
            norm += x * x;
        norm = std::sqrt(norm);
        if (!(norm > 0.0) || !std::isfinite(norm))
            throw BasicError(BasicError::DivisionByZero);
        for (size_t k = 0; k < n; ++k)
            q[d][k] = r[k] / norm;
    }
    return q;
}

bool allFinite(const std::vector<double>& values, size_t from, size_t to)
{
    for (size_t i = from; i < to; ++i)
        if (!std::isfinite(values[i]))
            return false;
    return true;
}

}  // namespace

// The refusals come before the state changes: the work is done on a copy of the level values, and
// neither LevelValues nor OrthoCoefficients is touched until the columns exist.
void OrthogonalCoefficients(EngineState& state)
{
    AnalysisSpec& a = state.analysis;
    const int f = a.CoefficientFactor;
    if (f < 1 || f > state.design.NumFactors)
        throw BasicError(BasicError::SubscriptOutOfRange);
    const int levels = state.design.FactorLevels[size_t(f)];
    std::vector<double>& stored = a.LevelValues[size_t(f)];
    if (levels < 2 || stored.size() < size_t(levels) + 1)
        throw BasicError(BasicError::SubscriptOutOfRange);
    if (!allFinite(stored, 1, size_t(levels) + 1))
        throw BasicError(BasicError::Overflow);

    std::vector<double> v(stored.begin() + 1, stored.begin() + 1 + levels);
    separateTies(v);
    const std::vector<std::vector<double>> q = orthonormalPowers(standardised(v));
    // Written back so that the stored level values are the tie-separated ones the coefficients
    // belong to.
    std::copy(v.begin(), v.end(), stored.begin() + 1);

    // The table is rebuilt on each call, zero outside levels and columns 1..L. The copy transposes
    // q, which has the degree first and the level second.
    const size_t size = size_t(std::max(levels, a.MaxLevels));
    a.OrthoCoefficients.assign(size + 3, std::vector<double>(size + 2, 0.0));
    for (int column = 1; column <= levels; ++column)
        for (int level = 1; level <= levels; ++level)
            a.OrthoCoefficients[size_t(level)][size_t(column)] = q[size_t(column - 1)][size_t(level - 1)];
}

namespace {

// One set of coefficients to compute: a factor's level values and the table
// they go to (subject from 1, 0 for the group, kEverySubject for all).
constexpr int kEverySubject = -1;
struct CoefficientJob {
    int factor;
    int subject;
    std::vector<double> values;  // levels from 1
};

// Makes the same size and finiteness tests as OrthogonalCoefficients, but while jobs are still
// being planned, so that bad scale values stop the run with the old tables intact.
std::vector<double> checkedValues(const FactorValueTable& table, int factor, int levels)
{
    const std::vector<double>& values = table[size_t(factor)];
    if (values.size() < size_t(levels) + 1)
        throw BasicError(BasicError::SubscriptOutOfRange);
    if (!allFinite(values, 1, size_t(levels) + 1))
        throw BasicError(BasicError::Overflow);
    return values;
}

const FactorValueTable& subjectValues(const ScaleValueTables& scaleValues, int subject)
{
    if (size_t(subject) >= scaleValues.subjects.size())
        throw BasicError(BasicError::SubscriptOutOfRange);
    return scaleValues.subjects[size_t(subject)];
}

// Marginal means need a job per subject, equal spacing one shared job. With two factors to
// analyse, a Subjects factor of 10 levels and GroupAnalysis set, that is 2 * (10 + 1) = 22 jobs
// against 2 * 2 = 4.
std::vector<CoefficientJob> plannedJobs(const EngineState& state, CoefficientBasis basis,
                                        const ScaleValueTables& scaleValues, int subjects)
{
    const AnalysisSpec& a = state.analysis;
    const bool subjectsFactor = a.SubjectsFactor >= 1 && a.SubjectsFactor <= state.design.NumFactors;
    std::vector<CoefficientJob> jobs;
    for (int f = 1; f <= state.design.NumFactors; ++f) {
        if (f == a.SubjectsFactor || f == a.ReplicatesFactor)
            continue;
        const int levels = state.design.FactorLevels[size_t(f)];
        if (basis == CoefficientBasis::EqualSpacing) {
            std::vector<double> spaced(size_t(levels) + 1, 0.0);
            for (int l = 1; l <= levels; ++l)
                spaced[size_t(l)] = l;
            jobs.push_back({f, subjectsFactor ? kEverySubject : 1, spaced});
            if (a.GroupAnalysis)
                jobs.push_back({f, 0, spaced});
            continue;
        }
        if (!subjectsFactor && a.IndividualAnalysis)
            jobs.push_back({f, 1, checkedValues(subjectValues(scaleValues, 1), f, levels)});
        if (subjectsFactor)
            for (int s = 1; s <= subjects; ++s)
                jobs.push_back({f, s, checkedValues(subjectValues(scaleValues, s), f, levels)});
        // Queued last for its factor, so the group's values are the ones left in LevelValues after
        // the loop in FillCoefficientTables.
        if (a.GroupAnalysis)
            jobs.push_back({f, 0, checkedValues(scaleValues.group, f, levels)});
    }
    return jobs;
}

// Shifts the columns down by one, dropping the constant: component c is the polynomial of degree
// c, so 3 levels give a linear component 1 and a quadratic component 2.
void storeComponents(const CoefficientTable& ortho, int levels, CoefficientTable& target)
{
    for (int c = 1; c < levels; ++c)
        for (int l = 1; l <= levels; ++l)
            target[size_t(l)][size_t(c)] = ortho[size_t(l)][size_t(c + 1)];
}

}  // namespace

void FillCoefficientTables(EngineState& state, CoefficientBasis basis, const ScaleValueTables& scaleValues)
{
    if (basis != CoefficientBasis::MarginalMeans && basis != CoefficientBasis::ManualEntry
        && basis != CoefficientBasis::EqualSpacing)
        throw BasicError(BasicError::SubscriptOutOfRange);
    AnalysisSpec& a = state.analysis;
    const Design& d = state.design;
    const bool subjectsFactor = a.SubjectsFactor >= 1 && a.SubjectsFactor <= d.NumFactors;
    const int subjects = subjectsFactor ? d.FactorLevels[size_t(a.SubjectsFactor)] : 1;
    const std::vector<CoefficientJob> jobs = basis == CoefficientBasis::ManualEntry
                                                 ? std::vector<CoefficientJob>{}
                                                 : plannedJobs(state, basis, scaleValues, subjects);

    int maxLevels = std::max(a.MaxLevels, 2);
    for (int f = 1; f <= d.NumFactors; ++f)
        if (f != a.SubjectsFactor && f != a.ReplicatesFactor)
            maxLevels = std::max(maxLevels, d.FactorLevels[size_t(f)]);
    const CoefficientTable empty(size_t(maxLevels) + 2, std::vector<double>(size_t(maxLevels) + 1, 0.0));
    std::array<CoefficientTable, kFactorSlots> emptyFactors;
    emptyFactors.fill(empty);
    a.CoefficientBasis = basis;
    a.SubjectCoefficients.assign(size_t(subjects) + 2, emptyFactors);
    if (a.GroupAnalysis)
        a.GroupCoefficients = emptyFactors;
    // Makes room for levels 1..maxLevels, which the copy below and the size test in
    // OrthogonalCoefficients rely on; level values from an earlier basis are lost, for manual
    // entry too.
    a.LevelValues.fill(std::vector<double>(size_t(maxLevels) + 2, 0.0));

    for (const CoefficientJob& job : jobs) {
        const int levels = d.FactorLevels[size_t(job.factor)];
        std::copy(job.values.begin() + 1, job.values.begin() + 1 + levels,
                  a.LevelValues[size_t(job.factor)].begin() + 1);
        a.CoefficientFactor = job.factor;
        OrthogonalCoefficients(state);
        if (job.subject == 0) {
            storeComponents(a.OrthoCoefficients, levels, a.GroupCoefficients[size_t(job.factor)]);
            continue;
        }
        const int first = job.subject == kEverySubject ? 1 : job.subject;
        const int last = job.subject == kEverySubject ? subjects : job.subject;
        for (int s = first; s <= last; ++s)
            storeComponents(a.OrthoCoefficients, levels, a.SubjectCoefficients[size_t(s)][size_t(job.factor)]);
    }
}

}  // namespace tesselin
