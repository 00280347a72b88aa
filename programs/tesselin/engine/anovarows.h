#pragma once
// Writing rows of the ANOVA table: the texts of one source or error row and
// the F test of a row against its error row.

#include "programs/tesselin/engine/state.h"
#include "common/stats/sums.h"

#include <vector>

namespace tesselin {

// True when an error mean square is too small to divide by: zero by the
// suite's shared test (stats::IsZeroShare) against the sum of squares about
// the grand mean (results.TotalSS), so the same data give the same F tests
// in any unit. A negative or undefined mean square counts as zero.
bool ErrorMeanSquareIsZero(double ms, const AnovaResults& results);

// The sources of a k-factor design in table order: main effects in factor
// order, then every pair, every triple and so on, each order in the
// lexicographic order of its factor numbers. Each is a mask with bit f-1 set
// for factor f.
std::vector<unsigned> SourceOrder(int factorCount);

// The "Undefined F-ratio!" question about a zero error mean square, with the
// normal pointer while it waits. Yes: the busy pointer comes back and true is
// returned; No: AbortAnalysis is set and false returned.
bool AskUndefinedFRatio(AnovaResults& results, const QString& prompt);

// The question's text for the source `label`; its last sentence asks to
// "continue printing the F-table" or, in the nested layout, "continue
// printing anyway".
QString UndefinedFRatioPrompt(const QString& label, bool nestedLayout);

// Steps `components` to the next combination, the last entry changing
// fastest, each entry running from 1 to its entry in `highest`. False after
// the last combination (the entries are then back at 1).
bool NextCombination(std::vector<int>& components, const std::vector<int>& highest);

// Writes F and p of `row` against its error row, both with their numbers.
// F is the ratio of the two mean squares as the table shows them
// (ShownNumber), and p is found for that F as its text shows it, so that
// the F and p shown follow from the mean squares shown to the last digit.
// df and ms are the row's cells, errorDf and errorMs its error row's.
void WriteShownFTest(AnovaGrid& table, int row, const GridEntry& df, const GridEntry& ms,
                     const GridEntry& errorDf, const GridEntry& errorMs, bool& abortAnalysis);

class TableRows {
public:
    TableRows(EngineState& state, const stats::SourceSums& sums);

    EngineState& state() { return state_; }
    const stats::SourceSums& sums() const { return sums_; }

    // The product of the factors' df.
    int sourceDf(unsigned mask) const;

    // Appends a row: label, df in Str form (" 3"), SS and MS = SS / df in
    // the default number text, each text with its number beside it, and the
    // factors of the source it shows. An SS that is zero within rounding of
    // the total (stats::CleanSumOfSquares) is written as 0. Returns its row.
    int appendRow(const QString& label, int df, double ss, unsigned factors = AnovaGrid::kNoSource,
                  RowKind kind = RowKind::Other);
    // Appends the row of a source of the design.
    int appendSource(unsigned mask);

    // F and p of `row` against `errorRow` (WriteShownFTest); F and p of
    // the error row are left empty.
    void testAgainst(int row, int errorRow);

private:
    EngineState& state_;
    const stats::SourceSums& sums_;
};

}  // namespace tesselin
