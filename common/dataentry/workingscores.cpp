/*
 * Switches the problem between accepted and adjusted scores through DataTransformed; the analysis
 * reloads after each switch, so the problem's fields must be set before loadScores is called.
 */
#include "common/dataentry/workingscores.h"

#include "common/problem/analysis.h"
#include "common/problem/problem.h"

void AcceptScores(Problem& problem, Analysis& analysis, const QStringList& texts, std::vector<double> values)
{
    problem.scores.ScoreTexts = texts;
    problem.scores.Scores = std::move(values);
    problem.scores.DataTransformed = false;
    analysis.loadScores();
}

void UseAdjustedScores(Problem& problem, Analysis& analysis, const std::vector<double>& values)
{
    problem.scores.AdjustedScores = values;
    problem.scores.DataTransformed = true;
    analysis.loadScores();
}

void RestoreAcceptedScores(Problem& problem, Analysis& analysis)
{
    // AdjustedScores keeps its old values; only the flag changes.
    problem.scores.DataTransformed = false;
    analysis.loadScores();
}
