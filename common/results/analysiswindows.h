#pragma once
// What the analysis windows (the design window and its dialogs, the ANOVA
// table window, the cell means window) share beyond the engine's problem
// state: the items chosen in the last selection dialog, the pair list of the
// means and plot windows, the options of the transformation windows, and the
// ways from these windows to the program's other windows.
//
// The program owns one for its whole run. A way to a window that the program
// does not have yet is left empty; the command that would open it then does
// nothing.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class BasicError;
class Shell;
struct EngineState;

struct AnalysisWindows {
    AnalysisWindows(Shell& shell, EngineState& engine) : shell(shell), engine(engine) {}

    Shell& shell;
    EngineState& engine;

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

    // The polynomial transformation steps one degree at a time from the
    // table window.
    bool ShowEachStep = false;
    // The transformation graph loads the table window only to save the
    // transformed values.
    bool SaveFromTransformationGraph = false;
    // False after the source selection was cancelled.
    bool SourceSelectionAccepted = true;

    // The program's windows.
    std::function<void()> showStartWindow;   // a fresh start window for a new problem
    std::function<void()> showDataEntry;     // the data entry grid, as the user left it
    std::function<void()> showDesignWindow;  // the design window, loading it when needed
    // Enables the grid's two-way plot and table commands.
    std::function<void()> enableGridResults;
    // Writes texts into the grid's score column, row by row from the first.
    std::function<void(const QStringList& texts)> rewriteGridScores;

    // Windows of later stages; empty until the program has them.
    std::function<void(bool coefficients)> showScaleValues;
    // Shown modally; CoefficientEntryCancelled tells how it ended.
    std::function<void()> enterCoefficients;
    std::function<void()> showKelvorn;
    std::function<void()> showMonanova;
    std::function<void()> showKelvornGraph;
    std::function<void()> showTwoWayPlot;
    // The polynomial transformation of the current data from degree 1; it
    // runs the engine itself.
    std::function<void()> runPolynomialTransformation;
};

// Puts the whole design back after an analysis that did not reach its
// table: the Subjects factor taken out for a subject's analysis, the full
// factor names in place of the one-letter ones, and the problem label
// without the analysis's suffix.
void RestoreDesignAfterAnalysis(EngineState& engine);

// Tells the user that the engine could not complete a command: the error's
// number and text under `title`.
void ReportEngineError(const BasicError& error, const QString& title);
