// The data grid's commands that lead on to other windows or back to the
// start: the analysis design window, Restart, the transformation and
// screening dialogs, the plots and tables, printing and Word output.

#include "common/dataentry/datascreen.h"
#include "common/dataentry/dataentry.h"
#include "common/dataentry/form2.h"
#include "common/dataentry/transformer.h"
#include "common/output/printcommands.h"
#include "common/output/textgridoutput.h"
#include "common/output/wordcommands.h"
#include "common/shell/dummy.h"
#include "common/shell/exitroutine.h"
#include "common/shell/shell.h"
#include "common/wordout/gridtoword.h"
#include "common/problem/problem.h"
#include "platform/flexgrid.h"
#include "platform/helpwindow.h"

#include <QPushButton>

void Form2::AnovaButton_Click()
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

void Form2::CancelButton_Click()
{
    if (!StartNewProblem(shell_))
        return;
    dataEntry_.navigator.showStartWindow();
}

void Form2::Graphs_Click()
{
    dataEntry_.navigator.showPlots();
}

void Form2::Tables_Click()
{
    dataEntry_.navigator.showTables();
}

void Form2::Transform_Click()
{
    AnovaButton->setFocus();
    hide();
    (new Transformer(shell_, dataEntry_.gridScores, dataEntry_.options))->show();
}

void Form2::DatascreenButton_Click()
{
    AnovaButton->setFocus();
    hide();
    (new Datascreen(shell_, dataEntry_.gridScores, dataEntry_.options))->show();
}

// The scores as they stand in the grid, on the printer.
void Form2::PrintItem_Click()
{
    DataListing listing;
    listing.ProblemLabel = design_.ProblemLabel;
    listing.DataTransformed = problem_.scores.DataTransformed;
    listing.NumFactors = scoreColumn() / 2;
    listing.NumScores = design_.NumScores;
    listing.Grid1 = GridTextsOf(*Grid1).cells;
    if (PrintDataListing(shell_.dummy()->CMDialog1, listing, shell_.profile.programName))
        leaveLastCellCurrent();
}

// Word 2, 6 and 7 take the grid's texts before the document is named;
// later versions read the cells while they fill the table in the document
// chosen.
void Form2::NewWinword_Click()
{
    const bool chosen = writeGridToWord(WordDialog::Save);
    const WordInterface wordPath = WordInterfaceOf(shell_.system.WordVersion);
    if (wordPath == WordInterface::Dde || wordPath == WordInterface::WordBasicObject
        || (wordPath == WordInterface::Application && chosen))
        leaveLastCellCurrent();
}

// Every version reads the grid once the document has been chosen.
void Form2::ExistingWinword_Click()
{
    const bool chosen = writeGridToWord(WordDialog::Open);
    if (chosen && WordInterfaceOf(shell_.system.WordVersion) != WordInterface::None)
        leaveLastCellCurrent();
}

// The grid into a new document (Save As) or appended to an existing one
// (Open); true when the user chose the document in the dialog.
bool Form2::writeGridToWord(WordDialog dialog)
{
    const TextGrid grid = GridTextsOf(*Grid1);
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
void Form2::leaveLastCellCurrent()
{
    if (Grid1->Rows() == 0)
        return;
    Grid1->setRow(Grid1->Rows() - 1);
    Grid1->setCol(Grid1->Cols() - 1);
}

// The right button released over a button shows the button's help topic.
void Form2::Button_MouseUp(QPushButton* button)
{
    const DataEntryOptions::ButtonTopics& topics = dataEntry_.options.buttonTopics;
    int topic = 0;
    if (button == DataOK)
        topic = topics.dataOk;
    else if (button == Transform)
        topic = topics.transform;
    else if (button == Graphs)
        topic = topics.graphs;
    else if (button == DatascreenButton)
        topic = topics.screen;
    if (topic)
        ShowWhatsThisTopic(button, shell_.system.HelpFilePath, topic);
}
