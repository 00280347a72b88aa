#pragma once
// A screen other than the tests' offscreen one, as the start-up would have
// measured it, and a check that a grid's fixed columns show their texts
// whole.

#include "common/shell/layout.h"
#include "common/shell/shellstate.h"
#include "platform/flexgrid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionHeader>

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

// Whether the grid's first row is its heading, which the grid's heading
// line draws rather than its cells.
inline bool HasHeadingRow(const FlexGrid& grid)
{
    return grid.FixedRows() > 0 && !grid.horizontalHeader()->isHidden();
}

// The margin the heading line keeps on either side of a heading's text:
// where the style puts the text in a heading's room, less the room's edge.
inline int HeadingTextMargin(const FlexGrid& grid)
{
    const QHeaderView* heading = grid.horizontalHeader();
    QStyleOptionHeader option;
    option.initFrom(heading);
    option.rect = QRect(0, 0, std::max(1, grid.columnWidth(0)), std::max(1, heading->height()));
    const QRect text = heading->style()->subElementRect(QStyle::SE_HeaderLabel, &option, heading);
    return std::min(text.left() - option.rect.left(), option.rect.right() - text.right());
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
// (NeededCellTextMargin), or with the wider one the grid draws it with, as
// "row,column: text"; and the grid itself, as "margin: ..." or "heading
// margin: ...", where it draws its cells' or its headings' texts with a
// smaller margin than they need.
inline QStringList CutOffCells(const FlexGrid& grid, int columns)
{
    const QFontMetrics metrics(grid.font());
    const int needed = NeededCellTextMargin(grid);
    const int cellMargin = std::max(CellTextMargin(grid), needed);
    const bool headed = HasHeadingRow(grid);
    const int headingMargin = headed ? std::max(HeadingTextMargin(grid), needed) : cellMargin;
    QStringList cut;
    if (CellTextMargin(grid) < needed)
        cut << QStringLiteral("margin: %1 pixels beside texts of %2").arg(CellTextMargin(grid)).arg(metrics.height());
    if (headed && HeadingTextMargin(grid) < needed)
        cut << QStringLiteral("heading margin: %1 pixels beside texts of %2")
                   .arg(HeadingTextMargin(grid))
                   .arg(metrics.height());
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < grid.Rows(); ++r) {
            const QString text = grid.TextMatrix(r, c);
            const int margin = headed && r == 0 ? headingMargin : cellMargin;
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
