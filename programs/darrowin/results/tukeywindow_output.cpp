// The Tukey window's copy, print and Word commands.

#include "programs/darrowin/results/tukeywindow.h"

#include "common/output/printcommands.h"
#include "common/output/textgridoutput.h"
#include "common/shell/hiddenhelperwindow.h"
#include "common/shell/shell.h"
#include "platform/flexgrid.h"
#include "programs/darrowin/darrowinprogram.h"
#include "programs/darrowin/results/tukeyword.h"

#include <QAction>

namespace darrowin {

void TukeyWindow::onCopyTriggered()
{
    CopyTextToClipboard(this, [&] { return TabbedRowsText(GridTextsOf(*pairsGrid), 0, pairsGrid->Rows() - 1); });
}

// The rows from the current row down to the end of the selection, and one
// more line feed; a selection that ends above its start copies the line
// feed alone. The selection is then cleared until the next click.
void TukeyWindow::onCopyRowsTriggered()
{
    CopyTextToClipboard(
        this, [&] { return TabbedRowsText(GridTextsOf(*pairsGrid), pairsGrid->Row(), pairsGrid->RowSel()) + QLatin1Char('\n'); });
    pairsGrid->clearSelection();
    copyrowsitem->setEnabled(false);
}

// The problem label, then each row on two lines: the label from column 3,
// the value and its marks from column 40 on the next.
void TukeyWindow::onPrintTriggered()
{
    const TextGrid grid = GridTextsOf(*pairsGrid);
    const QString label = program_.problem.design.ProblemLabel;
    PrintListing(shell_.helperWindow()->printerDialog, QStringLiteral("Print Tukey's HSD"), shell_.profile.programName,
                 [&](ListingWriter& page) {
                     if (!label.isEmpty()) {
                         page.spaces(5);
                         page.write(label);
                         page.endLine();
                         page.endLine();
                     }
                     for (const QStringList& row : grid.cells) {
                         page.column(3);
                         page.write(row.value(0));
                         page.endLine();
                         page.column(40);
                         page.write(row.value(1));
                         page.endLine();
                     }
                 });
}

void TukeyWindow::onNewWordDocumentTriggered()
{
    writeToWord(false);
}

void TukeyWindow::onExistingWordDocumentTriggered()
{
    writeToWord(true);
}

void TukeyWindow::writeToWord(bool existingDocument)
{
    TukeyWordView view;
    view.pairTexts = GridTextsOf(*pairsGrid);
    view.PairLabelWidth = PairLabelWidth;
    view.TukeyRowCount = TukeyRowCount;
    view.ScoreCount = program_.designedGroups().scoreCount();
    view.ProblemLabel = program_.problem.design.ProblemLabel;
    RunWordCommand(shell_, existingDocument ? WordDialog::Open : WordDialog::Save,
                   [&](WordOutputState& state, const FileChooser& choose) {
                       TukeyTableToWordDocument(state, view, choose, existingDocument);
                   });
}

}  // namespace darrowin
