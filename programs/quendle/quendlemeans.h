#pragma once
// What Quendle's engine gives the shared windows: the scores in force, the
// means of a pair of between factors over the other factor, the subjects
// and the time periods, and the pairs the two-way tables offer (the
// between factors only; Time and Subj are not substantive).

#include "common/dataentry/scoresonly.h"
#include "common/plot/twowayplots.h"
#include "common/problem/analysis.h"
#include "common/problem/problem.h"
#include "programs/quendle/engine/unequalscores.h"

namespace quendle {

// The design as the engine takes it: the between factors, then each
// subject's number of scores.
AnovaDesign AnovaDesignOf(const Design& design);

class QuendleAnalysis final : public Analysis {
public:
    explicit QuendleAnalysis(const Problem& problem) : problem_(problem), scores_(problem) {}

    void loadScores() override { scores_.loadScores(); }
    void clearScores() override { scores_.clearScores(); }
    std::vector<double> workingScores() const override { return scores_.workingScores(); }
    // The means are those of the whole group of subjects.
    AnalysisChoice analysisChoice() const override { return AnalysisChoice::Group; }
    int subjectCount() const override { return 0; }
    QString stepHeading(const AnalysisStep&) const override;
    QString meansCaption() const override;
    CellArray pairMeans(int first, int second, const AnalysisStep& step) const override;
    std::vector<double> groupMeans() const override;

private:
    const Problem& problem_;
    ScoresOnlyAnalysis scores_;
};

class QuendlePairRules final : public PairRules {
public:
    explicit QuendlePairRules(const Design& design) : design_(design) {}
    FactorPairs listed(const TwoWayPlots& plots) const override;

private:
    const Design& design_;
};

}  // namespace quendle
