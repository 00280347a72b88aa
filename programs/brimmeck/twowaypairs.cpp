/*
 * Works out which pairs of factors can be shown as two-way plots or tables, from the design and
 * the user's choices. The two functions that list pairs share one filter, which walks the
 * candidates in a fixed order while each caller supplies its own test. The class members pass
 * their stored design and choices to the free functions, and one of them also tells the user when
 * nesting leaves no graph. Where no selection is made, nullopt means that the selection must
 * settle the pairs, while an empty list means that there is nothing to show.
 */
#include "programs/brimmeck/twowaypairs.h"

#include "platform/prompter.h"

#include <algorithm>

namespace brimmeck {

namespace {

// Matches either way round, because callers pass i < k whichever of the two is nested. Only stated
// relations count: 3 under 2 and 2 under 1 do not by themselves join 1 and 3.
bool joinedByNesting(const DesignChoices& choices, int i, int k)
{
    return std::any_of(choices.Nestings.begin(), choices.Nestings.end(),
                       [i, k](const NestingStatement& r) {
                           return (r.nested == i && r.nesting == k) || (r.nested == k && r.nesting == i);
                       });
}

// Without a designated factor no pair holds it, so callers need no check of their own.
bool holds(int factor, int i, int k)
{
    return factor != kNoFactor && (i == factor || k == factor);
}

// Every pair (i, k), i < k, that `keep` admits, in list order.
template <class Keep>
FactorPairs pairsWhere(const Design& design, Keep keep)
{
    FactorPairs pairs;
    // Three factors give (1, 2), (1, 3), (2, 3); fewer than two give an empty list.
    for (int i = 1; i < design.NumFactors; ++i)
        for (int k = i + 1; k <= design.NumFactors; ++k)
            if (keep(i, k))
                pairs.emplace_back(i, k);
    return pairs;
}

// Unequal group sizes: the crossed factor and the grouping factor, under
// which the subjects are nested.
std::optional<std::pair<int, int>> groupSizePair(const Design& design, const DesignChoices& choices)
{
    const int d = choices.DesignatedFactor;
    // If several relations name the designated factor as nested, the last one settles the grouping
    // factor.
    int grouping = kNoFactor;
    for (const NestingStatement& r : choices.Nestings)
        if (r.nested == d)
            grouping = r.nesting;
    // Takes the lowest-numbered factor that is neither of the two. With factor 3 designated and
    // nested under 1, f = 2 gives (2, 1), so this pair need not have its lower number first.
    // Without a grouping factor the result is nullopt.
    for (int f = 1; f <= design.NumFactors; ++f)
        if (f != d && f != grouping && grouping != kNoFactor)
            return std::pair{f, grouping};
    return std::nullopt;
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
    if (choices.groupSizeMode()) {
        const std::optional<std::pair<int, int>> pair = groupSizePair(design, choices);
        return pair ? FactorPairs{*pair} : FactorPairs{};
    }
    // The unequal cell size modes show the cells without their designated
    // factor.
    const bool designatedOut = choices.unequalCellSizes() && choices.DesignatedFactor != kNoFactor;
    // Factor numbers start at 1 and index IsNestedFactor directly, so that container must reach
    // index NumFactors.
    const auto shown = [&](int f) {
        return !choices.IsNestedFactor[size_t(f)] && !(designatedOut && f == choices.DesignatedFactor);
    };
    int unnested = 0;
    for (int f = 1; f <= design.NumFactors; ++f)
        unnested += shown(f) ? 1 : 0;
    if (unnested >= 3)
        return std::nullopt;
    // Factors are collected in rising order, so the pair keeps i < k. With three factors and
    // factor 2 nested, the result is (1, 3).
    std::vector<int> factors;
    for (int f = 1; f <= design.NumFactors && factors.size() < 2; ++f)
        if (shown(f))
            factors.push_back(f);
    if (unnested < 2 || factors.size() < 2)
        return FactorPairs{};
    return FactorPairs{{factors[0], factors[1]}};
}

bool OffersAllPairs(const Design& design, const DesignChoices& choices)
{
    int factors = design.NumFactors - choices.NumNestedFactors;
    const int d = choices.DesignatedFactor;
    // A designated factor flagged as nested is skipped here so that it is not taken off twice.
    // Four factors with one nested leave 3, which is enough outside simple-effects mode (3 > 2)
    // but not in it.
    if (choices.unequalCellSizes() && d != kNoFactor && !choices.IsNestedFactor[size_t(d)])
        --factors;
    return factors > (choices.SimpleEffectsMode ? 3 : 2);
}

FactorPairs BrimmeckPairRules::listed(const TwoWayPlots&) const
{
    return SelectablePairs(design_, choices_);
}

FactorPairs BrimmeckPairRules::all(const TwoWayPlots&, bool forPlots) const
{
    return AllPairs(design_, choices_, forPlots);
}

// Graphs of a nested design that leaves no pair say why nothing is shown.
std::optional<FactorPairs> BrimmeckPairRules::withoutSelection(const TwoWayPlots& plots) const
{
    std::optional<FactorPairs> pairs = PairsWithoutSelection(design_, choices_);
    // The pairs are tested for presence before emptiness, so nullopt passes on to the selection
    // without a message.
    if (plots.ShowingPlots && choices_.NestingSpecified && pairs && pairs->empty()) {
        const bool one = choices_.Nestings.size() == 1;
        prompter().MsgBox(QStringLiteral("    Because of the specified nesting relationship%1, there are no two-way "
                                         "graphs to display.\n\r    The program will not show the interaction "
                                         "between a nested source and a source under which it is nested, since "
                                         "such interactions are undefined.  If you must see graphs, go back "
                                         "through Anova Design to change the nesting specification and retry.")
                              .arg(one ? QString() : QStringLiteral("s")),
                          MsgBoxStyle::OKOnly | MsgBoxStyle::Information, QStringLiteral("Brimmeck"));
    }
    return pairs;
}

bool BrimmeckPairRules::offersAllPairs(const TwoWayPlots&) const
{
    return OffersAllPairs(design_, choices_);
}

}  // namespace brimmeck
