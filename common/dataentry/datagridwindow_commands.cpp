// The data grid's commands that lead on to other windows or back to the
// start: the analysis design window, Restart, the transformation and
// screening dialogs, the plots and tables, printing and Word output.

#include "common/dataentry/screeningdialog.h"
#include "common/dataentry/dataentry.h"
#include "common/dataentry/datagridwindow.h"
#include "common/dataentry/transformationdialog.h"
#include "common/output/printcommands.h"
#include "common/output/textgridoutput.h"
#include "common/output/wordcommands.h"
#include "common/shell/hiddenhelperwindow.h"
#include "common/shell/exitroutine.h"
#include "common/shell/shell.h"
#include "common/wordout/gridtoword.h"
#include "common/problem/problem.h"
#include "platform/flexgrid.h"
#include "platform/helpwindow.h"

#include <QPushButton>

void DataGridWindow::onAnovaClicked()
{
    DataEntryNavigator& navigator = dataEntry_.navigator;
    if (shell_.results.EnablePlotsOnReturn) {
        shell_.results.EnablePlotsOnReturn = false;
        navigator.resetAnalysisDesign();
    }
    if (!dataEntry_.options.twoWayAfterDataOk) {
        Graphs->setEnabled(false);
        Tables->setEnabled(false);
    }
    hide();
    navigator.showAnalysisDesign();
}

void DataGridWindow::onCancelClicked()
{
    if (!StartNewProblem(shell_))
        return;
    dataEntry_.navigator.showStartWindow();
}

void DataGridWindow::onGraphsClicked()
{
    dataEntry_.navigator.showPlots();
}

void DataGridWindow::onTablesClicked()
{
    dataEntry_.navigator.showTables();
}

void DataGridWindow::onTransformClicked()
{
    AnovaButton->setFocus();
    hide();
    (new TransformationDialog(shell_, dataEntry_.gridScores, dataEntry_.options))->show();
}

void DataGridWindow::onScreenDataClicked()
{
    AnovaButton->setFocus();
    hide();
    (new ScreeningDialog(shell_, dataEntry_.gridScores, dataEntry_.options))->show();
}

// The scores as they stand in the grid, on the printer.
void DataGridWindow::onPrintTriggered()
{
    DataListing listing;
    listing.ProblemLabel = design_.ProblemLabel;
    listing.DataTransformed = problem_.scores.DataTransformed;
    listing.NumFactors = scoreColumn() / 2;
    listing.NumScores = design_.NumScores;
    listing.gridTexts = GridTextsOf(*scoresGrid).cells;
    if (PrintDataListing(shell_.helperWindow()->printerDialog, listing, shell_.profile.programName))
        leaveLastCellCurrent();
}

// Word 2, 6 and 7 take the grid's texts before the document is named;
// later versions read the cells while they fill the table in the document
// chosen.
void DataGridWindow::onNewWordTriggered()
{
    const bool chosen = writeGridToWord(WordDialog::Save);
    const WordInterface wordPath = WordInterfaceOf(shell_.system.WordVersion);
    if (wordPath == WordInterface::Dde || wordPath == WordInterface::WordBasicObject
        || (wordPath == WordInterface::Application && chosen))
        leaveLastCellCurrent();
}

// Every version reads the grid once the document has been chosen.
void DataGridWindow::onExistingWordTriggered()
{
    const bool chosen = writeGridToWord(WordDialog::Open);
    if (chosen && WordInterfaceOf(shell_.system.WordVersion) != WordInterface::None)
        leaveLastCellCurrent();
}

// The grid into a new document (Save As) or appended to an existing one
// (Open); true when the user chose the document in the dialog.
bool DataGridWindow::writeGridToWord(WordDialog dialog)
{
    const TextGrid grid = GridTextsOf(*scoresGrid);
    const int transformed = problem_.scores.DataTransformed ? -1 : 0;
    return RunWordCommand(shell_, dialog, [&](WordOutputState& state, const FileChooser& choose) {
        if (dialog == WordDialog::Save)
            DataGridToNewWordDocument(state, grid, transformed, choose);
        else
            DataGridToExistingWordDocument(state, grid, transformed, choose);
    });
}

// The output commands leave the grid's current cell where their last read
// left it: the score of the last row.
void DataGridWindow::leaveLastCellCurrent()
{
    if (scoresGrid->Rows() == 0)
        return;
    scoresGrid->setRow(scoresGrid->Rows() - 1);
    scoresGrid->setCol(scoresGrid->Cols() - 1);
}

// The right button released over a button shows the button's help topic.
void DataGridWindow::onButtonRightClicked(QPushButton* button)
{
    const DataEntryOptions::ButtonTopics& topics = dataEntry_.options.buttonTopics;
    int topic = 0;
    if (button == DataOK)
        topic = topics.dataOk;
    else if (button == Transform)
        topic = topics.transform;
    else if (button == Graphs)
        topic = topics.graphs;
    else if (button == screenDataButton)
        topic = topics.screen;
    if (topic)
        ShowWhatsThisTopic(button, shell_.system.HelpFilePath, topic);
}
