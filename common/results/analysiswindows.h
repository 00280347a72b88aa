#pragma once
// What the analysis windows (a program's design and table windows, the cell
// means window) share beyond the problem: the program's analysis, the items
// chosen in the last selection dialog, the pair list of the means and plot
// windows, and the ways from these windows to the program's other windows.
//
// The program owns one for its whole run. A way to a window that the program
// does not have yet is left empty; the command that would open it then does
// nothing.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class Analysis;
class BasicError;
class Shell;
struct Problem;

struct AnalysisWindows {
    AnalysisWindows(Shell& shell, Problem& problem, Analysis& analysis)
        : shell(shell), problem(problem), analysis(analysis)
    {
    }
    virtual ~AnalysisWindows() = default;

    Shell& shell;
    Problem& problem;
    Analysis& analysis;

    // The texts chosen in the last selection dialog (nesting statements,
    // sources to reduce, factor pairs), entries from 1; their count is the
    // shell's NumSelectedItems.
    QStringList SelectedItems{QString()};
    // Pairs of factors by number (first < second), entries from 1, and the
    // pair on show: AbscissaFactor along the columns or the x axis,
    // CurveFactor down the rows or as the curves.
    std::vector<int> PairFirstFactors{0};
    std::vector<int> PairSecondFactors{0};
    int CurrentPairIndex = 0;
    int AbscissaFactor = 0;
    int CurveFactor = 0;

    // The program's windows.
    std::function<void()> showStartWindow;   // a fresh start window for a new problem
    std::function<void()> showDataEntry;     // the data entry grid, as the user left it
    std::function<void()> showDesignWindow;  // the design window, loading it when needed
    // Enables the grid's two-way plot and table commands.
    std::function<void()> enableGridResults;
    // Writes texts into the grid's score column, row by row from the first.
    std::function<void(const QStringList& texts)> rewriteGridScores;

    // The two-way plot window; empty until the program has it.
    std::function<void()> showTwoWayPlot;
};

// Tells the user that the engine could not complete a command: the error's
// number and text under `title`.
void ReportEngineError(const BasicError& error, const QString& title);
