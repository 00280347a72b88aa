// The design window's Simple Effects: the pair settled or chosen (by the
// pair selection when the design offers more than one), its simple effects
// worked out on the data in force and shown in the table window.

#include "programs/brimmeck/design/form3.h"

#include "common/plot/pairssel.h"
#include "common/shell/shell.h"
#include "programs/brimmeck/brimmeckprogram.h"
#include "programs/brimmeck/engine/simpleeffects.h"
#include "programs/brimmeck/engine/unequalanalyses.h"
#include "platform/basicerror.h"
#include "platform/prompter.h"

#include <QPushButton>

namespace brimmeck {

namespace {

// Takes a Simple Effects click from the choice of one factor pair, through the engine run that
// fits the cell size mode, to the table window. The click handler works on a local design and
// local results and moves them into the program only when the engine reports Shown, so a refused
// or stopped run leaves the earlier table's data in place. SimpleEffectsMode is switched on before
// the pair is sought, and each later exit without a table switches it off again.
const char kNoSimpleEffectsPairs[] =
    "There are no pairs of factors for which examination of simple effects is appropriate.  Recall that "
    "the interaction between a nested factor and the factor under which it is nested is not defined.";

}  // namespace

// Empty both when no pair is listed and when the selection is cancelled; the caller calls
// ListedPairs again to tell the two apart.
std::optional<std::pair<int, int>> Form3::simpleEffectsPair()
{
    if (choices_.groupSizeMode())
        return std::pair{program_.unequal.CrossedFactor, program_.unequal.GroupingFactor};
    TwoWayPlots& plots = program_.plots;
    plots.ShowingPlots = false;
    const std::vector<std::pair<int, int>> listed = ListedPairs(plots);
    if (listed.size() <= 1)
        return listed.empty() ? std::nullopt : std::optional(listed.front());
    // Cleared before the dialog runs, so an acceptance left from an earlier selection can't pass
    // for this one.
    plots.SelectionAccepted = false;
    (new PairsSel(plots))->exec();  // unloads itself when it closes
    if (!plots.SelectionAccepted || plots.ChosenPairs.empty())
        return std::nullopt;
    // One table shows one pair, so further chosen pairs are ignored.
    return plots.ChosenPairs.front();
}

// Fills design only for equal cell sizes; in the unequal modes it stays as passed in, and the
// caller must not store it.
SimpleEffectsEnd Form3::simpleEffectsOf(std::pair<int, int> pair, BrimmeckDesign& design, BrimmeckResults& results)
{
    BrimmeckRequest request = analysisRequest();
    if (!choices_.unequalCellSizes()) {
        design = DesignOf(request, program_.analysis.cells().values());
        design.Cells = program_.analysis.cells();
        return RunSimpleEffects(design, {}, pair.first, pair.second, {}, results);
    }
    const UnequalData& data = program_.unequal;
    const std::vector<double>& scores = UnequalScoresInForce(data);
    if (choices_.groupSizeMode()) {
        const std::array<QString, kFactorSlots> names = SourceLabelNames(program_);
        // The pair is crossed factor first, grouping factor second, but the request takes the
        // grouping name and mask before the crossed ones. Each mask has one bit per factor: factor
        // 1 gives 1, factor 3 gives 4.
        const GroupSizeRequest groups{data.CellSizes, design_.FactorLevels[size_t(pair.first)],
                                      names[size_t(pair.second)], names[size_t(pair.first)],
                                      1u << (pair.second - 1), 1u << (pair.first - 1), data.ImputedScoreCount};
        return RunGroupSizeSimpleEffects(groups, scores, results);
    }
    const int d = choices_.DesignatedFactor;
    // The two level counts belong to the factors other than d, in ascending order: d = 1 picks
    // factors 2 and 3, d = 2 picks 1 and 3, d = 3 picks 1 and 2.
    const PreparedCells prepared = choices_.UnweightedMeansMode
        ? PrepareUnweightedMeans(data.CellSizes, scores)
        : PrepareProportionalN(design_.NumFactors, d, design_.FactorLevels[size_t(d == 1 ? 2 : 1)],
                               design_.FactorLevels[size_t(d == 3 ? 2 : 3)], data.CellSizes, scores);
    request.anovaType = AnovaKind::IndependentGroups;
    request.imputedScoreCount = data.ImputedScoreCount;
    request.plannedScoresPerCell = data.PlannedScoresPerCell;
    request.unequal = prepared.inputs;
    return RunUnequalSimpleEffects(request, prepared.cellValues, ProportionalScores{data.CellSizes, scores},
                                   pair.first, pair.second, results);
}

// A request without a pair, or one the engine refuses, leaves the button
// disabled; a run ended by a question goes back to the entry window. The
// attrition test alone has no simple effects.
void Form3::SimpleButton_Click()
{
    const bool unequal = choices_.unequalCellSizes();
    if (unequal && !choices_.UnweightedMeansMode && !choices_.ProportionalOrGroupMode)
        return;
    choices_.SimpleEffectsMode = true;
    const std::optional<std::pair<int, int>> pair = simpleEffectsPair();
    if (!pair) {
        // A cancelled selection still has pairs listed, so the button stays enabled for another
        // try.
        if (ListedPairs(program_.plots).empty()) {
            if (unequal)
                prompter().MsgBox(QString::fromLatin1(kNoSimpleEffectsPairs), MsgBoxStyle::OKOnly,
                                  QStringLiteral("None Available!"));
            SimpleButton->setEnabled(false);
        }
        choices_.SimpleEffectsMode = false;
        return;
    }
    BrimmeckDesign design;
    BrimmeckResults results;
    // Carried over because the whole results object is replaced below.
    results.TableDecimals = program_.results.TableDecimals;
    // A thrown BasicError leaves this value, so after its message the switch takes the Stopped
    // path and the window stays open.
    SimpleEffectsEnd end = SimpleEffectsEnd::Stopped;
    try {
        end = simpleEffectsOf(*pair, design, results);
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
        leaveForEntryWindow();
        return;
    case SimpleEffectsEnd::Shown: break;
    }
    if (!unequal)
        program_.tableDesign = std::move(design);
    program_.results = std::move(results);
    shell_.layout.FormSwitching = true;
    shell_.windows.unload(this);
    program_.navigator.showAnovaTable();
}

}  // namespace brimmeck
