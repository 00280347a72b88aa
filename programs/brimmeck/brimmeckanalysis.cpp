#include "programs/brimmeck/brimmeckanalysis.h"

#include "programs/brimmeck/cellsizes/unequaldata.h"
#include "programs/brimmeck/designstate.h"
#include "programs/brimmeck/engine/brimmeckstate.h"
#include "programs/brimmeck/engine/pairmeans.h"
#include "programs/brimmeck/means/brimmeckcellmeans.h"

namespace brimmeck {

std::vector<int> BrimmeckAnalysis::levels() const
{
    const Design& design = problem_.design;
    return {design.FactorLevels.begin() + 1, design.FactorLevels.begin() + 1 + design.NumFactors};
}

void BrimmeckAnalysis::loadScores()
{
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
    for (size_t c = 0; c < view.size() && c < cells.size(); ++c)
        view[c] = cells[c];
    return view;
}

// Scores of the unequal group sizes run by group, then by crossed level,
// then by subject.
CellArray BrimmeckAnalysis::groupSizeCells() const
{
    CellArray view(levelsWithoutDesignated());
    const int g = unequal_.GroupingFactor;
    const int c = unequal_.CrossedFactor;
    const std::vector<double>& scores = UnequalScoresInForce(unequal_);
    if (g < 1 || c < 1 || g > view.dimensions() || c > view.dimensions())
        return view;
    std::vector<int> at(size_t(view.dimensions()), 1);
    size_t next = 0;
    for (int group = 1; group <= int(unequal_.CellSizes.size()) && group <= view.levels(g); ++group) {
        const int subjects = unequal_.CellSizes[size_t(group - 1)];
        for (int level = 1; level <= view.levels(c); ++level) {
            double sum = 0;
            for (int s = 0; s < subjects && next < scores.size(); ++s)
                sum += scores[next++];
            at[size_t(g - 1)] = group;
            at[size_t(c - 1)] = level;
            if (subjects > 0)
                view.at(at.data()) = sum / subjects;
        }
    }
    return view;
}

}  // namespace brimmeck
