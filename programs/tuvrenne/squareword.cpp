#include "programs/tuvrenne/squareword.h"

#include "common/wordout/textgridword.h"

namespace tuvrenne {

QString SquareTitleLine(const QString& title)
{
    return title + kWordLfCr;
}

QString SquareTableText(const QString& title, const TextGrid& grid)
{
    GridTextForm form;
    form.rowEnd = kWordLfCr;
    form.closed = true;
    return SquareTitleLine(title) + GridText(grid, form);
}

TitledTableWordView SquareWordView(const QString& title, const TextGrid& grid)
{
    TitledTableWordView view;
    view.title = SquareTitleLine(title);
    view.paragraphsAfterTitle = 2;
    view.table = grid;
    view.centreFirstColumn = true;
    view.heading = TableHeading::None;
    view.tabText = SquareTableText(title, grid);
    view.appendText = view.tabText;
    view.rowBlocks = TitledTableRowBlocks(grid);
    return view;
}

}  // namespace tuvrenne
