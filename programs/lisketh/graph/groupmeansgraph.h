#pragma once
// The comparison table's "Show &Graph": the group means of the comparisons
// in the shared plot window, over the groups in order after inter-group
// comparisons or against the abscissa values after trend tests; its Return
// shows the comparison table again.

namespace lisketh {

struct LiskethProgram;

// Shows the graph loaded afresh from the last comparisons.
void ShowGroupMeansGraph(LiskethProgram& program);

}  // namespace lisketh
