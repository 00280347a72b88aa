/*
 * Supplies the shared windows with Brimmeck's cell values, means and titles. The working array is
 * filled from the current scores by loadScores, while the unequal cell size modes build their
 * cells afresh from the unequal data on each request. Both kinds of means are computed from
 * viewCells, so the choice of mode is made in one place.
 */
#include "programs/brimmeck/brimmeckanalysis.h"

#include "programs/brimmeck/cellsizes/unequaldata.h"
#include "programs/brimmeck/designstate.h"
#include "programs/brimmeck/engine/brimmeckstate.h"
#include "programs/brimmeck/engine/pairmeans.h"
#include "programs/brimmeck/means/brimmeckcellmeans.h"

namespace brimmeck {

// Factors are numbered from 1 and entry 0 of FactorLevels is passed over: with three factors,
// entries 1 to 3 are returned.
std::vector<int> BrimmeckAnalysis::levels() const
{
    const Design& design = problem_.design;
    return {design.FactorLevels.begin() + 1, design.FactorLevels.begin() + 1 + design.NumFactors};
}

void BrimmeckAnalysis::loadScores()
{
    // The array is rebuilt first, so that its shape follows the design as it now stands. The copy
    // stops at the shorter of the two, and cells without a score keep their initial value.
    cells_ = CellArray(levels());
    const std::vector<double>& scores = CurrentScores(problem_);
    for (size_t p = 0; p < cells_.size() && p < scores.size(); ++p)
        cells_[p] = scores[p];
}

void BrimmeckAnalysis::clearScores()
{
    cells_ = CellArray(levels());
}

std::vector<double> BrimmeckAnalysis::workingScores() const
{
    return cells_.values();
}

AnalysisChoice BrimmeckAnalysis::analysisChoice() const
{
    return AnalysisChoice::Group;
}

int BrimmeckAnalysis::subjectCount() const
{
    return 0;
}

QString BrimmeckAnalysis::stepHeading(const AnalysisStep&) const
{
    return problem_.design.ProblemLabel;
}

QString BrimmeckAnalysis::meansCaption() const
{
    return problem_.scores.DataTransformed ? QStringLiteral("Cell Means (Transformed Data)")
                                           : QStringLiteral("Cell Means");
}

CellArray BrimmeckAnalysis::pairMeans(int first, int second, const AnalysisStep&) const
{
    return ComputePairMeans(viewCells(), first, second);
}

CellArray BrimmeckAnalysis::panelMeans(int first, int second, int panelFactor, int panelLevel) const
{
    return PanelPairMeans(viewCells(), first, second, panelFactor, panelLevel);
}

// The plot's title names what the values are: cell sizes in the test for
// random attrition, unweighted cell means in that analysis.
PlotContext BrimmeckAnalysis::plotContext() const
{
    PlotContext context;
    context.variant = PlotContext::Variant::Brimmeck;
    if (choices_.AttritionTestMode)
        context.pairTitle = QStringLiteral("Cell Sizes for ");
    else if (choices_.UnweightedMeansMode)
        context.pairTitle = QStringLiteral("Unweighted **Cell Means for ");
    else
        context.pairTitle = QStringLiteral("Cell Means for ");
    return context;
}

// The designated factor is reduced to one level rather than removed, so the other factors keep
// their numbers: levels 2, 3, 4 with factor 2 designated give 2, 1, 4. A designated number outside
// the design changes nothing.
std::vector<int> BrimmeckAnalysis::levelsWithoutDesignated() const
{
    std::vector<int> counts = levels();
    const int d = choices_.DesignatedFactor;
    if (d >= 1 && d <= int(counts.size()))
        counts[size_t(d - 1)] = 1;
    return counts;
}

// The unequal data's cells run over the factors but the designated one, the
// lowest-numbered fastest: a designated factor of one level leaves every
// position as it is.
CellArray BrimmeckAnalysis::viewCells() const
{
    if (!choices_.unequalCellSizes())
        return cells_;
    if (choices_.groupSizeMode())
        return groupSizeCells();
    CellArray view(levelsWithoutDesignated());
    const CellArray cells = UnequalMeansCells(problem_.design, choices_.DesignatedFactor, choices_.AttritionTestMode,
                                              unequal_.CellSizes, UnequalScoresInForce(unequal_));
    // Both arrays run in the same order, so values are copied by position, up to the shorter
    // length.
    for (size_t c = 0; c < view.size() && c < cells.size(); ++c)
        view[c] = cells[c];
    return view;
}

// The means of each group's subjects at each level of the crossed factor,
// at their places in the design.
CellArray BrimmeckAnalysis::groupSizeCells() const
{
    CellArray view(levelsWithoutDesignated());
    const int g = unequal_.GroupingFactor;
    const int c = unequal_.CrossedFactor;
    // Until both factors name a dimension of the design there is nothing to place, and the view
    // goes back unfilled.
    if (g < 1 || c < 1 || g > view.dimensions() || c > view.dimensions())
        return view;
    const CellArray means = GroupSizeMeans(unequal_.CellSizes, view.levels(c), UnequalScoresInForce(unequal_));
    // Coordinates count from 1. Factors other than the grouping and the crossed one stay at level
    // 1 throughout.
    std::vector<int> at(size_t(view.dimensions()), 1);
    for (int group = 1; group <= means.levels(2) && group <= view.levels(g); ++group)
        for (int level = 1; level <= means.levels(1); ++level) {
            at[size_t(g - 1)] = group;
            at[size_t(c - 1)] = level;
            // `means` has the crossed level first and the group second, whatever the design's
            // order. With grouping factor 1 and crossed factor 2, the mean at {2, 3} goes to {3,
            // 2} in the view.
            view.at(at.data()) = means.at({level, group});
        }
    return view;
}

}  // namespace brimmeck
