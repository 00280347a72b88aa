#pragma once
// The question every program asks when an F ratio is exactly 0, and the F
// probability of the programs that ask nothing else.

#include <QString>

// "Warning!!!": the F ratio is 0 and its p value 1; ignore the warning? The
// No answer's note names where it returns to ("Data Entry Grid" unless
// given). Shows the normal pointer; gives back the answer (MsgBoxAnswer).
int AskZeroFQuestion(const QString& returnsTo = QStringLiteral("Data Entry Grid"));

// "Undefined F-ratio!": the mean square an F ratio would be divided by is
// zero, so the analysis stops and returns to the data. Shows the normal
// pointer first.
void ReportUndefinedFRatio();

// The upper tail of F with df1 and df2 degrees of freedom; an F of exactly 0
// asks the zero-F question first: Yes gives 1, No sets `abandoned` and
// gives 0.
double FProbabilityAskingAtZero(int df1, int df2, double f, bool& abandoned);
