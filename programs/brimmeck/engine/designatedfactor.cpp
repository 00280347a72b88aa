#include "programs/brimmeck/engine/designatedfactor.h"

#include <QtGlobal>

namespace brimmeck {

namespace {

// Moves entry i to i - 1 for every i above `from` up to `last`.
template <typename T>
void moveDown(std::vector<T>& v, int from, int last)
{
    for (int i = from + 1; i <= last && size_t(i) < v.size(); ++i)
        v[size_t(i - 1)] = v[size_t(i)];
}

}  // namespace

BrimmeckDesign WithoutDesignatedFactor(const BrimmeckDesign& design)
{
    const int k = design.NumFactors;
    const int s = design.DesignatedFactor;
    Q_ASSERT(s >= 1 && s <= k);
    BrimmeckDesign reduced = design;
    moveDown(reduced.Levels, s, k);
    moveDown(reduced.FactorNames, s, k);
    moveDown(reduced.FullFactorNames, s, k);
    if (reduced.UseLevelLabels)
        moveDown(reduced.LevelLabels, s, k);
    // The nesting statements follow their factors to their new numbers; a
    // statement about the designated factor names no factor of the reduced
    // design and is left out.
    reduced.Nestings.clear();
    for (const NestingStatement& n : design.Nestings) {
        if (n.nested == s || n.nesting == s)
            continue;
        const auto place = [s](int factor) { return factor > s ? factor - 1 : factor; };
        reduced.Nestings.push_back({place(n.nested), place(n.nesting)});
    }
    reduced.NestingSpecified = design.NestingSpecified && !reduced.Nestings.empty();
    reduced.DesignatedFactor = k;
    reduced.NumFactors = k - 1;
    reduced.NumScores = reduced.NumCells;
    return reduced;
}

std::vector<double> WithoutDesignatedFactor(const BrimmeckDesign& design, const std::vector<double>& factorSS)
{
    std::vector<double> reduced = factorSS;
    moveDown(reduced, design.DesignatedFactor, design.NumFactors);
    return reduced;
}

}  // namespace brimmeck
