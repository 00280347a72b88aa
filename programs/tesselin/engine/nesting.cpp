/*
 * Turns nesting declarations into numbered lists of sources, each source a bit mask of its
 * factors. BuildNestingStructure first makes one list per factor, then CombinedLists forms the
 * interactions of two to five of those lists and appends them. Combining reads the factor lists by
 * factor number, so these must be complete and stand at positions 1 to k beforehand.
 * NestingListsApply tells later steps whether the stored lists still fit the design.
 */
#include "programs/tesselin/engine/nesting.h"

#include "platform/busypointer.h"

#include <algorithm>
#include <bit>

namespace tesselin {

namespace {

// Appends to `list` the entries that add further declarations of the same
// nested factor (each later than the one before) to `mask`, depth first.
void addLaterDeclarations(const NestingState& n, int factorCount, int nested, int last,
                          int declarationsUsed, unsigned mask, std::vector<unsigned>& list)
{
    // m declarations need at least m + 1 factors.
    if (factorCount < declarationsUsed + 2)
        return;
    // Starting after the last declaration used yields each combination once. For factor 3 nested
    // under factors 1 and 2, the finished list is 4, 5, 7, 6.
    for (int l = last + 1; l <= n.NestingCount; ++l) {
        if (n.NestedFactors[size_t(l)] != nested)
            continue;
        const unsigned extended = mask | FactorBit(n.NestingFactors[size_t(l)]);
        list.push_back(extended);
        addLaterDeclarations(n, factorCount, nested, l, declarationsUsed + 1, extended, list);
    }
}

std::vector<unsigned> factorList(const NestingState& n, int factorCount, int factor)
{
    // The factor alone comes first because pooling keeps the row of a list's first entry and adds
    // the others to it.
    std::vector<unsigned> list{FactorBit(factor)};
    for (int d = 1; d <= n.NestingCount; ++d) {
        if (n.NestedFactors[size_t(d)] != factor)
            continue;
        const unsigned mask = FactorBit(factor) | FactorBit(n.NestingFactors[size_t(d)]);
        list.push_back(mask);
        addLaterDeclarations(n, factorCount, factor, d, 1, mask, list);
    }
    return list;
}

// Looks at direct declarations and does not follow chains of nesting.
bool nestedUnder(const NestingState& n, int inner, int outer)
{
    for (int d = 1; d <= n.NestingCount; ++d)
        if (n.NestedFactors[size_t(d)] == inner && n.NestingFactors[size_t(d)] == outer)
            return true;
    return false;
}

// The factors that occur in exactly one of the chosen entries.
unsigned combineEntries(const std::vector<unsigned>& chosen)
{
    // The exclusive or alone would bring back a factor found in three entries; twice keeps it out.
    // Entries 5 and 6 share bit 4 and give 3.
    unsigned once = 0;
    unsigned twice = 0;
    for (unsigned entry : chosen) {
        twice |= once & entry;
        once ^= entry;
    }
    return once & ~twice;
}

class CombinedLists {
public:
    CombinedLists(NestingState& n, int factorCount)
        : n_(n), k_(factorCount)
    {
    }

    void buildTuplesOf(int size)
    {
        std::vector<int> tuple;
        extendTuple(tuple, size);
    }

private:
    // Tries ordered selections without repeats, so the same factors come up in several orders. The
    // first must be nested, that is, have a list of more than one entry.
    void extendTuple(std::vector<int>& tuple, int size)
    {
        if (int(tuple.size()) == size) {
            addList(tuple);
            return;
        }
        for (int f = 1; f <= k_; ++f) {
            if (std::find(tuple.begin(), tuple.end(), f) != tuple.end())
                continue;
            if (tuple.empty() && n_.NestingSources[size_t(f)].size() <= 1)
                continue;
            tuple.push_back(f);
            extendTuple(tuple, size);
            tuple.pop_back();
        }
    }

    void addList(const std::vector<int>& tuple)
    {
        // No list is added when an earlier member of the tuple is nested under a later one, since
        // a nested factor does not cross with the factor that contains it.
        for (size_t p = 0; p < tuple.size(); ++p)
            for (size_t q = p + 1; q < tuple.size(); ++q)
                if (nestedUnder(n_, tuple[p], tuple[q]))
                    return;
        std::vector<unsigned> combined;
        std::vector<unsigned> chosen;
        collect(tuple, 0, chosen, combined);
        // Keep the first of repeated entries.
        std::vector<unsigned> entries;
        // poolLists matches a row once, so a repeated entry would stay unmatched and the pooled
        // sums would never be stored.
        for (unsigned e : combined)
            if (std::find(entries.begin(), entries.end(), e) == entries.end())
                entries.push_back(e);
        // A list that repeats an entry of an earlier list is emptied.
        for (size_t i = 1; i < n_.NestingSources.size(); ++i)
            for (unsigned earlier : n_.NestingSources[i])
                if (std::find(entries.begin(), entries.end(), earlier) != entries.end())
                    entries.clear();
        // An emptied list still takes a number; the pooling steps pass over lists with fewer than
        // two entries.
        n_.NestingSources.push_back(entries);
    }

    // Picks one entry from each member's list in every possible way. Lists 4, 5 and 2 give 6 and
    // 7: Subjects x Time, then the same with Drug.
    void collect(const std::vector<int>& tuple, size_t position, std::vector<unsigned>& chosen,
                 std::vector<unsigned>& out)
    {
        if (position == tuple.size()) {
            out.push_back(combineEntries(chosen));
            return;
        }
        for (unsigned entry : n_.NestingSources[size_t(tuple[position])]) {
            chosen.push_back(entry);
            collect(tuple, position + 1, chosen, out);
            chosen.pop_back();
        }
    }

    NestingState& n_;
    int k_;
};

}  // namespace

void BuildNestingStructure(EngineState& state)
{
    busyPointer().showBusy();
    NestingState& n = state.nesting;
    const int k = state.design.NumFactors;
    // An empty list fills position 0, so that list numbers start at 1 like factor numbers.
    n.NestingSources.assign(1, {});
    for (int f = 1; f <= k; ++f)
        n.NestingSources.push_back(factorList(n, k, f));
    CombinedLists combined(n, k);
    // A combination must leave out at least one factor: 3 factors allow pairs, 4 allow pairs and
    // triples.
    for (int size = 2; size <= 5 && k >= size + 1; ++size)
        combined.buildTuplesOf(size);
    n.NestingListCount = int(n.NestingSources.size()) - 1;
    n.CurrentNestingList = n.NestingListCount;
    n.NestingBuiltForFactors = k;
}

// Lists built for another number of factors are refused, because their bits would name the wrong
// factors. The size check keeps every list number up to the count within range.
bool NestingListsApply(const EngineState& state)
{
    const NestingState& n = state.nesting;
    return n.NestingListCount > 0 && n.NestingBuiltForFactors == state.design.NumFactors
        && int(n.NestingSources.size()) == n.NestingListCount + 1;
}

}  // namespace tesselin
