#pragma once
// The texts of an ANOVA table's numbers, row by row, as a table window shows
// them and the listings print and copy them: one set of rules, with the
// program's number form and its decimals, for every place a table is shown.

#include "common/problem/anovagrid.h"

#include <QString>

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

// Sums of squares below this are listed as "0" unless a listing says
// otherwise.
constexpr double kListedZeroSS = 1e-7;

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

// Row `row` of `table` by the rules above: the SS always, the MS where the
// row has one, F and p where it has an F.
ListedRow ListedAnovaRow(const AnovaGrid& table, int row, const ListingRules& rules);
