// The design window's Simple Effects: the pairs settled or chosen (by the
// pair selection when the design offers more than one), then the cell
// means window in its simple-effects form, whose Show Simple Table works
// out each pair's simple effects on the data in force.

#include "programs/brimmeck/design/designwindow.h"

#include "common/plot/pairselectiondialog.h"
#include "common/results/analysiswindows.h"
#include "common/shell/shell.h"
#include "programs/brimmeck/brimmeckprogram.h"
#include "programs/brimmeck/means/simpletable.h"
#include "platform/prompter.h"

#include <QPushButton>

namespace brimmeck {

namespace {

const char kNoSimpleEffectsPairs[] =
    "There are no pairs of factors for which examination of simple effects is appropriate.  Recall that "
    "the interaction between a nested factor and the factor under which it is nested is not defined.";
const char kNestedPairOnly[] =
    "It is not appropriate to examine simple effects in this case.  Recall that the interaction between a "
    "nested factor and the factor under which it is nested is not defined.";

}  // namespace

std::vector<std::pair<int, int>> DesignWindow::simpleEffectsPairs()
{
    if (choices_.groupSizeMode())
        return {{program_.unequal.CrossedFactor, program_.unequal.GroupingFactor}};
    TwoWayPlots& plots = program_.plots;
    plots.ShowingPlots = false;
    const std::vector<std::pair<int, int>> listed = ListedPairs(plots);
    if (listed.size() <= 1)
        return listed;
    plots.SelectionAccepted = false;
    (new PairSelectionDialog(plots))->exec();  // unloads itself when it closes
    if (!plots.SelectionAccepted)
        return {};
    return plots.ChosenPairs;
}

// No pair of factors is left for simple effects: in a nested design (and
// in the unequal cell size modes) the user is told why, with three factors
// of an equal-N design as the one pair that the nesting joins; the button
// is disabled.
void DesignWindow::sayNoSimpleEffectsPair()
{
    const bool unequal = choices_.unequalCellSizes();
    if (unequal || choices_.NestingSpecified) {
        const bool onePairJoined = !unequal && program_.problem.design.NumFactors == 3;
        prompter().MsgBox(QString::fromLatin1(onePairJoined ? kNestedPairOnly : kNoSimpleEffectsPairs),
                          MsgBoxStyle::OKOnly,
                          onePairJoined ? QStringLiteral("Not Available!") : QStringLiteral("None Available!"));
        choices_.MeansWindowVisited = true;
    }
    SimpleButton->setEnabled(false);
}

// A request without a pair leaves the button disabled; one the engine
// refuses is told when its table is asked for. The attrition test alone
// has no simple effects.
void DesignWindow::onSimpleEffectsClicked()
{
    const bool unequal = choices_.unequalCellSizes();
    if (unequal && !choices_.UnweightedMeansMode && !choices_.ProportionalOrGroupMode)
        return;
    choices_.SimpleEffectsMode = true;
    const std::vector<std::pair<int, int>> pairs = simpleEffectsPairs();
    if (pairs.empty()) {
        if (ListedPairs(program_.plots).empty())
            sayNoSimpleEffectsPair();
        choices_.SimpleEffectsMode = false;
        return;
    }
    AnalysisWindows& w = program_.analysisWindows;
    w.PairFirstFactors = {0};
    w.PairSecondFactors = {0};
    for (auto [first, second] : pairs) {
        w.PairFirstFactors.push_back(first);
        w.PairSecondFactors.push_back(second);
    }
    shell_.results.NumSelectedItems = int(pairs.size());
    w.CurrentPairIndex = 1;
    w.AbscissaFactor = pairs.front().first;
    w.CurveFactor = pairs.front().second;
    shell_.layout.FormSwitching = true;
    shell_.windows.unload(this);
    program_.navigator.showCellMeans();
}

}  // namespace brimmeck
