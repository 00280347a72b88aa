/*
 * Fills one view with the title and three forms of the same grid (cells, tabbed lines and row
 * blocks), so that whichever is used shows the same symbols.
 */
#include "programs/tuvrenne/squareword.h"

#include "common/wordout/textgridword.h"

namespace tuvrenne {

QString SquareTitleLine(const QString& title)
{
    return title + kWordLfCr;
}

TitledTableWordView SquareWordView(const QString& title, const TextGrid& grid)
{
    TitledTableWordView view;
    view.title = SquareTitleLine(title);
    view.paragraphsAfterTitle = 2;
    view.table = grid;
    view.centreFirstColumn = true;
    view.heading = TableHeading::None;
    // Already carries the line ending added by SquareTitleLine.
    view.tabTitle = view.title;
    view.tabRows = TabbedGridLines(grid);
    view.rowBlocks = TitledTableRowBlocks(grid);
    return view;
}

}  // namespace tuvrenne
