#include "programs/tesselin/tesselinprogram.h"

#include "common/dataentry/form2.h"
#include "common/plot/grapher.h"
#include "common/plot/twowaycommands.h"
#include "common/shell/startup.h"
#include "programs/tesselin/form1.h"
#include "programs/tesselin/form3.h"
#include "programs/tesselin/form6.h"
#include "programs/tesselin/form7.h"
#include "programs/tesselin/form8.h"
#include "programs/tesselin/kelvorn.h"
#include "programs/tesselin/monanova.h"
#include "programs/tesselin/polynomialrun.h"

#include <QPushButton>

TesselinProgram::TesselinProgram() : shell(TesselinProfile())
{
    shell.resetProgramState = [this] { ResetTesselinAnalysis(engine, shell.preferences); };
    showDataEntry = [this] { dataEntry.show(); };
    dataEntry.links.showStartWindow = [this] { showStartWindow(); };
    dataEntry.currentDesignRecord = [this] { return CurrentDesignRecord(engine); };
    dataEntry.links.scoresAccepted = [this] { analysisWindows.SelectedItems = {QString()}; };
    analysisWindows.showStartWindow = [this] { showStartWindow(); };
    analysisWindows.showDesignWindow = [this] { ShowDesignWindow(*this); };
    dataEntry.links.showAnalysisDesign = [this] { ShowDesignWindow(*this); };
    dataEntry.links.resetAnalysisDesign = [this] { ResetDesignSpecification(*this); };
    analysisWindows.showDataEntry = [this] { dataEntry.show(); };
    analysisWindows.showScaleValues = [this](bool) { ShowScaleValuesWindow(analysisWindows); };
    analysisWindows.enterCoefficients = [this] { EnterCoefficients(analysisWindows); };
    analysisWindows.showKelvorn = [this] { ShowKelvornWindow(*this); };
    analysisWindows.showMonanova = [this] { ShowMonanovaWindow(*this); };
    plots.showMonanova = [this] { ShowMonanovaWindow(*this); };
    analysisWindows.runPolynomialTransformation = [this] { RunPolynomialRun(analysisWindows); };
    analysisWindows.enableGridResults = [this] {
        if (Form2* grid = dataEntry.form2()) {
            grid->Graphs->setEnabled(true);
            grid->Tables->setEnabled(true);
        }
    };
    dataEntry.links.showPlots = [this] {
        ShowTwoWayPlotsFromGrid(plots, dataEntry.form2(), dataEntry.state.SmallestScore,
                                dataEntry.state.LargestScore);
    };
    dataEntry.links.showTables = [this] { ShowTwoWayTablesFromGrid(plots, dataEntry.form2()); };
    analysisWindows.showTwoWayPlot = [this] {
        plots.OpenedFromGrid = false;
        ShowTwoWayPlot(plots);
    };
    plots.showTableWindow = [this] {
        if (Form6* table = shell.windows.find<Form6>())
            table->show();
    };
    analysisWindows.showKelvornGraph = [this] {
        if (engine.transform.KelvornActive)
            ShowKelvornGraph(shell, PolynomialGraphContent(engine, plots.showTableWindow));
        else
            ShowKelvornGraph(shell, MonotoneGraphContent(engine, analysisWindows.showMonanova));
    };
    analysisWindows.rewriteGridScores = [this](const QStringList& texts) {
        if (Form2* grid = dataEntry.form2())
            grid->setScoreTexts(texts);
    };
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
