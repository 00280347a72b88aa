#include "programs/quendle/quendlemeans.h"

namespace quendle {

AnovaDesign AnovaDesignOf(const Design& d)
{
    AnovaDesign a;
    a.BetweenFactorCount = d.NumFactors - 2;
    for (int f = 1; f <= a.BetweenFactorCount; ++f) {
        a.levels[size_t(f - 1)] = d.FactorLevels[size_t(f)];
        a.names[size_t(f - 1)] = d.FactorNames[size_t(f)];
    }
    a.ScoresPerSubject = d.ScoresPerSubject;
    return a;
}

QString QuendleAnalysis::stepHeading(const AnalysisStep&) const
{
    return problem_.design.ProblemLabel;
}

QString QuendleAnalysis::meansCaption() const
{
    return QStringLiteral("Cell Means");
}

// The engine's table is read afresh from the scores in force, so the means
// follow any transformation or correction made in the grid.
CellArray QuendleAnalysis::pairMeans(int first, int second, const AnalysisStep&) const
{
    return ComputePairMeans(AnovaDesignOf(problem_.design), CurrentScores(problem_), first, second);
}

std::vector<GroupMeansLine> QuendleAnalysis::groupMeans() const
{
    const AnovaDesign design = AnovaDesignOf(problem_.design);
    if (design.BetweenFactorCount != 1)
        return {};
    std::vector<GroupMeansLine> lines;
    for (const GroupMean& g : ComputeGroupMeans(design, CurrentScores(problem_)))
        lines.push_back({design.scoresPerCombination(), g.mean, g.sd});
    return lines;
}

FactorPairs QuendlePairRules::listed(const TwoWayPlots&) const
{
    const int between = design_.NumFactors - 2;
    FactorPairs pairs;
    for (int i = 1; i < between; ++i)
        for (int k = i + 1; k <= between; ++k)
            pairs.emplace_back(i, k);
    return pairs;
}

}  // namespace quendle
