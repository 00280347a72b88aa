// The design window's commands: the kind of analysis, the
// designated factor, the structure, the nesting dialog, the explanation,
// Calculate by its caption, Return or Restart, and Simple Effects.

#include "programs/brimmeck/design/designwindow.h"

#include "common/problem/problem.h"
#include "common/shell/exitroutine.h"
#include "common/shell/levellabelsdialog.h"
#include "common/shell/optionframes.h"
#include "common/shell/shell.h"
#include "programs/brimmeck/brimmeckprogram.h"
#include "programs/brimmeck/cellsizes/cellsizeentry.h"
#include "programs/brimmeck/design/designoptionswindow.h"
#include "programs/brimmeck/design/nestingdialog.h"
#include "programs/brimmeck/means/simpletable.h"
#include "programs/brimmeck/engine/brimmeckrequest.h"
#include "platform/basicerror.h"
#include "platform/prompter.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace brimmeck {

void DesignWindow::onAnovaTypeClicked(int index)
{
    SimpleButton->setEnabled(false);
    choices_.AnovaType = AnovaKind(index + 1);
    if (choices_.AnovaType == AnovaKind::NoFRatios) {
        choices_.DesignatedFactor = 0;
        designationFrame->hide();
        DeselectOption(Structype[1]);
        Structype[1]->setEnabled(false);
        Calculate->setEnabled(true);
        if (Calculate->isVisible())
            Calculate->setFocus();
        NestButton->setEnabled(false);
        choices_.NestingSpecified = false;
    } else {
        designationFrame->setTitle(choices_.AnovaType == AnovaKind::IndependentGroups
                             ? QStringLiteral("Designate the Replicates Factor:")
                             : QStringLiteral("Designate the Subjects Factor:"));
        designationFrame->show();
        Calculate->setEnabled(false);
        Structype[1]->setEnabled(true);
    }
    designationsOff();
}

void DesignWindow::onDesignationClicked(int index)
{
    SimpleButton->setEnabled(false);
    choices_.DesignatedFactor = index + 1;
    if (choices_.NestingSpecified) {
        NestButton->setEnabled(true);
        if (NestButton->isVisible())
            NestButton->setFocus();
        Calculate->setEnabled(choices_.NestedStructureChosen);
    } else {
        Calculate->setEnabled(true);
    }
}

void DesignWindow::onStructureClicked(int index)
{
    Calculate->setEnabled(false);
    SimpleButton->setEnabled(false);
    if (index == 0) {
        if (!choices_.groupSizeMode()) {
            choices_.NestingSpecified = false;
            NestButton->hide();
        }
    } else {
        choices_.NestingSpecified = true;
        choices_.NestedStructureChosen = false;
        NestButton->show();
        NestButton->setEnabled(false);
        if (choices_.AnovaType == AnovaKind::NoFRatios)
            return;
    }
    designationsOff();
}

void DesignWindow::onNestClicked()
{
    SimpleButton->setEnabled(false);
    choices_.Nestings.clear();
    hide();
    auto* dialog = new NestingDialog(program_);
    connect(dialog, &NestingDialog::returned, this, &DesignWindow::nestingReturned);
    dialog->show();
}

void DesignWindow::nestingReturned(bool accepted)
{
    if (!accepted) {
        turnOn(Structype[0]);
        DeselectOption(Structype[1]);
        NestButton->setEnabled(false);
    }
    shell_.layout.FormSwitching = false;
    show();
    Calculate->setEnabled(true);
    if (Calculate->isVisible())
        Calculate->setFocus();
    else if (CancelButton->isVisible())
        CancelButton->setFocus();
}

void DesignWindow::onExplanationClicked()
{
    hide();
    DesignOptionsWindow* options = shell_.windows.find<DesignOptionsWindow>();
    if (!options)
        options = new DesignOptionsWindow(program_);
    options->show();
    options->raise();
}

// Acts on the caption. The level labels dialog hides the window until it is
// left; the cell sizes window is reached through the program's link and
// loads afresh. The comparison set-up captions leave the window as it is.
void DesignWindow::onCalculateClicked()
{
    const QString caption = Calculate->text();
    if (caption == QLatin1String("&Prepare Table")) {
        prepareTable();
        return;
    }
    if (caption == QLatin1String("Enter &Labels for Levels...")) {
        PrepareLevelLabels(design_);
        auto* labeler = new LevelLabelsDialog(shell_, design_, BrimmeckLevelLabelsOptions(choices_));
        connect(labeler, &LevelLabelsDialog::returned, this, [this] { show(); });
        labeler->show();
        hide();
        Calculate->setText(choices_.groupSizeMode() ? QStringLiteral("&Enter Group Sizes")
                                                    : QStringLiteral("&Enter Cell n's"));
        return;
    }
    if (caption == QLatin1String("&Enter Cell n's")
        || caption == QLatin1String("&Enter Group Sizes")) {
        shell_.layout.FormSwitching = true;
        shell_.windows.unload(this);
        if (CellSizeEntry* loaded = shell_.windows.find<CellSizeEntry>())
            shell_.windows.unload(loaded);  // the sizes are entered on the design as it now is
        program_.navigator.showCellSizeEntry();
    }
}

BrimmeckRequest DesignWindow::analysisRequest() const
{
    return AnalysisRequestOf(program_);
}

// The analysis runs on the one-letter names. A description the engine
// refuses is reported and the window stays; a run the user ended (a zero
// error term, too many imputed scores, No to the zero-F warning) goes
// back to the data grid. A table hides the window as it stands, so that
// the table's Return finds the choices the table was made on. Simple
// Effects is offered on a table with F ratios; a table without them
// leaves the button as it was.
void DesignWindow::prepareTable()
{
    const BrimmeckRequest request = analysisRequest();
    try {
        RunBrimmeckAnova(request, program_.analysis.cells().values(), program_.tableDesign, program_.results);
    } catch (const BasicError& error) {
        prompter().MsgBox(error.description(), MsgBoxStyle::OKOnly | MsgBoxStyle::Critical,
                          QStringLiteral("Design Problem!"));
        return;
    }
    if (program_.results.End == RunEnd::ReturnToEntry || program_.results.ReturnToEntryRequested) {
        shell_.layout.FormSwitching = true;
        shell_.windows.unload(this);
        program_.navigator.showDataEntry();
        return;
    }
    choices_.TablePrepared = true;
    choices_.AnovaCompleted = true;
    if (choices_.AnovaType != AnovaKind::NoFRatios) {
        SimpleButton->show();
        SimpleButton->setEnabled(true);
    }
    hide();
    program_.navigator.showAnovaTable();
}

void DesignWindow::onCancelClicked()
{
    choices_.TablePrepared = false;
    if (CancelButton->text() == QLatin1String("&Restart") && choices_.unequalCellSizes()) {
        shell_.flags.ExitRequested = false;
        if (!StartNewProblem(shell_))
            return;
        program_.showStartWindow();
        return;
    }
    leaveForEntryWindow();
}

// Unloads the window and shows the window the scores were entered in: the
// unequal cell sizes window in its modes, else the data grid.
void DesignWindow::leaveForEntryWindow()
{
    const bool unequal = choices_.unequalCellSizes();
    shell_.layout.FormSwitching = true;
    shell_.windows.unload(this);
    if (unequal)
        program_.navigator.showCellSizeEntry();
    else
        program_.navigator.showDataEntry();
}

}  // namespace brimmeck
