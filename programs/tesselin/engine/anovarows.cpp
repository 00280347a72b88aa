/*
 * Writes single rows of the ANOVA table and their F tests, and supplies the order in which sources
 * and component combinations are visited. TableRows ties the state to the sums of one analysis and
 * refers to both without owning them, so they have to outlive it. A row is appended first and
 * tested later, because the test reads df and mean squares back from the table. The zero test and
 * its question are separate functions, which callers use before they ask for an F ratio.
 */
#include "programs/tesselin/engine/anovarows.h"

#include "programs/tesselin/engine/anova.h"
#include "programs/tesselin/engine/tesselinfprobability.h"

#include "common/stats/zerotest.h"
#include "platform/basic.h"
#include "platform/busypointer.h"
#include "platform/prompter.h"

#include <algorithm>
#include <bit>

namespace tesselin {

bool AskUndefinedFRatio(AnovaResults& results, const QString& prompt)
{
    busyPointer().showDefault();
    const int answer = prompter().MsgBox(prompt, MsgBoxStyle::YesNo + MsgBoxStyle::Exclamation,
                                         QStringLiteral("Undefined F-ratio!"));
    if (answer == MsgBoxAnswer::Yes) {
        busyPointer().showBusy();
        return true;
    }
    results.AbortAnalysis = true;
    return false;
}

bool ErrorMeanSquareIsZero(double ms, const AnovaResults& results)
{
    return stats::IsZeroShare(ms, results.TotalSS);
}

QString UndefinedFRatioPrompt(const QString& label, bool nestedLayout)
{
    return QStringLiteral("The Mean Square for the denominator of the F-ratio associated with the ") + label
        + QStringLiteral(" source is zero.  This condition prohibits evaluation of the F-ratio, and is usually "
                         "the result of faulty input values.  Do you want to continue printing ")
        + (nestedLayout ? QStringLiteral("anyway?") : QStringLiteral("the F-table?"));
}

// Counts like an odometer: with highest {2, 3}, {1, 3} steps to {2, 1}, and {2, 3} goes back to
// {1, 1} with false. An empty list gives false at once. highest needs an entry for each component.
bool NextCombination(std::vector<int>& components, const std::vector<int>& highest)
{
    size_t i = components.size();
    while (i-- > 0) {
        if (components[i] < highest[i]) {
            ++components[i];
            return true;
        }
        components[i] = 1;
    }
    return false;
}

std::vector<unsigned> SourceOrder(int factorCount)
{
    // Within one order, ascending masks of reversed bits give the
    // lexicographic order of the factor numbers.
    auto reversed = [factorCount](unsigned mask) {
        // Puts factor 1 in the highest bit, so the descending sort below lists low factor numbers
        // first. With 4 factors, AxD is mask 9 and BxC mask 6; reversed they stay 9 and 6, and AxD
        // comes first, where plain ascending masks would put BxC ahead.
        unsigned out = 0;
        for (int f = 0; f < factorCount; ++f)
            if (mask & (1u << f))
                out |= 1u << (factorCount - 1 - f);
        return out;
    };
    std::vector<unsigned> order;
    const unsigned full = (1u << factorCount) - 1;
    for (int size = 1; size <= factorCount; ++size) {
        std::vector<unsigned> sameSize;
        for (unsigned mask = 1; mask <= full; ++mask)
            if (std::popcount(mask) == size)
                sameSize.push_back(mask);
        std::sort(sameSize.begin(), sameSize.end(),
                  [&](unsigned a, unsigned b) { return reversed(a) > reversed(b); });
        order.insert(order.end(), sameSize.begin(), sameSize.end());
    }
    return order;
}

void WriteShownFTest(AnovaGrid& table, int row, const GridEntry& df, const GridEntry& ms,
                     const GridEntry& errorDf, const GridEntry& errorMs, bool& abortAnalysis)
{
    // Nothing here guards the division, so callers run ErrorMeanSquareIsZero on the denominator
    // beforehand.
    const double f = ShownNumber(ms) / ShownNumber(errorMs);
    table.setNumber(AnovaGrid::F, row, f, CStr(f));
    double fShown = table.shownNumber(AnovaGrid::F, row);
    const double p = FProbability(ShownNumber(df), ShownNumber(errorDf), fShown, abortAnalysis);
    table.setNumber(AnovaGrid::P, row, p, CStr(p));
}

TableRows::TableRows(EngineState& state, const stats::SourceSums& sums)
    : state_(state), sums_(sums)
{
}

int TableRows::sourceDf(unsigned mask) const
{
    // Factors with 3 and 4 levels give 2 x 3 = 6. FactorDf has to be filled first, which setUp
    // does.
    int df = 1;
    for (int f = 1; f <= state_.design.NumFactors; ++f)
        if (mask & (1u << (f - 1)))
            df *= state_.results.FactorDf[size_t(f)];
    return df;
}

int TableRows::appendRow(const QString& label, int df, double rawSS, unsigned factors, RowKind kind)
{
    AnovaResults& r = state_.results;
    // Cleaned before the mean square is formed, so that a rounding remainder in SS does not
    // survive as a tiny denominator.
    const double ss = stats::CleanSumOfSquares(rawSS, sums_.totalSS);
    const int row = ++r.AnovaRowCount;
    AnovaGrid& t = r.AnovaTable;
    t.cell(AnovaGrid::Source, row) = label;
    // A factor with one level has df 0; its mean square is written as 0 instead of dividing by
    // zero.
    const double ms = df > 0 ? ss / df : 0.0;
    t.setNumber(AnovaGrid::Df, row, df, Str(df));
    t.setNumber(AnovaGrid::SS, row, ss, CStr(ss));
    t.setNumber(AnovaGrid::MS, row, ms, CStr(ms));
    t.setRowInfo(row, factors, kind);
    return row;
}

int TableRows::appendSource(unsigned mask)
{
    return appendRow(SourceLabel(state_.design, mask), sourceDf(mask), sums_.SS[mask], mask, RowKind::Source);
}

void TableRows::testAgainst(int row, int errorRow)
{
    AnovaResults& r = state_.results;
    AnovaGrid& t = r.AnovaTable;
    WriteShownFTest(t, row, t.entry(AnovaGrid::Df, row), t.entry(AnovaGrid::MS, row),
                    t.entry(AnovaGrid::Df, errorRow), t.entry(AnovaGrid::MS, errorRow), r.AbortAnalysis);
    t.clearCell(AnovaGrid::F, errorRow);
    t.clearCell(AnovaGrid::P, errorRow);
}

}  // namespace tesselin
