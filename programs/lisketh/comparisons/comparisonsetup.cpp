/*
 * Fills the current problem's comparison set-up and brings up the window that edits it. Two ways
 * in, one from the accepted scores and one from the group sizes alone, build a fresh set-up, store
 * it in program.current and then load a new window; a third shows the loaded window again as it
 * is. The set-up has to be stored before the window loads, since the window takes its group count
 * from there.
 */
#include "programs/lisketh/comparisons/comparisonsetup.h"

#include "common/problem/problem.h"
#include "common/shell/groupdesign.h"
#include "platform/basicerror.h"
#include "programs/lisketh/comparisons/comparisonsetupwindow.h"
#include "programs/lisketh/comparisons/comparisontablewindow.h"
#include "programs/lisketh/liskethprogram.h"

#include <algorithm>

namespace lisketh {

namespace {

ComparisonSetupWindow* showNewSetupWindow(LiskethProgram& program)
{
    Shell& shell = program.shell;
    if (ComparisonTableWindow* table = shell.windows.find<ComparisonTableWindow>())
        shell.windows.unload(table);
    if (ComparisonSetupWindow* loaded = shell.windows.find<ComparisonSetupWindow>())
        shell.windows.unload(loaded);
    auto* form = new ComparisonSetupWindow(program);
    form->show();
    form->raise();
    form->activateWindow();
    return form;
}

}  // namespace

// The scores in force, group after group (in the repeated-measures design
// treatment after treatment, each holding its subjects in order), summed
// afresh at every opening from the grid.
void OpenComparisonSetup(LiskethProgram& program)
{
    LiskethProblem& current = program.current;
    const GroupScores grouped =
        ScoresOfGroups(CurrentScores(program.problem), DesignedGroups(program.problem.design).sizes);
    // Built apart and stored once the sums have succeeded, so a failure leaves the earlier set-up
    // as it was.
    ComparisonSetup setup;
    setup.coefficientsOnly = current.comparisons.coefficientsOnly;
    try {
        setup.sums = ComputeGroupSums(grouped, current.RepeatedMeasures ? Design::RepeatedMeasures
                                                                        : Design::IndependentGroups);
    } catch (const BasicError&) {
        // The grid's data check hands on complete groups only; without them
        // the grid stays.
        program.dataEntry.show();
        return;
    }
    setup.haveScores = true;
    setup.sizes = setup.sums.sizes;
    current.comparisons = std::move(setup);
    showNewSetupWindow(program);
}

void OpenCoefficientsOnlySetup(LiskethProgram& program)
{
    ComparisonSetup setup;
    setup.sizes = program.groups.sizes;
    // Repeated measures have the same subjects under each treatment, so the first size serves for
    // them all: 8, 0, 0 becomes 8, 8, 8.
    if (program.current.RepeatedMeasures && !setup.sizes.empty())
        std::fill(setup.sizes.begin(), setup.sizes.end(), setup.sizes.front());
    program.current.comparisons = std::move(setup);
    showNewSetupWindow(program);
}

void ShowComparisonSetup(LiskethProgram& program)
{
    if (ComparisonSetupWindow* setup = program.shell.windows.find<ComparisonSetupWindow>()) {
        setup->show();
        setup->raise();
        setup->activateWindow();
    }
}

}  // namespace lisketh
