/*
 * Ties the shared shell, data entry, results and plot windows together for Quendle. Main starts
 * the shell and shows the start window; after that the windows reach each other through
 * QuendleWiring, which passes each request on to the one QuendleProgram. The problem in hand lives
 * in `current`, and starting a new one replaces its contents and then resets the windows' own
 * state.
 */
#include "programs/quendle/quendleprogram.h"

#include "common/dataentry/datagridwindow.h"
#include "common/plot/twowaycommands.h"
#include "common/results/cellmeanswindow.h"
#include "common/shell/recentfiles.h"
#include "common/shell/startup.h"
#include "platform/prompter.h"
#include "programs/quendle/shell/quendlestartwindow.h"

#include <QCoreApplication>

namespace quendle {

// `shell` must stay declared before `current`, whose initializer reads shell.preferences.
QuendleProgram::QuendleProgram() : shell(QuendleProfile(), *this) {}

void QuendleProgram::PromptSaveChanges()
{
    dataEntry.PromptSaveChanges();
}

QuendleProblem NewQuendleProblem(const Preferences& preferences)
{
    QuendleProblem fresh;
    fresh.problem.design.UseLevelLabels = preferences.LevelLabelsPreference;
    return fresh;
}

void QuendleProgram::resetProgramState()
{
    // Assigning into the same object keeps the references to its parts valid, both the program's
    // own and those held by the analysis and the pair rules.
    current = NewQuendleProblem(shell.preferences);
    dataEntry.startProblem();
    analysisWindows.startProblem();
    plots.startProblem();
}

void QuendleProgram::endProgram()
{
    QCoreApplication::quit();
}

// maxFactors counts between factors only; the design's NumFactors runs two higher, up to 5, as it
// includes Time and Subj.
ProgramProfile QuendleProfile()
{
    return {.programName = QStringLiteral("Quendle"),
            .settingsApplication = QStringLiteral("Quendle_Setup"),
            .helpFileName = QStringLiteral("Quendle.html"),
            .aboutCaption = QStringLiteral("About Quendle Analysis of Variance"),
            .versionLabel = QStringLiteral("Version 3.0.0"),
            .maxScores = kMaxScores,
            .maxFactors = kMaxBetweenFactors,
            .recordLayout = RecordLayout::SubjectsOverTime};
}

QuendleStartWindow* QuendleProgram::showStartWindow()
{
    return shell.showWindow(startWindow, [this] { return new QuendleStartWindow(*this); });
}

void QuendleWiring::showStartWindow()
{
    program_.showStartWindow();
}

void QuendleWiring::showDataEntry()
{
    program_.dataEntry.show();
}

// The grid hides itself before it asks for the analysis.
void QuendleWiring::showAnalysisDesign()
{
    RunAnovaFromGrid(program_);
}

void QuendleWiring::resetAnalysisDesign() {}

void QuendleWiring::showPlots()
{
    const DataEntryState& state = program_.dataEntry.state;
    ShowTwoWayPlotsFromGrid(program_.plots, program_.dataEntry.dataGridWindow(), state.SmallestScore, state.LargestScore);
}

// With a single between factor there is no pair to choose: the window
// shows the group means.
void QuendleWiring::showTables()
{
    // NumFactors 3 means one between factor, and 4 is the first design with a pair.
    if (program_.problem.design.NumFactors - 2 < 2) {
        if (DataGridWindow* grid = program_.dataEntry.dataGridWindow())
            grid->hide();
        ShowCellMeansWindow(program_.analysisWindows);
        return;
    }
    ShowTwoWayTablesFromGrid(program_.plots, program_.dataEntry.dataGridWindow());
}

// The analysis and the means read the scores in force whenever they run, so newly accepted scores
// need no step here.
void QuendleWiring::scoresAccepted() {}

RecentFile QuendleWiring::currentDesignRecord() const
{
    return DesignRecord(program_.problem.design);
}

void Main(QuendleProgram& program, const QString& programFolder)
{
    StartShell(program.shell, programFolder);
    program.showStartWindow();
}

}  // namespace quendle
