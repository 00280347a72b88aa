#pragma once
// Brimmeck's run: the shared shell with Brimmeck's profile, the shared
// problem (design and scores), Brimmeck's design choices, and the windows
// that hand the problem on to each other.

#include "common/dataentry/dataentry.h"
#include "common/plot/twowayplots.h"
#include "common/results/analysiswindows.h"
#include "common/shell/levellabelsdialog.h"
#include "common/problem/problem.h"
#include "common/shell/shell.h"
#include "programs/brimmeck/brimmeckanalysis.h"
#include "programs/brimmeck/brimmecknavigator.h"
#include "programs/brimmeck/cellsizes/unequaldata.h"
#include "programs/brimmeck/cellsizes/unequaldataset.h"
#include "programs/brimmeck/designstate.h"
#include "programs/brimmeck/means/brimmeckcellmeans.h"
#include "programs/brimmeck/shell/brimmeckdatafile.h"
#include "programs/brimmeck/twowaypairs.h"

#include <QPointer>

namespace brimmeck {

class CellSizeEntry;
class BrimmeckStartWindow;
class DesignWindow;
struct BrimmeckProgram;

// Brimmeck's ways between its windows, each to the window Brimmeck has; a
// way to a window it does not have yet does nothing.
class BrimmeckWiring final : public BrimmeckNavigator {
public:
    explicit BrimmeckWiring(BrimmeckProgram& program) : program_(program) {}

    void showStartWindow() override;
    // The data entry window of the equal cell size road; it reads the
    // recent file itself when the design came from the list.
    void showDataEntry() override;
    void showDesignWindow() override;
    void showAnalysisDesign() override;
    void resetAnalysisDesign() override;
    void showPlots() override;
    void showTables() override;
    void scoresAccepted() override;
    RecentFile currentDesignRecord() const override;
    void enableGridResults() override;
    void rewriteGridScores(const QStringList& texts, const std::vector<double>& values) override;
    void showTwoWayPlot() override;
    void showTableWindow() override;
    void showMonotoneWindow() override;
    bool showPlotOpener() override;
    void showCellSizeEntry() override;
    void showCellMeans() override;
    void showAnovaTable() override;
    void closeAnovaTable() override;

private:
    BrimmeckProgram& program_;
};

// Everything that belongs to one Brimmeck problem beyond what the shared
// windows keep for it: the design and the scores of the equal cell size
// grid, the design choices, the unequal-N data set, and the last analysis
// with the design it ran on.
struct BrimmeckProblem {
    Problem problem;
    DesignChoices choices;
    // The sizes and scores the unequal cell sizes window accepted, which
    // the unequal-N analyses read.
    UnequalData unequal;
    // The last analysis: the design it ran on and its results, which the
    // table window shows.
    BrimmeckDesign tableDesign;
    BrimmeckResults results;
};

// A new problem: nothing entered or chosen yet, level labels as the
// preference has them.
BrimmeckProblem NewBrimmeckProblem(const Preferences& preferences);

struct BrimmeckProgram : ShellProgram {
    BrimmeckProgram();

    // The shell's questions to the program: the data entry's save question
    // about the data set in force (the unequal cell sizes window's in the
    // unequal cell size modes, the grid's otherwise), the program's part of
    // the reset, and the end of the application's event loop.
    void PromptSaveChanges() override;
    void resetProgramState() override;
    void endProgram() override;

    Shell shell;
    // The problem in hand, replaced whole by the next one; the names below
    // are its parts.
    BrimmeckProblem current;
    Problem& problem = current.problem;
    DesignChoices& choices = current.choices;
    BrimmeckDesign& tableDesign = current.tableDesign;
    BrimmeckResults& results = current.results;
    UnequalData& unequal = current.unequal;
    // The comparisons chosen in the start window's menu, for the whole run.
    ComparisonChoices comparisons;
    // What the shared windows ask of Brimmeck's engine.
    BrimmeckAnalysis analysis{problem, choices, unequal};
    // The ways between the windows.
    BrimmeckWiring navigator{*this};
    // Brimmeck's data file, with its imputed-score marks.
    BrimmeckDataFileFormat dataFiles;
    // The shared data entry grid in Brimmeck's variant, with its data files
    // and save question. It holds the equal cell size layout.
    DataEntry dataEntry{shell, problem, analysis, navigator, GridVariant::Brimmeck, dataFiles};
    // Brimmeck's cell means window.
    BrimmeckCellMeans cellMeans{*this};
    // The pair list of the cell means and plot windows.
    AnalysisWindows analysisWindows{shell, problem, analysis, navigator, cellMeans};
    // Brimmeck's rules for the pairs of the two-way views.
    BrimmeckPairRules pairRules{problem.design, choices};
    // The two-way plots' state. The plot of unequal group sizes keeps the
    // y-axis mode the problem's last plot command chose; before any, it has
    // none.
    TwoWayPlots plots{analysisWindows, navigator, pairRules, PlotWindowVariant::TwoWay, YAxisRange::NotChosen};
    // The unequal-N data set as the unequal cell sizes window and the save
    // question save it, in the unequal cell size layout.
    UnequalDataSet unequalDataSet{choices, unequal};

    // Shows the start window, loading a fresh one when none is loaded.
    BrimmeckStartWindow* showStartWindow();
    QPointer<BrimmeckStartWindow> startWindow;
    // Shows the design window, loading it when it is not
    // loaded (a hidden one is shown as it was left).
    DesignWindow* showDesignWindow();
    // Shows the unequal cell sizes window, loading it when it is not loaded.
    CellSizeEntry* showCellSizeEntry();
};

ProgramProfile BrimmeckProfile();

// Brimmeck's level labels dialog: the equal-labels message with a blank
// after "Factor", and in the unequal cell size modes no labels for the
// designated Replicates or Subjects factor.
LevelLabelsOptions BrimmeckLevelLabelsOptions(const DesignChoices& choices);


// The names the design window's options give the factors: the names as the
// data grid showed them cut, when it had to cut them, else the design's.
std::array<QString, kFactorSlots> DesignationNames(const BrimmeckProgram& program);
// The names the table's sources give the factors: their first letters,
// which the design questions keep unique, whatever the data grid showed.
std::array<QString, kFactorSlots> SourceLabelNames(const BrimmeckProgram& program);
// The names the nesting statements give the factors: the names as the data
// grid showed them cut, when it had to cut them, else their first letters.
std::array<QString, kFactorSlots> NestingStatementNames(const BrimmeckProgram& program);

// The program's start-up: the shell's start-up steps, then the start window.
void Main(BrimmeckProgram& program, const QString& programFolder);

}  // namespace brimmeck
