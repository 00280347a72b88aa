#pragma once
// One run of the factorial analysis, shared by its steps: the source
// placement, the merging of nested sources and the closing rows.

#include "programs/brimmeck/engine/brimmeckfprobability.h"
#include "programs/brimmeck/engine/factorialanova.h"
#include "programs/brimmeck/engine/subtractionsums.h"

namespace brimmeck {

// The table entry of `value`: its Str text and the number as that text shows
// it (RoundToShownDigits). Every later step computes on the table as shown:
// F from the mean squares shown, pooled terms from the sums of squares shown.
// An undefined value shows no text and counts as 0.
GridEntry ShownEntry(double value);

class AnovaRun {
public:
    AnovaRun(const BrimmeckDesign& design, const UnequalCellInputs& unequal, const PoolLists& pools,
             BrimmeckResults& results);

    // Each step returns false when the run ends early.
    bool placeSources();
    bool mergePooledSources();
    bool closeTable();

    const BrimmeckDesign& d;
    const UnequalCellInputs& u;
    const PoolLists& pools;
    BrimmeckResults& r;
    SubtractionSums sums;
    int k = 0;
    unsigned subjects = 0;  // bit of the designated factor, 0 when it names none
    int sourceRowCounter = 0;
    int errorRowCounter = 0;
    int removedRowCount = 0;
    FProbabilityContext fcontext;

    // A number written as its ShownEntry.
    void put(int column, int row, double value);
    void putDf(int row, std::int64_t df);
    // The number a cell shows; 0 for an empty cell or a label.
    double number(int column, int row) const;
    bool empty(int column, int row) const;
    void writeRow(int row, const QString& label, std::int64_t df, double ss, unsigned mask, RowKind kind);
    // F of `row` against the mean square of `errorRow` and its p.
    void testAgainst(int row, int errorRow);
    // The sum of squares the Total row shows: of the raw scores in the
    // unequal cell size analyses, else of the cells.
    double totalSS() const;
    // True when the mean square of `row` is too small to divide by: zero by
    // the suite's shared test (stats::IsZeroShare) against totalSS(), so the
    // same data give the same F tests in any unit. An empty cell counts as
    // zero.
    bool errorMeanSquareIsZero(int row) const;
    // "Undefined F-ratio!": true when the user goes on.
    bool askUndefinedF(const QString& prompt);
    void tooManyImputedScores();
    std::int64_t sourceDf(unsigned mask) const;
};

}  // namespace brimmeck
