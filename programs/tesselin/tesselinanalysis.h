#pragma once
// Tesselin's answers to the shared windows: its working cell array, the
// subject-by-subject and group steps of its results, and the cell means of
// a pair of factors for a step, computed on a copy of the engine state so
// that the problem the windows see never changes under them.

#include "common/problem/analysis.h"
#include "programs/tesselin/engine/state.h"

namespace tesselin {

class TesselinAnalysis : public Analysis {
public:
    explicit TesselinAnalysis(EngineState& state) : state_(state) {}

    void loadScores() override;
    void clearScores() override;
    std::vector<double> workingScores() const override;
    AnalysisChoice analysisChoice() const override { return state_.analysis.AnalysisChoice; }
    int subjectCount() const override;
    QString stepHeading(const AnalysisStep& step) const override;
    QString meansCaption() const override;
    CellArray pairMeans(int first, int second, const AnalysisStep& step) const override;
    std::vector<double> pairLevelMeans(int first, int second, const AnalysisStep& step) const override;
    PlotContext plotContext() const override;

private:
    // A copy of the engine state with the means of the pair worked out.
    EngineState meansOf(int first, int second, const AnalysisStep& step) const;

    EngineState& state_;
};

}  // namespace tesselin
