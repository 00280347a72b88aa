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

// With a single between factor: the mean of each of its groups, over every
// subject and time period.
std::vector<double> QuendleAnalysis::groupMeans() const
{
    const Design& d = problem_.design;
    if (d.NumFactors - 2 != 1)
        return {};
    std::vector<double> means{0.0};
    for (const GroupMean& group : ComputeGroupMeans(AnovaDesignOf(d), CurrentScores(problem_)))
        means.push_back(group.mean);
    return means;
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
