// The Unequal Cell Sizes window's commands on its entries and its grid:
// inserting and removing a single entry, the planned number of scores per
// cell, widening the entry column, and the grid on the printer or in a
// Word document as it stands.

#include "common/dataentry/widencolumn.h"
#include "common/output/printcommands.h"
#include "common/output/textgridoutput.h"
#include "common/output/wordcommands.h"
#include "common/shell/hiddenhelperwindow.h"
#include "common/shell/shell.h"
#include "common/wordout/gridtoword.h"
#include "platform/basic.h"
#include "platform/flexgrid.h"
#include "platform/prompter.h"
#include "programs/brimmeck/brimmeckprogram.h"
#include "programs/brimmeck/cellsizes/cellsizeentry.h"
#include "programs/brimmeck/cellsizes/unequaldata.h"

#include <QAction>
#include <QPushButton>

#include <cmath>
#include <limits>

namespace brimmeck {

namespace {

using namespace MsgBoxStyle;

}  // namespace

// The entries must pass Data OK again: the analysis button stays disabled
// until Data OK has accepted them (with changed sizes it would lay the score
// grid out for sizes never checked). In the score phase it also goes back
// to the entry caption of the analysis (which would lay the score grid out
// afresh).
void CellSizeEntry::withdrawAcceptance()
{
    AnovaButton->setEnabled(false);
    if (!scoreGrid_)
        return;
    if (choices_.UnweightedMeansMode)
        AnovaButton->setText(QStringLiteral("Enter &Data for Unweighted Means Anova"));
    else if (choices_.groupSizeMode())
        AnovaButton->setText(QStringLiteral("Enter &Data for Unequal Group Size Anova"));
    else if (choices_.ProportionalOrGroupMode)
        AnovaButton->setText(QStringLiteral("Enter &Data for Proportional-N Anova"));
}

// Moves the entry (text, the score it was written for and imputed mark) of
// row `from` to row `to`.
void CellSizeEntry::moveEntry(int from, int to)
{
    const int col = entryColumn();
    entryGrid->setTextMatrix(to, col, entryGrid->TextMatrix(from, col), entryGrid->CellNumber(from, col));
    entryGrid->setForeColorAt(to, col, entryGrid->ForeColorAt(from, col));
}

void CellSizeEntry::clearEntry(int row)
{
    entryGrid->setTextMatrix(row, entryColumn(), QString());
    entryGrid->setForeColorAt(row, entryColumn(), QColor());
}

// An empty entry at the row last clicked; the entries from there move one
// row down and the last one drops off.
void CellSizeEntry::onInsertItemTriggered()
{
    withdrawAcceptance();
    if (SelectedRow != EntryRow) {
        prompter().MsgBox(QStringLiteral("You must select a score before which the new score will be inserted."),
                          OKOnly | Critical, QStringLiteral("Wait"));
        return;
    }
    const int n = entryGrid->Rows();
    if (SelectedRow < 0 || SelectedRow >= n)
        return;
    for (int i = n - 1; i > SelectedRow; --i)
        moveEntry(i - 1, i);
    clearEntry(SelectedRow);
    shell_.flags.DataChanged = true;
    TransformButton->setEnabled(false);
    DataScreenButton->setEnabled(false);
    editedState();
}

// The entry at the row last clicked goes; the entries below move up and
// the last row is left empty.
void CellSizeEntry::onRemovalItemTriggered()
{
    withdrawAcceptance();
    if (SelectedRow != EntryRow) {
        prompter().MsgBox(QStringLiteral("You must select a score to be removed."), OKOnly | Critical,
                          QStringLiteral("Wait"));
        return;
    }
    const int n = entryGrid->Rows();
    if (SelectedRow < 0 || SelectedRow >= n)
        return;
    for (int r = SelectedRow; r < n - 1; ++r)
        moveEntry(r + 1, r);
    clearEntry(n - 1);
    shell_.flags.DataChanged = true;
    TransformButton->setEnabled(false);
    DataScreenButton->setEnabled(false);
    editedState();
}

// The largest size a cell may have, which becomes the Replicates factor's
// number of levels. Cancel changes nothing; an empty answer takes the
// default; a number outside 1 to 32767, or one that would make the design
// hold more scores than a count can, is refused.
void CellSizeEntry::onPlannedItemTriggered()
{
    const int d = choices_.DesignatedFactor;
    if (!IsFactor(d) || d > design_.NumFactors)
        return;
    const int levels = design_.FactorLevels[size_t(d)];
    const QString prompt = QStringLiteral("   The program default is the value you entered for the number of replicates, ")
                           + Str(levels) + QStringLiteral(".\n\r")
                           + QStringLiteral("  If you prefer a different number, such as the number of scores you hoped "
                                            "to obtain for all cells, enter it here.");
    const int fallback = data_.LargestCellSize > levels ? data_.LargestCellSize : levels;
    const std::optional<QString> answer =
        prompter().InputBox(prompt, QStringLiteral("Planned Scores Per Cell?"), Str(fallback));
    if (!answer)
        return;
    const double typed = answer->isEmpty() ? fallback : Val(*answer);
    std::int64_t scores = 1;
    const int planned = std::abs(typed) <= 32767 ? CInt(typed) : 0;
    for (int f = 1; f <= design_.NumFactors; ++f)
        scores *= f == d ? std::max(planned, 1) : design_.FactorLevels[size_t(f)];
    if (planned < 1 || scores > std::numeric_limits<std::int32_t>::max()) {
        prompter().MsgBox(QStringLiteral("The planned number of scores per cell must be a whole number from 1 to "
                                         "32767, and the design may not hold more than 2147483647 scores."),
                          OKOnly | Critical, QStringLiteral("Invalid Entry!"));
        return;
    }
    data_.PlannedScoresPerCell = planned;
    design_.FactorLevels[size_t(d)] = planned;
    design_.NumScores = int(scores);
    if (DataOK->isVisible() && DataOK->isEnabled())
        DataOK->setFocus();
}

void CellSizeEntry::onWidenItemTriggered()
{
    WidenEntryColumn(*entryGrid, *this, *centralWidget(), shell_.layout);
    recordColumnShares();
}

// The output commands leave the grid's current cell on the last cell
// they read.
void CellSizeEntry::leaveLastCellCurrent()
{
    if (entryGrid->Rows() == 0 || entryGrid->Cols() == 0)
        return;
    entryGrid->setRow(entryGrid->Rows() - 1);
    entryGrid->setCol(entryGrid->Cols() - 1);
}

void CellSizeEntry::onPrintItemTriggered()
{
    if (PrintGridListing(shell_.helperWindow()->printerDialog, design_.ProblemLabel, GridTextsOf(*entryGrid).cells,
                         shell_.profile.programName))
        leaveLastCellCurrent();
}

// The grid as it stands, fixed rows and columns included, into a new Word
// document or appended to an existing one.
bool CellSizeEntry::writeGridToWord(WordDialog dialog)
{
    const TextGrid grid = GridTextsOf(*entryGrid);
    const int transformed = data_.DataTransformed ? -1 : 0;
    return RunWordCommand(shell_, dialog, [&](WordOutputState& state, const FileChooser& choose) {
        if (dialog == WordDialog::Save)
            DataGridToNewWordDocument(state, grid, transformed, choose);
        else
            DataGridToExistingWordDocument(state, grid, transformed, choose, AppendedCells::AsShown);
    });
}

void CellSizeEntry::onNewWinwordTriggered()
{
    const bool chosen = writeGridToWord(WordDialog::Save);
    const WordInterface wordPath = WordInterfaceOf(shell_.system.WordVersion);
    if (wordPath == WordInterface::Dde || wordPath == WordInterface::WordBasicObject
        || (wordPath == WordInterface::Application && chosen))
        leaveLastCellCurrent();
}

void CellSizeEntry::onExistingWinwordTriggered()
{
    if (writeGridToWord(WordDialog::Open) && WordInterfaceOf(shell_.system.WordVersion) != WordInterface::None)
        leaveLastCellCurrent();
}

}  // namespace brimmeck
