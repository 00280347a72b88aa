/*
 * Each eligible interaction is split into single-degree-of-freedom contrasts, which are filed as
 * rows in the shared ANOVA table. For one source, append gathers the coefficient tables and
 * marginal totals, lists the contrasts, and has a Contraction reduce the totals to one weighted
 * sum per contrast; appendContrastRow squares that into a sum of squares and, in the Subjects
 * layout, derives the matching error row. The bilinear contrast comes first because the residual
 * is what it leaves of the interaction. Residual error rows in the unnested Subjects layout are
 * only reserved by append, and completeResiduals must run later to fill and test them. A false
 * result travels up through these calls to stop the analysis.
 */
#include "programs/tesselin/engine/componentrows.h"

#include "programs/tesselin/engine/anova.h"
#include "common/stats/sums.h"

#include "common/stats/zerotest.h"

#include "platform/basic.h"

#include <cmath>

namespace tesselin {

namespace {

// Bit f - 1 stands for factor f, so mask 5 gives {1, 3}. The ascending order matters: coefficient
// tables, components and totals dimensions are all matched by position in this list.
std::vector<int> factorsOf(unsigned mask, int factorCount)
{
    std::vector<int> factors;
    for (int f = 1; f <= factorCount; ++f)
        if (mask & (1u << (f - 1)))
            factors.push_back(f);
    return factors;
}

// Level and component both count from 1. A null table or an index beyond the table reads as 0, so
// absent coefficients make a contrast vanish instead of failing.
double coefficient(const CoefficientTable* table, int level, int component)
{
    if (!table || size_t(level) >= table->size())
        return 0.0;
    const std::vector<double>& row = (*table)[size_t(level)];
    return size_t(component) < row.size() ? row[size_t(component)] : 0.0;
}

}  // namespace

QString ComponentName(const AnalysisSpec& analysis, int component)
{
    if (component >= 1 && component < int(analysis.ComponentNames.size()))
        return analysis.ComponentNames[size_t(component)];
    return QStringLiteral("Deg%1").arg(component);
}

ComponentRows::ComponentRows(TableRows& rows)
    : rows_(rows), state_(rows.state())
{
}

// Picks the current subject's table or the group's for this factor. Null means that neither
// applies to the chosen mode and flags, and every weight then reads as 0. The pointer leads into
// the analysis state, so the tables must not be resized while it is in use.
const CoefficientTable* ComponentRows::coefficientsFor(int factor) const
{
    const AnalysisSpec& a = state_.analysis;
    bool group = false;
    bool subject = false;
    switch (a.AnalysisMode) {
    // With replicates as the error term, individual analysis takes precedence over group analysis
    // when both are set.
    case ErrorTerm::Replicates:
        subject = a.IndividualAnalysis;
        group = !a.IndividualAnalysis && a.GroupAnalysis;
        break;
    case ErrorTerm::Subjects:
        group = true;
        break;
    default:
        group = a.GroupAnalysis && !a.IndividualAnalysis;
        break;
    }
    if (subject) {
        if (a.CurrentSubject < 0 || size_t(a.CurrentSubject) >= a.SubjectCoefficients.size())
            return nullptr;
        return &a.SubjectCoefficients[size_t(a.CurrentSubject)][size_t(factor)];
    }
    return group ? &a.GroupCoefficients[size_t(factor)] : nullptr;
}

// The all-ones combination is put first, and append relies on finding the bilinear contrast there.
// For factors of 3 and 4 levels the full list has 2 x 3 = 6 contrasts; a deviation test keeps just
// the first.
std::vector<ComponentRows::Contrast> ComponentRows::contrastsOf(const std::vector<int>& factors) const
{
    const AnalysisSpec& a = state_.analysis;
    std::vector<Contrast> out;
    std::vector<int> components(factors.size(), 1);
    QStringList names;
    for (size_t i = 0; i < factors.size(); ++i)
        names << ComponentName(a, 1);
    QString bilinear = QStringLiteral("*") + names.join(QStringLiteral(" x "));
    // This label is fixed text and does not follow ComponentNames, unlike the others.
    if (a.AnalysisMode == ErrorTerm::Replicates && factors.size() == 3)
        bilinear = QStringLiteral("*LxLxL");
    out.push_back({components, bilinear});
    if (a.DeviationTest)
        return out;

    // Every other product of components, the first factor's changing slowest.
    std::vector<int> highest;
    for (int f : factors)
        highest.push_back(state_.design.FactorLevels[size_t(f)] - 1);
    // The all-ones combination is already in the list, so advancing before use keeps it from being
    // added twice.
    while (NextCombination(components, highest)) {
        QStringList parts;
        for (int c : components)
            parts << ComponentName(a, c);
        out.push_back({components, QStringLiteral("*") + parts.join(QStringLiteral(" x "))});
    }
    return out;
}

// The contrasts of one totals table: the contrast's weights applied to one
// dimension at a time, in dimension order, the Subjects dimension (1-based
// `subjectsDim`, 0 for none) kept, so that what is left is indexed by the
// Subjects level (or is a single value). Totals dimensions are the factors
// in the order given, with the Subjects dimension inserted. The table left
// after each dimension is kept: the contrasts come with the first factor's
// component changing slowest, so each next contrast starts again from the
// first dimension whose component changed.
class ComponentRows::Contraction {
public:
    // The first dimension varies fastest. Weighted dimensions before a step have already shrunk to
    // one value, so inner grows only by the Subjects levels. With levels 3, 5, 4 and Subjects
    // second, the steps are {3, 1} and {4, 5}, and 60 totals shrink to 20 and then to 5.
    Contraction(CellArray totals, std::vector<const CoefficientTable*> tables, int subjectsDim)
        : totals_(std::move(totals)), tables_(std::move(tables))
    {
        size_t inner = 1;
        for (int d = 1; d <= totals_.dimensions(); ++d) {
            const size_t levels = size_t(totals_.levels(d));
            if (d == subjectsDim)
                inner *= levels;
            else
                steps_.push_back({levels, inner});
        }
        // Entry 0 holds the untouched totals and entry m + 1 the result of step m, which is what
        // lets apply restart in the middle.
        kept_.resize(steps_.size() + 1);
        kept_[0] = totals_.values();
    }

    size_t size() const { return totals_.size(); }

    // The contrast with component components[i] of factor i.
    const std::vector<double>& apply(const std::vector<int>& components)
    {
        // On the first call components_ is empty, so every step runs. Going from (1, 1) to (1, 2)
        // gives first = 1, and only the second step is redone from kept_[1].
        size_t first = 0;
        while (first < components_.size() && components_[first] == components[first])
            ++first;
        // This must be set before the loop, because contract reads its component from here. The
        // returned reference shows new values after the next call that changes a component.
        components_ = components;
        for (size_t m = first; m < steps_.size(); ++m)
            contract(m);
        return kept_.back();
    }

private:
    // One weighted dimension: its number of levels, and how many adjacent values share a level
    // when its turn comes.
    struct Step {
        size_t levels;
        size_t inner;
    };

    void contract(size_t m)
    {
        const Step& step = steps_[m];
        const std::vector<double>& current = kept_[m];
        std::vector<double>& next = kept_[m + 1];
        // The number of blocks formed by the dimensions after this one; each block becomes one run
        // of inner sums.
        const size_t outer = current.size() / (step.inner * step.levels);
        next.assign(step.inner * outer, 0.0);
        for (size_t o = 0; o < outer; ++o)
            for (size_t l = 0; l < step.levels; ++l) {
                const double weight = coefficient(tables_[m], int(l) + 1, components_[m]);
                // Besides saving work, skipping a zero weight keeps a non-finite total at that
                // level out of the sum.
                if (weight == 0.0)
                    continue;
                const double* source = current.data() + (o * step.levels + l) * step.inner;
                double* target = next.data() + o * step.inner;
                for (size_t i = 0; i < step.inner; ++i)
                    target[i] += weight * source[i];
            }
    }

    CellArray totals_;
    // One table per step, not per dimension: the Subjects dimension has no entry, so the same list
    // serves the totals with and without it.
    std::vector<const CoefficientTable*> tables_;
    std::vector<Step> steps_;
    std::vector<int> components_;
    std::vector<std::vector<double>> kept_;
};

// The result says whether to carry on, not whether a test was made. With a zero error mean square,
// component mode leaves the row untested without asking; otherwise the user's answer is passed
// back.
bool ComponentRows::testComponent(int row, int errorRow)
{
    const AnovaGrid& t = state_.results.AnovaTable;
    if (!ErrorMeanSquareIsZero(t.shownNumber(AnovaGrid::MS, errorRow), state_.results)) {
        rows_.testAgainst(row, errorRow);
        return true;
    }
    if (state_.analysis.ComponentMode)
        return true;
    return AskUndefinedFRatio(state_.results, UndefinedFRatioPrompt(t.text(AnovaGrid::Source, row), false));
}

bool ComponentRows::appendContrastRow(const std::vector<int>& factors, const Contrast& contrast,
                                      Contraction& totals, Contraction& subjectTotals, double perTotal,
                                      bool bilinear, double& ss)
{
    const double l = totals.apply(contrast.components).front();
    // This scaling relies on coefficients of unit length. A weighted sum of 10 over totals of 5
    // scores each gives 100 / 5 = 20.
    ss = l * l / perTotal;
    const int row = rows_.appendRow(contrast.label, 1, ss, AnovaGrid::kNoSource, RowKind::Component);
    if (state_.analysis.AnalysisMode != ErrorTerm::Subjects)
        return true;

    const int subjects = state_.analysis.ErrorFactor;
    const QString subjectName = state_.design.FactorNames[size_t(subjects)];
    const std::vector<double>& bySubject = subjectTotals.apply(contrast.components);
    const double perSubjectTotal = perTotal / state_.design.FactorLevels[size_t(subjects)];
    // The error is the spread of the contrast between subjects: the sum of their own contrast
    // terms less the overall one. With subject sums 6 and 4 over 5 scores each, ss is 100 / 10 =
    // 10, and the error is 36 / 5 + 16 / 5 - 10 = 0.4.
    double errorSS = -ss;
    for (double ls : bySubject)
        errorSS += ls * ls / perSubjectTotal;
    errorSS = stats::CleanSumOfSquares(errorSS, rows_.sums().totalSS);
    const int errorDf = state_.results.FactorDf[size_t(subjects)];

    if (!state_.analysis.IsNested) {
        const int errorRow = rows_.appendRow(QStringLiteral("   ") + subjectName + QStringLiteral("x")
                                                 + contrast.label, errorDf, errorSS, AnovaGrid::kNoSource,
                                             RowKind::ComponentError);
        return testComponent(row, errorRow);
    }
    // Nested rows below the bilinear one get their sums here but no test; the trailing "+" is part
    // of their label.
    if (!bilinear) {
        rows_.appendRow(QStringLiteral("   ") + subjectName + QStringLiteral("x") + contrast.label
                            + QStringLiteral("+"), errorDf, errorSS, AnovaGrid::kNoSource, RowKind::ComponentError);
        return true;
    }
    // The nested layout pools these rows itself; it recognises them by label.
    const QString letter = ComponentName(state_.analysis, 1).left(1);
    QStringList letters;
    for (size_t i = 0; i < factors.size(); ++i)
        letters << letter;
    // The indent depends on the number of factors: "Linear" gives "  *LxL Error +" for two and "
    // *LxLxL Error +" for three. Changing the spacing changes the label by which the row is
    // recognised.
    const QString lead = factors.size() == 2 ? QStringLiteral("  *") : QStringLiteral(" *");
    AnovaResults& r = state_.results;
    const int errorRow = ++r.AnovaRowCount;
    r.AnovaTable.cell(AnovaGrid::Source, errorRow) =
        lead + letters.join(QLatin1Char('x')) + QStringLiteral(" Error +");
    r.AnovaTable.setRowInfo(errorRow, AnovaGrid::kNoSource, RowKind::BilinearError);
    // For a two-factor source the row is left without numbers here; only its label and kind are
    // set.
    if (factors.size() > 2) {
        r.AnovaTable.setNumber(AnovaGrid::Df, errorRow, errorDf, Str(errorDf));
        r.AnovaTable.setNumber(AnovaGrid::SS, errorRow, errorSS, CStr(errorSS));
    }
    return true;
}

bool ComponentRows::append(unsigned mask)
{
    const AnalysisSpec& a = state_.analysis;
    const std::vector<int> factors = factorsOf(mask, state_.design.NumFactors);
    if (a.ModelType != ModelKind::Multiplicative || factors.size() < 2 || factors.size() > 4)
        return true;
    bool someFactorAboveTwo = false;
    for (int f : factors)
        someFactorAboveTwo = someFactorAboveTwo || state_.design.FactorLevels[size_t(f)] > 2;
    // With two levels everywhere each factor has one component, so the single contrast would
    // merely repeat the interaction.
    if (!someFactorAboveTwo)
        return true;

    std::vector<const CoefficientTable*> tables;
    for (int f : factors)
        tables.push_back(coefficientsFor(f));
    Contraction totals(rows_.sums().marginTotals(mask), tables, 0);
    // The number of scores behind each total, as a whole number: 60 scores in 12 totals give 5.
    const double perTotal = std::round(double(state_.design.NumScores) / double(totals.size()));
    // Finds where Subjects falls among the ascending factors. For factors 1 and 3 with Subjects as
    // factor 2, it is dimension 2.
    int subjectsDim = 1;
    for (int f : factors)
        if (f < a.ErrorFactor)
            ++subjectsDim;
    // Outside the Subjects layout this holds an empty array and is never applied.
    Contraction subjectTotals(a.AnalysisMode == ErrorTerm::Subjects
                                  ? rows_.sums().marginTotals(mask | (1u << (a.ErrorFactor - 1)))
                                  : CellArray(),
                              tables, subjectsDim);

    const std::vector<Contrast> contrasts = contrastsOf(factors);
    double bilinearSS = 0.0;
    if (!appendContrastRow(factors, contrasts.front(), totals, subjectTotals, perTotal, true, bilinearSS))
        return false;
    for (size_t i = 1; i < contrasts.size(); ++i) {
        double componentSS = 0.0;
        if (!appendContrastRow(factors, contrasts[i], totals, subjectTotals, perTotal, false, componentSS))
            return false;
    }
    if (!a.DeviationTest)
        return true;

    // The residual: what the bilinear component leaves of the interaction.
    const double residualSS = rows_.sums().SS[mask] - bilinearSS;
    // The bilinear contrast has used one degree of freedom, so a 3 by 4 interaction with 6 leaves
    // 5.
    const int residualDf = rows_.sourceDf(mask) - 1;
    rows_.appendRow(QStringLiteral("*Residual"), residualDf, residualSS, AnovaGrid::kNoSource, RowKind::Residual);
    if (a.AnalysisMode == ErrorTerm::Subjects) {
        const QString label = QStringLiteral("   ") + state_.design.FactorNames[size_t(a.ErrorFactor)]
            + QStringLiteral("x*Residual");
        AnovaResults& r = state_.results;
        // The row's place and degrees of freedom are fixed now, while its sum of squares waits for
        // completeResiduals. With 5 residual and 9 subject degrees of freedom it gets 45.
        const int errorRow = ++r.AnovaRowCount;
        r.AnovaTable.cell(AnovaGrid::Source, errorRow) = label;
        r.AnovaTable.setRowInfo(errorRow, AnovaGrid::kNoSource, RowKind::ResidualError);
        const int errorDf = residualDf * r.FactorDf[size_t(a.ErrorFactor)];
        r.AnovaTable.setNumber(AnovaGrid::Df, errorRow, errorDf, Str(errorDf));
        // Nested layouts are not queued, so completeResiduals does not touch their residual error
        // rows.
        if (!a.IsNested)
            residualErrorRows_.push_back(errorRow);
    }
    return true;
}

bool ComponentRows::completeResiduals()
{
    AnovaGrid& t = state_.results.AnovaTable;
    for (int errorRow : residualErrorRows_) {
        // The offsets depend on the row order append leaves: source error, bilinear, bilinear
        // error, residual, residual error. Source error 24 less bilinear error 9 gives 15. A row
        // inserted among these five would make the subtraction read the wrong rows.
        const double ss = stats::CleanSumOfSquares(
            t.shownNumber(AnovaGrid::SS, errorRow - 4) - t.shownNumber(AnovaGrid::SS, errorRow - 2),
            rows_.sums().totalSS);
        const double df = t.shownNumber(AnovaGrid::Df, errorRow);
        const double ms = df > 0 ? ss / df : 0.0;
        t.setNumber(AnovaGrid::SS, errorRow, ss, CStr(ss));
        // The mean square has to be in the table before testComponent, which reads it from there.
        t.setNumber(AnovaGrid::MS, errorRow, ms, CStr(ms));
        if (!testComponent(errorRow - 1, errorRow))
            return false;
    }
    // Clearing the list stops a later call from filling and testing the same rows again. A stop by
    // the user returns earlier and leaves the list as it was.
    residualErrorRows_.clear();
    return true;
}

}  // namespace tesselin
