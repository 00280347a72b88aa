/*
 * Writes an F table into the results row by row and decides whether the analysis may go on. The
 * constructor resets the grid and the run's flags, then each effect row is followed by its error
 * row, which triggers the F test of the pair. MS, F and p are worked out from entries read back
 * from the grid, so a row must be written before anything is tested against it. The row counter
 * and the user's last answer live in the results, which must outlive the table.
 */
#include "programs/brimmeck/engine/simpleeffectstable.h"

#include "programs/brimmeck/engine/anovarun.h"

#include "common/stats/zerotest.h"
#include "platform/basic.h"
#include "platform/busypointer.h"
#include "platform/prompter.h"

namespace brimmeck {

namespace {

const char kSimpleTooManyImputed[] =
    "You have too many imputed scores for the specified design.\n\r"
    "The analysis cannot be carried out as planned.";

}  // namespace

SimpleEffectsTable::SimpleEffectsTable(BrimmeckResults& results, bool unequalCellSizes, double scale,
                                       int capacity)
    : r(results), scale_(scale)
{
    fcontext_.UnequalCellSizeMode = unequalCellSizes;
    // These pointers let the probability routine write its answer and its request to go back
    // straight into the results, where testAgainst looks for them.
    fcontext_.LastAnswer = &r.LastAnswer;
    fcontext_.ReturnToEntryRequested = &r.ReturnToEntryRequested;
    r.AnovaTable.recreate(capacity);
    r.ReturnToEntryRequested = false;
    r.End = RunEnd::Completed;
    r.ImputedDfRow = 0;
    // Row 1 is the header; the row writers increment before use, so the first effect lands in row
    // 2.
    r.AnovaTableRows = 1;
    const char* header[] = {"Source", "df", "SS", "MS", "F", "  p"};
    for (int c = 0; c < 6; ++c)
        r.AnovaTable.cell(AnovaGrid::Source + c, 1) = QString::fromLatin1(header[c]);
}

void SimpleEffectsTable::put(int column, int row, double value)
{
    r.AnovaTable.setEntry(column, row, ShownEntry(value));
}

void SimpleEffectsTable::putDf(int row, std::int64_t df)
{
    r.AnovaTable.setNumber(AnovaGrid::Df, row, double(df), Str(df));
}

bool SimpleEffectsTable::isZero(double value) const
{
    return stats::IsZeroShare(value, scale_);
}

void SimpleEffectsTable::message(const char* text, int style, const char* title)
{
    busyPointer().showDefault();
    r.LastAnswer = prompter().MsgBox(QString::fromLatin1(text), style, QString::fromLatin1(title));
}

int SimpleEffectsTable::effectRow(const QString& label, std::int64_t df, double ss)
{
    const int row = ++r.AnovaTableRows;
    r.AnovaTable.cell(AnovaGrid::Source, row) = label;
    putDf(row, df);
    put(AnovaGrid::SS, row, ss);
    // With no df the MS cell stays blank, and errorRow takes that blank as the sign that no F can
    // be formed.
    if (df > 0)
        put(AnovaGrid::MS, row, shown(AnovaGrid::SS, row) / double(df));
    return row;
}

SimpleEffectsEnd SimpleEffectsTable::errorRow(const QString& label, std::int64_t df, double ss,
                                              bool scoresImputed)
{
    const int row = ++r.AnovaTableRows;
    r.AnovaTable.cell(AnovaGrid::Source, row) = label;
    // The effect is taken to be the row just above, so nothing may be written between effectRow
    // and this call.
    const int effect = row - 1;
    // Must precede the plain df test below, which would ask the user instead of stopping. Only the
    // label of this row has been written by now.
    if (df < 1 && scoresImputed) {
        message(kSimpleTooManyImputed, MsgBoxStyle::OKOnly, "Error Condition!");
        return SimpleEffectsEnd::Stopped;
    }
    if (df < 1) {
        // A negative df is also shown as 0, and MS is left blank.
        putDf(row, 0);
        put(AnovaGrid::SS, row, ss);
        return askUndefinedF(effect) ? SimpleEffectsEnd::Shown : SimpleEffectsEnd::BackToEntry;
    }
    putDf(row, df);
    put(AnovaGrid::SS, row, ss);
    put(AnovaGrid::MS, row, shown(AnovaGrid::SS, row) / double(df));
    if (r.AnovaTable.text(AnovaGrid::MS, effect).isEmpty() || isZero(shown(AnovaGrid::MS, row)))
        return askUndefinedF(effect) ? SimpleEffectsEnd::Shown : SimpleEffectsEnd::BackToEntry;
    // A tiny but nonzero ratio gets the same question: an effect MS of 2e-8 over an error MS of 4
    // is 5e-9, below the limit.
    if (shown(AnovaGrid::MS, effect) / shown(AnovaGrid::MS, row) < 1e-8)
        return askUndefinedF(effect) ? SimpleEffectsEnd::Shown : SimpleEffectsEnd::BackToEntry;
    return testAgainst(effect, row);
}

SimpleEffectsEnd SimpleEffectsTable::testAgainst(int row, int errorRow)
{
    put(AnovaGrid::F, row, shown(AnovaGrid::MS, row) / shown(AnovaGrid::MS, errorRow));
    double fCopy = shown(AnovaGrid::F, row);
    put(AnovaGrid::P, row, FProbability(shown(AnovaGrid::Df, row), shown(AnovaGrid::Df, errorRow), fCopy, fcontext_));
    // The constructor cleared this flag, so it is set here only if something raised it since, such
    // as the probability routine through its context.
    return r.ReturnToEntryRequested ? SimpleEffectsEnd::BackToEntry : SimpleEffectsEnd::Shown;
}

bool SimpleEffectsTable::askUndefinedF(int effectRow)
{
    busyPointer().showDefault();
    r.LastAnswer = prompter().MsgBox(
        QStringLiteral("The Mean Square for the denominator of the F-ratio associated with the ")
            + r.AnovaTable.text(AnovaGrid::Source, effectRow)
            + QStringLiteral(" source is zero.  This condition prohibits evaluation of the F-ratio, and is "
                             "usually the result of faulty input values.  Do you want to continue printing "
                             "the F-table?"),
        MsgBoxStyle::YesNo + MsgBoxStyle::Exclamation, QStringLiteral("Undefined F-ratio!"));
    return r.LastAnswer == MsgBoxAnswer::Yes;
}

}  // namespace brimmeck
