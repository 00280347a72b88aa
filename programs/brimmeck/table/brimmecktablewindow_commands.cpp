// The table window's commands on the table: the effect-size choice, the
// grid's clicks and keys (renaming a source, adjusting an error term's df),
// Return and New Problem.

#include "programs/brimmeck/table/brimmecktablewindow.h"

#include "common/shell/exitroutine.h"
#include "common/shell/shell.h"
#include "platform/basic.h"
#include "platform/flexgrid.h"
#include "platform/prompter.h"
#include "programs/brimmeck/brimmeckprogram.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace brimmeck {

namespace {

// These texts are the captions of the message boxes: the first refuses a row or a design, the
// second a typed number.
const QString kNotPermitted = QStringLiteral("Not a permitted adjustment!");
const QString kImpossible = QStringLiteral("Impossible Value!");
const QString kLineBreak = QStringLiteral("\n\r");
constexpr int kStopOk = MsgBoxStyle::OKOnly | MsgBoxStyle::Critical;

// The characters a source name may take: digits, @ and letters, and
// ( ) + / : ; |.
bool acceptedInSourceName(int key)
{
    // The second range starts at 64, one before A, so that @ is accepted with the capitals. A
    // blank (32) or a hyphen (45) passes none of the tests, and the key handler then leaves the
    // name as it was.
    return (key >= 48 && key <= 57) || (key >= 64 && key <= 90) || (key >= 97 && key <= 122) || key == 40
        || key == 41 || key == 43 || key == 47 || key == 58 || key == 59 || key == 124;
}

}  // namespace

// Index 0 is Hays, 1 is Partial and 2 is Revert. The first two compute effect sizes into table_,
// and Revert brings back saved_. partialChosen_ outlives Revert, because it tells which button
// Revert was lying over.
void BrimmeckTableWindow::onEffectSizeClicked(int index)
{
    if (index == 2) {
        mode_ = EffectSizeMode::Reverted;
        QRadioButton* chosen = OmegaChoice[partialChosen_ ? 1 : 0];
        chosen->raise();
        // The choice that was not taken has been disabled since the first click; after Revert both
        // can be chosen again.
        OmegaChoice[partialChosen_ ? 0 : 1]->setEnabled(true);
        PrintItem->setText(QStringLiteral("&Print Anova Table"));
        table_ = saved_;
        showSmallFs_ = false;
        fillGrid(false);
        return;
    }
    partialChosen_ = index == 1;
    mode_ = partialChosen_ ? EffectSizeMode::Partial : EffectSizeMode::Hays;
    // Revert takes the exact place of the button just clicked and lies on top of it, so the next
    // click there undoes the choice.
    QRadioButton* revert = OmegaChoice[2];
    revert->setGeometry(OmegaChoice[size_t(index)]->geometry());
    revert->show();
    revert->raise();
    // With the other choice disabled, the user must revert before changing from Hays to Partial.
    // Each computation thus starts from the saved table and not from one that already carries
    // effect sizes.
    OmegaChoice[partialChosen_ ? 0 : 1]->setEnabled(false);
    PrintItem->setText(QStringLiteral("&Print Table"));
    const BrimmeckResults& r = program_.results;
    const BrimmeckDesign& d = program_.tableDesign;
    const int designated = d.DesignatedFactor;
    // Factors count from 1. With four entries in Levels, designated factors 1 to 3 give their
    // level count, while 0 or 4 gives 0 instead of reading a wrong entry.
    const int perCell = designated >= 1 && designated < int(d.Levels.size()) ? d.Levels[size_t(designated)] : 0;
    // Names typed into the grid are taken over first, so that copies and printouts, which are made
    // from table_, carry them too.
    takeGridSources();
    ShowEffectSizes(table_, EffectSizeInputs{r.UnequalWithinSS, r.UnequalWithinDf, d.NumScores, perCell},
                    partialChosen_ ? EffectSizeChoice::Partial : EffectSizeChoice::Hays);
    fillGrid(false);
}

void BrimmeckTableWindow::onTableGridClicked()
{
    // In simple-effects mode a click selects rows for copying; it gets past this point only after
    // Rename Source has set RenameMode.
    if (choices_.SimpleEffectsMode && !RenameMode) {
        copyrowsitem->setEnabled(true);
        return;
    }
    if (tableGrid->Col() == 0) {
        // RenameMode lasts over many clicks, whereas a double click opens the source cell without
        // it.
        if (RenameMode || CellDoubleClicked)
            renameSourceCell();
        return;
    }
    if (tableGrid->Col() != 1 || !(AdjustMode || CellDoubleClicked))
        return;
    // The flag is cleared before the prompts so that one double click starts one adjustment.
    // AdjustMode stays set, and further clicks in this column can adjust other rows.
    CellDoubleClicked = false;
    adjustErrorDf(tableGrid->Row());
}

// The source cell clicked for renaming is emptied; keys typed next build
// its new name, and Esc brings the old one back. A cell left empty takes
// its old name back when another source is clicked.
void BrimmeckTableWindow::renameSourceCell()
{
    if (tableGrid->Row() < 1)
        return;
    // This must run before the row and name are overwritten, or the earlier source would lose its
    // name. It also covers a second click on the same emptied cell: the old name is put back first
    // and so is the one read below.
    restoreEmptiedSource();
    SourceEditText.clear();
    renamedRow_ = tableGrid->Row();
    renamedName_ = tableGrid->Text();
    tableGrid->setText(SourceEditText);
    // Renaming cannot be finished while the cell has just been emptied; a key typed into it
    // enables the item again.
    finishedrenamingitem->setEnabled(false);
}

void BrimmeckTableWindow::restoreEmptiedSource()
{
    // Row 0 means that no source is being renamed. A cell that has received new text is not empty
    // and keeps it.
    if (renamedRow_ >= 1 && renamedRow_ < tableGrid->Rows() && tableGrid->TextMatrix(renamedRow_, 0).isEmpty())
        tableGrid->setTextMatrix(renamedRow_, 0, renamedName_);
}

void BrimmeckTableWindow::onTableGridDoubleClicked()
{
    if (tableGrid->Col() == 0) {
        CellDoubleClicked = true;
        // This is enabled before the click handler runs, because that handler disables it again
        // when it empties a cell.
        finishedrenamingitem->setEnabled(true);
        setOutputItemsEnabled(false);
        onTableGridClicked();
    } else if (tableGrid->Col() == 1) {
        CellDoubleClicked = true;
        onTableGridClicked();
    } else {
        RenameMode = false;
        AdjustMode = false;
    }
}

// Keys edit only the source cell emptied for renaming; other cells keep
// their names.
void BrimmeckTableWindow::onTableGridKeyPressed(int& keyAscii)
{
    // renamedRow_ is 0 before the first renaming and after Finished Renaming, so keys then change
    // nothing.
    if (tableGrid->Col() != 0 || renamedRow_ < 1 || tableGrid->Row() != renamedRow_)
        return;
    QString text = tableGrid->Text();
    // Esc (27) restores the whole old name and Backspace (8) removes the last character; accepted
    // keys are added at the end. Typing A, B and Backspace gives A, AB and A.
    if (keyAscii == 27) {
        text = renamedName_;
    } else if (keyAscii == 8) {
        if (text.isEmpty()) {
            QApplication::beep();
            return;
        }
        text.chop(1);
    } else if (acceptedInSourceName(keyAscii)) {
        text += QChar(keyAscii);
    }
    tableGrid->setText(text);
    // Once a key has been typed the double click is used up, and a single click on another source
    // opens it only in RenameMode.
    CellDoubleClicked = false;
    SourceEditText = text;
    finishedrenamingitem->setEnabled(true);
}

void BrimmeckTableWindow::onRenameItemTriggered()
{
    const int answer = prompter().MsgBox(
        QStringLiteral("Click on the name of the source whose name you would like to change (within this table only)."),
        MsgBoxStyle::OKCancel, QStringLiteral("Rename Source"));
    if (answer != MsgBoxAnswer::OK)
        return;
    RenameMode = true;
    finishedrenamingitem->setEnabled(true);
    // Copying, printing and Word stay disabled until Finished Renaming enables them again.
    setOutputItemsEnabled(false);
}

void BrimmeckTableWindow::onFinishedRenamingItemTriggered()
{
    RenameMode = false;
    renamedRow_ = 0;
    setOutputItemsEnabled(true);
    CancelButton->setFocus();
    finishedrenamingitem->setEnabled(false);
}

void BrimmeckTableWindow::setOutputItemsEnabled(bool enabled)
{
    for (QAction* item : {PrintItem, copyitem, NewWinword, ExistingWinword})
        item->setEnabled(enabled);
    // Copying rows is only switched off here, never on, because it needs a click that selects rows
    // first.
    if (!enabled)
        copyrowsitem->setEnabled(false);
}

void BrimmeckTableWindow::onAdjustItemTriggered()
{
    // Nothing is asked yet; the next click in column 1 chooses the row.
    AdjustMode = true;
}

void BrimmeckTableWindow::adjustErrorDf(int gridRow)
{
    if (choices_.AnovaType != AnovaKind::RepeatedMeasures) {
        prompter().MsgBox(QStringLiteral("Adjustment of the df is permitted only for repeated measures designs."),
                          kStopOk, kNotPermitted);
        AdjustMode = false;
        return;
    }
    // Table rows count from 1 with the heading as row 1, grid rows from 0. With 8 table rows, grid
    // rows 1 to 6 become 2 to 7 and may be error terms; grid row 7 becomes 8, the total, and is
    // refused. The bounds are tested before IsErrorTerm reads the row.
    const int row = gridRow + 1;
    if (row < 2 || row >= table_.rows || !IsErrorTerm(table_.grid, row)) {
        prompter().MsgBox(QStringLiteral("The source you have selected is not an error term.  Changing the df is "
                                         "not permitted."),
                          kStopOk, kNotPermitted);
        return;
    }
    const int oldDf = int(std::lround(table_.grid.shownNumber(AnovaGrid::Df, row)));
    // The last row holds the total df, the upper limit for the answer.
    const int totalDf = int(std::lround(table_.grid.shownNumber(AnovaGrid::Df, table_.rows)));
    const std::optional<QString> typed = prompter().InputBox(
        QStringLiteral("The current error df for ") + tableGrid->TextMatrix(gridRow, 0) + QStringLiteral(" is ")
            + QString::number(oldDf) + QStringLiteral(".  Enter the adjusted error df you wish to use."),
        QStringLiteral("Adjusted Error df"), QString());
    const DfAnswer answer = ReadDfAnswer(typed, oldDf, totalDf);
    if (!confirmDfAnswer(answer))
        return;
    takeGridSources();
    AdjustErrorDf(table_, row, answer.df);
    showSmallFs_ = false;
    fillGrid(false);
}

// Shows the message for an answer that changes nothing or cannot be used;
// true for an answer to apply.
bool BrimmeckTableWindow::confirmDfAnswer(const DfAnswer& answer)
{
    // The sentence is built once for the zero, negative and too large answers; the other kinds do
    // not use it.
    const QString proposal = QStringLiteral("      The adjustment you propose results in an error term with ")
        + QString::number(answer.df) + QStringLiteral(" df.") + kLineBreak;
    switch (answer.kind) {
    case DfAnswer::Empty: return false;
    case DfAnswer::NotANumber:
        prompter().MsgBox(QStringLiteral("      The adjusted error df must be a number.") + kLineBreak
                              + QStringLiteral("Please enter a whole number of degrees of freedom."),
                          kStopOk, kImpossible);
        return false;
    case DfAnswer::Unchanged:
        prompter().MsgBox(QStringLiteral("The value is unchanged.  That is probably not what you intended!"),
                          kStopOk, QStringLiteral("Error?"));
        return false;
    case DfAnswer::Zero:
        prompter().MsgBox(proposal + QStringLiteral("Zero df does not permit the construction of an F-ratio."),
                          kStopOk, kImpossible);
        return false;
    case DfAnswer::Negative:
        prompter().MsgBox(proposal + QStringLiteral("Negative df are not permitted."), kStopOk, kImpossible);
        return false;
    case DfAnswer::TooLarge:
        prompter().MsgBox(proposal + QStringLiteral("An error term cannot have more df than the whole table has."),
                          kStopOk, kImpossible);
        return false;
    case DfAnswer::Increased:
        // An increase is applied only after Yes, while a reduction, the usual case, is applied
        // without a question.
        program_.results.LastAnswer = prompter().MsgBox(
            QStringLiteral("The error df has been increased.  That is highly unusual, as df are commonly subtracted "
                           "when scores have been imputed.")
                + kLineBreak + QStringLiteral("     Is it OK?"),
            MsgBoxStyle::YesNo, QStringLiteral("Error?"));
        return program_.results.LastAnswer == MsgBoxAnswer::Yes;
    case DfAnswer::Reduced: return true;
    }
    return false;
}

// Return: the table as loaded goes back to the analysis, and the window
// the table came from is shown: the simple effects window after simple
// effects, the unequal cell sizes window after its analyses ("Return to
// Grid"), else the design window as Prepare Table hid it.
void BrimmeckTableWindow::onCancelClicked()
{
    // Effect sizes, adjusted df and new source names live in table_ alone, so handing back saved_
    // keeps them out of the analysis.
    program_.results.AnovaTable = saved_.grid;
    shell_.layout.FormSwitching = true;
    choices_.TablePrepared = true;
    shell_.windows.unload(this);
    // Simple effects are tested first, so their table leads back to the cell means even if a mode
    // for unequal cell sizes is also set.
    if (choices_.SimpleEffectsMode)
        program_.navigator.showCellMeans();
    else if (choices_.AttritionTestMode || choices_.ProportionalOrGroupMode || choices_.UnweightedMeansMode)
        program_.navigator.showCellSizeEntry();
    else
        program_.navigator.showDesignWindow();
}

void BrimmeckTableWindow::onRestartClicked()
{
    // If leaving is refused, the start window is not shown.
    if (leaveForNewProblem())
        program_.showStartWindow();
}

}  // namespace brimmeck
