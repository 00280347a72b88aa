#include "common/dataentry/gridorder.h"

#include "common/problem/problem.h"

int LevelInRow(const Design& design, int row, int factor)
{
    int period = 1;
    for (int f = 1; f < factor; ++f)
        period *= design.FactorLevels[size_t(f)];
    return (row / period) % design.FactorLevels[size_t(factor)] + 1;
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
