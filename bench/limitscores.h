#pragma once
// The scores of the benchmarks at the limit of 16352 scores: normally
// distributed around 500 with standard deviation 80, the same every run.

#include "programs/tesselin/engine/state.h"

#include <random>
#include <vector>

inline std::vector<double> LimitScores()
{
    std::vector<double> scores(static_cast<size_t>(tesselin::kMaxScores));
    std::mt19937 random(1);
    std::normal_distribution<double> score(500.0, 80.0);
    for (double& x : scores)
        x = score(random);
    return scores;
}
