#pragma once
// The order of the scores in the data grid and the data file: one row per
// cell of the design, factor 1 cycling fastest, factor k slowest.

#include <QString>

#include <vector>

struct Design;

// How many rows in a row each level of `factor` takes, P_i with P_1 = 1 and
// P_(i+1) = P_i L_i: the level (from 1) of factor i in grid row r (from 0)
// is (r div P_i) mod L_i + 1.
int RowsPerLevel(const Design& design, int factor);

// What the grid shows for a level: its label when level labels are in use,
// else its number without a leading blank.
QString LevelText(const Design& design, int factor, int level);

// How many characters of each factor name the grid keeps when the names
// must be shortened: 3 for two to four factors; for five, 1 with level
// labels and 3 without; 1 for six or more.
int ShortNameLength(int numFactors, bool useLevelLabels);

// How the grid's rows run through the design.
enum class GridRows {
    // Every cell of the crossed factors once, factor 1 cycling fastest.
    FactorsCrossed,
    // Between factors 1..b, then Time (b + 1) and Subj (b + 2): the time
    // period runs fastest, then the subject, then factor 1, 2 ...; subject
    // s has ScoresPerSubject[s - 1] rows, for its first time periods, in
    // every treatment combination.
    SubjectsOverTime,
    // The groups of a one-way design one after the other: group j has
    // ScoresPerGroup[j - 1] rows.
    Groups,
};

// The factors of the grid's name and level column pairs, left to right:
// 1..NumFactors; for SubjectsOverTime rows Subj, Time, then the between
// factors.
std::vector<int> ColumnPairFactors(const Design& design, GridRows rows);
// Whether `factor` is Time or Subj in SubjectsOverTime rows.
bool IsTimeOrSubject(const Design& design, GridRows rows, int factor);
// The level (from 1) of `factor` in grid row `row` (from 0).
int RowLevel(const Design& design, GridRows rows, int factor, int row);
// Groups rows: the first row (from 0) of each group, and the row after
// the last, k + 1 values.
std::vector<int> GroupStartRows(const Design& design);
