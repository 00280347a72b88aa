// The permutation window's copy, print and Word commands: they read the
// last table from the grid, also while a change of n keeps it hidden.

#include "programs/glaswick/permutationwindow.h"

#include "common/output/printcommands.h"
#include "common/output/textgridoutput.h"
#include "common/shell/hiddenhelperwindow.h"
#include "common/shell/shell.h"
#include "platform/flexgrid.h"
#include "programs/glaswick/glaswickprogram.h"
#include "programs/glaswick/permutationword.h"

namespace glaswick {

void PermutationWindow::onCopyTriggered()
{
    CopyTextToClipboard(this, [&] {
        return TabbedRowsText(GridTextsOf(*permutationGrid), 0, permutationGrid->Rows() - 1);
    });
}

// Two empty lines, every row with two blanks before each cell, and a last
// empty line; no title and no fixed columns.
void PermutationWindow::onPrintTriggered()
{
    const TextGrid grid = GridTextsOf(*permutationGrid);
    PrintListing(shell_.helperWindow()->printerDialog, QStringLiteral("Print Permutation Table"),
                 shell_.profile.programName, [&](ListingWriter& page) {
                     page.endLine();
                     page.endLine();
                     for (const QStringList& row : grid.cells) {
                         for (const QString& cell : row)
                             page.write(QStringLiteral("  ") + cell);
                         page.endLine();
                     }
                     page.endLine();
                 });
}

void PermutationWindow::onNewWordDocumentTriggered()
{
    writeToWord(false);
}

void PermutationWindow::onExistingWordDocumentTriggered()
{
    writeToWord(true);
}

void PermutationWindow::writeToWord(bool existingDocument)
{
    const TitledTableWordView view = PermutationWordView(kPermutationTitle, GridTextsOf(*permutationGrid));
    RunWordCommand(shell_, existingDocument ? WordDialog::Open : WordDialog::Save,
                   [&](WordOutputState& state, const FileChooser& choose) {
                       TitledTableToWordDocument(state, view, choose, existingDocument);
                   });
}

}  // namespace glaswick
