/*
 * Builds the view of a titled table that the Word output takes, from a title, the grid and the
 * Word version.
 */
#include "programs/glaswick/permutationword.h"

#include "common/wordout/textgridword.h"

namespace glaswick {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

}  // namespace

TitledTableWordView PermutationWordView(const QString& title, const TextGrid& grid, int wordVersion)
{
    TitledTableWordView view;
    view.title = title + kCrLf;
    view.paragraphsAfterTitle = 1;
    view.table = grid;
    view.centreFirstColumn = true;
    if (wordVersion < 8) {
        // Copied after CR LF was added, so this title ends in it too.
        view.tabTitle = view.title;
        view.tabRows = TabbedGridLines(grid);
        view.rowBlocks = TitledTableRowBlocks(grid);
    }
    return view;
}

}  // namespace glaswick
