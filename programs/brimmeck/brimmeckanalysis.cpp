#include "programs/brimmeck/brimmeckanalysis.h"

#include "programs/brimmeck/engine/brimmeckstate.h"
#include "programs/brimmeck/engine/pairmeans.h"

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
    return ComputePairMeans(cells_, first, second);
}

}  // namespace brimmeck
