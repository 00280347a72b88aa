/*
 * Puts Brimmeck's run together: the profile the shared shell works with, the start of each new
 * problem, and the opening of the program's windows. The problem in hand lives in one object that
 * the program's reference members point into, so a new problem overwrites it in place and the
 * shared windows are then told to start over. The unequal cell size modes decide which data set a
 * save question is about and which factor goes without level labels.
 */
#include "programs/brimmeck/brimmeckprogram.h"

#include "common/problem/factornames.h"
#include "common/shell/startup.h"
#include "programs/brimmeck/cellsizes/cellsizeentry.h"
#include "programs/brimmeck/design/designwindow.h"
#include "programs/brimmeck/shell/brimmeckstartwindow.h"
#include "programs/brimmeck/twowaypairs.h"

#include <QCoreApplication>

namespace brimmeck {

namespace {

// Flip and Revert share one note in Brimmeck's help.
constexpr int kPlotRevertTopic = 350;
// The plot's panels button has the cell means window's note.
constexpr int kPlotPanelsTopic = 280;

}  // namespace

// The shell is the first member declared, so it receives *this before the problem, the navigator
// and the windows' state are built; its constructor must not use them.
BrimmeckProgram::BrimmeckProgram() : shell(BrimmeckProfile(), *this)
{
    plots.RevertHelpTopic = kPlotRevertTopic;
    plots.PanelsHelpTopic = kPlotPanelsTopic;
}

void BrimmeckProgram::PromptSaveChanges()
{
    if (choices.unequalCellSizes())
        dataEntry.PromptSaveChanges(unequalDataSet);
    else
        dataEntry.PromptSaveChanges();
}

BrimmeckProblem NewBrimmeckProblem(const Preferences& preferences)
{
    BrimmeckProblem fresh;
    fresh.problem.design.UseLevelLabels = preferences.LevelLabelsPreference;
    return fresh;
}

void BrimmeckProgram::resetProgramState()
{
    // Assigned, not rebuilt: problem, choices, tableDesign, results and unequal refer to parts of
    // current and stay valid. It comes first so that the startProblem calls below find the new
    // problem.
    current = NewBrimmeckProblem(shell.preferences);
    dataEntry.startProblem();
    analysisWindows.startProblem();
    plots.startProblem();
}

void BrimmeckProgram::endProgram()
{
    QCoreApplication::quit();
}

LevelLabelsOptions BrimmeckLevelLabelsOptions(const DesignChoices& choices)
{
    LevelLabelsOptions options;
    options.blankBeforeRepeatedFactor = true;
    // With equal cell sizes skippedFactor keeps its default, whatever number DesignatedFactor
    // holds.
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

BrimmeckStartWindow* BrimmeckProgram::showStartWindow()
{
    return shell.showWindow(startWindow, [this] { return new BrimmeckStartWindow(*this); });
}

DesignWindow* BrimmeckProgram::showDesignWindow()
{
    // No member remembers this window, unlike the start window, so a loaded one is looked up by
    // its type.
    QPointer<DesignWindow> form = shell.windows.find<DesignWindow>();
    return shell.showWindow(form, [this] { return new DesignWindow(*this); });
}

CellSizeEntry* BrimmeckProgram::showCellSizeEntry()
{
    QPointer<CellSizeEntry> window = shell.windows.find<CellSizeEntry>();
    return shell.showWindow(window, [this] { return new CellSizeEntry(*this); });
}

std::array<QString, kFactorSlots> DesignationNames(const BrimmeckProgram& program)
{
    const std::optional<std::array<QString, kFactorSlots>>& cut = program.dataEntry.state.CutFactorNames;
    return cut ? *cut : program.problem.design.FactorNames;
}

std::array<QString, kFactorSlots> SourceLabelNames(const BrimmeckProgram& program)
{
    return ShortenedFactorNames(program.problem.design, 1);
}

std::array<QString, kFactorSlots> NestingStatementNames(const BrimmeckProgram& program)
{
    const std::optional<std::array<QString, kFactorSlots>>& cut = program.dataEntry.state.CutFactorNames;
    return cut ? *cut : SourceLabelNames(program);
}

void Main(BrimmeckProgram& program, const QString& programFolder)
{
    StartShell(program.shell, programFolder);
    // Brimmeck writes to Word from version 6 on; an older Word counts as
    // none, which hides the Word commands.
    const WordInterface wordPath = WordInterfaceOf(program.shell.system.WordVersion);
    if (wordPath == WordInterface::None || wordPath == WordInterface::Dde)
        program.shell.system.WordVersion = kWordNotOffered;
    // Comes last, so that the first window appears with the Word version already settled.
    program.showStartWindow();
}

}  // namespace brimmeck
