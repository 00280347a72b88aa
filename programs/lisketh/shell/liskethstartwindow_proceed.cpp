// Lisketh's ways on from the start window: the confirmed design to data
// entry, the coefficients without data, and a recent file's design.

#include "programs/lisketh/shell/liskethstartwindow.h"

#include "common/shell/recentfiles.h"
#include "common/shell/shell.h"
#include "platform/busypointer.h"
#include "platform/prompter.h"
#include "programs/lisketh/liskethprogram.h"

namespace lisketh {

using namespace MsgBoxStyle;

// The confirmed groups go to the shared problem as one factor, with each
// group's size; for independent groups the problem notes whether they
// differ in size.
void LiskethStartWindow::onProceedClicked()
{
    busyPointer().showBusy();
    LiskethProblem& problem = program_.current;
    problem.UnequalN = !problem.RepeatedMeasures && groups().unequalSizes();
    if (coefficientsOnly())
        return proceedToCoefficients();
    if (!checkGroupNames())
        return;
    SetGroupsDesign(design_, groups());
    CurrentGroup = 1;
    handOver();
}

// Trend coefficients need three groups at least; they are set up without
// data. The groups still become the problem's design, so that the set-up
// window's Return to Grid opens a grid of those groups for scores.
void LiskethStartWindow::proceedToCoefficients()
{
    busyPointer().showDefault();
    if (groups().count() >= 3) {
        program_.groups = groups();
        SetGroupsDesign(design_, groups());
        shell_.layout.FormSwitching = true;
        OpenCoefficientsOnlySetup(program_);
        hide();
        return;
    }
    prompter().MsgBox(QStringLiteral("There must be at least three ")
                          + (program_.current.RepeatedMeasures ? QStringLiteral("treatments")
                                                               : QStringLiteral("groups"))
                          + QStringLiteral(" to allow trend coefficients to be defined."),
                      OKOnly | Critical, QStringLiteral("Error!"));
    onStartOverClicked();
}

// A record that cannot give a design is refused with what is wrong with it,
// and nothing of the current design changes; a sound one gives its design
// type with the rest of its design.
void LiskethStartWindow::openRecentEntry(int entry)
{
    const RecentFile& chosen = shell_.recent.entry(entry);
    switch (chosen.Fault) {
    case RecordFault::GroupCount:
        prompter().MsgBox(QStringLiteral("The number of groups specified is not correct (there must be at "
                                         "least 2 groups).  You will have to start over."),
                          OKOnly | Critical, QStringLiteral("Missing Information!"));
        return;
    case RecordFault::GroupSizes:
        prompter().MsgBox(QStringLiteral("The number of levels specified is not correct.  You will have to "
                                         "start over."),
                          OKOnly | Critical, QStringLiteral("File Corrupted!"));
        return;
    case RecordFault::None:
        break;
    }
    LiskethProblem& problem = program_.current;
    problem.RepeatedMeasures = chosen.RepeatedMeasures == QLatin1String("Yes");
    problem.UnequalN = false;
    for (int n : chosen.ScoresPerGroup)
        problem.UnequalN = problem.UnequalN || (!problem.RepeatedMeasures && n != chosen.ScoresPerGroup[0]);
    GroupsStartWindow::openRecentEntry(entry);
}

}  // namespace lisketh
