#pragma once
// The data grid's "Show Two-Way &Plots..." and "Show Two-&Way Tables...":
// the pairs of substantive factors, or those of the program's own rules
// (TwoWayPlots::pairRules), are chosen (a single pair is taken without
// asking), the pair list is filled by factor number, and the grid gives way
// to the plot window or the cell means window on the first pair. The plot
// of between factors' means of a design with a single between factor
// shows its group means without a pair list.

class QWidget;
struct TwoWayPlots;

// The y-axis mode a plot command starts from: each plot on its own range
// (the y-axis mode dialog may choose another for several pairs), or the
// mode the run's last plot command left.
enum class YAxisStart { OwnRange, LastChosen };

// `grid` is hidden once a selection is accepted; the smallest and the
// largest accepted score range the plots' y axes when the user asks for it.
void ShowTwoWayPlotsFromGrid(TwoWayPlots& plots, QWidget* grid, double smallestScore, double largestScore);
void ShowTwoWayTablesFromGrid(TwoWayPlots& plots, QWidget* grid);
// The plots asked for in a program's own entry window, which the plot's
// Return shows again (PlotNavigator::showPlotOpener).
void ShowTwoWayPlotsFromWindow(TwoWayPlots& plots, QWidget* window, double smallestScore, double largestScore,
                               YAxisStart start = YAxisStart::OwnRange);
