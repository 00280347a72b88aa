#include "common/dataentry/gridorder.h"

#include "common/problem/problem.h"

int RowsPerLevel(const Design& design, int factor)
{
    int period = 1;
    for (int f = 1; f < factor; ++f)
        period *= design.FactorLevels[size_t(f)];
    return period;
}

QString LevelText(const Design& design, int factor, int level)
{
    if (design.UseLevelLabels)
        return design.LevelLabels[size_t(factor)].value(level);
    return QString::number(level);
}

int ShortNameLength(int numFactors, bool useLevelLabels)
{
    if (numFactors <= 4)
        return 3;
    if (numFactors == 5)
        return useLevelLabels ? 1 : 3;
    return 1;
}
