#include "common/problem/factornames.h"

void ShortenFactorNames(Design& design, int letters)
{
    for (int f = 1; f <= design.NumFactors; ++f) {
        QString& name = design.FactorNames[size_t(f)];
        design.FullFactorNames[size_t(f)] = name;
        if (name.size() > letters)
            design.NamesShortened = true;
        name = name.left(letters);
    }
}

void RestoreFactorNames(Design& design)
{
    if (!design.NamesShortened)
        return;
    for (int f = 1; f <= design.NumFactors; ++f)
        design.FactorNames[size_t(f)] = design.FullFactorNames[size_t(f)];
    design.NamesShortened = false;
}

QString ListedFactorName(const Design& design, int f)
{
    return design.FullFactorNames[1].isEmpty() ? design.FactorNames[size_t(f)] : design.FullFactorNames[size_t(f)];
}
