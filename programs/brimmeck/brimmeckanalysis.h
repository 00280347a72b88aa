#pragma once
// What the shared windows ask of Brimmeck: its working cell array (one
// score per combination of every factor's levels, filled by Data OK), the
// heading and caption of its results, the unweighted means of a pair of
// factors and of a third factor's panel, and the plot's titles by analysis
// mode. Brimmeck analyses the group as a whole, never subject by subject.

#include "common/problem/analysis.h"
#include "common/problem/problem.h"

namespace brimmeck {

struct DesignChoices;
struct UnequalData;

class BrimmeckAnalysis : public Analysis {
public:
    BrimmeckAnalysis(Problem& problem, const DesignChoices& choices, const UnequalData& unequal)
        : problem_(problem), choices_(choices), unequal_(unequal)
    {
    }

    void loadScores() override;
    void clearScores() override;
    std::vector<double> workingScores() const override;
    AnalysisChoice analysisChoice() const override;
    int subjectCount() const override;
    QString stepHeading(const AnalysisStep& step) const override;
    QString meansCaption() const override;
    CellArray pairMeans(int first, int second, const AnalysisStep& step) const override;
    PlotContext plotContext() const override;

    // The means of the pair (first, second) over the cells at level
    // `panelLevel` of `panelFactor` only: .at({level of first, level of
    // second}).
    CellArray panelMeans(int first, int second, int panelFactor, int panelLevel) const;

    // The working cell array with NumFactors dimensions.
    const CellArray& cells() const { return cells_; }

    // The cells the two-way views show, in the design's factor numbers: the
    // working cell array; in the unequal cell size modes one value per cell
    // of the factors other than the designated one, which stands at a single
    // level: the cell sizes in the test for random attrition, else the cell
    // means of the scores in force (in the unequal group size design the
    // means of each group's subjects at each crossed level).
    CellArray viewCells() const;

private:
    std::vector<int> levels() const;
    std::vector<int> levelsWithoutDesignated() const;
    CellArray groupSizeCells() const;

    Problem& problem_;
    const DesignChoices& choices_;
    const UnequalData& unequal_;
    CellArray cells_;
};

}  // namespace brimmeck
