/*
 * Fills the analysis table one source at a time, a source being a bit mask with bit f - 1 set for
 * factor f. RunFactorialAnova resizes the table, sets the df and within accumulators, and computes
 * the sums of squares, which are indexed by the same masks. It then runs placeSources,
 * mergePooledSources and closeTable in that order, since each works on the rows the one before
 * left. The steps share the AnovaRun object and its results; a false from one of them skips the
 * rest and marks the run as returned to entry.
 */
#include "programs/brimmeck/engine/factorialanova.h"

#include "programs/brimmeck/engine/anovarun.h"

#include "common/stats/zerotest.h"
#include "platform/basic.h"
#include "platform/busypointer.h"
#include "platform/prompter.h"

#include <QtGlobal>

#include <bit>
#include <cmath>

namespace brimmeck {

namespace {

// A factor number outside 1..k gives an empty mask, so a design without a designated factor has no
// source that matches `subjects`.
unsigned bitOf(int factor, int k)
{
    return factor >= 1 && factor <= k ? 1u << (factor - 1) : 0u;
}

// The sources of order m in lexicographic order of their factors.
void sourcesOfOrder(int k, int m, int from, unsigned sofar, std::vector<unsigned>& out)
{
    if (m == 0) {
        out.push_back(sofar);
        return;
    }
    // The bound leaves enough higher factors for the m - 1 still to be chosen. With k = 3 and m =
    // 2 the masks come out as 3, 5, 6: factors 1 and 2, 1 and 3, 2 and 3.
    for (int f = from; f <= k - m + 1; ++f)
        sourcesOfOrder(k, m - 1, f + 1, sofar | (1u << (f - 1)), out);
}

const char kTooManyImputed[] =
    "You have too many imputed scores for the specified design.\n\r"
    "The analysis cannot be carried out as planned.\n\r"
    "Perhaps you intended to use a nested design?";

}  // namespace

QString SourceLabel(const BrimmeckDesign& design, unsigned mask)
{
    QString label;
    for (int f = 1; f <= design.NumFactors; ++f) {
        if (!(mask & (1u << (f - 1))))
            continue;
        if (!label.isEmpty())
            label += QLatin1Char('x');
        label += design.FactorNames[size_t(f)];
    }
    return label;
}

// The F context holds pointers into `results`, so answers given while a probability is computed
// land there; `results` and the other referenced arguments must outlive the run.
AnovaRun::AnovaRun(const BrimmeckDesign& design, const UnequalCellInputs& unequal, const PoolLists& poolLists,
                   BrimmeckResults& results)
    : d(design), u(unequal), pools(poolLists), r(results), k(design.NumFactors)
{
    subjects = bitOf(d.DesignatedFactor, k);
    fcontext.AttritionTestMode = u.AttritionTestMode;
    fcontext.UnequalCellSizeMode = u.UnweightedMeansMode || u.ProportionalOrGroupMode;
    fcontext.LastAnswer = &r.LastAnswer;
    fcontext.ReturnToEntryRequested = &r.ReturnToEntryRequested;
}

GridEntry ShownEntry(double value)
{
    // A quotient with a zero divisor arrives here as infinity or NaN and becomes a blank text with
    // the number 0.
    if (!std::isfinite(value))
        return GridEntry{QString(), 0.0};
    ShownText shown = StrAndShownNumber(value);
    return GridEntry{std::move(shown.text), shown.number};
}

void AnovaRun::put(int column, int row, double value)
{
    r.AnovaTable.setEntry(column, row, ShownEntry(value));
}

void AnovaRun::putDf(int row, std::int64_t df)
{
    r.AnovaTable.setNumber(AnovaGrid::Df, row, double(df), Str(df));
}

// A missing entry reads as 0, so callers that must tell it from a real zero ask empty() first.
double AnovaRun::number(int column, int row) const
{
    return r.AnovaTable.number(column, row).value_or(0.0);
}

bool AnovaRun::empty(int column, int row) const
{
    return !r.AnovaTable.number(column, row).has_value();
}

void AnovaRun::writeRow(int row, const QString& label, std::int64_t df, double ss, unsigned mask, RowKind kind)
{
    r.AnovaTable.cell(AnovaGrid::Source, row) = label;
    putDf(row, df);
    put(AnovaGrid::SS, row, ss);
    put(AnovaGrid::MS, row, ss / double(df));
    r.AnovaTable.setRowInfo(row, mask, kind);
}

// The product of levels - 1 over the factors in the mask: factors of 3 and 4 levels give 2 * 3 =
// 6.
std::int64_t AnovaRun::sourceDf(unsigned mask) const
{
    std::int64_t df = 1;
    for (int f = 1; f <= k; ++f)
        if (mask & (1u << (f - 1)))
            df *= r.FactorDf[size_t(f)];
    return df;
}

// The same total that the "Total" row shows, so zero tests and table agree. An attrition test
// skips the unweighted total and goes on to the later cases.
double AnovaRun::totalSS() const
{
    if (u.UnweightedMeansMode && !u.AttritionTestMode)
        return u.UnweightedTotalSS;
    if (u.ProportionalOrGroupMode)
        return u.ProportionalTotalSS;
    return sums.TotalSS;
}

// The mean square is judged against the total SS, not by its absolute size. A missing one counts
// as zero, because testAgainst would read it as 0 and divide by it.
bool AnovaRun::errorMeanSquareIsZero(int row) const
{
    return empty(AnovaGrid::MS, row) || stats::IsZeroShare(number(AnovaGrid::MS, row), totalSS());
}

void AnovaRun::testAgainst(int row, int errorRow)
{
    const double f = number(AnovaGrid::MS, row) / number(AnovaGrid::MS, errorRow);
    put(AnovaGrid::F, row, f);
    // F, like both df, is read back from the table, so p belongs to the figures shown. Any change
    // to the error row's df or MS must therefore be written before this call.
    double fCopy = number(AnovaGrid::F, row);
    const double p = FProbability(number(AnovaGrid::Df, row), number(AnovaGrid::Df, errorRow), fCopy, fcontext);
    put(AnovaGrid::P, row, p);
}

// Returns true only for Yes; callers pass a false up to end the run.
bool AnovaRun::askUndefinedF(const QString& prompt)
{
    busyPointer().showDefault();
    r.LastAnswer = prompter().MsgBox(prompt, MsgBoxStyle::YesNo + MsgBoxStyle::Exclamation,
                                     QStringLiteral("Undefined F-ratio!"));
    return r.LastAnswer == MsgBoxAnswer::Yes;
}

void AnovaRun::tooManyImputedScores()
{
    busyPointer().showDefault();
    r.LastAnswer = prompter().MsgBox(QString::fromLatin1(kTooManyImputed), MsgBoxStyle::OKOnly,
                                     QStringLiteral("Error Condition!"));
}

namespace {

// Places one source by the rules of the analysis type; false ends the run.
bool placeSource(AnovaRun& run, unsigned mask)
{
    BrimmeckResults& r = run.r;
    const QString label = SourceLabel(run.d, mask);
    const double ss = run.sums.SS[mask];
    const std::int64_t df = run.sourceDf(mask);
    switch (run.d.AnovaType) {
    case AnovaKind::IndependentGroups:
        // Sources with the Replicates factor get no row. Their SS and df are summed here, and
        // closeTable writes the within row after the last source is placed.
        if (mask & run.subjects) {
            r.UnequalWithinSS += ss;
            r.UnequalWithinDf += int(df);
            return true;
        }
        run.writeRow(++r.AnovaTableRows, label, df, ss, mask, RowKind::Source);
        return true;
    case AnovaKind::NoFRatios:
        run.writeRow(++r.AnovaTableRows, label, df, ss, mask, RowKind::Source);
        return true;
    case AnovaKind::RepeatedMeasures:
        break;
    }

    const int k = run.k;
    if (mask == run.subjects)
        return true;  // the Subjects row is written first
    // Main effects take rows 3, 5, 7 and so on, leaving the even rows for error terms. The k - 1
    // of them end at row 2k - 1, so higher orders start at 2k + 1: for k = 3, row 7 with the
    // counter at 0. They use a counter because error rows placed in between move AnovaTableRows.
    if (!(mask & run.subjects)) {
        if (std::popcount(mask) == 1)
            r.AnovaTableRows += 2;
        else
            r.AnovaTableRows = 2 * k + 1 + 2 * run.sourceRowCounter++;
        run.writeRow(r.AnovaTableRows, label, df, ss, mask, RowKind::Source);
        return true;
    }

    // The source without Subjects is one order lower, so it already stands in row - 1. Both kinds
    // keep the same lexicographic order, which is what pairs them: error counter 0 gives row 4,
    // under the main effect in row 3.
    const int row = 2 * run.errorRowCounter++ + 4;
    r.AnovaTableRows = row;
    const unsigned tested = mask & ~run.subjects;
    const QString errorLabel = QStringLiteral("  ") + run.d.FactorNames[size_t(run.d.DesignatedFactor)]
        + QStringLiteral("x") + SourceLabel(run.d, tested);
    run.writeRow(row, errorLabel, df, ss, mask, RowKind::CrossedError);
    const int imputed = run.d.ImputedScoreCount;
    // Imputed scores cost df only in the interaction of all k factors. With df = 4, one imputed
    // score leaves 3, while four would leave none and end the run. The MS is rewritten because
    // writeRow divided by the full df, and this must precede the F test below.
    if (!run.d.NestingSpecified && std::popcount(mask) == k && imputed > 0) {
        if (imputed >= df) {
            run.tooManyImputedScores();
            return false;
        }
        run.putDf(row, df - imputed);
        run.put(AnovaGrid::MS, row, ss / double(df - imputed));
        r.ImputedDfRow = row;
    }
    if (!run.errorMeanSquareIsZero(row)) {
        run.testAgainst(row - 1, row);
        return true;
    }
    // A nested design leaves F and p unwritten here and asks nothing, since its rows still go
    // through mergePooledSources.
    if (run.d.NestingSpecified)
        return true;
    return run.askUndefinedF(
        QStringLiteral("The Mean Square for the denominator of the F-ratio associated with the ")
        + r.AnovaTable.text(AnovaGrid::Source, row - 1)
        + QStringLiteral(" source is zero.  This condition prohibits evaluation of the F-ratio, and is "
                         "usually the result of faulty input values.  Do you want to continue printing "
                         "the F-table?"));
}

}  // namespace

bool AnovaRun::placeSources()
{
    // Subjects gets df and SS but no MS or F. Setting the row count back to 1 makes the first main
    // effect's step of 2 land on row 3.
    if (d.AnovaType == AnovaKind::RepeatedMeasures && subjects) {
        const int row = 2;
        r.AnovaTable.cell(AnovaGrid::Source, row) = d.FactorNames[size_t(d.DesignatedFactor)];
        putDf(row, r.FactorDf[size_t(d.DesignatedFactor)]);
        put(AnovaGrid::SS, row, sums.SS[subjects]);
        r.AnovaTable.setRowInfo(row, subjects, RowKind::Source);
        r.AnovaTableRows = 1;
    }
    // Going order by order ensures that a source is written before the error row that tests it.
    for (int m = 1; m <= k; ++m) {
        std::vector<unsigned> order;
        sourcesOfOrder(k, m, 1, 0, order);
        for (unsigned mask : order)
            if (!placeSource(*this, mask))
                return false;
    }
    return true;
}

void RunFactorialAnova(const BrimmeckDesign& design, const UnequalCellInputs& unequal, const PoolLists& pools,
                       BrimmeckResults& results)
{
    // One factor is left when the unweighted-means analysis has taken the
    // Replicates factor out of a two-factor design.
    const int k = design.NumFactors;
    Q_ASSERT(k >= 1 && k <= kMaxFactors && design.Cells.dimensions() == k);
    busyPointer().showBusy();
    // Header, 2^k - 1 sources, within and total: 10 rows for k = 3. The unequal-cell analyses get
    // the size for one factor more: for k = 2, 2 * 6 - 2 = 10.
    const int rowsNeeded = (1 << k) + 2;
    results.AnovaTable.recreate(unequal.UnweightedMeansMode || unequal.ProportionalOrGroupMode ? 2 * rowsNeeded - 2
                                                                                              : rowsNeeded);
    // Entry k + 1 exists and stays 0; a reduced design carries that number as its designated
    // factor.
    results.FactorDf.assign(size_t(k) + 2, 0);
    for (int f = 1; f <= k; ++f)
        results.FactorDf[size_t(f)] = design.Levels[size_t(f)] - 1;
    // placeSource adds to these, so they must not carry over from an earlier run.
    results.UnequalWithinSS = unequal.ProportionalOrGroupMode ? unequal.UnequalWithinSS : 0.0;
    results.UnequalWithinDf = unequal.ProportionalOrGroupMode ? unequal.UnequalWithinDf : 0;
    results.End = RunEnd::Completed;

    AnovaRun run(design, unequal, pools, results);
    run.sums = ComputeSubtractionSums(design.Cells);
    results.AnovaTableRows = 1;
    const char* header[] = {"Source", "df", "SS", "MS", "F", "  p"};
    for (int c = 0; c < 6; ++c)
        results.AnovaTable.cell(AnovaGrid::Source + c, 1) = QString::fromLatin1(header[c]);

    const bool completed = run.placeSources() && run.mergePooledSources() && run.closeTable();
    if (!completed)
        results.End = RunEnd::ReturnToEntry;
    busyPointer().showDefault();
}

}  // namespace brimmeck
