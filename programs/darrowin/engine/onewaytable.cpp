/*
 * Builds the one-way analysis of variance from the group statistics and lays it out as a stored
 * grid, from which the display texts are later made. Sums of squares and mean squares come first,
 * then a check for a vanishing error term, and only then the ratios that divide by it. The
 * grand-mean test is optional and shifts the rows below it, so the grid's last used row is
 * recorded for the listing.
 */
#include "programs/darrowin/engine/onewaytable.h"

#include "common/problem/listedrows.h"
#include "common/problem/zerofquestion.h"

#include "common/stats/zerotest.h"

#include "platform/basic.h"

#include <limits>

namespace darrowin {

namespace {

// Str puts a blank in front of numbers that are not negative, which the trim removes.
QString storedText(double value)
{
    return Str(value).trimmed();
}

void setStored(AnovaGrid& table, int column, int row, double value)
{
    table.setNumber(column, row, value, storedText(value));
}

void writeHeader(AnovaGrid& table)
{
    const char* const headers[] = {" Source", "df", "SS ", "MS ", "F", "p  "};
    // Grid columns count from 1 and the array from 0, so the headers must stay in the order of the
    // column constants.
    for (int column = AnovaGrid::Source; column <= AnovaGrid::P; ++column)
        table.cell(column, 1) = QString::fromLatin1(headers[column - 1]);
}

void writeTestedRow(AnovaGrid& table, int row, const char* source, int df, double ss, double ms, double f,
                    double p)
{
    table.cell(AnovaGrid::Source, row) = QString::fromLatin1(source);
    table.setNumber(AnovaGrid::Df, row, df, storedText(df));
    setStored(table, AnovaGrid::SS, row, ss);
    setStored(table, AnovaGrid::MS, row, ms);
    setStored(table, AnovaGrid::F, row, f);
    setStored(table, AnovaGrid::P, row, p);
}

void writeTable(OneWayAnova& a, double fShownForMean)
{
    a.table.recreate(7);
    writeHeader(a.table);
    writeTestedRow(a.table, 2, " Between Groups", a.dfBetween, a.ssBetween, a.msBetween, a.f, a.p);
    int row = 3;
    if (a.grandMean) {
        // With 1 df the mean square equals the sum of squares, so the same value fills both
        // columns.
        writeTestedRow(a.table, row, "   Mean", 1, a.grandMean->ss, a.grandMean->ss, fShownForMean,
                       a.grandMean->p);
        ++row;
    }
    a.table.cell(AnovaGrid::Source, row) = QStringLiteral(" Within Groups");
    a.table.setNumber(AnovaGrid::Df, row, a.dfWithin, storedText(a.dfWithin));
    setStored(a.table, AnovaGrid::SS, row, a.ssWithin);
    setStored(a.table, AnovaGrid::MS, row, a.msWithin);
    ++row;
    // Total has no MS, F or p. It lands on row 4, or on row 5 when the mean row is present.
    a.table.cell(AnovaGrid::Source, row) = QStringLiteral(" Total");
    a.table.setNumber(AnovaGrid::Df, row, a.dfBetween + a.dfWithin, storedText(a.dfBetween + a.dfWithin));
    setStored(a.table, AnovaGrid::SS, row, a.ssTotal);
    a.tableRows = row;
}

}  // namespace

OneWayAnova ComputeOneWayAnova(const GroupStatistics& s, const OneWayOptions& options)
{
    OneWayAnova a;
    const int k = int(s.means.size());
    a.ssTotal = s.ssBetween + s.ssWithin;
    // The total is taken from the sums as given, before the between sum is cleaned against it.
    a.ssBetween = stats::CleanSumOfSquares(s.ssBetween, a.ssTotal);
    a.ssWithin = s.ssWithin;
    a.dfBetween = k - 1;
    a.dfWithin = int(s.scoreCount - k);
    a.msBetween = a.ssBetween / a.dfBetween;
    a.msWithin = a.ssWithin / a.dfWithin;
    // Must come before F is formed. The early return leaves F, p and omega squared at 0 and the
    // table unwritten with tableRows at 0, so callers have to look at abandoned first.
    if (stats::IsZeroShare(a.ssWithin, a.ssTotal)) {
        ReportUndefinedFRatio();
        a.abandoned = true;
        return a;
    }
    a.f = a.msBetween / a.msWithin;
    a.p = FProbabilityAskingAtZero(a.dfBetween, a.dfWithin, a.f, a.abandoned);
    // With SSB = 16 on 1 df and SSW = 4 on 2 df, MSW is 2, F is 8 and omega squared is (16 - 2) /
    // (20 + 2), about .64.
    a.omegaSquared = (a.ssBetween - a.dfBetween * a.msWithin) / (a.ssTotal + a.msWithin);
    a.tableDecimals = a.msWithin >= 1.0 ? 2 : 3;

    double fShownForMean = 0.0;
    if (options.testGrandMean) {
        const double n = double(s.scoreCount);
        // Recovers the sum of the squared scores without the scores themselves: for 1, 3, 5, 7 it
        // is 20 + 4 * 16 = 84.
        const double squareSum = a.ssTotal + n * s.grandMean * s.grandMean;
        GrandMeanTest test;
        test.ss = stats::MeanTestSumOfSquares(n, s.grandMean, options.testConstant, squareSum);
        test.f = test.ss / a.msWithin;
        fShownForMean = test.f;
        test.p = FProbabilityAskingAtZero(1, a.dfWithin, test.f, a.abandoned);
        a.grandMean = test;
    }
    writeTable(a, fShownForMean);
    return a;
}

std::vector<TableLine> OneWayTableTexts(const OneWayAnova& a, bool showSmallFs)
{
    // A sum of squares shows "0" only where the analysis found it zero,
    // whatever the scale of the scores.
    ListingRules rules{a.tableDecimals, std::numeric_limits<double>::denorm_min(), showSmallFs};
    rules.numbers = NumberForm::SevenDigits;
    return ListedTableLines(a.table, a.tableRows, rules, QStringLiteral("  "));
}

}  // namespace darrowin
