#include "programs/brimmeck/twowaypairs.h"

#include "programs/brimmeck/cellsizes/unequaldata.h"

#include <algorithm>

namespace brimmeck {

namespace {

bool joinedByNesting(const DesignChoices& choices, int i, int k)
{
    return std::any_of(choices.Nestings.begin(), choices.Nestings.end(),
                       [i, k](const NestingStatement& r) {
                           return (r.nested == i && r.nesting == k) || (r.nested == k && r.nesting == i);
                       });
}

bool holds(int factor, int i, int k)
{
    return factor != kNoFactor && (i == factor || k == factor);
}

// Every pair (i, k), i < k, that `keep` admits, in list order.
template <class Keep>
FactorPairs pairsWhere(const Design& design, Keep keep)
{
    FactorPairs pairs;
    for (int i = 1; i < design.NumFactors; ++i)
        for (int k = i + 1; k <= design.NumFactors; ++k)
            if (keep(i, k))
                pairs.emplace_back(i, k);
    return pairs;
}

}  // namespace

FactorPairs SelectablePairs(const Design& design, const DesignChoices& choices)
{
    const int designated = choices.DesignatedFactor;
    return pairsWhere(design, [&](int i, int k) {
        if ((choices.SimpleEffectsMode || choices.unequalCellSizes()) && holds(designated, i, k))
            return false;
        if (!choices.NestingSpecified)
            return true;
        return !holds(designated, i, k) && !joinedByNesting(choices, i, k);
    });
}

FactorPairs AllPairs(const Design& design, const DesignChoices& choices, bool forPlots)
{
    const int designated = choices.DesignatedFactor;
    if (forPlots) {
        return pairsWhere(design, [&](int i, int k) {
            if (choices.unequalCellSizes() && holds(designated, i, k))
                return false;
            return !choices.NestingSpecified
                || (!holds(designated, i, k) && !joinedByNesting(choices, i, k));
        });
    }
    return pairsWhere(design, [&](int i, int k) {
        return !((choices.SimpleEffectsMode || choices.unequalCellSizes()) && holds(designated, i, k));
    });
}

std::optional<FactorPairs> PairsWithoutSelection(const Design& design, const DesignChoices& choices)
{
    // The unequal cell size modes show the cells without their designated
    // factor.
    const bool designatedOut = choices.unequalCellSizes() && choices.DesignatedFactor != kNoFactor;
    const auto shown = [&](int f) {
        return !choices.IsNestedFactor[size_t(f)] && !(designatedOut && f == choices.DesignatedFactor);
    };
    int unnested = 0;
    for (int f = 1; f <= design.NumFactors; ++f)
        unnested += shown(f) ? 1 : 0;
    if (unnested >= 3)
        return std::nullopt;
    std::vector<int> factors;
    for (int f = 1; f <= design.NumFactors && factors.size() < 2; ++f)
        if (shown(f))
            factors.push_back(f);
    if (unnested < 2 || factors.size() < 2)
        return FactorPairs{};
    return FactorPairs{{factors[0], factors[1]}};
}

FactorPairs BrimmeckPairRules::listed(const TwoWayPlots&) const
{
    return SelectablePairs(design_, choices_);
}

FactorPairs BrimmeckPairRules::all(const TwoWayPlots&, bool forPlots) const
{
    return AllPairs(design_, choices_, forPlots);
}

std::optional<FactorPairs> BrimmeckPairRules::withoutSelection(const TwoWayPlots&) const
{
    if (choices_.groupSizeMode())
        return FactorPairs{{unequal_.CrossedFactor, unequal_.GroupingFactor}};
    return PairsWithoutSelection(design_, choices_);
}

}  // namespace brimmeck
