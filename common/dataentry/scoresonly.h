#pragma once
// The analysis interface of a program whose shared windows need only the
// scores in force, as the data grid and its transformation and screening
// windows leave them; a program with more to give builds on it.

#include "common/problem/analysis.h"
#include "common/problem/problem.h"

class ScoresOnlyAnalysis final : public Analysis {
public:
    explicit ScoresOnlyAnalysis(const Problem& problem) : problem_(problem) {}

    void loadScores() override;
    void clearScores() override;
    std::vector<double> workingScores() const override { return working_; }
    AnalysisChoice analysisChoice() const override { return AnalysisChoice::None; }
    int subjectCount() const override { return 0; }
    QString stepHeading(const AnalysisStep&) const override { return {}; }
    QString meansCaption() const override { return {}; }
    CellArray pairMeans(int, int, const AnalysisStep&) const override { return {}; }

private:
    const Problem& problem_;
    std::vector<double> working_;
};
