#pragma once
// The scores the analyses work on, as the data grid and its dialogs change
// them: the accepted scores, and the transformed or screened ones. The
// program's analysis takes each change into its own cell arrays.

#include <QStringList>

#include <vector>

class Analysis;
struct Problem;

// Takes accepted scores: their texts as typed and their values become the
// problem's scores, and the working scores are the accepted ones again (no
// transformation in force).
void AcceptScores(Problem& problem, Analysis& analysis, const QStringList& texts, std::vector<double> values);

// Makes transformed or screened scores the working scores: they stay in
// force for the analyses until the accepted scores are restored.
void UseAdjustedScores(Problem& problem, Analysis& analysis, const std::vector<double>& values);

// The accepted scores are the working scores again; no transformation is in
// force any more.
void RestoreAcceptedScores(Problem& problem, Analysis& analysis);
