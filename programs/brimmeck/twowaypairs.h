#pragma once
// Brimmeck's rules for the pairs of factors that its data grid shows as
// two-way plots and cell means tables. Nesting relations and the
// designated Replicates or Subjects factor are matched by factor number.

#include "common/plot/twowayplots.h"
#include "common/problem/problem.h"
#include "programs/brimmeck/designstate.h"

#include <optional>

namespace brimmeck {

// The pairs the selection lists, (i, k) with i < k in that order: every
// pair, except that a nested design leaves out the pairs joined by a
// nesting relation and those with the designated factor, and that
// simple-effects mode and the unequal cell size modes leave out the pairs
// with the designated factor.
FactorPairs SelectablePairs(const Design& design, const DesignChoices& choices);

// What "All pairs" stands for: for plots the pairs listed; for tables every
// pair, nesting relations not consulted, those with the designated factor
// left out only in simple-effects mode and the unequal cell size modes.
FactorPairs AllPairs(const Design& design, const DesignChoices& choices, bool forPlots);

// Unequal group sizes: the crossed factor and the grouping factor, shown
// without asking. Otherwise, with two factors not nested under another,
// their pair, shown without asking; with fewer, no pair at all (nothing is shown); with three or
// more, nullopt: the selection settles the pairs.
std::optional<FactorPairs> PairsWithoutSelection(const Design& design, const DesignChoices& choices);

// Whether the selection lists "All pairs": with more than two factors
// outside the nesting (more than three in simple-effects mode), the
// designated factor not counted in the unequal cell size modes.
bool OffersAllPairs(const Design& design, const DesignChoices& choices);

// The rules above on the program's design and choices.
class BrimmeckPairRules final : public PairRules {
public:
    BrimmeckPairRules(const Design& design, const DesignChoices& choices)
        : design_(design), choices_(choices)
    {
    }

    FactorPairs listed(const TwoWayPlots& plots) const override;
    FactorPairs all(const TwoWayPlots& plots, bool forPlots) const override;
    std::optional<FactorPairs> withoutSelection(const TwoWayPlots& plots) const override;
    bool offersAllPairs(const TwoWayPlots& plots) const override;

private:
    const Design& design_;
    const DesignChoices& choices_;
};

}  // namespace brimmeck
