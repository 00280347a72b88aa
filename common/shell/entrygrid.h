#pragma once
// The small value-entry grids (a level column and one value column) of the
// coefficient and abscissa windows: columns in proportion to their
// contents across the grid's width, each keeping its share of the width
// when the window is resized.

#include <vector>

class FlexGrid;

// Sets the level column to `levelLetters` and the value column to
// `valueLetters` times the width of "W" in the font the grid draws in.
void SetEntryGridColumns(FlexGrid& grid, double levelLetters, double valueLetters);

// Gives each column its share of the columns' width and a tenth of the
// level column more, spread over the grid's present width, and gives back
// those shares. The grid keeps its place: sized to its content it would
// run under the buttons beside it or below it and hide the values typed.
std::vector<double> FitEntryGrid(FlexGrid& grid);

// Sets the column widths to their `shares` of the grid's present width.
void SpreadEntryGridColumns(FlexGrid& grid, const std::vector<double>& shares);

// Gives the grid `topRow` as its top row; a row the grid refuses (beyond
// what it can scroll to) is lowered, in `topRow` too, until it is taken.
void AssignTopRow(FlexGrid& grid, int& topRow);
