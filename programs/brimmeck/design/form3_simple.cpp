// The design window's Simple Effects: the pair chosen (by the pair
// selection when the design offers more than one), its simple effects
// worked out on the accepted scores and shown in the table window.

#include "programs/brimmeck/design/form3.h"

#include "common/plot/pairssel.h"
#include "common/shell/shell.h"
#include "programs/brimmeck/brimmeckprogram.h"
#include "programs/brimmeck/engine/simpleeffects.h"
#include "platform/basicerror.h"
#include "platform/prompter.h"

#include <QPushButton>

namespace brimmeck {

std::optional<std::pair<int, int>> Form3::simpleEffectsPair()
{
    TwoWayPlots& plots = program_.plots;
    plots.ShowingPlots = false;
    const std::vector<std::pair<int, int>> listed = ListedPairs(plots);
    if (listed.size() <= 1)
        return listed.empty() ? std::nullopt : std::optional(listed.front());
    plots.SelectionAccepted = false;
    (new PairsSel(plots))->exec();  // unloads itself when it closes
    if (!plots.SelectionAccepted || plots.ChosenPairs.empty())
        return std::nullopt;
    return plots.ChosenPairs.front();
}

// The simple effects of the unequal cell size analyses are reached from
// their own window; here the button serves the accepted scores of equal
// cell sizes. A request without a pair, or one the engine refuses, leaves
// the button disabled; a run ended by a question goes back to the grid.
void Form3::SimpleButton_Click()
{
    if (choices_.unequalCellSizes())
        return;
    choices_.SimpleEffectsMode = true;
    const std::optional<std::pair<int, int>> pair = simpleEffectsPair();
    if (!pair) {
        if (ListedPairs(program_.plots).empty())
            SimpleButton->setEnabled(false);
        choices_.SimpleEffectsMode = false;
        return;
    }
    const BrimmeckRequest request = analysisRequest();
    BrimmeckDesign design = DesignOf(request, program_.analysis.cells().values());
    design.Cells = program_.analysis.cells();
    BrimmeckResults results;
    results.TableDecimals = program_.results.TableDecimals;
    SimpleEffectsEnd end = SimpleEffectsEnd::Stopped;
    try {
        end = RunSimpleEffects(design, {}, pair->first, pair->second, {}, results);
    } catch (const BasicError& error) {
        prompter().MsgBox(error.description(), MsgBoxStyle::OKOnly | MsgBoxStyle::Critical,
                          QStringLiteral("Design Problem!"));
    }
    switch (end) {
    case SimpleEffectsEnd::NotAppropriate:
        SimpleButton->setEnabled(false);
        [[fallthrough]];
    case SimpleEffectsEnd::Stopped:
        choices_.SimpleEffectsMode = false;
        return;
    case SimpleEffectsEnd::BackToEntry:
        choices_.SimpleEffectsMode = false;
        shell_.layout.FormSwitching = true;
        shell_.windows.unload(this);
        program_.navigator.showDataEntry();
        return;
    case SimpleEffectsEnd::Shown: break;
    }
    program_.tableDesign = std::move(design);
    program_.results = std::move(results);
    shell_.layout.FormSwitching = true;
    shell_.windows.unload(this);
    program_.navigator.showAnovaTable();
}

}  // namespace brimmeck
