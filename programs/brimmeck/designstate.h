#pragma once
// Brimmeck's design choices beyond the shared problem: the unequal cell
// size mode chosen in the start window, the comparisons choice, the kind of
// analysis, the designated factor and the nesting relations chosen in the
// design window, and the sizes of unequal cells read from a data file.
// Their defaults are set once, when a problem is made (a new problem
// replaces them whole); the windows show them and never write defaults
// back.

#include "programs/brimmeck/engine/brimmeckstate.h"

#include <QStringList>

#include <array>
#include <vector>

namespace brimmeck {

// The specific comparisons chosen in the start window's menu: at most one
// is set. They are a choice of the run and outlive every problem.
struct ComparisonChoices {
    bool PlannedComparisonsMode = false;
    bool TrendTestsMode = false;
};

struct DesignChoices {
    // The unequal cell size modes; any of the first three makes the design
    // one of unequal cell sizes. With ProportionalOrGroupMode,
    // NestingSpecified tells unequal group sizes from proportional sizes.
    bool AttritionTestMode = false;
    bool UnweightedMeansMode = false;
    bool ProportionalOrGroupMode = false;
    bool NestingSpecified = false;

    AnovaKind AnovaType = AnovaKind::IndependentGroups;
    int DesignatedFactor = 0;  // 0: none
    bool NestedStructureChosen = false;
    // The nesting relations, closed under implication, by factor number;
    // IsNestedFactor[f] for the factors nested under some factor.
    std::vector<NestingStatement> Nestings;
    std::array<bool, 9> IsNestedFactor{};
    int NumNestedFactors = 0;
    // The statements chosen in the last nesting dialog, as listed.
    QStringList SelectedPairs;
    bool SelectionAccepted = false;

    bool TablePrepared = false;
    bool AnovaCompleted = false;
    bool SimpleEffectsMode = false;
    bool MeansWindowVisited = false;
    bool CellSizesEntered = false;
    // The unequal cell sizes window has gone on from the sizes to the
    // scores in this problem.
    bool UnequalScorePhase = false;
    bool ReturnToEntryRequested = false;

    bool unequalCellSizes() const
    {
        return AttritionTestMode || UnweightedMeansMode || ProportionalOrGroupMode;
    }
    bool groupSizeMode() const { return ProportionalOrGroupMode && NestingSpecified; }
};

}  // namespace brimmeck
