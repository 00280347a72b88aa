#pragma once
// The order of the scores in the data grid and the data file: one row per
// cell of the design, factor 1 cycling fastest, factor k slowest.

#include <QString>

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
