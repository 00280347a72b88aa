// The table window's copy, print and Word commands. Each reads the table
// from the grid as it stands.

#include "programs/orvandel/probabilitytablewindow.h"

#include "common/output/printcommands.h"
#include "common/output/textgridoutput.h"
#include "common/shell/hiddenhelperwindow.h"
#include "common/shell/shell.h"
#include "platform/flexgrid.h"
#include "programs/orvandel/orvandelprogram.h"
#include "programs/orvandel/probabilityword.h"

#include <QAction>
#include <QLabel>

namespace orvandel {

// The Word output builds its tab text with the same function, so a change to the row format there
// reaches both. The 0 leaves the header's second cell without padding, where Word asks for 14
// blanks.
QString ProbabilityClipboardText(const TextGrid& grid)
{
    return ProbabilityTabText(grid, 0);
}

void ProbabilityTableWindow::onCopyTriggered()
{
    CopyTextToClipboard(this, [&] { return ProbabilityClipboardText(GridTextsOf(*probabilityGrid)); });
    // The current cell then moves to the bottom right corner; rows and columns count from 0, hence
    // the minus one.
    probabilityGrid->setRow(probabilityGrid->Rows() - 1);
    probabilityGrid->setCol(probabilityGrid->Cols() - 1);
}

// A title line, the heading line of fixed texts (the further level in its
// number text without the blank), then one line for each number of tests
// from 2 to 32 and, after an empty line, the specific number's: each value
// at a fixed character column.
void ProbabilityTableWindow::onPrintTriggered()
{
    // The texts are taken once, before printing starts. The callbacks below hold this local by
    // reference, so they must not outlive the method.
    const TextGrid grid = GridTextsOf(*probabilityGrid);
    const TableOptions& options = program_.options;
    // Grid column 1, the caption column, is left out: the page has its own fixed heading for it.
    // The positions 45, 52 and 60 must match those of the heading line below, or the values no
    // longer stand under their levels.
    const auto row = [&](ListingWriter& page, int r) {
        page.column(5);
        page.write(grid.Text(r, 0));
        page.column(45);
        page.write(grid.Text(r, 2));
        page.column(52);
        page.write(grid.Text(r, 3));
        // The grid keeps its fifth column as a narrow strip even without a further level, so the
        // option decides here and not the column count.
        if (options.ExtraAlphaSet) {
            page.column(60);
            page.write(grid.Text(r, 4));
        }
        page.endLine();
    };
    PrintListing(shell_.helperWindow()->printerDialog, QStringLiteral("Print Orvandel Table"),
                 shell_.profile.programName, [&](ListingWriter& page) {
                     page.spaces(6);
                     page.write(kProbabilityTitle);
                     page.endLine();
                     page.endLine();
                     page.write(QStringLiteral("Number of Tests"));
                     page.column(25);
                     page.write(QStringLiteral("Significance Level"));
                     page.column(45);
                     page.write(QStringLiteral(".05"));
                     page.column(52);
                     page.write(QStringLiteral(".01"));
                     if (options.ExtraAlphaSet) {
                         page.column(60);
                         page.write(NumberText(double(options.ExtraAlpha)).trimmed());
                     }
                     page.endLine();
                     page.endLine();
                     // Row 0 of the grid is the header, so the row index is one less than the
                     // number of tests: 2 tests are read from row 1, 32 tests from row 31.
                     for (int tests = 2; tests <= kLastFixedTests; ++tests)
                         row(page, tests - 1);
                     // The row count is checked as well as the option, because index kTableRows
                     // exists only when the grid has more rows than that.
                     if (ShowsSpecificRow(options) && grid.Rows() > kTableRows) {
                         page.endLine();
                         row(page, kTableRows);
                     }
                 });
}

void ProbabilityTableWindow::onNewWordDocumentTriggered()
{
    writeToWord(false);
}

void ProbabilityTableWindow::onExistingWordDocumentTriggered()
{
    writeToWord(true);
}

void ProbabilityTableWindow::writeToWord(bool existingDocument)
{
    // The view is complete before the command runs, so the callback only passes it on. Its heading
    // is read from the label on the window, while the printout takes the constant.
    const TitledTableWordView view = ProbabilityWordView(titleLabel->text(), GridTextsOf(*probabilityGrid),
                                                         program_.options);
    RunWordCommand(shell_, existingDocument ? WordDialog::Open : WordDialog::Save,
                   [&](WordOutputState& state, const FileChooser& choose) {
                       TitledTableToWordDocument(state, view, choose, existingDocument);
                   });
}

}  // namespace orvandel
