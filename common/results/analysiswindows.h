#pragma once
// What the analysis windows (a program's design and table windows, the cell
// means window) share beyond the problem: the program's analysis, the items
// chosen in the last selection dialog, the pair list of the means and plot
// windows, and the program's navigator to its other windows.
//
// The program owns one for its whole run; the pair list belongs to the
// problem.

#include "common/results/cellmeansvariant.h"
#include "common/results/resultsnavigator.h"

#include <QString>
#include <QStringList>

#include <vector>

class Analysis;
class BasicError;
class Shell;
struct Problem;

// What the analysis windows keep for one problem: the items chosen in the
// last selection dialog and the pair list of the means and plot windows. A
// new problem starts from a new value (AnalysisWindows::startProblem).
struct PairList {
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
};

struct AnalysisWindows : PairList {
    AnalysisWindows(Shell& shell, Problem& problem, Analysis& analysis, ResultsNavigator& navigator,
                    CellMeansVariant& meansVariant = CommonCellMeans())
        : shell(shell), problem(problem), analysis(analysis), navigator(navigator), meansVariant(meansVariant)
    {
    }
    virtual ~AnalysisWindows() = default;

    // A new problem's pair list, in place of the last problem's; a program
    // with more of its own per-problem window state replaces that too.
    virtual void startProblem() { static_cast<PairList&>(*this) = PairList{}; }

    Shell& shell;
    Problem& problem;
    Analysis& analysis;
    ResultsNavigator& navigator;
    // How the program's cell means window differs from the common one.
    CellMeansVariant& meansVariant;
};

// Tells the user that the engine could not complete a command: the error's
// number and text under `title`.
void ReportEngineError(const BasicError& error, const QString& title);
