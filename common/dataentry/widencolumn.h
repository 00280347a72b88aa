#pragma once
// Widen Entry Column of the entry grids: the grid's last column grows by
// 0.7 times the width of a digit; the grid, and then the window, grow with
// it where the column no longer fits.

class FlexGrid;
class QMainWindow;
class QString;
class QWidget;
struct LayoutGlobals;

// `area` is the window's client area, against which the grid's right edge
// is held. The window's resize is suppressed while it grows (LoadingForm).
void WidenEntryColumn(FlexGrid& grid, QMainWindow& window, const QWidget& area, LayoutGlobals& layout);

// A typed score of more than nine characters widens its column to 125
// twips a character, and further where the grid's font (which the layout
// scales with the screen) needs more to show `text` whole with the cell's
// margins. A column only grows: a width it already has is kept.
void FitEntryColumnToTypedText(FlexGrid& grid, int column, const QString& text);
