// The closing rows of the factorial analysis: the within term of
// independent groups with the F tests against it, the adjustments of the
// unequal cell size analyses, "Total", the attrition flag and the decimals.

#include "programs/brimmeck/engine/anovarun.h"

#include "platform/basic.h"
#include "platform/prompter.h"

#include <cmath>

namespace brimmeck {

namespace {

const char kWithinZeroPrompt[] =
    "The Mean Square for the denominator for the F-ratios is zero.  This condition prohibits "
    "evaluation of the F-ratio, and is usually the result of faulty input values.  Do you want "
    "to continue printing anyway?";

bool unweightedMeans(const UnequalCellInputs& u)
{
    return u.UnweightedMeansMode && !u.AttritionTestMode;
}

// The within row and the F tests of every source against it.
bool withinRow(AnovaRun& run)
{
    BrimmeckResults& r = run.r;
    AnovaGrid& t = r.AnovaTable;
    const int within = ++r.AnovaTableRows;
    if (unweightedMeans(run.u)) {
        t.cell(AnovaGrid::SS, 1) = QStringLiteral("SS (raw)");
        for (int row = 2; row < within; ++row)
            if (!run.empty(AnovaGrid::MS, row))
                run.put(AnovaGrid::MS, row, run.number(AnovaGrid::MS, row) * run.u.HarmonicMeanN);
        r.UnequalWithinDf = int(CLng(run.u.UnweightedWithinDf));
        r.UnequalWithinSS = run.u.UnweightedWithinSS;
    } else if (run.u.ProportionalOrGroupMode) {
        const double ss[] = {run.u.ProportionalFactorSS.size() > 1 ? run.u.ProportionalFactorSS[1] : 0.0,
                             run.u.ProportionalFactorSS.size() > 2 ? run.u.ProportionalFactorSS[2] : 0.0,
                             run.u.ProportionalInteractionSS};
        for (int i = 0; i < 3 && 2 + i < within; ++i) {
            run.put(AnovaGrid::SS, 2 + i, ss[i]);
            run.put(AnovaGrid::MS, 2 + i, run.number(AnovaGrid::SS, 2 + i) / run.number(AnovaGrid::Df, 2 + i));
        }
    }
    t.cell(AnovaGrid::Source, within) = QStringLiteral("  Within");
    run.putDf(within, r.UnequalWithinDf);
    run.put(AnovaGrid::SS, within, r.UnequalWithinSS);
    // A within term without df (one score per cell) has no mean square: it
    // is treated as the zero mean square it would be divided by.
    if (r.UnequalWithinDf > 0)
        run.put(AnovaGrid::MS, within, r.UnequalWithinSS / r.UnequalWithinDf);

    if (r.UnequalWithinDf > 0 && !run.errorMeanSquareIsZero(within)) {
        for (int row = 2; row < within; ++row)
            run.testAgainst(row, within);
    } else {
        if (!run.askUndefinedF(QString::fromLatin1(kWithinZeroPrompt)))
            return false;
        for (int row = 2; row < within; ++row) {
            t.clearCell(AnovaGrid::F, row);
            t.clearCell(AnovaGrid::P, row);
        }
    }
    t.clearCell(AnovaGrid::F, within);
    t.clearCell(AnovaGrid::P, within);
    return true;
}

void totalRow(AnovaRun& run)
{
    BrimmeckResults& r = run.r;
    const int row = ++r.AnovaTableRows;
    r.AnovaTable.cell(AnovaGrid::Source, row) = QStringLiteral("Total");
    r.AnovaTable.setRowInfo(row, AnovaGrid::kNoSource, RowKind::Total);
    if (unweightedMeans(run.u))
        run.putDf(row, CLng(run.u.UnweightedTotalDf));
    else if (run.u.ProportionalOrGroupMode)
        run.putDf(row, run.u.ProportionalTotalDf);
    else
        run.putDf(row, std::int64_t(run.d.NumScores) - run.d.ImputedScoreCount - 1);
    run.put(AnovaGrid::SS, row, run.totalSS());
}

// Equal cell sizes: the rows' sums of squares must add up to the total, or
// the user is told that the table is incomplete.
void checkSumsAddUp(AnovaRun& run)
{
    if (run.u.UnweightedMeansMode || run.u.ProportionalOrGroupMode)
        return;
    const BrimmeckResults& r = run.r;
    const int total = r.AnovaTableRows;
    double sum = 0.0;
    double scale = std::fabs(run.sums.TotalSS);
    for (int row = 2; row < total; ++row) {
        sum += run.number(AnovaGrid::SS, row);
        scale += std::fabs(run.number(AnovaGrid::SS, row));
    }
    if (std::fabs(sum - run.sums.TotalSS) <= 1e-9 * std::max(scale, 1e-300) + 1e-12)
        return;
    prompter().MsgBox(QStringLiteral("The sums of squares in the table do not add up to the total sum of "
                                     "squares: some sources of the design are missing from the table."),
                      MsgBoxStyle::OKOnly + MsgBoxStyle::Exclamation, QStringLiteral("Incomplete table!"));
}

int tableDecimals(const AnovaRun& run)
{
    for (int row = 2; row <= run.r.AnovaTableRows; ++row)
        if (!run.empty(AnovaGrid::MS, row) && run.number(AnovaGrid::MS, row) < 1.0)
            return 3;
    return 2;
}

}  // namespace

bool AnovaRun::closeTable()
{
    r.AnovaTableRows -= removedRowCount;
    AnovaGrid& t = r.AnovaTable;
    switch (d.AnovaType) {
    case AnovaKind::IndependentGroups:
        if (!withinRow(*this))
            return false;
        break;
    case AnovaKind::NoFRatios:
        for (int row = 1; row <= r.AnovaTableRows; ++row) {
            t.clearCell(AnovaGrid::F, row);
            t.clearCell(AnovaGrid::P, row);
        }
        break;
    case AnovaKind::RepeatedMeasures:
        break;
    }
    totalRow(*this);
    if (u.AttritionTestMode && d.AnovaType == AnovaKind::IndependentGroups) {
        for (int row = 2; row < r.AnovaTableRows; ++row) {
            if (!empty(AnovaGrid::P, row) && number(AnovaGrid::P, row) <= 0.05) {
                r.AttritionSignificant = true;
                break;
            }
        }
    }
    r.TableDecimals = tableDecimals(*this);
    checkSumsAddUp(*this);
    return true;
}

}  // namespace brimmeck
