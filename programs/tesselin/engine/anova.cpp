/*
 * Builds the ANOVA table from top to bottom. ComputeAnova resets the results, computes the sums of
 * squares and hands them through TableRows and ComponentRows to the writer for the chosen error
 * term. The writers append rows through the shared AnovaRowCount, so the order of calls is the
 * order of rows. TotalSS has to be stored before a writer runs, because the zero test of error
 * mean squares reads it. A writer that returns false ends the analysis before Total is appended.
 */
#include "programs/tesselin/engine/anova.h"

#include "programs/tesselin/engine/anovarows.h"
#include "programs/tesselin/engine/componentrows.h"
#include "programs/tesselin/engine/nesting.h"
#include "programs/tesselin/engine/rewrite.h"
#include "common/stats/sums.h"

#include "platform/basic.h"
#include "platform/basicerror.h"
#include "platform/busypointer.h"

#include <algorithm>

namespace tesselin {

namespace {

const char kWithinZeroPrompt[] =
    "The Mean Square for the denominator for the F-ratios is zero.  This condition prohibits "
    "evaluation of the F-ratio, and is usually the result of faulty input values.  Do you want "
    "to continue printing anyway?";

// Factor 3 gives 4 (binary 100). A number outside 1 to kMaxFactors gives 0, which matches no
// source in a mask test, so an unset factor needs no case of its own.
unsigned factorBit(int factor)
{
    return factor >= 1 && factor <= kMaxFactors ? 1u << (factor - 1) : 0u;
}

void setUp(EngineState& state, const CellArray& cells)
{
    busyPointer().showBusy();
    Design& d = state.design;
    AnovaResults& r = state.results;
    const int k = d.NumFactors;
    if (k < 2 || k > kMaxFactors || cells.dimensions() != k || cells.size() != size_t(d.NumScores))
        throw BasicError(BasicError::SubscriptOutOfRange);
    const int scoreRows = std::max<int>(d.DesignScoreCount, d.NumScores);
    r.AnovaTable.recreate((1 << k) + scoreRows + 1);
    r.FactorDf = {};
    for (int f = 1; f <= k; ++f)
        r.FactorDf[size_t(f)] = d.FactorLevels[size_t(f)] - 1;
    r.RawSS = 0.0;
    r.CorrectionTerm = 0.0;
    r.ErrorRow = 0;
    // Row 1 holds the headings. appendRow and appendTotal raise the count before they write, so
    // the first source lands in row 2.
    r.AnovaRowCount = 1;
    const char* header[] = {"Source", "df", "SS", "MS", "F", "  p"};
    for (int c = 0; c < 6; ++c)
        r.AnovaTable.cell(AnovaGrid::Source + c, 1) = QString::fromLatin1(header[c]);
}

// Mode 1: sources with the Replicates factor pool into "  Within".
// Returns false when the user stopped the analysis.
bool replicatesErrorRows(TableRows& rows, ComponentRows& components)
{
    EngineState& s = rows.state();
    const unsigned replicates = factorBit(s.analysis.ReplicatesFactor);
    const double pooledSS = rows.sums().pooledSS;
    int pooledDf = 0;
    for (unsigned mask : SourceOrder(s.design.NumFactors)) {
        if (mask & replicates) {
            // The df of Within is the sum over the pooled sources. With A at 2 levels, B at 3 and
            // R at 4 replicates, the sources R, AxR, BxR and AxBxR give 3 + 3 + 6 + 6 = 18.
            pooledDf += rows.sourceDf(mask);
            continue;
        }
        rows.appendSource(mask);
        components.append(mask);
    }
    // Comes before Within is appended, so that the row number kept in ErrorRow is taken after the
    // nested layout is done.
    if (s.analysis.IsNested)
        ApplyNesting(s);

    AnovaResults& r = s.results;
    const int within = rows.appendRow(QStringLiteral("  Within"), pooledDf, pooledSS);
    r.ErrorRow = within;
    AnovaGrid& t = r.AnovaTable;
    const bool defined = !ErrorMeanSquareIsZero(t.shownNumber(AnovaGrid::MS, within), r);
    if (defined) {
        for (int row = 2; row < within; ++row)
            if (!t.text(AnovaGrid::Df, row).isEmpty())
                rows.testAgainst(row, within);
    } else if (!s.analysis.ComponentMode && !s.analysis.IsNested) {
        // Asked once for the whole table, since all tests share this denominator. In component
        // mode and in the nested layout a zero denominator leaves out the tests here without a
        // question.
        if (!AskUndefinedFRatio(r, QString::fromLatin1(kWithinZeroPrompt)))
            return false;
    }
    t.clearCell(AnovaGrid::F, within);
    t.clearCell(AnovaGrid::P, within);
    return true;
}

// Mode 2: each substantive source is followed by its interaction with the
// Subjects factor, against which it is tested.
bool subjectsErrorRows(TableRows& rows, ComponentRows& components)
{
    EngineState& s = rows.state();
    const int subjects = s.analysis.ErrorFactor;
    const unsigned subjectsBit = factorBit(subjects);
    const unsigned replicates = factorBit(s.analysis.ReplicatesFactor);
    // With a zero bit, errorMask below would equal mask, and a source would be tested against
    // itself.
    if (subjectsBit == 0)
        throw BasicError(BasicError::SubscriptOutOfRange);

    const int subjectsRow = rows.appendRow(s.design.FactorNames[size_t(subjects)], rows.sourceDf(subjectsBit),
                                           rows.sums().SS[subjectsBit], subjectsBit, RowKind::Source);
    // Subjects supplies the error terms and gets no test of its own, so its row shows df and SS
    // alone.
    s.results.AnovaTable.clearCell(AnovaGrid::MS, subjectsRow);

    for (unsigned mask : SourceOrder(s.design.NumFactors)) {
        if (mask & (replicates | subjectsBit))
            continue;
        const int sourceRow = rows.appendSource(mask);
        const unsigned errorMask = mask | subjectsBit;
        const QString label = QStringLiteral("  ") + s.design.FactorNames[size_t(subjects)]
            + QStringLiteral("x") + SourceLabel(s.design, mask);
        // With A at 3 levels and 10 subjects, the row of A has df 2 and this one 2 x 9 = 18.
        const int errorRow =
            rows.appendRow(label, rows.sourceDf(errorMask), rows.sums().SS[errorMask], errorMask,
                           RowKind::CrossedError);
        AnovaGrid& t = s.results.AnovaTable;
        if (s.analysis.IsNested) {
            // The nested layout forms its own tests.
        } else if (!ErrorMeanSquareIsZero(t.shownNumber(AnovaGrid::MS, errorRow), s.results)) {
            rows.testAgainst(sourceRow, errorRow);
        } else if (!s.analysis.ComponentMode) {
            if (!AskUndefinedFRatio(s.results, UndefinedFRatioPrompt(SourceLabel(s.design, mask), false)))
                return false;
        }
        if (!components.append(mask))
            return false;
    }
    if (s.analysis.IsNested)
        return ApplyNesting(s);
    return components.completeResiduals();
}

void noErrorRows(TableRows& rows, ComponentRows& components)
{
    EngineState& s = rows.state();
    for (unsigned mask : SourceOrder(s.design.NumFactors)) {
        rows.appendSource(mask);
        components.append(mask);
    }
    if (s.analysis.IsNested)
        ApplyNesting(s);
    AnovaGrid& t = s.results.AnovaTable;
    // Starts at row 1, so the headings F and p are emptied along with the cells below them.
    for (int row = 1; row <= s.results.AnovaRowCount; ++row) {
        t.clearCell(AnovaGrid::F, row);
        t.clearCell(AnovaGrid::P, row);
    }
}

// The sums of one analysis. Their margin block is kept for the next
// analysis on this thread, so a repeated analysis (each run of the
// components test) allocates none; an analysis started while another is
// under way gets sums of its own.
class SumsScratch {
public:
    // Both initializers read inUse before the body sets it. The first object on a thread therefore
    // takes kept and becomes its owner, while one created during its lifetime finds the flag set
    // and uses own.
    SumsScratch() : sums(inUse ? own : kept), owner(!inUse) { inUse = true; }
    ~SumsScratch()
    {
        // An inner object must leave the flag set, or a further analysis could overwrite kept
        // while the outer one still reads it. Being in the destructor, the release also happens
        // when a BasicError ends the analysis.
        if (owner)
            inUse = false;
    }
    SumsScratch(const SumsScratch&) = delete;
    SumsScratch& operator=(const SumsScratch&) = delete;

    stats::SourceSums& sums;

private:
    static thread_local stats::SourceSums kept;
    static thread_local bool inUse;
    stats::SourceSums own;
    bool owner;
};

thread_local stats::SourceSums SumsScratch::kept;
thread_local bool SumsScratch::inUse = false;

void appendTotal(EngineState& state, const stats::SourceSums& sums)
{
    AnovaResults& r = state.results;
    const int row = ++r.AnovaRowCount;
    r.AnovaTable.cell(AnovaGrid::Source, row) = QStringLiteral("Total");
    const std::int64_t df = std::int64_t(state.design.NumScores) - 1;
    r.AnovaTable.setNumber(AnovaGrid::Df, row, double(df), CStr(df));
    r.AnovaTable.setNumber(AnovaGrid::SS, row, sums.totalSS, CStr(sums.totalSS));
    r.AnovaTable.setRowInfo(row, AnovaGrid::kNoSource, RowKind::Total);
}

// 3 decimals when some mean square shown is below 1, else 2. A note in the
// column (the transformation's "reduced") shows no number and counts as 0.
int anovaDecimals(const AnovaResults& r)
{
    // Rows with an empty mean square, such as Total, have no say. Mean squares of 12.4 and 0.83
    // give 3 decimals, 12.4 and 1.0 give 2.
    for (int row = 2; row <= r.AnovaRowCount; ++row) {
        const GridEntry ms = r.AnovaTable.entry(AnovaGrid::MS, row);
        if (!ms.text.isEmpty() && ShownNumber(ms) < 1.0)
            return 3;
    }
    return 2;
}

}  // namespace

QString SourceLabel(const Design& design, unsigned mask)
{
    QString label;
    for (int f = 1; f <= design.NumFactors; ++f) {
        if (!(mask & factorBit(f)))
            continue;
        if (!label.isEmpty())
            label += QLatin1Char('x');
        label += design.FactorNames[size_t(f)];
    }
    return label;
}

unsigned PooledFactors(const AnalysisSpec& analysis)
{
    // Sources with the Replicates factor are needed only as their pooled sum
    // (Within), or not at all with a Subjects error term.
    switch (analysis.AnalysisMode) {
    case ErrorTerm::Replicates:
        return factorBit(analysis.ReplicatesFactor);
    case ErrorTerm::Subjects:
        // When one factor is both Replicates and the error factor, the bits cancel and nothing is
        // pooled, because its interactions are needed as error rows. Replicates 4 with Subjects 3
        // gives 8 & ~4 = 8; factor 4 in both roles gives 8 & ~8 = 0.
        return factorBit(analysis.ReplicatesFactor) & ~factorBit(analysis.ErrorFactor);
    default:
        return 0;
    }
}

void ComputeAnova(EngineState& state)
{
    const CellArray& cells = WorkingCellArray(state);
    setUp(state, cells);
    SumsScratch scratch;
    const stats::SourceSums& sums = scratch.sums;
    stats::ComputeSourceSums(cells, PooledFactors(state.analysis), scratch.sums);
    state.results.RawSS = sums.rawSS;
    // The squared grand total over the number of scores: 12 scores that total 60 give 3600 / 12 =
    // 300.
    state.results.CorrectionTerm = sums.grandTotal * sums.grandTotal / double(state.design.NumScores);
    state.results.TotalSS = sums.totalSS;

    TableRows rows(state, sums);
    ComponentRows components(rows);
    switch (state.analysis.AnalysisMode) {
    case ErrorTerm::Replicates:
        if (!replicatesErrorRows(rows, components))
            return;
        break;
    case ErrorTerm::Subjects:
        if (!subjectsErrorRows(rows, components))
            return;
        break;
    case ErrorTerm::None:
        noErrorRows(rows, components);
        break;
    default:
        throw BasicError(BasicError::SubscriptOutOfRange);
    }
    if (state.transform.KelvornActive)
        RewriteTableAfterTransformation(state);
    appendTotal(state, sums);
    // Settled before the transformation rows are appended, so these do not affect the number of
    // decimals.
    state.results.AnovaDecimals = anovaDecimals(state.results);
    if (state.transform.KelvornActive)
        AppendTransformationRows(state);
}

}  // namespace tesselin
