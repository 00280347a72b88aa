/*
 * Reworks the displayed ANOVA table after a polynomial transformation, charging the df the
 * polynomial used to the sources it was meant to reduce, and feeds the resulting p or proportion
 * of variance back into the transformation state. RewriteTableAfterTransformation changes a single
 * source in its own row, or sums several into new rows at the foot. AppendTransformationRows lists
 * the variance proportion and the polynomial's coefficients. Rows are added by raising
 * AnovaRowCount, which the searches for error rows also use as their end, so work that depends on
 * where the table ends has to come before rows are appended.
 */
#include "programs/tesselin/engine/rewrite.h"

#include "programs/tesselin/engine/anovarows.h"
#include "programs/tesselin/engine/nesting.h"
#include "platform/formatnumber.h"
#include "programs/tesselin/engine/tesselinfprobability.h"

#include "platform/basic.h"

#include <cmath>

namespace tesselin {

namespace {

// One rewrite of one table: built, then oneSource or severalSources, then transformationRow. It
// changes the grid and state through references, but copies the degree and total SS at
// construction, so it serves a single fit.
class Rewrite {
public:
    explicit Rewrite(EngineState& state)
        : s_(state), t_(state.results.AnovaTable), d_(state.transform.PolynomialDegree)
    {
        sst_ = state.results.TotalSS;
        const int subjects = state.analysis.SubjectsFactor;
        subjectLevels_ = subjects >= 1 && subjects <= kMaxFactors ? state.design.FactorLevels[size_t(subjects)] : 1;
    }

    void oneSource();
    void severalSources();
    void transformationRow();

private:
    double number(int column, int row) const { return t_.shownNumber(column, row); }
    int wholeDf(int row) const { return int(std::nearbyint(number(AnovaGrid::Df, row))); }
    bool isChosen(int row, unsigned factors) const { return t_.rowFactors(row) == workingFactors(factors); }
    unsigned workingFactors(unsigned designFactors) const;
    int errorRowOf(int row) const;
    bool test(int row, int errorRow);
    void meanSquaresOfMainEffectErrors(int row, double& m, double& d) const;
    double nestedDenominator() const;
    int appendRow(const QString& label);

    EngineState& s_;
    AnovaGrid& t_;
    int d_;
    double sst_ = 0.0;
    int subjectLevels_ = 1;
};

// The sources to reduce are kept in the design's factor numbers; while one
// subject is analysed the factors after the Subjects factor stand one place
// lower in the table's rows.
unsigned Rewrite::workingFactors(unsigned designFactors) const
{
    const AnalysisSpec& a = s_.analysis;
    if (!a.SubjectExtracted || !IsFactor(a.SavedSubjectsFactor))
        return designFactors;
    // Bits below the Subjects factor stay, those above move down one, and its own bit is dropped.
    // With Subjects as factor 2, factors 1 and 3 (binary 101) become 001 | 010 = 011, the table's
    // factors 1 and 2.
    const unsigned before = FactorBit(a.SavedSubjectsFactor) - 1;
    return (designFactors & before) | ((designFactors >> 1) & ~before);
}

// The row a reduced source is tested against; 0 when there is none.
int Rewrite::errorRowOf(int row) const
{
    switch (s_.analysis.AnalysisMode) {
    case ErrorTerm::Replicates:
        return s_.results.ErrorRow;
    case ErrorTerm::Subjects:
        // The crossed case relies on the error row standing directly below its source. In a nested
        // design one error row can serve several sources, so the next row below with "error" in
        // its label is taken.
        if (!s_.analysis.IsNested)
            return row + 1;
        for (int e = row + 1; e <= s_.results.AnovaRowCount; ++e)
            if (t_.text(AnovaGrid::Source, e).contains(QStringLiteral("error"), Qt::CaseInsensitive))
                return e;
        return 0;
    default:
        return 0;
    }
}

// F and p of `row` against `errorRow`; false when they cannot be formed.
bool Rewrite::test(int row, int errorRow)
{
    // On a refusal F and P keep what they held, so callers read P only after a true result. The
    // error mean square is looked at only when both df are positive.
    if (errorRow <= 0 || number(AnovaGrid::Df, row) <= 0 || number(AnovaGrid::Df, errorRow) <= 0
        || ErrorMeanSquareIsZero(number(AnovaGrid::MS, errorRow), s_.results))
        return false;
    WriteShownFTest(t_, row, t_.entry(AnovaGrid::Df, row), t_.entry(AnovaGrid::MS, row),
                    t_.entry(AnovaGrid::Df, errorRow), t_.entry(AnovaGrid::MS, errorRow), s_.results.AbortAnalysis);
    return true;
}

// M: the summed mean squares of the error rows of the main effects of the
// row's substantive factors; D: the product of their df.
void Rewrite::meanSquaresOfMainEffectErrors(int row, double& m, double& d) const
{
    // The df multiplied into d are those of the factors, levels - 1, not those of the error rows.
    // For an interaction of factors with 3 and 4 levels whose main-effect errors both stand above
    // it, m adds the two mean squares and d = 2 * 3 = 6.
    m = 0.0;
    d = 1.0;
    const AnalysisSpec& a = s_.analysis;
    const unsigned factors = t_.rowFactors(row);
    for (int f = 1; f <= s_.design.NumFactors; ++f) {
        if (f == a.SubjectsFactor || f == a.ReplicatesFactor || !(factors & FactorBit(f)))
            continue;
        for (int k = 2; k < row; ++k) {
            if (t_.rowKind(k) == RowKind::CrossedError && t_.rowFactors(k) == (FactorBit(f) | FactorBit(a.SubjectsFactor))) {
                m += number(AnovaGrid::MS, k);
                d *= s_.design.FactorLevels[size_t(f)] - 1;
            }
        }
    }
}

// Denominator of the variance proportion in a nested design: the total SS plus the first error
// mean square, corrected by multiples of the error mean squares when NumSubstantiveFactors exceeds
// NestingCount by more than one. It takes the row at AnovaRowCount as the last error row, so it
// must be called before any row is appended.
double Rewrite::nestedDenominator() const
{
    const AnalysisSpec& a = s_.analysis;
    const int last = s_.results.AnovaRowCount;
    auto isError = [this](int r) {
        return t_.text(AnovaGrid::Source, r).contains(QStringLiteral("error"), Qt::CaseInsensitive);
    };
    int k0 = 2;
    while (k0 <= last && !isError(k0))
        ++k0;
    double u = subjectLevels_;
    for (int f = 1; f <= s_.design.NumFactors; ++f)
        if (f != a.SubjectsFactor && f != a.ReplicatesFactor && s_.nesting.IsNestingFactor[size_t(f)])
            u *= s_.design.FactorLevels[size_t(f)];
    double v = (k0 <= last ? number(AnovaGrid::MS, k0) : 0.0) + sst_;
    if (a.NumSubstantiveFactors - s_.nesting.NestingCount > 1) {
        for (int m = k0; m <= last - 2; ++m)
            if (isError(m))
                v += u * number(AnovaGrid::MS, m);
        v -= 2.0 * u * number(AnovaGrid::MS, last);
    }
    return v;
}

int Rewrite::appendRow(const QString& label)
{
    const int row = ++s_.results.AnovaRowCount;
    t_.cell(AnovaGrid::Source, row) = label;
    return row;
}

// Changes the first row that matches the chosen source and leaves its SS alone. Without a matching
// row or a stopping rule the table stays as it was.
void Rewrite::oneSource()
{
    TransformationState& x = s_.transform;
    const unsigned chosen = x.SourcesToReduceFactors.size() > 1 ? x.SourcesToReduceFactors[1] : 0;
    int r = 2;
    while (r <= s_.results.AnovaRowCount && !isChosen(r, chosen))
        ++r;
    if (r > s_.results.AnovaRowCount || x.StoppingRule == StoppingRule::NotChosen)
        return;
    if (d_ >= 2)
        t_.cell(AnovaGrid::Source, r).prepend(QLatin1Char('-'));
    // The linear term costs nothing; each higher degree costs one df. A quadratic polynomial takes
    // a source with df 3 and SS 12 to df 2 and MS 6.
    const double df = number(AnovaGrid::Df, r) - (d_ - 1);
    const double ss = number(AnovaGrid::SS, r);
    t_.setNumber(AnovaGrid::Df, r, df, CStr(df));
    // The old F and p belong to the old mean square, and test may decline to write new ones.
    t_.clearCell(AnovaGrid::F, r);
    t_.clearCell(AnovaGrid::P, r);
    if (df <= 0) {
        t_.clearCell(AnovaGrid::MS, r);  // the polynomial used every df of the source
        return;
    }
    t_.setNumber(AnovaGrid::MS, r, ss / df, CStr(ss / df));
    const ErrorTerm mode = s_.analysis.AnalysisMode;
    if (mode == ErrorTerm::None)
        return;
    const int e = errorRowOf(r);
    if (!test(r, e))
        return;
    if (x.StoppingRule == StoppingRule::SignificanceLevel) {
        x.ReducedSourcesP = number(AnovaGrid::P, r);
    } else if (x.StoppingRule == StoppingRule::VarianceProportion) {
        const double mse = number(AnovaGrid::MS, e);
        if (mode == ErrorTerm::Replicates) {
            // With SS 30, reduced df 2, error mean square 4 and total SS 96 this is (30 - 8) / (4
            // + 96) = 0.22.
            x.VarianceProportion = (ss - mse * df) / (mse + sst_);
        } else if (!s_.analysis.IsNested) {
            double m = 0.0, d = 1.0;
            meanSquaresOfMainEffectErrors(r, m, d);
            x.VarianceProportion = (ss - mse * d) / (sst_ + subjectLevels_ * m - 2.0 * subjectLevels_ * mse);
        } else {
            double m = 0.0, d = 1.0;
            meanSquaresOfMainEffectErrors(r, m, d);
            x.VarianceProportion = (ss - mse * d) / nestedDenominator();
        }
    }
}

// Leaves the df of the single sources whole and charges the polynomial once, to their sum. The
// loop gathers the sums for the reduced row, the pooled error and the variance proportion; only
// afterwards are rows appended.
void Rewrite::severalSources()
{
    TransformationState& x = s_.transform;
    const ErrorTerm mode = s_.analysis.AnalysisMode;
    const bool nested = s_.analysis.IsNested;
    x.VarianceProportion = 0.0;
    std::vector<bool> pooled(size_t(s_.results.AnovaRowCount) + 2, false);
    double ssR = 0.0, ssE = 0.0, vNum = 0.0, vDen = 0.0;
    int dfR = 0, dfE = 0;
    const int lastSourceRow = s_.results.AnovaRowCount;
    for (int c = 1; c <= x.SourcesToReduceCount && size_t(c) < x.SourcesToReduceFactors.size(); ++c) {
        for (int r = 2; r <= lastSourceRow; ++r) {
            if (!isChosen(r, x.SourcesToReduceFactors[size_t(c)]))
                continue;
            if (d_ >= 2)
                t_.cell(AnovaGrid::Source, r).prepend(QLatin1Char('-'));
            const double df = number(AnovaGrid::Df, r);
            const double ss = number(AnovaGrid::SS, r);
            const double ms = df > 0 ? ss / df : 0.0;
            t_.setNumber(AnovaGrid::Df, r, df, CStr(df));
            t_.setNumber(AnovaGrid::MS, r, ms, CStr(ms));
            ssR += ss;
            dfR += int(std::nearbyint(df));
            if (mode == ErrorTerm::None)
                continue;
            const int e = errorRowOf(r);
            test(r, e);
            if (mode != ErrorTerm::Subjects || e <= 0)
                continue;
            double m = 0.0, d = 1.0;
            meanSquaresOfMainEffectErrors(r, m, d);
            vNum += ss - number(AnovaGrid::MS, e) * d;
            if (!nested)
                vDen += subjectLevels_ * m - 2.0 * subjectLevels_ * number(AnovaGrid::MS, e);
            // In a nested design sources can share an error row, which must enter the pooled error
            // only once; the numerator above is still corrected for each source.
            if (!nested || !pooled[size_t(e)]) {
                ssE += number(AnovaGrid::SS, e);
                dfE += wholeDf(e);
                pooled[size_t(e)] = true;
            }
        }
    }
    // Done before the first append, because nestedDenominator reads the table's last row as an
    // error row. The total SS enters once, however many sources were summed.
    if (x.StoppingRule == StoppingRule::VarianceProportion && mode == ErrorTerm::Subjects)
        vDen = nested ? nestedDenominator() : vDen + sst_;

    appendRow(QString());
    if (d_ >= 2) {
        const int note = appendRow(QStringLiteral("** For above sources,"));
        t_.cell(AnovaGrid::Df, note) = QStringLiteral("df");
        t_.cell(AnovaGrid::SS, note) = QStringLiteral("were not");
        t_.cell(AnovaGrid::MS, note) = QStringLiteral("reduced");
        t_.cell(AnovaGrid::F, note) = QStringLiteral("**");
        appendRow(QString());
    }
    const int reduced = appendRow(QStringLiteral("Reduced Sources"));
    // Two sources with df 2 and 3 and a cubic polynomial leave 5 - 2 = 3; a summed SS of 24 then
    // gives a mean square of 8.
    const int charged = dfR - (d_ - 1);
    t_.setNumber(AnovaGrid::Df, reduced, charged, Str(charged));
    t_.setNumber(AnovaGrid::SS, reduced, ssR, CStr(ssR));
    if (charged <= 0)
        return;  // the polynomial used every df of the sources
    t_.setNumber(AnovaGrid::MS, reduced, ssR / charged, CStr(ssR / charged));
    if (mode == ErrorTerm::Replicates) {
        const int e = s_.results.ErrorRow;
        if (test(reduced, e)) {
            const double mse = number(AnovaGrid::MS, e);
            if (x.StoppingRule == StoppingRule::SignificanceLevel)
                x.ReducedSourcesP = number(AnovaGrid::P, reduced);
            else if (x.StoppingRule == StoppingRule::VarianceProportion)
                x.VarianceProportion = (ssR - mse * dfR) / (sst_ - mse * (s_.design.NumScores - 1));
        }
    } else if (mode == ErrorTerm::Subjects) {
        const int error = appendRow(QStringLiteral("Pooled Error"));
        t_.setNumber(AnovaGrid::Df, error, dfE, Str(dfE));
        t_.setNumber(AnovaGrid::SS, error, ssE, CStr(ssE));
        // With no error df the mean square is not set; test then refuses on the df before it looks
        // at that cell.
        if (dfE > 0)
            t_.setNumber(AnovaGrid::MS, error, ssE / dfE, CStr(ssE / dfE));
        // The F of "Reduced Sources" goes against the pooled error just below.
        if (test(reduced, error)) {
            if (x.StoppingRule == StoppingRule::SignificanceLevel)
                x.ReducedSourcesP = number(AnovaGrid::P, reduced);
            else if (x.StoppingRule == StoppingRule::VarianceProportion && vDen != 0.0)
                x.VarianceProportion = vNum / vDen;
        }
    }
}

void Rewrite::transformationRow()
{
    if (d_ < 2)
        return;
    // Accounts for the df taken from the sources: 2 for a cubic, which with the 3 left of 5 makes
    // up the total again.
    const int row = appendRow(QStringLiteral("Transformation"));
    t_.setNumber(AnovaGrid::Df, row, d_ - 1, Str(d_ - 1));
}

}  // namespace

void RewriteTableAfterTransformation(EngineState& state)
{
    Rewrite rewrite(state);
    if (state.transform.SourcesToReduceCount == 1)
        rewrite.oneSource();
    else
        rewrite.severalSources();
    rewrite.transformationRow();
}

// Shows the VarianceProportion already held in the state, so a rewrite that sets it has to come
// first. At degree 1 there is nothing to list but that proportion, and only under its own stopping
// rule.
void AppendTransformationRows(EngineState& state)
{
    const TransformationState& x = state.transform;
    AnovaResults& r = state.results;
    AnovaGrid& t = r.AnovaTable;
    const int d = x.PolynomialDegree;
    auto append = [&](const QString& label) {
        const int row = ++r.AnovaRowCount;
        t.cell(AnovaGrid::Source, row) = label;
        return row;
    };
    // A value at fixed decimals keeps the number its text shows.
    auto setFixed = [&](int row, double value, int decimals) {
        t.setNumber(AnovaGrid::SS, row, RoundHalfUp(value, decimals), FormatNumber(value, decimals, false));
    };
    auto varianceRow = [&] { setFixed(append(QStringLiteral("Var. Prop.")), x.VarianceProportion, 4); };
    if (d < 2) {
        if (d == 1 && x.StoppingRule == StoppingRule::VarianceProportion) {
            append(QString());
            varianceRow();
        }
        return;
    }
    append(QString());
    if (x.StoppingRule == StoppingRule::VarianceProportion) {
        varianceRow();
        append(QString());
    }
    const QChar separator = decimalSeparator();
    const int polynomial = append(QStringLiteral("Polynomial"));
    // In these rows the Df column holds the power of a term. The linear term is shown with
    // coefficient 1, its text put together with the local decimal separator.
    t.setNumber(AnovaGrid::Df, polynomial, 1, Str(1));
    if (separator == QLatin1Char('.') || separator == QLatin1Char(','))
        t.setNumber(AnovaGrid::SS, polynomial, 1.0, QStringLiteral("1") + separator + QStringLiteral("0"));
    auto coefficient = [&](int j) {
        return size_t(j) < x.PolynomialCoefficients.size() ? x.PolynomialCoefficients[size_t(j)] : 0.0;
    };
    const int coefficients = append(QStringLiteral("Coefficients"));
    t.setNumber(AnovaGrid::Df, coefficients, 2, Str(2));
    setFixed(coefficients, coefficient(2), 9);
    for (int j = 3; j <= d; ++j) {
        const int row = append(QString());
        t.setNumber(AnovaGrid::Df, row, j, Str(j));
        setFixed(row, coefficient(j), 11);
    }
}

}  // namespace tesselin
