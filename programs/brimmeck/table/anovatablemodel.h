#pragma once
// The ANOVA table window's table without the window: the texts the grid
// shows for the engine's table, the effect-size columns of an
// independent-groups table, and the adjustment of an error term's df in a
// repeated-measures table. Every step works on the table's kept numbers,
// never on its texts.

#include "common/problem/anovagrid.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace brimmeck {

// The table as the window holds it: rows 1 (the headings) to rows.
struct WindowTable {
    AnovaGrid grid;
    int rows = 0;
    int decimals = 2;
};

// The texts of the window's grid, row 0 the headings (two blanks after SS,
// MS, F and p), then one row per table row from 2: SS "0" below 1e-8 and
// otherwise with the table's decimals and more while it would read as zero;
// MS the same, or the SS text where the SS is not above 0; F with two
// decimals, or "<1" below 1 unless `showSmallFs`; p with three, "<.001"
// below .001. Effect-size and power columns are shown as they stand. Every
// number is in the table number form (FormatShortNumber): 1.5 at three
// decimals stays "1.5", 12.25 gives "12.250".
QList<QStringList> ShownTableTexts(const WindowTable& table, bool showSmallFs, bool effectSizeColumns);

// Marks the df of `row` as reduced for imputed scores: "*" before its text,
// the number kept.
void MarkImputedDf(WindowTable& table, int row);

// What the effect sizes of an independent-groups table need beyond the
// table: the within-cells term, the number of scores and the scores per
// cell (the Replicates factor's levels).
struct EffectSizeInputs {
    double withinSS = 0;
    int withinDf = 0;
    int numScores = 0;
    int scoresPerCell = 0;
};

enum class EffectSizeChoice { Hays, Partial };

// Writes the effect-size columns into rows 2 to rows - 2 (the sources):
// Hays: the MS column "Omega" + superscript 2 with omega squared at three
// decimals, the F column "P-h Pwr" with the post hoc power at .05 at two
// decimals (".00" where omega squared is not above 0, "1.00" where it is 1
// or more); Partial: the MS column "Partial O" + superscript 2 with partial
// omega squared, the F column "F" with the F ratios ("<1" below 1). The
// within and total rows show neither column. Where a denominator is zero
// (no within-cells variation) the effect size is left empty and the power
// is ".00". The power's noncentrality is (df + 1) phi^2 with
// phi = sqrt(n w / (1 - w)), n the scores per cell.
void ShowEffectSizes(WindowTable& table, const EffectSizeInputs& inputs, EffectSizeChoice choice);

// The error terms of a repeated-measures table: a source's interaction
// with the Subjects factor, or a pooled error term.
bool IsErrorTerm(const AnovaGrid& table, int row);

// The outcome of checking a df typed for an error term.
struct DfAnswer {
    enum Kind { Empty, NotANumber, Unchanged, Increased, Zero, Negative, TooLarge, Reduced } kind = Empty;
    int df = 0;  // the answer rounded half to even
};
// Reads the answer for an error term whose df are `oldDf` in a table whose
// Total has `totalDf`: empty (or cancelled), not a number, the same df, more
// df (to be confirmed), zero, negative, more than the Total's df, or fewer.
DfAnswer ReadDfAnswer(const std::optional<QString>& answer, int oldDf, int totalDf);

// Gives error term `errorRow` `newDf` df: its MS becomes SS / newDf, the F
// and p of every source it tests (the rows between the error term above it,
// or the Subjects row, and it) are formed again from their full mean
// squares, and the Total's df move by the same difference.
void AdjustErrorDf(WindowTable& table, int errorRow, int newDf);

}  // namespace brimmeck
