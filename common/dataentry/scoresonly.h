#pragma once
// What a program whose analysis is not part of it yet gives the grid: the
// scores in force, as the data grid and its transformation and screening
// windows leave them, and the message that stands for the commands that
// would lead to the analysis.

#include "common/problem/analysis.h"
#include "common/problem/problem.h"

class DataEntry;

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

// Says, titled "Not Available!", that `what` is not available in this
// version, and shows the grid again: it hid itself before it asked.
void ShowNotAvailable(DataEntry& dataEntry, const QString& what);
