#include "programs/brimmeck/engine/nestinglists.h"

#include <algorithm>

namespace brimmeck {

namespace {

unsigned bit(int factor)
{
    return 1u << (factor - 1);
}

bool nestedUnder(const BrimmeckDesign& d, int inner, int outer)
{
    return std::any_of(d.Nestings.begin(), d.Nestings.end(), [&](const NestingStatement& s) {
        return s.nested == inner && s.nesting == outer;
    });
}

// Appends to `list`, depth first, every combination of the statements in
// `own` from position `start` on, each as the factor with its nesting factors.
void appendCombinations(const std::vector<int>& own, size_t start, unsigned sofar,
                        std::vector<unsigned>& list)
{
    for (size_t s = start; s < own.size(); ++s) {
        const unsigned entry = sofar | bit(own[s]);
        list.push_back(entry);
        appendCombinations(own, s + 1, entry, list);
    }
}

std::vector<unsigned> factorList(const BrimmeckDesign& d, int factor)
{
    std::vector<int> own;  // nesting factors of this factor's statements, in order
    for (const NestingStatement& s : d.Nestings)
        if (s.nested == factor)
            own.push_back(s.nesting);
    std::vector<unsigned> list{bit(factor)};
    appendCombinations(own, 0, bit(factor), list);
    return list;
}

// The products of one entry from each member's list (first member's entries
// outermost), each factor kept when exactly one chosen entry holds it.
std::vector<unsigned> combinationList(const std::vector<std::vector<unsigned>>& lists,
                                      const std::vector<int>& tuple, int k)
{
    std::vector<unsigned> out;
    std::vector<size_t> pick(tuple.size(), 0);
    for (;;) {
        unsigned product = 0;
        for (int f = 1; f <= k; ++f) {
            int count = 0;
            for (size_t m = 0; m < tuple.size(); ++m)
                if (lists[size_t(tuple[m] - 1)][pick[m]] & bit(f))
                    ++count;
            if (count == 1)
                product |= bit(f);
        }
        if (std::find(out.begin(), out.end(), product) == out.end())
            out.push_back(product);
        size_t m = tuple.size();
        while (m-- > 0) {
            if (++pick[m] < lists[size_t(tuple[m] - 1)].size())
                break;
            pick[m] = 0;
        }
        if (m == size_t(-1))
            return out;
    }
}

bool sharesEarlierSource(const std::vector<std::vector<unsigned>>& lists, const std::vector<unsigned>& list)
{
    for (const std::vector<unsigned>& earlier : lists)
        for (unsigned entry : earlier)
            if (std::find(list.begin(), list.end(), entry) != list.end())
                return true;
    return false;
}

// Ordered tuples of `m` distinct factors in lexicographic order; a prefix
// that repeats a factor or puts a factor before one it is nested under is
// dropped with every tuple that extends it.
void visitTuples(const BrimmeckDesign& d, int m, std::vector<int>& tuple, PoolLists& pools)
{
    const int k = d.NumFactors;
    if (int(tuple.size()) == m) {
        std::vector<unsigned> list = combinationList(pools.lists, tuple, k);
        if (sharesEarlierSource(pools.lists, list))
            list.clear();
        pools.lists.push_back(std::move(list));
        return;
    }
    for (int f = 1; f <= k; ++f) {
        if (std::find(tuple.begin(), tuple.end(), f) != tuple.end())
            continue;
        if (tuple.empty() && pools.lists[size_t(f - 1)].size() < 2)
            continue;
        if (std::any_of(tuple.begin(), tuple.end(), [&](int earlier) { return nestedUnder(d, earlier, f); }))
            continue;
        tuple.push_back(f);
        visitTuples(d, m, tuple, pools);
        tuple.pop_back();
    }
}

}  // namespace

PoolLists BuildNestedErrorTerms(const BrimmeckDesign& design)
{
    PoolLists pools;
    const int k = design.NumFactors;
    for (int f = 1; f <= k; ++f)
        pools.lists.push_back(factorList(design, f));
    for (int m = 2; m <= 7 && k >= m + 1; ++m) {
        std::vector<int> tuple;
        visitTuples(design, m, tuple, pools);
    }
    return pools;
}

QString PoolEntryLabel(const BrimmeckDesign& design, unsigned mask)
{
    QString label;
    const int designated = design.DesignatedFactor;
    const bool first = designated >= 1 && designated <= design.NumFactors && (mask & bit(designated));
    if (first)
        label = design.FactorNames[size_t(designated)];
    for (int f = 1; f <= design.NumFactors; ++f) {
        if (!(mask & bit(f)) || (first && f == designated))
            continue;
        if (!label.isEmpty())
            label += QLatin1Char('x');
        label += design.FactorNames[size_t(f)];
    }
    return label;
}

}  // namespace brimmeck
