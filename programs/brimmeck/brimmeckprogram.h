#pragma once
// Brimmeck's run: the shared shell with Brimmeck's profile, the shared
// problem (design and scores), Brimmeck's design choices, and the windows
// that hand the problem on to each other.

#include "common/dataentry/dataentry.h"
#include "common/plot/twowayplots.h"
#include "common/results/analysiswindows.h"
#include "common/shell/labeler.h"
#include "common/problem/problem.h"
#include "common/shell/shell.h"
#include "programs/brimmeck/brimmeckanalysis.h"
#include "programs/brimmeck/designstate.h"

#include <QPointer>

#include <functional>

namespace brimmeck {

class Form1;
class Form3;

struct BrimmeckProgram {
    BrimmeckProgram();

    Shell shell;
    Problem problem;
    DesignChoices choices;
    // What the shared windows ask of Brimmeck's engine.
    BrimmeckAnalysis analysis{problem};
    // The shared data entry grid with its data files and save question,
    // with Brimmeck's options (BrimmeckGridOptions). It holds the equal cell
    // size layout.
    DataEntry dataEntry{shell, problem, analysis};
    // The pair list of the cell means and plot windows and their way back
    // to the grid.
    AnalysisWindows analysisWindows{shell, problem, analysis};
    // The two-way plots' state, with Brimmeck's rules for the pairs.
    TwoWayPlots plots{analysisWindows};

    // Shows the start window, loading a fresh one when none is loaded.
    Form1* showStartWindow();
    QPointer<Form1> form1;
    // Shows the design window, loading it when it is not
    // loaded (a hidden one is shown as it was left).
    Form3* showDesignWindow();

    // The data entry window of the equal cell size road; it reads the
    // recent file itself when the design came from the list.
    std::function<void()> showDataEntry;
    // The unequal cell sizes window; empty until Brimmeck has it.
    std::function<void()> showCellSizeEntry;
};

ProgramProfile BrimmeckProfile();

// Brimmeck's data grid: its window design, the imputed-score marks, its
// own data file reader and writer for the equal cell size layout, and the
// ways of its transformation and screening windows.
DataEntryOptions BrimmeckGridOptions();

// Brimmeck's level labels dialog: the equal-labels message with a blank
// after "Factor", and in the unequal cell size modes no labels for the
// designated Replicates or Subjects factor.
LabelerOptions BrimmeckLabelerOptions(const DesignChoices& choices);

// Brimmeck's part of the problem reset: the problem label, the shortened
// names, the modes and the analysis choices; the level labels choice taken
// from the preference. The comparison choices outlive the problem.
void ResetBrimmeckDesign(BrimmeckProgram& program);

// The program's start-up: the shell's start-up steps, then the start window.
void Main(BrimmeckProgram& program, const QString& programFolder);

}  // namespace brimmeck
