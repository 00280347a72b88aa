#include "programs/brimmeck/engine/pairmeans.h"

#include "common/stats/sums.h"

#include <QtGlobal>

namespace brimmeck {

CellArray ComputePairMeans(const CellArray& cells, int first, int second)
{
    Q_ASSERT(first != second);
    CellArray means = stats::CollapseOnto(cells, {first, second});
    const double perMean = double(cells.size()) / double(means.size());
    for (double& m : means.values())
        m /= perMean;
    return means;
}

CellArray ComputePanelMeans(const CellArray& cells, int panelFactor, int panelLevel)
{
    const int k = cells.dimensions();
    Q_ASSERT(k >= 2 && panelFactor >= 1 && panelFactor <= k);
    std::vector<int> levels;
    for (int f = 1; f <= k; ++f)
        if (f != panelFactor)
            levels.push_back(cells.levels(f));
    CellArray panel(levels);
    if (panelLevel < 1 || panelLevel > cells.levels(panelFactor))
        return panel;
    // Grid order keeps the other factors' order, so the panel's cells are
    // the working cells with the panel factor fixed, taken in turn.
    size_t inner = 1;
    for (int f = 1; f < panelFactor; ++f)
        inner *= size_t(cells.levels(f));
    const size_t count = size_t(cells.levels(panelFactor));
    const size_t outer = cells.size() / (inner * count);
    size_t target = 0;
    for (size_t o = 0; o < outer; ++o)
        for (size_t i = 0; i < inner; ++i)
            panel[target++] = cells[(o * count + size_t(panelLevel - 1)) * inner + i];
    return panel;
}

CellArray PanelPairMeans(const CellArray& cells, int first, int second, int panelFactor, int panelLevel)
{
    Q_ASSERT(first != panelFactor && second != panelFactor);
    const CellArray panel = ComputePanelMeans(cells, panelFactor, panelLevel);
    // The panel's table has no dimension for the panel factor: the factors
    // after it come one place earlier.
    const auto inPanel = [panelFactor](int f) { return f > panelFactor ? f - 1 : f; };
    return ComputePairMeans(panel, inPanel(first), inPanel(second));
}

}  // namespace brimmeck
