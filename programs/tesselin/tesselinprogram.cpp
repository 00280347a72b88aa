#include "programs/tesselin/tesselinprogram.h"

#include "common/shell/recentfiles.h"
#include "common/shell/startup.h"
#include "programs/tesselin/form1.h"

#include <QCoreApplication>

namespace tesselin {

TesselinProgram::TesselinProgram() : shell(TesselinProfile(), *this)
{
}

void TesselinProgram::PromptSaveChanges()
{
    dataEntry.PromptSaveChanges();
}

void TesselinProgram::resetProgramState()
{
    ResetTesselinAnalysis(engine, shell.preferences);
    dataEntry.state.CutFactorNames.reset();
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

Form1* TesselinProgram::showStartWindow()
{
    return shell.showWindow(form1, [this] { return new Form1(*this); });
}

RecentFile CurrentDesignRecord(const EngineState& engine)
{
    return DesignRecord(engine.design);
}

void ResetTesselinAnalysis(EngineState& engine, const Preferences& preferences)
{
    engine.design.ProblemLabel.clear();
    engine.design.NamesShortened = false;
    engine.design.UseLevelLabels = preferences.LevelLabelsPreference;
    engine.scores.DataTransformed = false;
    engine.analysis = AnalysisSpec{};
    engine.analysis.ErrorFactor = 0;
    engine.analysis.ModelType = ModelKind::NotChosen;
    engine.transform = TransformationState{};
    engine.results.AnovaRowCount = 0;
    engine.results.AnovaDecimals = 0;
}

void Main(TesselinProgram& program, const QString& programFolder)
{
    StartShell(program.shell, programFolder);
    program.showStartWindow();
}

}  // namespace tesselin
