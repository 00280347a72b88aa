#include "programs/lisketh/engine/comparisontable.h"

#include "common/problem/listedrows.h"
#include "common/problem/zerofquestion.h"
#include "common/stats/zerotest.h"

#include "platform/basic.h"
#include "platform/basicerror.h"
#include "programs/lisketh/engine/doublepair.h"
#include "programs/lisketh/engine/trendcoefficients.h"

#include <cmath>
#include <limits>

namespace lisketh {

namespace {

constexpr int kInvalidRequest = 5;

bool isTrend(const ComparisonRequest& r)
{
    return r.partition != Partition::Comparisons;
}

void checkRequest(const GroupSums& sums, const ComparisonRequest& r)
{
    const size_t k = size_t(sums.groupCount());
    if (r.sets.empty() || r.names.size() != qsizetype(r.sets.size()))
        throw BasicError(kInvalidRequest);
    for (const std::vector<double>& set : r.sets) {
        if (set.size() != k)
            throw BasicError(kInvalidRequest);
    }
    if (isTrend(r) && k < 3)
        throw BasicError(kInvalidRequest);
    if (r.partition == Partition::SingleComponent && (r.degree < 1 || size_t(r.degree) > r.sets.size()))
        throw BasicError(kInvalidRequest);
}

void reportZeroErrorTerm(ComparisonTable& t)
{
    ReportUndefinedFRatio();
    t.abandoned = true;
}

// L, D and the scale of L's rounding for one set (V = double), or for the
// even and odd groups side by side (V = DoublePair).
template <class V>
struct ContrastSums {
    V value{};
    V divisor{};
    V scale{};

    // Trends: L = sum c_i T_i, D = sum n_i c_i^2; typed sets:
    // L = sum c_i M_i, D = sum c_i^2 / n_i.
    template <bool trend>
    void add(V c, V n, V perScore, V deviation, V magnitude)
    {
        const V weight = trend ? c : c * perScore;
        value += deviation * weight;
        divisor += trend ? n * c * c : c * weight;
        scale += Magnitude(weight) * magnitude;
    }
};

// The sums over coefficients already near 1, each times `factor`, in two
// lanes (even and odd groups) that go side by side in one register, so
// that the additions over thousands of groups do not wait on one another.
template <bool trend>
ContrastSums<double> contrastSumsOf(const GroupSums& s, const double* typed, double factor)
{
    const size_t k = s.sizes.size();
    const int* sizes = s.sizes.data();
    const double* deviations = s.deviationTotals.data();
    const double* magnitudes = s.deviationMagnitudes.data();
    Reciprocal perScore;
    ContrastSums<DoublePair> lanes;
    size_t i = 0;
    for (; i + 1 < k; i += 2) {
        lanes.add<trend>(PairAt(typed + i) * factor, DoublePair{double(sizes[i]), double(sizes[i + 1])},
                         DoublePair{perScore.of(sizes[i]), perScore.of(sizes[i + 1])}, PairAt(deviations + i),
                         PairAt(magnitudes + i));
    }
    ContrastSums<double> last;
    if (i < k)
        last.add<trend>(typed[i] * factor, sizes[i], perScore.of(sizes[i]), deviations[i], magnitudes[i]);
    return {(lanes.value[0] + last.value) + lanes.value[1], (lanes.divisor[0] + last.divisor) + lanes.divisor[1],
            (lanes.scale[0] + last.scale) + lanes.scale[1]};
}

template <bool trend>
ContrastSums<double> contrastSums(const GroupSums& s, const std::vector<double>& typed)
{
    // A sum of squares does not depend on the scale of the coefficients:
    // coefficients near the ends of the double range are brought near 1,
    // by a power of two where that is a double.
    const NearUnitScaling unit = NearUnitScalingOf(typed);
    if (unit.byFactor)
        return contrastSumsOf<trend>(s, typed.data(), unit.factor);
    return contrastSumsOf<trend>(s, NearUnitScale(typed).data(), 1.0);
}

// The sum of squares of each set. The contrasts are formed from the
// deviation totals: the coefficients (or, for trends, n_i c_i) sum to zero,
// so the reference of the deviations drops out.
//
// A contrast counts as zero when it is zero within the rounding of its own
// sum (stats::IsZeroShare of |L| against sum |c_i| sum |x - reference|),
// which is the size of L and not of its square: judged as a sum of squares
// against the total, a real 1-df contrast of a few hundred groups would be
// taken for zero now and then.
void setSumsOfSquares(const GroupSums& s, const ComparisonRequest& r, ComparisonTable& t)
{
    for (const std::vector<double>& typed : r.sets) {
        const ContrastSums<double> c = isTrend(r) ? contrastSums<true>(s, typed) : contrastSums<false>(s, typed);
        t.ss.push_back(stats::IsZeroShare(std::fabs(c.value), c.scale) ? 0.0 : c.value * c.value / c.divisor);
    }
}

// Repeated measures: sum_s (L_s - mean L)^2 / sum c^2 for each set, 0 where
// the subjects' comparison scores differ only within their rounding (the
// root of their squared deviations against the root of the squared sums
// sum |c_i (x_si - reference)|).
void setErrorTerms(const GroupSums& s, const ComparisonRequest& r, ComparisonTable& t)
{
    const size_t n = size_t(s.sizes[0]);
    std::vector<double> scores(n);
    for (const std::vector<double>& typed : r.sets) {
        const std::vector<double> c = NearUnitScale(typed);
        double squares = 0.0;
        for (double x : c)
            squares += x * x;
        double total = 0.0, magnitudes = 0.0;
        for (size_t subject = 0; subject < n; ++subject) {
            double score = 0.0, magnitude = 0.0;
            for (size_t i = 0; i < c.size(); ++i) {
                const double d = s.deviations[i * n + subject];
                score += c[i] * d;
                magnitude += std::fabs(c[i] * d);
            }
            scores[subject] = score;
            total += score;
            magnitudes += magnitude * magnitude;
        }
        const double mean = total / double(n);
        double error = 0.0;
        for (double score : scores)
            error += (score - mean) * (score - mean);
        const bool zero = stats::IsZeroShare(std::sqrt(error), std::sqrt(magnitudes));
        t.errorSS.push_back(zero ? 0.0 : error / squares);
    }
}

void setNumber(AnovaGrid& table, int column, int row, double value)
{
    table.setNumber(column, row, value, Str(value));
}

void writeRow(AnovaGrid& table, int row, const QString& source, int df, double ss)
{
    table.cell(AnovaGrid::Source, row) = source;
    setNumber(table, AnovaGrid::Df, row, df);
    setNumber(table, AnovaGrid::SS, row, ss);
}

void writeRow(AnovaGrid& table, int row, const QString& source, int df, double ss, double ms)
{
    writeRow(table, row, source, df, ss);
    setNumber(table, AnovaGrid::MS, row, ms);
}

// A tested row: F = MS / error MS and its p, asking at F = 0.
void writeTestedRow(ComparisonTable& t, int row, const QString& source, int df, double ss, double errorMs,
                    int errorDf)
{
    const double ms = ss / df;
    const double f = ms / errorMs;
    writeRow(t.table, row, source, df, ss, ms);
    setNumber(t.table, AnovaGrid::F, row, f);
    setNumber(t.table, AnovaGrid::P, row, FProbabilityAskingAtZero(df, errorDf, f, t.abandoned));
}

void useDecimalsFor(ComparisonTable& t, double errorMs)
{
    if (errorMs < 1.0)
        t.tableDecimals = 3;
}

// Each build gives false when it stopped at a zero error term.
bool buildIndependent(const GroupSums& s, const ComparisonRequest& r, ComparisonTable& t, double ssBetween)
{
    const int k = s.groupCount();
    const int dfBetween = k - 1;
    const int dfWithin = int(s.scoreCount - k);
    if (dfWithin < 1 || stats::IsZeroShare(s.ssWithin, s.ssTotal)) {
        reportZeroErrorTerm(t);
        return false;
    }
    const double msWithin = s.ssWithin / dfWithin;
    FProbabilityAskingAtZero(dfBetween, dfWithin, ssBetween / dfBetween / msWithin, t.abandoned);
    useDecimalsFor(t, msWithin);
    writeRow(t.table, 2, QStringLiteral("(Between Groups)"), dfBetween, ssBetween);
    if (r.partition == Partition::SingleComponent) {
        const size_t d = size_t(r.degree - 1);
        writeTestedRow(t, 3, r.names[qsizetype(d)], 1, t.ss[d], msWithin, dfWithin);
        const double remainder = stats::CleanSumOfSquares(ssBetween - t.ss[d], ssBetween);
        writeTestedRow(t, 4, QStringLiteral("Remainder"), k - 2, remainder, msWithin, dfWithin);
        t.comparisonRows = 2;
    } else {
        for (size_t j = 0; j < t.ss.size(); ++j)
            writeTestedRow(t, int(j) + 3, r.names[qsizetype(j)], 1, t.ss[j], msWithin, dfWithin);
        t.comparisonRows = int(t.ss.size());
    }
    writeRow(t.table, t.comparisonRows + 3, QStringLiteral("Within Groups"), dfWithin, s.ssWithin, msWithin);
    return true;
}

// A set's row and its error row; false when its error term is zero.
bool writeRepeatedPair(const GroupSums& s, ComparisonTable& t, int row, const QString& name, size_t j)
{
    const int dfError = s.sizes[0] - 1;
    const double error = t.errorSS[j];
    if (dfError < 1 || !(error > 0.0)) {
        reportZeroErrorTerm(t);
        return false;
    }
    const double errorMs = error / dfError;
    writeTestedRow(t, row, name, 1, t.ss[j], errorMs, dfError);
    writeRow(t.table, row + 1, QStringLiteral("Sx") + name + QStringLiteral(" (error)"), dfError, error, errorMs);
    useDecimalsFor(t, errorMs);
    return true;
}

bool buildRepeated(const GroupSums& s, const ComparisonRequest& r, ComparisonTable& t, double ssBetween)
{
    const int k = s.groupCount();
    const int n = s.sizes[0];
    writeRow(t.table, 2, QStringLiteral("Subjects"), n - 1, stats::CleanSumOfSquares(s.ssSubjects, s.ssTotal));
    writeRow(t.table, 3, QStringLiteral("(Treatments)"), k - 1, ssBetween);
    if (r.partition != Partition::SingleComponent) {
        for (size_t j = 0; j < t.ss.size(); ++j) {
            if (!writeRepeatedPair(s, t, 2 * int(j) + 4, r.names[qsizetype(j)], j))
                return false;
        }
        t.comparisonRows = 2 * int(t.ss.size());
        return true;
    }
    const size_t d = size_t(r.degree - 1);
    if (!writeRepeatedPair(s, t, 4, r.names[qsizetype(d)], d))
        return false;
    // The remainder is tested against what the component's error term
    // leaves of the treatments x subjects sum of squares; when nothing is
    // left beyond the rounding of that difference, the F ratio is as
    // undefined as for a zero error term.
    const int dfRest = (k - 2) * (n - 1);
    const double errorRest = s.ssSubjectsByTreatments - t.errorSS[d];
    if (stats::IsZeroShare(errorRest, s.ssSubjectsByTreatments)) {
        reportZeroErrorTerm(t);
        return false;
    }
    const double errorRestMs = errorRest / dfRest;
    const double remainder = stats::CleanSumOfSquares(ssBetween - t.ss[d], ssBetween);
    writeTestedRow(t, 6, QStringLiteral("Remainder"), k - 2, remainder, errorRestMs, dfRest);
    writeRow(t.table, 7, QStringLiteral("SxRem (error)"), dfRest, errorRest, errorRestMs);
    useDecimalsFor(t, errorRestMs);
    t.comparisonRows = 4;
    return true;
}

void writeHeaderAndTotal(const GroupSums& s, ComparisonTable& t)
{
    const char* const headers[] = {"Source", "df", "SS", "MS", "F", "p"};
    for (int column = AnovaGrid::Source; column <= AnovaGrid::P; ++column)
        t.table.cell(column, 1) = QString::fromLatin1(headers[column - 1]);
    t.lastRow = t.comparisonRows + 4;
    writeRow(t.table, t.lastRow, QStringLiteral("Total"), int(s.scoreCount - 1), s.ssTotal);
}

}  // namespace

ComparisonTable BuildComparisonTable(const GroupSums& sums, const ComparisonRequest& request)
{
    checkRequest(sums, request);
    ComparisonTable t;
    t.setCount = int(request.sets.size());
    t.table.recreate(2 * t.setCount + 7);
    setSumsOfSquares(sums, request, t);
    const double ssBetween = stats::CleanSumOfSquares(sums.ssBetween, sums.ssTotal);
    bool complete = false;
    if (sums.design == Design::RepeatedMeasures) {
        setErrorTerms(sums, request, t);
        complete = buildRepeated(sums, request, t, ssBetween);
    } else {
        complete = buildIndependent(sums, request, t, ssBetween);
    }
    if (!complete)
        return t;
    writeHeaderAndTotal(sums, t);
    return t;
}

std::vector<TableLine> ComparisonTableTexts(const ComparisonTable& t, bool showSmallFs)
{
    // A sum of squares shows "0" only where the analysis found it zero,
    // whatever the scale of the scores.
    ListingRules rules{t.tableDecimals, std::numeric_limits<double>::denorm_min(), showSmallFs};
    rules.numbers = NumberForm::SevenDigits;
    return ListedTableLines(t.table, t.lastRow, rules);
}

}  // namespace lisketh
