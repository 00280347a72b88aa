#pragma once
// The output commands of every window that shows a grid of texts (the data
// grid, the ANOVA table, the cell means): the grid's texts as the window
// shows them, the print and copy commands every window runs (from
// common/shell), and, through wordcommands.h and the tables in
// common/wordout, the Word commands. Each window gives only what is its
// own: its heading, its page and its clipboard text.

#include "common/output/wordcommands.h"
#include "common/shell/windowcommands.h"

class FlexGrid;

// The texts of every cell of a grid as its window shows them, row by row,
// fixed rows and columns included.
TextGrid GridTextsOf(const FlexGrid& grid);

// Rows `first` to `last` of a grid as the copy commands put them on the
// clipboard: every cell followed by a tab, every row by a line feed, with
// no carriage returns and no padding.
QString TabbedRowsText(const TextGrid& grid, int first, int last);
