#pragma once
// The preparations of the unequal cell size analyses: values in, values
// out. Each turns the sizes and scores the unequal cell sizes window
// accepted into what the factorial engine analyses (RunBrimmeckAnova), or,
// for unequal group sizes, into the whole table.
//
// Cells are the combinations of the levels of every factor but the
// designated (Replicates or Subjects) factor, the lowest-numbered remaining
// factor cycling fastest; the scores come grouped by cell in that order.

#include "programs/brimmeck/engine/brimmeckstate.h"

#include <QString>

#include <vector>

namespace brimmeck {

// What the factorial engine analyses in an unequal cell size mode: one value
// per cell of the design without its designated factor, and the terms the
// closing rows take from the raw scores. The values are the cell means less
// the grand mean of the scores: on scores near 1e6 that differ in their
// second decimal, a mean written on the raw scale keeps only 7 to 9 digits
// of its deviation, which every sum of squares is made of. A cell's mean is
// grandMean + its value (PreparedCellMeans), for display only.
struct PreparedCells {
    std::vector<double> cellValues;
    double grandMean = 0.0;
    UnequalCellInputs inputs;
};

// The cell means of `prepared`, for display.
std::vector<double> PreparedCellMeans(const PreparedCells& prepared);

// The presence variable of the test for random attrition over the whole
// planned design: for every cell and replicate r = 1 .. planned, 1 when the
// cell has an r-th score (r <= its size) and 0 when it is missing. `levels`
// gives every factor's levels from factor 1; the designated factor takes
// `planned` levels. The values run factor 1 fastest. Sizes outside 0 ..
// planned, or a count of sizes other than the cells, are refused
// (BasicError::SubscriptOutOfRange).
std::vector<double> AttritionData(const std::vector<int>& levels, int designated, int planned,
                                  const std::vector<int>& sizes);

// Unweighted means: the centred cell means, the harmonic mean of the sizes
// (cells / sum of 1/n), and the within (Q - sum T^2/n, df N - cells) and
// total (Q - G^2/N, df N - 1) terms of the raw scores. The sums of squares
// are taken about the grand mean, which keeps their digits when the scores
// are large and close together. A size below 1 is refused
// (BasicError::DivisionByZero), a count of scores other than the sizes'
// total with BasicError::SubscriptOutOfRange.
PreparedCells PrepareUnweightedMeans(const std::vector<int>& sizes, const std::vector<double>& scores);

// Proportional cell sizes on two substantive factors and the designated
// factor (`numFactors` 3): every level weighted by its number of scores.
// A factor's SS is sum T(level)^2/n(level) - G^2/N, the interaction's the
// between-cells SS less both, the within term the pooled within-cells
// variation. The factor SS are indexed by the whole design's factor numbers
// (the designated factor's entry is 0); the cells are `rows` levels of the
// first substantive factor by `cols` of the second. Refusals as for
// unweighted means.
PreparedCells PrepareProportionalN(int numFactors, int designated, int rows, int cols,
                                   const std::vector<int>& sizes, const std::vector<double>& scores);

// Unequal group sizes: subjects nested in the levels of the grouping factor
// (groups of `groupSizes` subjects) and crossed with `crossedLevels` levels.
struct GroupSizeRequest {
    std::vector<int> groupSizes;  // subjects per group, group 1 first
    int crossedLevels = 0;
    QString groupName;            // the source labels of the two factors
    QString crossedName;
    unsigned groupMask = 0;       // the factors' bits in the whole design
    unsigned crossedMask = 0;
    int imputedScoreCount = 0;
};

// The split-plot table: the grouping factor against the subjects within
// groups, the crossed factor and the interaction against the crossed factor
// by subjects within groups, whose df are reduced by the imputed scores
// (shown with "*"), and "Total". `scores` run by group, then crossed level,
// then subject. Imputed scores that leave the second error term without df
// end the run after the group rows ("Error Condition!"); an error term
// without df or mean square otherwise asks "Undefined F-ratio!". A group below 1 subject, fewer than two groups or
// levels, or a wrong count of scores is refused (BasicError).
void RunUnequalGroupAnova(const GroupSizeRequest& request, const std::vector<double>& scores,
                          BrimmeckResults& results);

// The refusals of RunUnequalGroupAnova: fewer than two groups or levels, a
// group without subjects, a wrong count of scores, a negative count of
// imputed scores (BasicError).
void CheckGroupSizeRequest(const GroupSizeRequest& request, const std::vector<double>& scores);

}  // namespace brimmeck
