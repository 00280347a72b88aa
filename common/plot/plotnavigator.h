#pragma once
// The ways back from a plot opened from a results window (a two-way plot of
// a transformation toward additivity, a one-way plot of group means): the
// plot's Return shows the window that opened it. The program implements
// both; one it does not have does nothing there, explicitly.

class PlotNavigator {
public:
    virtual ~PlotNavigator() = default;

    // After a plot of a polynomial transformation or of a one-way design's
    // group means: the table window.
    virtual void showTableWindow() = 0;
    // After a plot of a monotone transformation: that transformation's window.
    virtual void showMonotoneWindow() = 0;
    // After a plot that a program's own window opened rather than the data
    // grid (TwoWayPlots::OpenedFromGrid false, scores not transformed): shows
    // that window and returns true. False, the default for programs whose
    // plots only the grid and the tables open: the plot returns to the grid.
    virtual bool showPlotOpener() { return false; }
};
