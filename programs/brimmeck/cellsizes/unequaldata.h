#pragma once
// The sizes and scores of an unequal-N data set as the unequal cell sizes
// window accepts them, held by the program for the analyses that read them.
//
// Cells are the combinations of the levels of every factor but the
// designated (Replicates or Subjects) factor, numbered from 1 with the
// lowest-numbered remaining factor cycling fastest. In the unequal group
// size design the sizes are per level of the grouping factor instead.

#include "common/problem/problem.h"
#include "common/stats/cellarray.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace brimmeck {

// The largest number of scores a data set may hold, as for any design.
constexpr int kMostUnequalScores = 16352;

struct UnequalData {
    int NumCells = 0;                 // size rows: cells, or groups
    std::vector<int> CellSizes;       // CellSizes[c - 1]: the size of cell (or group) c
    int UnequalNumScores = 0;         // total of the sizes (times the crossed levels for groups)
    int DesignNumScores = 0;          // the design's number of scores when the sizes passed
    int PlannedScoresPerCell = 0;     // most scores a cell may hold (attrition, unweighted means)
    int LargestCellSize = 0;          // the largest size entered, at least PlannedScoresPerCell
    int GroupingFactor = 0;           // unequal group sizes: the factor the subjects are nested in
    int CrossedFactor = 0;            // ... and the factor they are crossed with
    // The sizes by the levels of the non-designated factors, in factor order.
    CellArray CellSizeArray;
    // Every score at the levels of all factors, the designated factor's
    // level being the score's replicate (or subject) number; replicates a
    // cell does not have hold 0.
    CellArray FullCellArray;
    // The accepted scores in grid order, from index 0; an imputed score's
    // text ends in "I".
    QStringList ScoreTexts;
    std::vector<double> ScoreValues;
    int ImputedScoreCount = 0;
    // The window's grid holds entries Data OK has not accepted since they
    // were typed, edited, pasted, cleared or read from a file: a save waits
    // for Data OK, since the file would not hold what the grid shows.
    bool ScoresEditedSinceCheck = false;
    // Transformed or screened scores, in the order of ScoreValues; they are
    // in force while DataTransformed is set.
    std::vector<double> AdjustedScores;
    bool DataTransformed = false;
    double LargestScore = 0;
    double SmallestScore = 0;
    // The factor names as the grid shows them when it had to cut them; the
    // design keeps its names.
    std::optional<std::array<QString, kFactorSlots>> CutFactorNames;
};

// The scores in force: the adjusted scores after a transformation or a
// screening, else the accepted ones.
inline const std::vector<double>& UnequalScoresInForce(const UnequalData& data)
{
    return data.DataTransformed ? data.AdjustedScores : data.ScoreValues;
}

// The level of every non-designated factor of cell `cell` (from 1), at the
// factor's place in `levels` (1 to NumFactors); the designated factor's
// place is left as it is.
void CellLevels(const Design& design, int designated, int cell, std::array<int, kFactorSlots>& levels);

// The number of cells: the product of the levels of the factors other than
// `designated`.
int UnequalCellCount(const Design& design, int designated);

// The largest deviation from proportionality, in percent, of the sizes of a
// two-factor table given row by row with the first factor cycling fastest
// (n(a, b) at (b - 1) * rows + a - 1): each row's ratios n(a, 1) / n(a, b)
// are compared with the first row's; differences of 0.001 or less count as
// none. 0 means proportional. Every size must be at least 1.
double ProportionalityDeviation(const std::vector<int>& sizes, int rows, int cols);

}  // namespace brimmeck
