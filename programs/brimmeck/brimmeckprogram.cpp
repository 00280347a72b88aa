#include "programs/brimmeck/brimmeckprogram.h"

#include "common/dataentry/form2.h"
#include "common/plot/twowaycommands.h"
#include "common/shell/startup.h"
#include "programs/brimmeck/design/form3.h"
#include "programs/brimmeck/shell/brimmeckdatafile.h"
#include "programs/brimmeck/shell/form1.h"
#include "programs/brimmeck/twowaypairs.h"

namespace brimmeck {

namespace {

// Flip and Revert share one note in Brimmeck's help.
constexpr int kPlotRevertTopic = 350;

// Brimmeck's data grid window as designed, in twips.
constexpr ControlPlace kGridPlaces[] = {
    // name                 left   top  width  height
    {"Grid1",                480,  681,  6615,  3332},
    {"Label1",               840,  188,  6255,   300},
    {"Image1",               120,  120,   615,   495},
    {"Transform",            480, 4080,  2295,   492},
    {"DataOK",              3000, 4080,  1695,   492},
    {"DatascreenButton",    4920, 4080,  2172,   501},
    {"AnovaButton",         1200, 4680,  2655,   492},
    {"CancelButton",        4800, 4680,  1695,   492},
    {"Tables",               480, 5280,  3015,   450},
    {"Graphs",              4080, 5280,  3015,   450},
};

}  // namespace

DataEntryOptions BrimmeckGridOptions()
{
    DataEntryOptions options;
    options.places = kGridPlaces;
    options.loadHeight = 6896;
    options.tablesCaption = QStringLiteral("Show Two-&Way Tables");
    options.graphsCaption = QStringLiteral("Show Two-Way &Graphs");
    options.imputedMarks = true;
    options.missingScoreMessage = QStringLiteral("At least one score is missing from the data set.");
    options.strictOutlierCheck = true;
    options.outlierDivisor = OutlierDivisor::ProductWithOneLess;
    options.twoWayAfterDataOk = true;
    options.outlierValueAsStr = true;
    options.clearOffersPaste = true;
    options.pasteWholeOrNothing = true;
    options.readDataFile = ReadMarkedDataFile;
    options.writeDataFile = [](const QString& path, const QStringList& texts) {
        WriteBrimmeckDataFile(path, BrimmeckDataSet{.header = std::nullopt, .ScoreTexts = texts});
    };
    options.signedScoreTexts = true;
    options.exponentAsStr = true;
    options.transformerCloseBox = true;
    options.boxesReadAtEveryChange = true;
    options.applyHelpTopic = 230;
    options.revertHelpTopic = 240;
    options.transformerFinishedSwitches = false;
    // Brimmeck's help numbers its design questions 10 to 110.
    options.buttonTopics = {.dataOk = 250, .transform = 260, .graphs = 270, .screen = 900};
    return options;
}

BrimmeckProgram::BrimmeckProgram() : shell(BrimmeckProfile())
{
    shell.resetProgramState = [this] { ResetBrimmeckDesign(*this); };
    dataEntry.options = BrimmeckGridOptions();
    showDataEntry = [this] { dataEntry.show(); };
    // Accepted scores have no table yet.
    dataEntry.links.scoresAccepted = [this] { choices.TablePrepared = false; };
    dataEntry.currentDesignRecord = [this] { return DesignRecord(problem.design); };
    dataEntry.links.showStartWindow = [this] { showStartWindow(); };
    // "Anova Design..." always loads the design window afresh.
    dataEntry.links.showAnalysisDesign = [this] {
        if (Form3* loaded = shell.windows.find<Form3>())
            shell.windows.unload(loaded);
        choices.NestedStructureChosen = false;
        showDesignWindow();
    };
    // The two-way views of the accepted scores; their Return shows the
    // grid again.
    plots.pairRules = BrimmeckPairRules(problem.design, choices);
    plots.RevertHelpTopic = kPlotRevertTopic;
    analysisWindows.showDataEntry = [this] { dataEntry.show(); };
    dataEntry.links.showPlots = [this] {
        ShowTwoWayPlotsFromGrid(plots, dataEntry.form2(), dataEntry.state.SmallestScore,
                                dataEntry.state.LargestScore);
    };
    dataEntry.links.showTables = [this] { ShowTwoWayTablesFromGrid(plots, dataEntry.form2()); };
}

LabelerOptions BrimmeckLabelerOptions(const DesignChoices& choices)
{
    LabelerOptions options;
    options.blankBeforeRepeatedFactor = true;
    if (choices.unequalCellSizes())
        options.skippedFactor = choices.DesignatedFactor;
    return options;
}

ProgramProfile BrimmeckProfile()
{
    return {.programName = QStringLiteral("Brimmeck"),
            .settingsApplication = QStringLiteral("Brimmeck_Setup"),
            .helpFileName = QStringLiteral("Brimmeck.html"),
            .aboutCaption = QStringLiteral("About Factorial Analysis of Variance"),
            .versionLabel = QStringLiteral("Version 3.0.0"),
            .maxScores = kMaxScores,
            .maxFactors = kMaxFactors};
}

Form1* BrimmeckProgram::showStartWindow()
{
    return shell.showWindow(form1, [this] { return new Form1(*this); });
}

Form3* BrimmeckProgram::showDesignWindow()
{
    QPointer<Form3> form = shell.windows.find<Form3>();
    return shell.showWindow(form, [this] { return new Form3(*this); });
}

void ResetBrimmeckDesign(BrimmeckProgram& program)
{
    Design& design = program.problem.design;
    design.ProblemLabel.clear();
    design.NamesShortened = false;
    design.UseLevelLabels = program.shell.preferences.LevelLabelsPreference;
    program.problem.scores.DataTransformed = false;
    const DesignChoices before = program.choices;
    program.choices = DesignChoices{};
    program.choices.PlannedComparisonsMode = before.PlannedComparisonsMode;
    program.choices.TrendTestsMode = before.TrendTestsMode;
}

void Main(BrimmeckProgram& program, const QString& programFolder)
{
    StartShell(program.shell, programFolder);
    // Brimmeck writes to Word from version 6 on; an older Word counts as
    // none, which hides the Word commands.
    const WordInterface wordPath = WordInterfaceOf(program.shell.system.WordVersion);
    if (wordPath == WordInterface::None || wordPath == WordInterface::Dde)
        program.shell.system.WordVersion = kWordNotOffered;
    program.showStartWindow();
}

}  // namespace brimmeck
