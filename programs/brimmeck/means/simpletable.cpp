/*
 * Runs the simple effects of the pair of factors on show and, when they succeed, puts their table
 * in place of the program's current one. The program's state is first turned into an engine
 * request, which is then sent down one of three routes: equal cells, unequal group sizes, or other
 * unequal cell sizes. Everything is worked out in local objects, so the program's results and
 * design change only once a table is ready to show.
 */
#include "programs/brimmeck/means/simpletable.h"

#include "programs/brimmeck/brimmeckprogram.h"
#include "programs/brimmeck/engine/unequalanalyses.h"
#include "platform/basicerror.h"
#include "platform/prompter.h"

#include <QWidget>

namespace brimmeck {

BrimmeckRequest AnalysisRequestOf(const BrimmeckProgram& program)
{
    const Design& design = program.problem.design;
    const DesignChoices& choices = program.choices;
    const std::array<QString, kFactorSlots> names = SourceLabelNames(program);
    BrimmeckRequest request;
    for (int f = 1; f <= design.NumFactors; ++f) {
        request.levels.push_back(design.FactorLevels[size_t(f)]);
        request.names << names[size_t(f)];
    }
    request.anovaType = choices.AnovaType;
    // An analysis without F ratios has no designated factor, so 0 is passed whatever the choices
    // still hold.
    request.designatedFactor = choices.AnovaType == AnovaKind::NoFRatios ? 0 : choices.DesignatedFactor;
    if (choices.NestingSpecified)
        request.nesting = choices.Nestings;
    request.imputedScoreCount = program.problem.scores.ImputedScoreCount;
    return request;
}

// `design` is filled only on the equal cell route; on the other two it comes back as it was given.
// `pair` holds the column factor first and the row factor second.
SimpleEffectsEnd RunPairSimpleEffects(BrimmeckProgram& program, std::pair<int, int> pair, BrimmeckDesign& design,
                                      BrimmeckResults& results)
{
    const DesignChoices& choices = program.choices;
    const Design& problemDesign = program.problem.design;
    BrimmeckRequest request = AnalysisRequestOf(program);
    if (!choices.unequalCellSizes()) {
        design = DesignOf(request, program.analysis.cells().values());
        design.Cells = program.analysis.cells();
        return RunSimpleEffects(design, {}, pair.first, pair.second, {}, results);
    }
    const UnequalData& data = program.unequal;
    const std::vector<double>& scores = UnequalScoresInForce(data);
    if (choices.groupSizeMode()) {
        const std::array<QString, kFactorSlots> names = SourceLabelNames(program);
        // The row factor is the grouping factor and the column factor the crossed one. Factor f
        // owns bit f - 1, so the pair (1, 2) gives group mask 2 and crossed mask 1.
        const GroupSizeRequest groups{data.CellSizes, problemDesign.FactorLevels[size_t(pair.first)],
                                      names[size_t(pair.second)], names[size_t(pair.first)],
                                      1u << (pair.second - 1), 1u << (pair.first - 1), data.ImputedScoreCount};
        return RunGroupSizeSimpleEffects(groups, scores, results);
    }
    const int d = choices.DesignatedFactor;
    const PreparedCells prepared = choices.UnweightedMeansMode
        ? PrepareUnweightedMeans(data.CellSizes, scores)
        : PrepareProportionalN(problemDesign.NumFactors, d, problemDesign.FactorLevels[size_t(d == 1 ? 2 : 1)],
                               problemDesign.FactorLevels[size_t(d == 3 ? 2 : 3)], data.CellSizes, scores);
    request.anovaType = AnovaKind::IndependentGroups;
    // Replaces the count AnalysisRequestOf took from the ordinary scores, since the unequal modes
    // keep their own.
    request.imputedScoreCount = data.ImputedScoreCount;
    request.plannedScoresPerCell = data.PlannedScoresPerCell;
    request.unequal = prepared.inputs;
    return RunUnequalSimpleEffects(request, prepared.cellValues, ProportionalScores{data.CellSizes, scores},
                                   pair.first, pair.second, results);
}

bool ShowSimpleTable(BrimmeckProgram& program, std::pair<int, int> pair, QWidget* from, bool* notAppropriate)
{
    DesignChoices& choices = program.choices;
    BrimmeckDesign design;
    BrimmeckResults results;
    results.TableDecimals = program.results.TableDecimals;
    // Starting from Stopped makes a refusal thrown by the engine end like a stopped run: the
    // message is shown, false is returned and the window stays open.
    SimpleEffectsEnd end = SimpleEffectsEnd::Stopped;
    try {
        end = RunPairSimpleEffects(program, pair, design, results);
    } catch (const BasicError& error) {
        prompter().MsgBox(error.description(), MsgBoxStyle::OKOnly | MsgBoxStyle::Critical,
                          QStringLiteral("Design Problem!"));
    }
    if (notAppropriate)
        *notAppropriate = end == SimpleEffectsEnd::NotAppropriate;
    switch (end) {
    case SimpleEffectsEnd::NotAppropriate:
    case SimpleEffectsEnd::Stopped: return false;
    case SimpleEffectsEnd::BackToEntry:
        // The new results are dropped here. The mode is cleared and the window unloaded before the
        // entry window that matches the cell size mode is opened.
        choices.SimpleEffectsMode = false;
        program.shell.layout.FormSwitching = true;
        program.shell.windows.unload(from);
        if (choices.unequalCellSizes())
            program.navigator.showCellSizeEntry();
        else
            program.navigator.showDataEntry();
        return false;
    case SimpleEffectsEnd::Shown: break;
    }
    // On the unequal routes the local design was never filled, and moving it would wipe the table
    // design the program holds.
    if (!choices.unequalCellSizes())
        program.tableDesign = std::move(design);
    program.results = std::move(results);
    program.shell.layout.FormSwitching = true;
    // `from` must not be used after this. The results are already in the program by now, ahead of
    // the opening of the table window.
    program.shell.windows.unload(from);
    program.navigator.showAnovaTable();
    return true;
}

}  // namespace brimmeck
