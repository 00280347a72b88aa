/*
 * Checks the chosen nesting statements for pairs that nest two factors under each other, then adds
 * the implied statements pass by pass until a pass yields no more derivations than the last.
 * Refusals come back as a result with a title and message, not as an exception, and leave
 * `relations` empty. The direct two-way check runs first, so that plain case gets its own wording
 * before any implication is drawn.
 */
#include "programs/brimmeck/engine/nestingclosure.h"

#include <algorithm>

namespace brimmeck {

namespace {

bool same(const NestingStatement& a, const NestingStatement& b)
{
    return a.nested == b.nested && a.nesting == b.nesting;
}

// Each nests the other's nesting factor under its own.
bool mutual(const NestingStatement& a, const NestingStatement& b)
{
    return a.nesting == b.nested && b.nesting == a.nested;
}

// The list is indexed by factor number, so entry 0 is unused; a number outside the list gives an
// empty name.
QString name(const QStringList& names, int factor)
{
    return names.value(factor);
}

// `implied` fills the first half of the message and `specified` the second, so the argument order
// matters.
NestingClosure contradiction(const NestingStatement& implied, const NestingStatement& specified,
                             const QStringList& names)
{
    NestingClosure result;
    result.outcome = NestingClosure::Outcome::Contradiction;
    result.title = QStringLiteral("Nesting Error");
    result.message = QStringLiteral("The hierarchical structure in your choices implies that ")
                     + name(names, implied.nested) + QStringLiteral(" is nested under ")
                     + name(names, implied.nesting)
                     + QStringLiteral(" ,but you have specified that ")
                     + name(names, specified.nested) + QStringLiteral(" is nested under ")
                     + name(names, specified.nesting)
                     + QStringLiteral(". This is a contradiction. Please correct the designation.");
    return result;
}

}  // namespace

NestingClosure CloseNestings(const std::vector<NestingStatement>& selected,
                             const QStringList& names)
{
    const size_t c = selected.size();
    for (size_t k = 0; k < c; ++k)
        for (size_t j = 0; j < c; ++j) {
            // A statement is not compared with itself, so one nesting a factor under itself passes
            // here and is refused by the last check.
            if (j == k || !mutual(selected[j], selected[k]))
                continue;
            NestingClosure result;
            result.outcome = NestingClosure::Outcome::OneWay;
            result.title = QStringLiteral("Nesting Error!");
            result.message = QStringLiteral("You have designated ")
                             + name(names, selected[k].nested) + QStringLiteral(" as nested under ")
                             + name(names, selected[k].nesting) + QStringLiteral(" and ")
                             + name(names, selected[j].nested) + QStringLiteral(" as nested under ")
                             + name(names, selected[j].nesting)
                             + QStringLiteral(". Nesting is a one-way relationship. Please correct "
                                              "the designation.");
            return result;
        }

    std::vector<NestingStatement> relations = selected;
    size_t previous = 0;
    // A single statement implies nothing. `c` does not change, so the loop is left only by the
    // break or a contradiction.
    while (c >= 2) {
        // `m` marks where this pass's additions begin: entries below it were known before, those
        // from it on are new.
        const size_t m = relations.size();
        std::vector<NestingStatement> derived;
        // From "C in B" and "B in A", g = 0 and h = 1 give "C in A". The next pass derives only
        // that again, 1 against 1, and the loop stops.
        for (size_t g = 0; g < m; ++g)
            for (size_t h = 0; h < m; ++h)
                if (g != h && relations[h].nested == relations[g].nesting)
                    derived.push_back({relations[g].nested, relations[h].nesting});
        // The count must grow for another pass. Distinct relations between a finite set of factors
        // are limited, so it cannot grow forever.
        if (derived.empty() || derived.size() <= previous)
            break;
        previous = derived.size();
        for (const NestingStatement& d : derived) {
            const bool known = std::any_of(relations.begin(), relations.end(),
                                           [&](const NestingStatement& r) { return same(r, d); });
            if (!known)
                relations.push_back(d);
        }
        // Only new against known is compared here. For "A in B", "B in C", "C in A", the first
        // pass derives "B in A", which is reported against the first statement.
        for (size_t t = 0; t < m; ++t)
            for (size_t u = m; u < relations.size(); ++u)
                if (mutual(relations[u], relations[t]))
                    return contradiction(relations[u], relations[t], names);
    }

    // A ring longer than three closes into relations that contradict each
    // other among the derived ones, or into a factor nested under itself.
    for (size_t t = 0; t < relations.size(); ++t) {
        // Catches a lone "A in A", for which the loop above never runs; both halves of the message
        // then name the same statement.
        if (relations[t].nested == relations[t].nesting)
            return contradiction(relations[t], relations[t], names);
        for (size_t u = t + 1; u < relations.size(); ++u)
            if (mutual(relations[u], relations[t]))
                return contradiction(relations[u], relations[t], names);
    }
    // The outcome keeps its default, Closed, and the title and message stay empty.
    NestingClosure result;
    result.relations = std::move(relations);
    return result;
}

}  // namespace brimmeck
