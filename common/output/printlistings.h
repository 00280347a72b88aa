#pragma once
// The two printed listings as text on a page: the data grid's scores as they
// stand in the grid, and the ANOVA table under its factor legend. Both are
// written from plain data, so they print the same from any window.

#include "common/output/textpage.h"
#include "common/problem/anovagrid.h"
#include "common/problem/problem.h"
#include "common/problem/tablelegend.h"

#include <QList>
#include <QString>
#include <QStringList>

// How a table writes a number below 1: "0.25", or ".25" as a program's own
// number form does.
enum class FractionForm { LeadingZero, NoLeadingZero };

// `text` with the zero before its decimal separator dropped in the
// NoLeadingZero form ("0.25" gives ".25", "-0.035" gives "-.035").
QString InFractionForm(const QString& text, FractionForm form);

// How a table writes SS, MS, F and p: at exactly the table's decimals
// (FormatNumber: 75.5 at three decimals is "75.500"), or as the one-way and
// repeated-measures programs do, the single-precision seven-digit text with
// zeros added only by its shape (FormatShortNumber: 75.5 at three decimals
// stays "75.5", 12.25 gives "12.250", 123 stays "123").
enum class NumberForm { FixedDecimals, SevenDigits };

// What the data listing prints.
struct DataListing {
    QString ProblemLabel;
    bool DataTransformed = false;
    int NumFactors = 0;
    int NumScores = 0;
    // The data grid's texts, Grid1[row][column], rows from 0 (no heading
    // row): for factor i, column 2(i - 1) the factor's name and column
    // 2i - 1 its level; column 2 NumFactors the score as shown.
    QList<QStringList> Grid1;
};

// Sums of squares below this are listed as "0" unless a listing says
// otherwise.
constexpr double kListedZeroSS = 1e-7;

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
};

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
void WriteGridListing(ListingWriter& page, const QString& ProblemLabel, const QList<QStringList>& Grid1);

// The table listing: the problem label with five leading blanks and an
// empty line (both only with a label), the "Factors" legend (the error
// factor's name in parentheses, the first letter of a shortened name
// underlined, the level counts in one column), the nesting statements of a
// nested design, an empty line, the underlined headings, and one line per
// table row, with df ending in character column W + 3, SS at W + 16, MS at
// W + 27, F at W + 35 ("<1" at W + 33) and p at W + 42, where W is the
// widest source text plus 2. The row above the last one is underlined from
// its source through its SS. SourceColumnWidth is left at W.
void WriteAnovaListing(ListingWriter& page, const AnovaListing& listing, int& SourceColumnWidth);

// The texts of a table's numbers as the listing, the table window and the
// clipboard show them, each made from the number the cell keeps as its own
// text shows it (ShownNumber); a cell without a number (a label, a note)
// shows its text as it stands.
//
// The SS of a row: the proportion of variance as it stands, "0" below
// `zeroBelow` (1e-7 in print), else the table's decimals, with two, three
// ... more while the text would read as zero. Every number is written in
// `form`.
QString ListedSumOfSquares(const QString& source, const GridEntry& ss, int decimals,
                           double zeroBelow = kListedZeroSS, NumberForm form = NumberForm::FixedDecimals);
// The MS of a row: with the same decimals rule when its SS is listed as a
// number above 0 (ListedSumOfSquares with the same `zeroBelow`), otherwise
// the SS as listed.
QString ListedMeanSquare(const QString& source, const GridEntry& ss, const GridEntry& ms, int decimals,
                         double zeroBelow = kListedZeroSS, NumberForm form = NumberForm::FixedDecimals);
// F at two decimals, or "<1" below 1 unless small F ratios are shown.
QString ListedFRatio(const GridEntry& f, bool showSmallFs, NumberForm form = NumberForm::FixedDecimals);
// p at three decimals: "<.001" below .001 and " 1. " for 1.
QString ListedProbability(const GridEntry& p, NumberForm form = NumberForm::FixedDecimals);

// One row of a table as listed or shown. Every row has its source and df;
// the SS field is empty where the table has none; MS, F and p are present
// only where the table has them.
struct ListedRow {
    QString source, df, ss, ms, f, p;
    bool hasMs = false;
    bool hasF = false;
    // The F column holds a value below 1 listed as it stands (a post hoc
    // power under its own heading), not as "<1".
    bool fBelowOneAsShown = false;
};

struct ListingRules {
    int decimals = 2;                // the table's decimals
    double zeroBelow = kListedZeroSS;  // sums of squares listed as "0" below this
    bool showSmallFs = false;        // F ratios below 1 as numbers, not "<1"
    // The MS and F columns hold effect sizes (omega squared, partial omega
    // squared) and, under a heading other than "F", post hoc power: their
    // texts are listed as they stand, with no decimals added, so that an
    // effect size that rounds to .000 is listed as the window shows it.
    bool effectSizeColumns = false;
    FractionForm fractions = FractionForm::LeadingZero;
    NumberForm numbers = NumberForm::FixedDecimals;
};

// The rules by which `listing` writes its rows on the printer and the
// clipboard; every F below 1 is listed as "<1".
ListingRules ListingRulesOf(const AnovaListing& listing);

// Row `row` of `table` by the rules above: the SS always, the MS where the
// row has one, F and p where it has an F.
ListedRow ListedAnovaRow(const AnovaGrid& table, int row, const ListingRules& rules);
