// The Tukey window's copy, print and Word commands.

#include "programs/darrowin/results/tukey.h"

#include "common/output/printcommands.h"
#include "common/output/textgridoutput.h"
#include "common/shell/dummy.h"
#include "common/shell/shell.h"
#include "platform/flexgrid.h"
#include "programs/darrowin/darrowinprogram.h"
#include "programs/darrowin/results/tukeyword.h"

#include <QAction>

namespace darrowin {

void Tukey::Copyitem_Click()
{
    CopyTextToClipboard(this, [&] { return TabbedRowsText(GridTextsOf(*Grid1), 0, Grid1->Rows() - 1); });
}

// The rows from the current row down to the end of the selection, and one
// more line feed; a selection that ends above its start copies the line
// feed alone. The selection is then cleared until the next click.
void Tukey::copyrowsitem_Click()
{
    CopyTextToClipboard(
        this, [&] { return TabbedRowsText(GridTextsOf(*Grid1), Grid1->Row(), Grid1->RowSel()) + QLatin1Char('\n'); });
    Grid1->clearSelection();
    copyrowsitem->setEnabled(false);
}

// The problem label, then each row on two lines: the label from column 3,
// the value and its marks from column 40 on the next.
void Tukey::printitem_Click()
{
    const TextGrid grid = GridTextsOf(*Grid1);
    const QString label = program_.problem.design.ProblemLabel;
    PrintListing(shell_.dummy()->CMDialog1, QStringLiteral("Print Tukey's HSD"), shell_.profile.programName,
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

void Tukey::NewWinword_Click()
{
    writeToWord(false);
}

void Tukey::existingwinword_Click()
{
    writeToWord(true);
}

void Tukey::writeToWord(bool existingDocument)
{
    TukeyWordView view;
    view.Grid1 = GridTextsOf(*Grid1);
    view.PairLabelWidth = PairLabelWidth;
    view.TukeyRowCount = TukeyRowCount;
    view.ScoreCount = program_.designedGroups().scoreCount();
    RunWordCommand(shell_, existingDocument ? WordDialog::Open : WordDialog::Save,
                   [&](WordOutputState& state, const FileChooser& choose) {
                       TukeyTableToWordDocument(state, view, choose, existingDocument);
                   });
}

}  // namespace darrowin
