#pragma once
// Quendle's F probability: the shared tail approximation
// (stats::FUpperTail) behind the program's zero-F question.

namespace quendle {

// The upper-tail probability of `f` on df1 and df2 degrees of freedom (both
// 1 or more). When f is 0 the user is asked ("Warning!!!") whether to go
// on: Yes gives 1; No sets `aborted` and gives 0. An F below 1e-9 gives 1
// and is set to 1e-9 in the caller's variable.
double FProbability(int df1, int df2, double& f, bool& aborted);

}  // namespace quendle
