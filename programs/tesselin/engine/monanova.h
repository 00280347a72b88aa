#pragma once
// The monotone transformation toward additivity: an additive model, one
// parameter per level of each included factor and no grand mean, is fitted
// by gradient descent on stress (Kruskal's stress formula 2). At every
// evaluation the targets are the monotone regression of the model values on
// the rank order of the data; when the descent stops, the targets of the
// final model are the transformed scores.
//
// The step size adapts to the angle between successive gradients and to
// the ratio of successive stresses (Kruskal 1964, "Nonmetric
// multidimensional scaling: a numerical method"). The descent stops when
// the gradient vanishes (1), the stress has stopped changing (2), the stress
// reaches the minimum asked for (3) or the iterations are used up (4); the
// last of these that holds names the message.

#include "common/stats/monotoneregression.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace tesselin {

// The stopping parameters the user sets in the window.
struct MonanovaParameters {
    double MinimumStress = 0.01;       // 0 < value < 1
    double StressChangeRate = 0.999;   // 0 < value < 1
    int MaximumIterations = 100;       // at least 1
    stats::TieApproach Ties = stats::TieApproach::Primary;
    // The design's substantive factors, left-out ones included: with more
    // than two the iteration-cap message adds its advice.
    int NumSubstantiveFactors = 2;
};

// The working state of one run; it stays as the run left it until the next
// run. Per-score arrays are indexed by the score's position in the run's
// input; per-level arrays by [factor][level], both from 0.
struct MonanovaRun {
    double RatioWeight = 0.0;
    double CosineWeight = 0.0;
    double AbsCosineWeight = 0.0;
    int Iteration = 0;
    int StepPhase = 1;  // 1 while the step size adapts, 2 once it is frozen
    double StepSize = 0.0;
    double GradientLength = 0.0;
    double StressRatioAverage = 0.0;
    double GradientSquareSum = 0.0;
    double GradientProduct = 0.0;
    double CosineAverage = 0.0;
    double AbsCosineAverage = 0.0;
    std::vector<double> ModelValues;
    std::vector<std::vector<double>> LevelParameters;
    std::vector<std::vector<double>> Gradient;
    std::vector<std::vector<double>> PreviousGradient;
    std::vector<std::vector<double>> CenteredSums;
    std::vector<std::vector<int>> LevelIndex;  // [factor][score]
    std::vector<std::int32_t> BlockSize;
    std::vector<std::int32_t> ScoreOrder;  // score positions by rank
    int FactorCount = 0;
    std::int32_t ScoreCount = 0;
    std::int32_t CellReplication = 0;
    int LevelTotal = 0;
    std::int32_t SubstantiveCellCount = 0;

    // The targets of the latest evaluation: after the run, the transformed
    // scores in the order of the input.
    std::vector<double> TransformedScores;
    // The stress of the latest evaluation; 1 before the first.
    double MonanovaStress = 1.0;
    // The stress of every evaluation of the run, in order.
    std::vector<double> StressTrace;
};

enum class MonanovaIcon {
    None,
    Information,
    Exclamation,
};

// Why the descent stopped, as the message box tells it.
struct MonanovaOutcome {
    int rule = 0;  // the stopping rule whose message is shown; 0 when the run could not start
    QString title;
    QString text;
    MonanovaIcon icon = MonanovaIcon::None;
};

// Runs the descent on `scores` (N values in the transformation's order: the
// combinations of the included factors like an odometer, the first factor
// slowest, the N / (L1 ... Lk) scores of each combination consecutive).
// `levels` are the level counts of the included factors (one or more
// of them). `label` names the run in the message title ("MONANOVA finished
// for " label "!"), or is empty. Scores whose level means are all equal
// give the model nothing to fit; the run then keeps the scores as they are
// and says so.
MonanovaOutcome RunMonanova(MonanovaRun& run, const std::vector<double>& scores, const std::vector<int>& levels,
                            const MonanovaParameters& parameters, const QString& label);

// The run's state as the window's reset leaves it: stress 1, no cells.
void ResetMonanovaRun(MonanovaRun& run);

}  // namespace tesselin
