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
    profile.suiteName = QStringLiteral("Behavioural Statistics Suite");
    profile.maxScores = kMaxScores;
    return profile;
}

Form1* TesselinProgram::showStartWindow()
{
    if (!form1 || !shell.windows.isLoaded(form1))
        form1 = new Form1(*this);
    form1->show();
    form1->raise();
    form1->activateWindow();
    return form1;
}

RecentFile CurrentDesignRecord(const EngineState& engine)
{
    const Design& design = engine.design;
    RecentFile record;
    record.ProblemLabel = design.ProblemLabel;
    record.FactorCount = design.NumFactors;
    const bool fullNames = !design.FullFactorNames[1].isEmpty();
    for (int f = 1; f <= design.NumFactors; ++f) {
        record.Levels << design.FactorLevels[size_t(f)];
        record.FactorNames << (fullNames ? design.FullFactorNames[size_t(f)]
                                         : design.FactorNames[size_t(f)]);
    }
    record.HasLabels = design.UseLevelLabels;
    if (record.HasLabels) {
        for (int f = 1; f <= design.NumFactors; ++f) {
            QStringList labels;
            for (int l = 1; l <= design.FactorLevels[size_t(f)]; ++l)
                labels << design.LevelLabels[size_t(f)].value(l);
            record.LevelLabels << labels;
        }
    }
    return record;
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
    engine.margins.MarginSS = {};
    engine.results.AnovaRowCount = 0;
    engine.results.AnovaDecimals = 0;
}

void Main(TesselinProgram& program, const QString& programFolder)
{
    StartShell(program.shell, programFolder);
    program.showStartWindow();
}
