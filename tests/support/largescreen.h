#pragma once
// A screen other than the tests' offscreen one, as the start-up would have
// measured it, and a check that a grid's fixed columns show their texts
// whole.

#include "common/shell/layout.h"
#include "common/shell/shellstate.h"
#include "platform/flexgrid.h"

#include <QFontMetrics>
#include <QStringList>
#include <QStyle>

#include <algorithm>

// The layout the start-up sets for a screen of `width` x `height` pixels
// at 96 dots per inch: windows loaded afterwards are laid out for it.
inline void UseScreen(LayoutGlobals& layout, int width, int height)
{
    layout.screen = ScreenMetrics{width, height, width, height, 15.0, 15.0};
    layout.UIFontName = InterfaceFontFor(width);
    layout.LayoutScale = LayoutScaleFor(width);
}

// The margin a grid keeps on either side of a cell's text: the focus
// frame's width plus one pixel, as the item view draws it.
inline int CellTextMargin(const FlexGrid& grid)
{
    return grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
}

// The margin a cell's text needs to stand clear of the cell's border and
// of the next cell's text, in the grid's font: a sixth of its line, and
// never less than the style's two pixels and one.
inline int NeededCellTextMargin(const FlexGrid& grid)
{
    return std::max(3, QFontMetrics(grid.font()).height() / 6 + 1);
}

// The cells of the first `columns` columns whose text does not fit its
// column in the grid's own font with the margin it needs on either side
// (NeededCellTextMargin), as "row,column: text"; and the grid itself, as
// "margin: ...", where it draws its cells' texts with a smaller margin.
inline QStringList CutOffCells(const FlexGrid& grid, int columns)
{
    const QFontMetrics metrics(grid.font());
    const int margin = std::max(CellTextMargin(grid), NeededCellTextMargin(grid));
    QStringList cut;
    if (CellTextMargin(grid) < NeededCellTextMargin(grid))
        cut << QStringLiteral("margin: %1 pixels beside texts of %2").arg(CellTextMargin(grid)).arg(metrics.height());
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < grid.Rows(); ++r) {
            const QString text = grid.TextMatrix(r, c);
            if (metrics.horizontalAdvance(text) + 2 * margin > grid.columnWidth(c))
                cut << QStringLiteral("%1,%2: %3").arg(r).arg(c).arg(text);
        }
    }
    return cut;
}

// The cells of the fixed columns whose text does not fit, as CutOffCells.
inline QStringList CutOffFixedCells(const FlexGrid& grid)
{
    return CutOffCells(grid, grid.FixedCols());
}
