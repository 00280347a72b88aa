#include "programs/darrowin/darrowinprogram.h"

#include "common/shell/startup.h"
#include "common/shell/recentfiles.h"
#include "programs/darrowin/results/darrowinresultswindow.h"
#include "programs/darrowin/results/tukeywindow.h"
#include "programs/darrowin/shell/darrowinstartwindow.h"

#include <QCoreApplication>


namespace darrowin {

DarrowinProgram::DarrowinProgram() : shell(DarrowinProfile(), *this) {}

void DarrowinProgram::PromptSaveChanges()
{
    dataEntry.PromptSaveChanges();
}

void DarrowinProgram::resetProgramState()
{
    current = DarrowinProblem{};
    dataEntry.startProblem();
    analysisWindows.startProblem();
    plots.startProblem();
}

void DarrowinProgram::endProgram()
{
    QCoreApplication::quit();
}

// The profile's factor limit is the most groups, as the records count them.
ProgramProfile DarrowinProfile()
{
    return {.programName = QStringLiteral("Darrowin"),
            .settingsApplication = QStringLiteral("Darrowin_Setup"),
            .helpFileName = QStringLiteral("Darrowin.html"),
            .aboutCaption = QStringLiteral("About One-Way Analysis of Variance"),
            .versionLabel = QStringLiteral("Version 3.0.0"),
            .maxScores = kMaxScores,
            .maxFactors = kMaxGroups,
            .recordLayout = RecordLayout::Groups};
}

DarrowinStartWindow* DarrowinProgram::showStartWindow()
{
    return shell.showWindow(startWindow, [this] { return new DarrowinStartWindow(*this); });
}

void DarrowinWiring::showStartWindow()
{
    program_.showStartWindow();
}

void DarrowinWiring::showDataEntry()
{
    program_.dataEntry.show();
}

// The grid hides itself before it asks for the analysis; it shows again
// when the analysis stops.
void DarrowinWiring::showAnalysisDesign()
{
    RunAnalysisFromGrid(program_);
}

// The results window stays loaded, hidden, while its graph is on show.
void DarrowinWiring::showTableWindow()
{
    if (DarrowinResultsWindow* table = program_.shell.windows.find<DarrowinResultsWindow>())
        table->show();
}

void DarrowinWiring::showTukey()
{
    ShowTukeyWindow(program_);
}

void DarrowinWiring::showResults()
{
    ShowNewTableWindow<DarrowinResultsWindow>(program_.shell, program_);
}

RecentFile DarrowinWiring::currentDesignRecord() const
{
    return DesignRecord(program_.problem.design);
}

void Main(DarrowinProgram& program, const QString& programFolder)
{
    StartShell(program.shell, programFolder);
    program.showStartWindow();
}

}  // namespace darrowin
