#pragma once
// The ANOVA table as the user reads it: the texts the table window shows for
// the engine's table, the "Factors" legend, and the whole table as
// fixed-pitch clipboard text. The window, its steps and the copy command
// all format through here, so a number reads the same wherever it appears.

#include "common/output/printlistings.h"
#include "common/problem/tablelegend.h"
#include "programs/tesselin/engine/state.h"

#include <QString>
#include <QStringList>

namespace tesselin {

struct TableTextOptions {
    int decimals = 2;  // the table's AnovaDecimals
    bool showSmallFs = false;  // F ratios below 1 as numbers, not "<1"
    bool kelvornActive = false;
    int polynomialDegree = 0;  // rows at the end that are shown as they stand
};

// The options for the table in `state` and the user's F preference.
TableTextOptions TableOptionsFor(const EngineState& state, bool showSmallFs);

// One row of the table as shown.
using ShownRow = ListedRow;

// Sums of squares below this are shown as "0": rounding in the sums leaves
// such values where the exact value is zero.
constexpr double kShownZeroSS = 1e-8;

// Row r (from 2) of the table as shown:
// - SS: "0" below kShownZeroSS (negatives included); else the table's
//   decimals, raised by 2, 3, ... while the text would read as zero; texts
//   that begin with a letter and the "Var. Prop." proportion unchanged;
// - MS: the same when the SS shown is above 0, else the SS text;
// - F: two decimals, or "<1" below 1 unless small Fs are shown; p: three
//   decimals, "<.001" below .001 and " 1. " for 1;
// - the transformation's note row and its last polynomialDegree rows (the
//   polynomial and its coefficients) as they stand.
ShownRow ShownAnovaRow(const AnovaGrid& table, int row, int rowCount, const TableTextOptions& options);

// The header texts of the six columns: the table's row 1, with two blanks
// after SS, MS, F and p.
QStringList ShownAnovaHeader(const AnovaGrid& table);

// The table as the window's grid shows it: the header, then the six texts
// of each row from 2 to rowCount (ShownAnovaRow). The window, the Word
// output and its tests read these same texts.
QList<QStringList> ShownAnovaTexts(const AnovaGrid& table, int rowCount, const TableTextOptions& options);

// When a polynomial was fitted and "Total" is the table's last row, its SS
// is rewritten with the table's decimals, so that the total shown as it
// stands carries them (and so do the copy and the printout).
void FormatPolynomialTotal(AnovaResults& results, int polynomialDegree);

// The legend of the table in `state`: the factors of the working design
// with their names in use and full names, level counts, the error factor,
// the Replicates factor marked not shown in a group analysis with Subjects
// and Replicates factors, and the nesting statements, rebuilt from the
// nesting declarations ("<nested> nested under <outer>"), which only the
// nesting dialog changes, rather than taken from the list of the last
// selection dialog, which the pair and source selections reuse.
TableLegend TableLegendOf(const EngineState& state);

// The "Factors" legend of the table window: its heading line and one line
// per factor of the working design: the name (in parentheses for the error
// factor), its level count in one column for all lines, and " (not shown)"
// on the Replicates factor in a group analysis with Subjects and Replicates
// factors. The names are the full names while the analysis uses one-letter
// names.
QStringList WindowLegendLines(const EngineState& state);

// The table as clipboard text for a fixed-pitch font: the heading, the
// legend (and the nesting statements, when given), a column header and a
// line per table row with the columns' right ends at fixed places after the
// widest source. `heading` is the caption the window shows above the table.
QString AnovaClipboardText(const QString& heading, const EngineState& state,
                           const QStringList& nestingStatements, const TableTextOptions& options);

}  // namespace tesselin
