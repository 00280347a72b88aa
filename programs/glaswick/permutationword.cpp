#include "programs/glaswick/permutationword.h"

#include "common/wordout/textgridword.h"

namespace glaswick {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

}  // namespace

QString PermutationTableText(const QString& title, const TextGrid& grid)
{
    GridTextForm form;
    form.rowEnd = kWordLfCr;
    form.closed = true;
    return title + kCrLf + GridText(grid, form);
}

TitledTableWordView PermutationWordView(const QString& title, const TextGrid& grid, int wordVersion)
{
    TitledTableWordView view;
    view.title = title + kCrLf;
    view.paragraphsAfterTitle = 1;
    view.table = grid;
    view.centreFirstColumn = true;
    if (wordVersion < 8) {
        view.tabText = PermutationTableText(title, grid);
        view.appendText = view.tabText;
        view.rowBlocks = TitledTableRowBlocks(grid);
    }
    return view;
}

}  // namespace glaswick
