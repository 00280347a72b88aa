#pragma once
// The rows of a simple-effects table as each analysis writes them: the
// header, an effect row, an error row directly below its effect with the
// F test between them, and the questions the tests may ask.

#include "programs/brimmeck/engine/brimmeckfprobability.h"
#include "programs/brimmeck/engine/simpleeffects.h"

#include <cstdint>

namespace brimmeck {

class SimpleEffectsTable {
public:
    // `scale` is the total sum of squares of the data, against which an
    // error mean square counts as zero.
    SimpleEffectsTable(BrimmeckResults& results, bool unequalCellSizes, double scale, int capacity);

    BrimmeckResults& r;

    void put(int column, int row, double value);
    void putDf(int row, std::int64_t df);
    double shown(int column, int row) const { return r.AnovaTable.shownNumber(column, row); }
    // A new effect row with its df, SS and MS; returns its row.
    int effectRow(const QString& label, std::int64_t df, double ss);
    // The error row below the effect row just written and the effect's F
    // test against it. A df below 1 stops when scores are imputed (too
    // many of them); without imputed scores (a group of one subject) the
    // error term has no mean square, and the user is asked, as for a zero
    // one, whether the table is to be shown without the effect's F.
    SimpleEffectsEnd errorRow(const QString& label, std::int64_t df, double ss, bool scoresImputed);
    // F and p of `row` against the mean square of `errorRow`, as the
    // independent-groups rows are tested against Within; Shown unless the
    // user declined the zero-F warning.
    SimpleEffectsEnd testAgainst(int row, int errorRow);
    bool isZero(double value) const;
    void message(const char* text, int style, const char* title);

private:
    bool askUndefinedF(int effectRow);
    FProbabilityContext fcontext_;
    double scale_ = 0.0;
};

}  // namespace brimmeck
