#pragma once
// The windows whose resize has a look of its own: their resize steps give
// them, at the size they opened at, another look than their load gave them
// (alignments, column widths, a result printed again, a grid fitted by
// other factors). Maximized and restored, such a window comes back in its
// resize look, not as it opened. This is the one list of them, each by its
// object name with the difference in words and a check of that look; the
// restore check (CheckOpenedMaximizedAndRestored) checks a window on it in
// that look, and every other window against the picture it opened with.

#include "platform/flexgrid.h"
#include "tests/support/largescreen.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QLabel>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <string>

namespace resizelooks {

// A window whose resize has a look of its own.
struct ResizeLook {
    const char* window;      // its object name
    const char* difference;  // what a resize shows otherwise than the window opened, in words
    // Checks the window in that look as it stands, `where` naming the
    // place in a failure; none where the look is the picture alone.
    void (*check)(QWidget& window, const std::string& where);
};

// The permutation table's columns 1 to the last aligned left and bottom
// (where the display centres them at the top); the first spin button as
// high as its box, the second as high as its own place: as the Display
// button, whose place is as high (495 twips, where the boxes' are 500).
inline void checkPermutationLook(QWidget& window, const std::string& where)
{
    const auto* grid = window.findChild<const FlexGrid*>(QStringLiteral("permutationGrid"));
    const auto* countBox = window.findChild<const QWidget*>(QStringLiteral("countBox"));
    const auto* countUpDown = window.findChild<const QWidget*>(QStringLiteral("countUpDown"));
    const auto* permutationsUpDown = window.findChild<const QWidget*>(QStringLiteral("permutationsUpDown"));
    const auto* displayButton = window.findChild<const QWidget*>(QStringLiteral("displayButton"));
    ASSERT_TRUE(grid && countBox && countUpDown && permutationsUpDown && displayButton)
        << where << ": not the permutation window";
    for (int c = 1; c < grid->Cols(); ++c)
        EXPECT_EQ(grid->ColAlignment(c), FlexAlign::LeftBottom) << where << ": column " << c;
    EXPECT_EQ(countUpDown->height(), countBox->height()) << where << ": the first spin button";
    EXPECT_EQ(permutationsUpDown->height(), displayButton->height()) << where << ": the second spin button";
}

// The least width in pixels of the Tukey grid's value column: its heading
// in the heading's margins and each value with its mark in the cells', each
// text's width rounded up to a whole pixel. The window's fit narrows the
// value column and never the pair column, so the columns at their least
// are the pair column as it stands and the value column at this width.
inline int tukeyValueColumnLeast(const FlexGrid& grid)
{
    const QFontMetricsF metrics(grid.font());
    double least = std::ceil(metrics.horizontalAdvance(grid.TextMatrix(0, 1))) + 2 * HeadingTextMargin(grid);
    for (int row = 1; row < grid.Rows(); ++row)
        least = std::max(least,
                         std::ceil(metrics.horizontalAdvance(grid.TextMatrix(row, 1))) + 2 * CellTextMargin(grid));
    return int(least);
}

// The Tukey grid's columns each half of the grid's place: of its designed
// 5175 twips across, where the Return button's are 2295. The pair column
// is wider only where its widest text asks for more, and then as wide as
// that text and the cell's margins. The grid, at its place's left edge, is
// as wide as its columns and its margin of 35 pixels where that fits in the
// window; else it ends at the window's edge, its frame and its vertical
// scroll bar whole beside the columns. Where even those do not fit, the
// value column ends where the scroll bar begins, and is never narrower than
// its heading and its widest value with its mark, nor wider where it holds
// no more than them; where the columns then still do not fit, the grid's
// left margin gives way, and where even the whole window is narrower than
// the columns and the bar, the grid fills the window and scrolls sideways.
// The grid never reaches past the window's edge, and shows a sideways bar
// only where the columns at their least (tukeyValueColumnLeast) and the bar
// do not fit in the window.
inline void checkTukeyLook(QWidget& window, const std::string& where)
{
    const auto* grid = window.findChild<const FlexGrid*>(QStringLiteral("pairsGrid"));
    const auto* returnButton = window.findChild<const QWidget*>(QStringLiteral("Returnbutton"));
    ASSERT_TRUE(grid && grid->parentWidget() && returnButton) << where << ": not the Tukey window";
    const double half = returnButton->width() * 5175.0 / 2295 / 2;
    const auto widestNeeded = [grid](int column) {
        double widest = 0;
        for (int row = 0; row < grid->Rows(); ++row)
            widest = std::max(widest, grid->CellTextWidth(grid->TextMatrix(row, column)) / grid->twipsPerPixelX());
        return std::ceil(widest);
    };
    const double needed = widestNeeded(0);
    EXPECT_GE(grid->columnWidth(0), needed) << where << ": the pair column, narrower than its widest text";
    EXPECT_NEAR(grid->columnWidth(0), std::max(half, needed), 2) << where << ": the pair column";
    // The room from the grid's left edge to the window's right edge, and
    // what the grid needs beside its columns there: its frame on both sides
    // and its vertical scroll bar.
    const int windowWidth = grid->parentWidget()->width();
    const int room = windowWidth - grid->x();
    const int beside = 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width();
    const int valueRoom = room - beside - grid->columnWidth(0);
    if (valueRoom > half + 2) {
        EXPECT_NEAR(grid->columnWidth(1), half, 2) << where << ": the value column";
    } else if (valueRoom < half - 2) {
        const int valuesNeeded = tukeyValueColumnLeast(*grid);
        if (valueRoom >= valuesNeeded)
            EXPECT_EQ(grid->columnWidth(1), valueRoom) << where << ": the value column, ending at the scroll bar";
        else
            EXPECT_EQ(grid->columnWidth(1), valuesNeeded)
                << where << ": the value column, not as wide as its widest text";
    } else {
        EXPECT_TRUE(grid->columnWidth(1) == valueRoom || std::abs(grid->columnWidth(1) - half) <= 2)
            << where << ": the value column, " << grid->columnWidth(1) << " pixels";
    }
    const int columns = grid->columnWidth(0) + grid->columnWidth(1);
    if (columns + 35 <= room)
        EXPECT_EQ(grid->width(), columns + 35) << where << ": the grid's width";
    else
        EXPECT_EQ(grid->width(), room) << where << ": the grid's right edge, not at the window's";
    // Where the layout's shares put it, no longer centred as the table showed
    // it: designed 360 twips in, where the columns and the bar fit beside
    // it; else as far left as they need, and no further than the window's
    // edge.
    const double designedLeft = returnButton->width() * 360.0 / 2295;
    if (columns + beside <= windowWidth - designedLeft - 2) {
        EXPECT_NEAR(grid->x(), designedLeft, 2) << where << ": the grid's left edge";
    } else if (columns + beside >= windowWidth - designedLeft + 2) {
        EXPECT_EQ(grid->x(), std::max(0, windowWidth - (columns + beside)))
            << where << ": the grid's left edge, beside columns and a bar of " << columns + beside << " pixels";
    }
    if (columns + beside <= windowWidth) {
        EXPECT_GE(grid->width() - columns, beside) << where << ": no room for the scroll bar beside the columns";
    }
    if (grid->columnWidth(0) + tukeyValueColumnLeast(*grid) + beside <= windowWidth) {
        EXPECT_FALSE(grid->horizontalScrollBar()->isVisible())
            << where << ": a sideways bar where the columns at their least and the bar fit";
    }
}

// The result printed again: 13 lines, one empty line between the observed W
// and the one-tailed critical value, where the test prints two.
inline void checkReprintedResult(QWidget& window, const std::string& where)
{
    const auto* result = window.findChild<const QLabel*>(QStringLiteral("resultsText"));
    ASSERT_NE(result, nullptr) << where << ": not the test window";
    if (!result->isVisible())
        return;
    const QStringList lines = result->text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 13) << where << ": " << result->text().toStdString();
    EXPECT_TRUE(lines[3].contains(QLatin1String("OBSERVED W"))) << where;
    EXPECT_EQ(lines[4], QString()) << where;
    EXPECT_TRUE(lines[5].startsWith(QLatin1String("  The critical value of W for a one-tailed test"))) << where;
}

inline constexpr ResizeLook kResizeLooks[] = {
    {"RandomPermutation",
     "a resize aligns the permutation columns left and bottom, and leaves the second spin button the height of its "
     "own place where the first takes its box's height",
     &checkPermutationLook},
    {"Tukey",
     "a resize gives each column half the grid's width, whatever widths the table gave them (the pair column no "
     "less than its widest label, the value column ending where the scroll bar begins where half would put the "
     "bar past the window's edge), and the grid, at its place's left edge and height, the columns' width and its "
     "margin, or as far as the window's edge where that margin would reach past it; where the columns and the bar "
     "are wider than that, the room left of the grid gives way, and the grid scrolls sideways where they are wider "
     "than the window",
     &checkTukeyLook},
    {"SchumannAndBradleyTest",
     "a resize prints the result again, with one empty line fewer before the one-tailed critical value",
     &checkReprintedResult},
    // Quendle's cell and group means.
    {"FittedCellMeansWindow",
     "a resize fits the grid to 1.05 times its columns' width and 1.5 times its rows' height, where the load gives "
     "it 1.46 and 1.4 times",
     nullptr},
};

// The look of `window`'s resize, where it has one of its own.
inline const ResizeLook* resizeLookOf(const QWidget& window)
{
    for (const ResizeLook& look : kResizeLooks)
        if (window.objectName() == QLatin1String(look.window))
            return &look;
    return nullptr;
}

}  // namespace resizelooks
