#pragma once
// Tesselin's run: the shared shell with Tesselin's profile, the engine's
// problem state, and the windows that hand the problem on to each other.

#include "common/dataentry/dataentry.h"
#include "common/plot/twowayplots.h"
#include "common/shell/shell.h"
#include "programs/tesselin/engine/state.h"
#include "programs/tesselin/tesselinanalysis.h"
#include "programs/tesselin/tesselinnavigator.h"
#include "programs/tesselin/tesselinwindows.h"

#include <QPointer>

namespace tesselin {

class TesselinStartWindow;
struct TesselinProgram;

// Tesselin's ways between its windows, each to the window Tesselin has.
class TesselinWiring final : public TesselinNavigator {
public:
    explicit TesselinWiring(TesselinProgram& program) : program_(program) {}

    void showStartWindow() override;
    // The data entry window on the design in the engine; it reads the
    // scores of the data file itself when the design came from the
    // recent-files list.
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
    void showScaleValues() override;
    void enterCoefficients() override;
    void showKelvorn() override;
    void showMonanova() override;
    void showKelvornGraph() override;
    void runPolynomialTransformation() override;

private:
    TesselinProgram& program_;
};

// Everything that belongs to one Tesselin problem beyond what the shared
// windows keep for it.
struct TesselinProblem {
    // The whole problem: the design with its names as typed, the scores,
    // the working cells of the grid, the analysis chosen, its nesting,
    // transformation and results.
    EngineState engine;
    // The step the result windows show: a subject's slice, the group, the
    // factors named by their first letters, the transformed cells.
    EngineState step;
};

// A new problem: nothing entered or chosen yet (no model), level labels as
// the preference has them.
TesselinProblem NewTesselinProblem(const Preferences& preferences);

struct TesselinProgram : ShellProgram {
    TesselinProgram();

    // The shell's questions to the program: the data entry's save question,
    // the program's part of the reset, and the end of the application's
    // event loop.
    void PromptSaveChanges() override;
    void resetProgramState() override;
    void endProgram() override;

    Shell shell;
    // The problem in hand, replaced whole by the next one; the names below
    // are its parts.
    TesselinProblem current = NewTesselinProblem(shell.preferences);
    EngineState& engine = current.engine;
    EngineState& step = current.step;
    // What the data entry asks of the problem and the result windows of the
    // step.
    TesselinAnalysis analysis{engine};
    TesselinAnalysis stepAnalysis{step};
    // The ways between the windows.
    TesselinWiring navigator{*this};
    // The data entry grid, its dialogs and data files.
    DataEntry dataEntry{shell, engine, analysis, navigator};
    // The design, table and cell means windows' shared state.
    TesselinWindows analysisWindows{shell, engine, step, stepAnalysis, navigator};
    // The two-way plots' state.
    TwoWayPlots plots{analysisWindows, navigator};

    // Shows the start window, loading a fresh one when none is loaded.
    TesselinStartWindow* showStartWindow();
    QPointer<TesselinStartWindow> startWindow;
};

ProgramProfile TesselinProfile();

// The current design as a recent-files record (without its path): the full
// factor names when they exist, the level labels when they are in use.
RecentFile CurrentDesignRecord(const EngineState& engine);


// The program's start-up: the shell's start-up steps, then the start window.
void Main(TesselinProgram& program, const QString& programFolder);

}  // namespace tesselin
