#pragma once
// The two printed listings as text on a page: the data grid's scores as they
// stand in the grid, and the ANOVA table under its factor legend. Both are
// written from plain data, so they print the same from any window.

#include "common/output/textpage.h"
#include "common/problem/anovagrid.h"
#include "common/problem/listedrows.h"
#include "common/problem/problem.h"
#include "common/problem/tablelegend.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the data listing prints.
struct DataListing {
    QString ProblemLabel;
    bool DataTransformed = false;
    int NumFactors = 0;
    int NumScores = 0;
    // The data grid's texts, gridTexts[row][column], rows from 0 (no heading
    // row): for factor i, column 2(i - 1) the factor's name and column
    // 2i - 1 its level; column 2 NumFactors the score as shown.
    QList<QStringList> gridTexts;
};

// What the table listing prints.
struct AnovaListing {
    QString ProblemLabel;
    // The engine's table: rows 1 (the headings) to AnovaRowCount, columns 1
    // to 6 (source, df, SS, MS, F, p) as text.
    AnovaGrid AnovaTable;
    int AnovaRowCount = 0;
    int AnovaDecimals = 2;

    // The factors the legend lists, with the nesting statements of a
    // nested design.
    TableLegend legend;
    // The MS and F columns hold effect sizes and post hoc power, listed as
    // the window shows them (ListingRules::effectSizeColumns).
    bool EffectSizeColumns = false;
    // The p field's width: p values end this many characters after F.
    int ProbabilityWidth = 7;
    FractionForm Fractions = FractionForm::LeadingZero;
    NumberForm Numbers = NumberForm::FixedDecimals;
    // A one-way table is listed plainly: no legend and nothing underlined.
    enum class Look { LegendAndRules, Plain } look = Look::LegendAndRules;
    // Sums of squares below this are listed as "0".
    double ZeroBelow = kListedZeroSS;
    // The legend's level counts as plain digits, without the blank a number
    // is printed with.
    bool LevelsWithoutBlank = false;
};

// A one-way table listed plainly, in the number form its window shows:
// no legend and no rules, fractions without a leading zero, seven
// significant digits, and a sum of squares listed as "0" only where the
// analysis found it zero, whatever the scale of the scores.
AnovaListing PlainAnovaListing(const QString& ProblemLabel, const AnovaGrid& table, int rowCount, int decimals);

// The data listing: the problem label with three leading blanks and an
// empty line (both only with a label), "   Transformed Data" or
// "   Raw Data" and an empty line, then one line per grid row: each factor's
// name followed directly by its level in italics and a blank, two more
// blanks and the score.
void WriteDataListing(ListingWriter& page, const DataListing& listing);

// A grid as it stands: the problem label with three leading blanks and an
// empty line (both only with a label), an empty line, then one line per
// grid row, each cell's text followed by a blank, the odd-numbered columns
// in italics.
void WriteGridListing(ListingWriter& page, const QString& ProblemLabel, const QList<QStringList>& gridTexts);

// The table listing: the problem label with five leading blanks and an
// empty line (both only with a label), the "Factors" legend (the error
// factor's name in parentheses, the first letter of a shortened name
// underlined, the level counts in one column), the nesting statements of a
// nested design, an empty line, the underlined headings, and one line per
// table row, with df ending in character column W + 3, SS at W + 16, MS at
// W + 27, F at W + 35 ("<1" at W + 33) and p at W + 42, where W is the
// widest source text plus 2. The row above the last one is underlined from
// its source through its SS. SourceColumnWidth is left at W. A heading in
// the MS column wider than "MS" with "F" after it (partial omega squared)
// sets the MS, F and p headings to end where their columns end.
void WriteAnovaListing(ListingWriter& page, const AnovaListing& listing, int& SourceColumnWidth);

// The rules by which `listing` writes its rows on the printer and the
// clipboard; every F below 1 is listed as "<1".
ListingRules ListingRulesOf(const AnovaListing& listing);
