/*
 * Holds a snapshot of the scores that only loadScores refreshes.
 */
#include "common/dataentry/scoresonly.h"

void ScoresOnlyAnalysis::loadScores()
{
    working_ = CurrentScores(problem_);
}

void ScoresOnlyAnalysis::clearScores()
{
    working_.clear();
}
