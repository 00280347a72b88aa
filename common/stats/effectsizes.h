#pragma once
// Effect sizes of the sources of an independent-groups table, each tested
// against the within-cells mean square MSW (Hays, Statistics, 1994, 10.16
// and 13.21; partial omega squared after Keppel, Design and Analysis, 1991,
// 11.4). Each returns no value where its denominator is zero, which happens
// only when the within-cells sum of squares is zero as well.

#include <optional>

namespace stats {

// (SS - df MSW) / (SS_Total + MSW).
std::optional<double> HaysOmegaSquared(double ss, double df, double msWithin, double totalSS);

// (SS - df MSW) / (SS + (N - df) MSW), N the number of scores.
std::optional<double> PartialOmegaSquared(double ss, double df, double msWithin, double numScores);

// The effect size phi = sqrt(n w / (1 - w)) of an omega squared w between
// 0 and 1 (exclusive) with n scores per cell; no value otherwise.
std::optional<double> EffectPhi(double omegaSquared, double scoresPerCell);

}  // namespace stats
