/*
 * Cuts factor names to a few letters and puts them back, working on copies of the design.
 * WithShortenedNames stores the full names that WithFullNames and ListedFactorName later read.
 */
#include "common/problem/factornames.h"

std::array<QString, kFactorSlots> ShortenedFactorNames(const Design& design, int letters)
{
    std::array<QString, kFactorSlots> cut;
    for (int f = 1; f <= design.NumFactors; ++f)
        cut[size_t(f)] = design.FactorNames[size_t(f)].left(letters);
    return cut;
}

Design WithShortenedNames(Design design, int letters)
{
    const std::array<QString, kFactorSlots> cut = ShortenedFactorNames(design, letters);
    for (int f = 1; f <= design.NumFactors; ++f) {
        QString& name = design.FactorNames[size_t(f)];
        // Saved before the cut below; cutting an already shortened design again would keep the cut
        // names as the full ones.
        design.FullFactorNames[size_t(f)] = name;
        if (name.size() > letters)
            design.NamesShortened = true;
        name = cut[size_t(f)];
    }
    return design;
}

Design WithFullNames(Design design)
{
    if (!design.NamesShortened)
        return design;
    for (int f = 1; f <= design.NumFactors; ++f)
        design.FactorNames[size_t(f)] = design.FullFactorNames[size_t(f)];
    design.NamesShortened = false;
    return design;
}

QString ListedFactorName(const Design& design, int f)
{
    // Factor 1 answers for all factors, since WithShortenedNames fills every full name in one
    // pass.
    return design.FullFactorNames[1].isEmpty() ? design.FactorNames[size_t(f)] : design.FullFactorNames[size_t(f)];
}
