// The Latin square window's copy, print and Word commands: each reads the
// square from the grid as shown.

#include "programs/tuvrenne/latinsquarewindow.h"

#include "common/output/printcommands.h"
#include "common/output/textgridoutput.h"
#include "common/shell/hiddenhelperwindow.h"
#include "common/shell/shell.h"
#include "platform/flexgrid.h"
#include "platform/prompter.h"
#include "programs/tuvrenne/squareword.h"
#include "programs/tuvrenne/tuvrenneprogram.h"

#include <QLabel>

namespace tuvrenne {

std::optional<QString> LatinSquareWindow::shownSquareTitle()
{
    if (state_ == SquareCommandState::DisplayStandard) {
        prompter().MsgBox(QStringLiteral("A square must be visible in order for the program to print it."),
                          MsgBoxStyle::OKCancel | MsgBoxStyle::Critical, QStringLiteral("Error"));
        return std::nullopt;
    }
    return ShowsStandardSquare(state_) ? QStringLiteral("Standard Square") : QStringLiteral("Randomized Square");
}

// The header's caption and two line feeds, then every cell followed by a
// tab and every row by a line feed.
void LatinSquareWindow::onCopyTriggered()
{
    CopyTextToClipboard(this, [&] {
        return squareHeader->text() + QStringLiteral("\n\n")
               + TabbedRowsText(GridTextsOf(*squareGrid), 0, squareGrid->Rows() - 1);
    });
}

// Ten blanks and the title, two empty lines, every row with five blanks
// before each symbol, and an empty line, in "Courier New".
void LatinSquareWindow::onPrintTriggered()
{
    const std::optional<QString> title = shownSquareTitle();
    if (!title)
        return;
    const TextGrid grid = GridTextsOf(*squareGrid);
    PrintListing(shell_.helperWindow()->printerDialog, QStringLiteral("Print Tuvrenne Table"),
                 shell_.profile.programName, [&](ListingWriter& page) {
                     page.spaces(10);
                     page.write(*title);
                     page.endLine();
                     page.endLine();
                     page.endLine();
                     for (const QStringList& row : grid.cells) {
                         for (const QString& cell : row) {
                             page.spaces(5);
                             page.write(cell);
                         }
                         page.endLine();
                     }
                     page.endLine();
                 });
}

void LatinSquareWindow::onNewWordDocumentTriggered()
{
    writeToWord(false);
}

void LatinSquareWindow::onExistingWordDocumentTriggered()
{
    writeToWord(true);
}

void LatinSquareWindow::writeToWord(bool existingDocument)
{
    const std::optional<QString> title = shownSquareTitle();
    if (!title)
        return;
    const TitledTableWordView view = SquareWordView(*title, GridTextsOf(*squareGrid));
    RunWordCommand(shell_, existingDocument ? WordDialog::Open : WordDialog::Save,
                   [&](WordOutputState& state, const FileChooser& choose) {
                       TitledTableToWordDocument(state, view, choose, existingDocument);
                   });
}

}  // namespace tuvrenne
