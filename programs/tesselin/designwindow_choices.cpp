// The design window's first questions: the Subjects and Replicates
// factors, the analyses, and the design structure with its nesting.

#include "programs/tesselin/designwindow.h"

#include "programs/tesselin/tesselinwindows.h"
#include "common/shell/shell.h"
#include "programs/tesselin/engine/state.h"
#include "programs/tesselin/engine/workingcells.h"
#include "platform/basic.h"
#include "platform/prompter.h"
#include "programs/tesselin/nestingdialog.h"
#include "programs/tesselin/tesselinprogram.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>

namespace tesselin {

namespace {

using namespace MsgBoxStyle;

// Both questions serve as caption and as state: onDesignationClicked compares the frame's title
// with them, so a caption set anywhere else must match to the letter.
const QString kSubjectsQuestion =
    QStringLiteral("If there is more than one subject, designate the Subjects factor:");
const QString kReplicatesQuestion =
    QStringLiteral("If there is more than one replicate, designate the Replicates factor:");
const QString kSelectAnalyses = QStringLiteral("Select Analyses:");

const char kNoErrorTerm1[] =
    "   In order to compute F-ratios, there must be an error term defined by either replicates "
    "(independent groups) or subjects (repeated-measures).  At least one of these must have more "
    "than one level and thus constitute a factor.";
const char kNoErrorTerm2[] = "   Do you want the program to proceed without computing F-ratios?";
// Help topics of the designation frame while it asks for the Replicates
// factor and after.
constexpr int kReplicatesQuestionTopic = 560;
constexpr int kDesignatedTopic = 480;

// isVisible is also false while a parent or the window itself is hidden, and the focus is then
// left where it is.
void focusIfVisible(QWidget* widget)
{
    if (widget->isVisible())
        widget->setFocus();
}

}  // namespace

// Runs once for each of the two questions. With four factors, a first click on index 1 makes
// factor 2 the Subjects factor, leaves 3 substantive factors and changes the caption. A second
// click on index 3 makes factor 4 the Replicates factor, leaves 2 and calls designationsDone.
// ErrorFactor then holds the second answer.
void DesignWindow::onDesignationClicked(int index)
{
    AnalysisSpec& a = engine_.analysis;
    Design& d = engine_.design;
    // The last button answers "none".
    const int factor = index < kMaxFactors ? index + 1 : kNoFactor;
    a.ErrorFactor = factor;
    const QString question = designationFrame->title();
    if (question == kSubjectsQuestion) {
        DesignationHelpTopic = kReplicatesQuestionTopic;
        a.SubjectsFactor = factor;
        layout_.setFrameCaption(designationFrame, kReplicatesQuestion);
        if (IsFactor(factor)) {
            // Keeps the Subjects factor from being designated as the Replicates factor too.
            Designate[size_t(index)]->setEnabled(false);
            --a.NumSubstantiveFactors;
        } else {
            // Gives "no factor" one level, so that the lookup below yields one subject without a
            // case of its own.
            d.FactorLevels[kNoFactor] = 1;
        }
        a.NumSubjects = d.FactorLevels[size_t(a.SubjectsFactor)];
        // The second question must start with nothing selected: an option that stayed checked
        // would send no toggled signal when clicked again, and "Not applicable" could not be
        // answered twice in a row.
        for (QRadioButton* b : Designate)
            Deselect(b);
    } else if (question == kReplicatesQuestion) {
        DesignationHelpTopic = kDesignatedTopic;
        a.ReplicatesFactor = factor;
        if (IsFactor(factor))
            --a.NumSubstantiveFactors;
        designationsDone();
    }
}

// The four outcomes of the two designations.
void DesignWindow::designationsDone()
{
    AnalysisSpec& a = engine_.analysis;
    const bool subjects = a.SubjectsFactor != kNoFactor;
    const bool replicates = a.ReplicatesFactor != kNoFactor;
    if (!subjects && !replicates) {
        const int answer = prompter().MsgBox(QString::fromLatin1(kNoErrorTerm1) + QLatin1Char('\r')
                                                 + QString::fromLatin1(kNoErrorTerm2),
                                             YesNo | Critical, QStringLiteral("Possible Error!"));
        // Without an error term the questions about analyses, structure and model are passed over
        // and the table can be run at once.
        if (answer == MsgBoxAnswer::Yes) {
            a.AnalysisMode = ErrorTerm::None;
            a.IndividualAnalysis = false;
            a.GroupAnalysis = true;
            a.IsNested = false;
            setDesignationFrameEnabled(false);
            shell_.results.EnablePlotsOnReturn = true;
            Calculate->setEnabled(true);
            focusIfVisible(Calculate);
        } else {
            // Starts over from the first question. NumSubstantiveFactors needs no correction, as
            // neither answer named a factor.
            Deselect(Designate[6]);
            askSubjectsQuestion();
        }
        return;
    }
    setDesignationFrameEnabled(false);
    analysesFrame->show();
    if (subjects && !replicates) {
        engine_.design.FactorLevels[kNoFactor] = 1;
        // The second answer left "no factor" in ErrorFactor, so the Subjects factor has to be put
        // back as the error term.
        a.ErrorFactor = a.SubjectsFactor;
        a.AnalysisMode = ErrorTerm::Subjects;
        a.GroupAnalysis = true;
        a.IndividualAnalysis = false;
        // The analyses question is skipped, but its frame stays, without
        // a caption: the structure question sits inside it.
        layout_.setFrameCaption(analysesFrame, QString());
        for (QRadioButton* b : AnovType)
            b->hide();
        structureFrame->show();
        a.AnalysisChoice = ::AnalysisChoice::Group;
        return;
    }
    layout_.setFrameCaption(analysesFrame, kSelectAnalyses);
    AnovType[0]->show();
    // Analysing both individuals and group makes sense only with a Subjects factor, so the option
    // is offered only then.
    AnovType[1]->setVisible(subjects);
    AnovType[2]->show();
    if (!subjects) {
        a.AnalysisMode = ErrorTerm::Replicates;
        a.AnalysisChoice = ::AnalysisChoice::Individual;
    }
}

void DesignWindow::onAnalysesClicked(int index)
{
    AnalysisSpec& a = engine_.analysis;
    // The options stand in the order of the codes, which start at 1: index 2, group analysis only,
    // becomes code 3.
    a.AnalysisChoice = ::AnalysisChoice(index + 1);
    switch (index) {
    case 0:
        if (a.ReplicatesFactor == kNoFactor) {
            prompter().MsgBox(QStringLiteral("There must be at least two replicates for a "
                                             "single-subject analysis"),
                              OKOnly | Critical, QStringLiteral("Error!"));
            layout_.setFrameCaption(designationFrame, kReplicatesQuestion);
            return;
        }
        structureFrame->hide();
        modelFrame->show();
        a.GroupAnalysis = false;
        a.IndividualAnalysis = true;
        a.ErrorFactor = a.ReplicatesFactor;
        break;
    case 1:
        a.GroupAnalysis = true;
        a.IndividualAnalysis = true;
        a.ErrorFactor = a.ReplicatesFactor;
        structureFrame->hide();
        modelFrame->show();
        break;
    default:
        a.IndividualAnalysis = false;
        a.GroupAnalysis = true;
        // Without a Subjects factor there is no structure to ask about, so the model comes next,
        // and ErrorFactor keeps the Replicates factor from the designations.
        if (!IsFactor(a.SubjectsFactor)) {
            modelFrame->show();
        } else {
            structureFrame->show();
            a.ErrorFactor = a.SubjectsFactor;
        }
        break;
    }
    coefficientsFrame->hide();
    deviationsFrame->hide();
    // The structure is asked again for the group of these analyses, or not
    // at all: a nested structure chosen for other analyses no longer holds,
    // and would leave the group's table without error terms.
    a.IsNested = false;
    NestButton->setEnabled(false);
    for (QRadioButton* b : Structype)
        Deselect(b);
    for (QRadioButton* b : Coefftype)
        Deselect(b);
    // The later answers depend on the analyses chosen, so they are cleared without running their
    // handlers. Calculate stays disabled below until a new basis leads to readyToRun.
    for (QRadioButton* b : {Residual[0], Residual[1], Model[0], Model[1]})
        Deselect(b);
    Coeffbutton->hide();
    ScaleValues->setEnabled(false);
    Calculate->setEnabled(false);
}

void DesignWindow::onStructureClicked(int index)
{
    AnalysisSpec& a = engine_.analysis;
    if (index == 0) {
        a.IsNested = false;
        NestButton->setEnabled(false);
        // A crossed design can go straight on to the model; for a nested one, onNestClicked shows
        // this frame after opening the dialog.
        modelFrame->show();
        if (a.ModelType == ModelKind::Multiplicative)
            Residual[0]->setEnabled(true);
    } else {
        a.IsNested = true;
        NestButton->show();
        NestButton->setEnabled(true);
        NestButton->setFocus();
        if (a.ModelType == ModelKind::Multiplicative)
            Residual[0]->setEnabled(false);  // the residual test has no nested form
    }
}

void DesignWindow::onNestClicked()
{
    NestingState& n = engine_.nesting;
    // Opening the dialog discards the counts of any nesting declared before, so the relationships
    // are entered afresh each time.
    n.NestingCount = 0;
    n.CurrentNestingList = 0;
    n.NestingListCount = 0;
    hide();
    auto* dialog = new NestingDialog(program_);
    connect(dialog, &NestingDialog::returned, this, &DesignWindow::nestingDialogClosed);
    dialog->show();
    // The window is hidden at this point, so the frame is only marked as shown and appears when
    // nestingDialogClosed shows the window again.
    modelFrame->show();
}

void DesignWindow::nestingDialogClosed(bool accepted)
{
    if (!accepted) {
        // Select runs onStructureClicked(0) even if the option was already checked, so a cancelled
        // dialog always ends with IsNested false.
        Select(Structype[0]);
        Deselect(Structype[1]);
        NestButton->setEnabled(false);
    }
    show();
}

}  // namespace tesselin
