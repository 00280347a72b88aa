/*
 * Builds a run of the program, renews its problem and opens the start window. The problem lives in
 * one member, current; engine and step are references into it, and the analyses, the data entry
 * and the analysis windows are built on those references. A reset therefore assigns to current in
 * place, then lets the data entry, the analysis windows and the plots start over.
 */
#include "programs/tesselin/tesselinprogram.h"

#include "common/shell/recentfiles.h"
#include "common/shell/startup.h"
#include "programs/tesselin/tesselinstartwindow.h"

#include <QCoreApplication>

namespace tesselin {

// Members are built in declaration order, so shell must stay ahead of current, whose initialiser
// reads shell.preferences.
TesselinProgram::TesselinProgram() : shell(TesselinProfile(), *this)
{
}

void TesselinProgram::PromptSaveChanges()
{
    dataEntry.PromptSaveChanges();
}

void TesselinProgram::resetProgramState()
{
    // The new problem goes in before the startProblem calls, so that what they reach through
    // engine and step is already the fresh state.
    current = NewTesselinProblem(shell.preferences);
    dataEntry.startProblem();
    analysisWindows.startProblem();
    plots.startProblem();
}

void TesselinProgram::endProgram()
{
    QCoreApplication::quit();
}

ProgramProfile TesselinProfile()
{
    ProgramProfile profile;
    profile.programName = QStringLiteral("Tesselin");
    profile.settingsApplication = QStringLiteral("Tesselin_Setup");
    profile.helpFileName = QStringLiteral("Tesselin.html");
    profile.aboutCaption = QStringLiteral("About Functional Measurement");
    profile.versionLabel = QStringLiteral("Version 3.0.0");
    profile.maxScores = kMaxScores;
    profile.maxFactors = kMaxFactors;
    return profile;
}

TesselinStartWindow* TesselinProgram::showStartWindow()
{
    // The QPointer turns null when the window is deleted, so a stale pointer is not reused.
    return shell.showWindow(startWindow, [this] { return new TesselinStartWindow(*this); });
}

RecentFile CurrentDesignRecord(const EngineState& engine)
{
    return DesignRecord(engine.design);
}

TesselinProblem NewTesselinProblem(const Preferences& preferences)
{
    TesselinProblem fresh;
    fresh.engine.design.UseLevelLabels = preferences.LevelLabelsPreference;
    fresh.engine.analysis.ModelType = ModelKind::NotChosen;
    return fresh;
}

void Main(TesselinProgram& program, const QString& programFolder)
{
    StartShell(program.shell, programFolder);
    program.showStartWindow();
}

}  // namespace tesselin
