/*
 * Turns the numbers kept in an ANOVA grid into display texts, and rewrites parts of that grid for
 * effect sizes or a changed error df. Row 1 holds the headings and the last row the total.
 * ShowEffectSizes overwrites MS and, for Hays, F in place, so a caller that wants the ratios back
 * must keep a copy first. For an error term, ReadDfAnswer sorts the typed df into a case, and
 * AdjustErrorDf carries an accepted one through the F and p values that depend on it.
 */
#include "programs/brimmeck/table/anovatablemodel.h"

#include "common/output/anovaclipboard.h"
#include "common/output/printlistings.h"
#include "common/stats/effectsizes.h"
#include "common/stats/posthocpower.h"
#include "platform/basic.h"
#include "platform/formatnumber.h"
#include "programs/brimmeck/engine/anovarun.h"
#include "programs/brimmeck/engine/brimmeckfprobability.h"

#include <cmath>
#include <map>

namespace brimmeck {

namespace {

constexpr double kShownZeroSS = 1e-8;
constexpr double kPowerAlpha = 0.05;

// Brimmeck's number form: the table number form (seven digits, no zero
// before the point, decimals filled in only by the text's shape).
QString BrimmeckNumber(double value, int decimals)
{
    return FormatShortNumber(value, decimals, false);
}

// A text written where the grid shows it as it stands.
GridEntry shownText(const QString& text)
{
    return GridEntry{text, std::nullopt};
}

void writeEffectHeadings(AnovaGrid& t, EffectSizeChoice choice)
{
    if (choice == EffectSizeChoice::Hays) {
        t.cell(AnovaGrid::MS, 1) = HaysOmegaHeading();
        t.cell(AnovaGrid::F, 1) = QStringLiteral("P-h Pwr");
    } else {
        t.cell(AnovaGrid::MS, 1) = QStringLiteral("Partial O") + QChar(178);
        t.cell(AnovaGrid::F, 1) = QStringLiteral("F");
    }
}

// The critical F at .05 of each numerator df, found once for all the
// sources that share it.
using CriticalFs = std::map<int, double>;

// Omega squared that is missing or not above 0 gives power 0, and a missing phi gives 1. With
// omega squared .2 and 10 scores per cell, phi squared is 10 * .2 / .8 = 2.5, so 2 df give a
// noncentrality of 3 * 2.5 = 7.5. The cache is keyed by df alone, so one cache may serve only one
// within df.
double powerOf(const std::optional<double>& omegaSquared, int df, const EffectSizeInputs& in, CriticalFs& critical)
{
    if (!omegaSquared || *omegaSquared <= 0)
        return 0.0;
    const std::optional<double> phi = stats::EffectPhi(*omegaSquared, in.scoresPerCell);
    if (!phi)
        return 1.0;
    auto found = critical.find(df);
    if (found == critical.end())
        found = critical.emplace(df, stats::CriticalF(df, in.withinDf, kPowerAlpha)).first;
    return stats::NoncentralFPower(df, in.withinDf, found->second, (df + 1) * *phi * *phi);
}

void writeSourceEffects(AnovaGrid& t, int row, double msWithin, double totalSS, const EffectSizeInputs& in,
                        EffectSizeChoice choice, CriticalFs& critical)
{
    const double df = t.shownNumber(AnovaGrid::Df, row);
    const double ss = t.shownNumber(AnovaGrid::SS, row);
    if (choice == EffectSizeChoice::Hays) {
        const std::optional<double> w = stats::HaysOmegaSquared(ss, df, msWithin, totalSS);
        t.setEntry(AnovaGrid::MS, row, shownText(w ? BrimmeckNumber(*w, 3) : QString()));
        const double power = powerOf(w, int(std::lround(df)), in, critical);
        t.setEntry(AnovaGrid::F, row, GridEntry{BrimmeckNumber(power, 2), power});
        return;
    }
    // Only MS is rewritten here. F keeps what the table holds, so it must still be the ratio and
    // not the power left by an earlier Hays pass.
    const std::optional<double> w = stats::PartialOmegaSquared(ss, df, msWithin, in.numScores);
    t.setEntry(AnovaGrid::MS, row, shownText(w ? BrimmeckNumber(*w, 3) : QString()));
}

// The row above the first row `errorRow` tests: the error term above it,
// or the heading row when it is the first error term. The rows between
// are the sources it tests, whatever stands first in the table (the
// Subjects row of a crossed design, which has no F, or the first source
// of a design with subjects nested in groups).
int testedRowsStart(const AnovaGrid& t, int errorRow)
{
    int q = errorRow - 1;
    while (q > 1 && !IsErrorTerm(t, q))
        --q;
    return q;
}

}  // namespace

QList<QStringList> ShownTableTexts(const WindowTable& table, bool showSmallFs, bool effectSizeColumns)
{
    const AnovaGrid& t = table.grid;
    QList<QStringList> texts;
    QStringList header;
    for (int c = AnovaGrid::Source; c <= AnovaGrid::P; ++c)
        header << t.text(c, 1) + (c >= AnovaGrid::SS ? QStringLiteral("  ") : QString());
    texts << header;
    ListingRules rules{table.decimals, kShownZeroSS, showSmallFs};
    rules.effectSizeColumns = effectSizeColumns;
    rules.fractions = FractionForm::NoLeadingZero;
    rules.numbers = NumberForm::SevenDigits;
    for (int row = 2; row <= table.rows; ++row) {
        // Table row n lands at list index n - 1. A missing MS, F or p becomes a blank text, so the
        // columns stay aligned.
        const ListedRow r = ListedAnovaRow(t, row, rules);
        texts << QStringList{r.source, r.df, r.ss, r.hasMs ? r.ms : QString(), r.hasF ? r.f : QString(),
                             r.hasF ? r.p : QString()};
    }
    return texts;
}

// Each call puts another star before the text, so a row should be marked once. Rows outside 2 to
// rows are ignored, which protects the headings.
void MarkImputedDf(WindowTable& table, int row)
{
    if (row < 2 || row > table.rows)
        return;
    const GridEntry df = table.grid.entry(AnovaGrid::Df, row);
    table.grid.setEntry(AnovaGrid::Df, row, GridEntry{QStringLiteral("*") + df.text, df.number});
}

void ShowEffectSizes(WindowTable& table, const EffectSizeInputs& in, EffectSizeChoice choice)
{
    AnovaGrid& t = table.grid;
    const int r = table.rows;
    // Taken from the inputs and not from the MS column, which is about to be overwritten; without
    // within df it is 0.
    const double msWithin = in.withinDf > 0 ? in.withinSS / in.withinDf : 0.0;
    const double totalSS = t.shownNumber(AnovaGrid::SS, r);
    writeEffectHeadings(t, choice);
    CriticalFs critical;
    for (int row = 2; row <= r - 2; ++row)
        writeSourceEffects(t, row, msWithin, totalSS, in, choice, critical);
    // The lower bound keeps the headings out of a short table: with r = 2 only row 2 is blanked.
    for (int row = std::max(2, r - 1); row <= r; ++row) {
        t.setEntry(AnovaGrid::MS, row, shownText(QString()));
        t.setEntry(AnovaGrid::F, row, shownText(QString()));
    }
}

// A row of kind Other counts by its Source text, case-sensitively, so changing that text can
// change which rows AdjustErrorDf recalculates.
bool IsErrorTerm(const AnovaGrid& table, int row)
{
    return table.rowKind(row) == RowKind::CrossedError || table.rowKind(row) == RowKind::ComponentError
        || table.rowKind(row) == RowKind::ResidualError
        || (table.rowKind(row) == RowKind::Other && table.text(AnovaGrid::Source, row).contains(QLatin1String("Error")));
}

DfAnswer ReadDfAnswer(const std::optional<QString>& answer, int oldDf, int totalDf)
{
    DfAnswer result;
    if (!answer || answer->trimmed().isEmpty())
        return result;
    double value = 0;
    // The range is tested before CLng, so the conversion to int cannot overflow.
    if (!TryCDbl(answer->trimmed(), value) || !std::isfinite(value) || std::abs(value) > 32767) {
        result.kind = DfAnswer::NotANumber;
        return result;
    }
    result.df = int(CLng(value));
    // The order matters: a df above the Total's is normally above oldDf too, so it is caught
    // before Increased. Rounding has already happened, so 8.5 typed for 8 df becomes 8 and is
    // Unchanged.
    if (result.df == oldDf)
        result.kind = DfAnswer::Unchanged;
    else if (result.df > totalDf)
        result.kind = DfAnswer::TooLarge;
    else if (result.df > oldDf)
        result.kind = DfAnswer::Increased;
    else if (result.df == 0)
        result.kind = DfAnswer::Zero;
    else if (result.df < 0)
        result.kind = DfAnswer::Negative;
    else
        result.kind = DfAnswer::Reduced;
    return result;
}

// newDf must not be 0, since SS is divided by it. With SS 120 and df cut from 12 to 10, MS rises
// from 10 to 12, a source with MS 36 drops from F 3.6 to 3, and a Total of 26 df becomes 24.
void AdjustErrorDf(WindowTable& table, int errorRow, int newDf)
{
    AnovaGrid& t = table.grid;
    // Worked out before the df cell is overwritten, because the Total's df need this difference at
    // the end.
    const int d = int(std::lround(t.shownNumber(AnovaGrid::Df, errorRow))) - newDf;
    const double msError = t.shownNumber(AnovaGrid::SS, errorRow) / newDf;
    t.setEntry(AnovaGrid::Df, errorRow, GridEntry{Str(newDf), double(newDf)});
    t.setEntry(AnovaGrid::MS, errorRow, ShownEntry(msError));
    int lastAnswer = 0;
    bool returnRequested = false;
    const FProbabilityContext context{false, false, &lastAnswer, &returnRequested};
    for (int row = testedRowsStart(t, errorRow) + 1; row < errorRow; ++row) {
        if (!t.number(AnovaGrid::MS, row) || !t.number(AnovaGrid::F, row))
            continue;
        double f = msError > 0 ? t.shownNumber(AnovaGrid::MS, row) / msError : 0.0;
        t.setEntry(AnovaGrid::F, row, ShownEntry(f));
        const double p = FProbability(t.shownNumber(AnovaGrid::Df, row), newDf, f, context);
        t.setEntry(AnovaGrid::P, row, ShownEntry(p));
    }
    const int total = table.rows;
    const int totalDf = int(std::lround(t.shownNumber(AnovaGrid::Df, total))) - d;
    t.setEntry(AnovaGrid::Df, total, GridEntry{Str(totalDf), double(totalDf)});
}

}  // namespace brimmeck
