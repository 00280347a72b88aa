#pragma once
// What the shared windows ask of Brimmeck: its working cell array (one
// score per combination of every factor's levels, filled by Data OK), the
// heading and caption of its results, and the unweighted means of a pair
// of factors. Brimmeck analyses the group as a whole, never subject by
// subject.

#include "common/problem/analysis.h"
#include "common/problem/problem.h"

namespace brimmeck {

class BrimmeckAnalysis : public Analysis {
public:
    explicit BrimmeckAnalysis(Problem& problem) : problem_(problem) {}

    void loadScores() override;
    void clearScores() override;
    std::vector<double> workingScores() const override;
    AnalysisChoice analysisChoice() const override;
    int subjectCount() const override;
    QString stepHeading(const AnalysisStep& step) const override;
    QString meansCaption() const override;
    CellArray pairMeans(int first, int second, const AnalysisStep& step) const override;

    // The working cell array with NumFactors dimensions.
    const CellArray& cells() const { return cells_; }

private:
    std::vector<int> levels() const;

    Problem& problem_;
    CellArray cells_;
};

}  // namespace brimmeck
