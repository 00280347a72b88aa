#pragma once
// The ways from the analysis windows (a program's design and table windows,
// the cell means and plot windows) to the program's other windows. The
// program implements every one of them; a way to a window the program does
// not have does nothing there, explicitly.

#include <QStringList>

#include <vector>

class ResultsNavigator {
public:
    virtual ~ResultsNavigator() = default;

    // A fresh start window for a new problem.
    virtual void showStartWindow() = 0;
    // The data entry grid, as the user left it.
    virtual void showDataEntry() = 0;
    // The design window, loading it when needed.
    virtual void showDesignWindow() = 0;
    // Enables the grid's two-way plot and table commands.
    virtual void enableGridResults() = 0;
    // Writes the texts of scores into the grid's score column, row by row
    // from the first, each with its score for a later Data OK.
    virtual void rewriteGridScores(const QStringList& texts, const std::vector<double>& values) = 0;
    // The two-way plot of the pair on show, opened from a table window.
    virtual void showTwoWayPlot() = 0;
};
