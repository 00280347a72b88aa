#pragma once
// Brimmeck's F probability: the shared tail approximation
// (stats::FUpperTail) behind its own zero-F question, which names the
// window the user goes back to and is not asked during the test for random
// attrition.

namespace brimmeck {

struct FProbabilityContext {
    bool AttritionTestMode = false;
    // The unweighted-means, proportional or unequal-group analysis: No
    // returns to the unequal cell size window instead of the data grid.
    bool UnequalCellSizeMode = false;
    int* LastAnswer = nullptr;               // receives the answer when asked
    bool* ReturnToEntryRequested = nullptr;  // set when the user answers No
};

// The upper-tail probability of `f` with df1 and df2 degrees of freedom,
// each rounded half to even. When df1 * df2 * f is 0 outside attrition
// mode the user is asked ("Warning!!!"): Yes gives 1, No sets
// ReturnToEntryRequested and gives 0. In attrition mode a zero or negative
// df gives 1 (no tail exists there); an F below 1e-9 gives 1 and is set to
// 1e-9 in the caller's variable.
double FProbability(double df1, double df2, double& f, const FProbabilityContext& context);

}  // namespace brimmeck
