#pragma once
// What Quendle's engine gives the shared windows: the scores in force, the
// means of a pair of between factors over the other factor, the subjects
// and the time periods, the group means of a single between factor, and
// the pairs the two-way tables offer (the between factors only; Time and
// Subj are not substantive); and how its cell means window differs from the
// common one.

#include "common/dataentry/scoresonly.h"
#include "common/plot/twowayplots.h"
#include "common/problem/analysis.h"
#include "common/problem/problem.h"
#include "common/results/cellmeansvariant.h"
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
    // With a single between factor, each group's scores counted alike.
    std::vector<GroupMeansLine> groupMeans() const override;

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

// Quendle's cell means window: level numbers after a blank, a load height
// of 6600, a grid fitted to its table, Next Set hidden where the two between factors make the only
// pair, Return to Grid focused once the set has been shown, the close box
// ending the program, and a Word heading without the problem label.
class QuendleCellMeans final : public CellMeansVariant {
public:
    QString levelNumber(int level) const override { return QLatin1Char(' ') + QString::number(level); }
    double loadHeight() const override { return 6600; }
    GridFit gridFit() const override { return GridFit::Fitted; }
    double loadColumnShare() const override { return 0.15; }
    bool focusesReturnAfterTheSet() const override { return true; }
    // Time and Subj, the design's last two factors, never form pairs.
    bool hidesNextSetForTheOnlyPair(const Design& d) const override { return d.NumFactors - 2 == 2; }
    CloseBox closeBox() const override { return CloseBox::EndsProgram; }
    bool wordHeadingWithLabel() const override { return false; }
    WordWindow wordWindow() const override { return WordWindow::QuendleCellMeans; }
};

}  // namespace quendle
