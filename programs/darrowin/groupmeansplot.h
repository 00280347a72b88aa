#pragma once
// The results window's "Show Graph": the group means of the last analysis,
// with their confidence limits, in the shared plot window, which returns
// to the results window.

class QWidget;

namespace darrowin {

struct DarrowinProgram;

// Hides `table` and shows the plot loaded afresh.
void ShowGroupMeansPlot(DarrowinProgram& program, QWidget* table);

}  // namespace darrowin
