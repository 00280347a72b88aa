#pragma once
// The small value-entry grids (a level column and one value column) of the
// coefficient and abscissa windows: sized to their columns, and keeping
// each column's share of the width when the window is resized.

#include <vector>

class FlexGrid;

// Sets the level column to `levelLetters` and the value column to
// `valueLetters` times the width of "W" in the font the grid draws in.
void SetEntryGridColumns(FlexGrid& grid, double levelLetters, double valueLetters);

// Sizes the grid to its columns and a tenth of the level column more, and
// to its rows and 1.3 rows more; gives back each column's share of that
// width.
std::vector<double> FitEntryGrid(FlexGrid& grid);

// Sets the column widths to their `shares` of the grid's present width.
void SpreadEntryGridColumns(FlexGrid& grid, const std::vector<double>& shares);

// Gives the grid `topRow` as its top row; a row the grid refuses (beyond
// what it can scroll to) is lowered, in `topRow` too, until it is taken.
void AssignTopRow(FlexGrid& grid, int& topRow);
