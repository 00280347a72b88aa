#include "programs/lisketh/liskethprogram.h"

#include "common/shell/recentfiles.h"
#include "common/shell/startup.h"
#include "programs/lisketh/comparisons/comparisontablewindow.h"
#include "programs/lisketh/graph/groupmeansgraph.h"
#include "programs/lisketh/shell/liskethstartwindow.h"

#include <QCoreApplication>

namespace lisketh {

LiskethProgram::LiskethProgram() : shell(LiskethProfile(), *this) {}

void LiskethProgram::PromptSaveChanges()
{
    dataEntry.PromptSaveChanges();
}

void LiskethProgram::resetProgramState()
{
    current = LiskethProblem{};
    dataEntry.startProblem();
    analysisWindows.startProblem();
    plots.startProblem();
}

void LiskethProgram::endProgram()
{
    QCoreApplication::quit();
}

GridVariant LiskethProgram::gridVariant() const
{
    return current.RepeatedMeasures ? GridVariant::LiskethTreatments : GridVariant::LiskethGroups;
}

// The profile's factor limit is the most groups, as the records count them.
ProgramProfile LiskethProfile()
{
    return {.programName = QStringLiteral("Lisketh"),
            .settingsApplication = QStringLiteral("Lisketh_Setup"),
            .helpFileName = QStringLiteral("Lisketh.html"),
            .aboutCaption = QStringLiteral("About Specific Comparisons"),
            .versionLabel = QStringLiteral("Version 3.0.0"),
            .maxScores = kMaxScores,
            .maxFactors = kMaxGroups,
            .recordLayout = RecordLayout::GroupsWithDesignType};
}

LiskethStartWindow* LiskethProgram::showStartWindow()
{
    return shell.showWindow(startWindow, [this] { return new LiskethStartWindow(*this); });
}

void LiskethWiring::showStartWindow()
{
    program_.showStartWindow();
}

void LiskethWiring::showDataEntry()
{
    program_.dataEntry.useVariant(program_.gridVariant());
    program_.dataEntry.show();
}

// The grid hides itself before it asks for the comparisons set-up.
void LiskethWiring::showAnalysisDesign()
{
    OpenComparisonSetup(program_);
}

// The table window was hidden, not unloaded, when the graph opened: it
// shows again as it was.
void LiskethWiring::showTableWindow()
{
    if (ComparisonTableWindow* table = program_.shell.windows.find<ComparisonTableWindow>()) {
        table->show();
        table->raise();
        table->activateWindow();
    }
}

void LiskethWiring::showGroupMeansGraph()
{
    ShowGroupMeansGraph(program_);
}

// Groups without labels of their own are recorded by their letters (A, B,
// C ...), as the hand-over to the grid cuts their generic names; the record
// then reads back as labelled groups. Beyond 26 groups the generic names
// have no letters of their own and the names stay empty.
RecentFile LiskethWiring::currentDesignRecord() const
{
    RecentFile record = DesignRecord(program_.problem.design);
    record.RepeatedMeasures = program_.current.RepeatedMeasures ? QStringLiteral("Yes") : QStringLiteral("No");
    const int k = int(record.GroupNames.size());
    if (!record.HasLabels && k > 0 && k <= 26) {
        for (int j = 1; j <= k; ++j)
            record.GroupNames[j - 1] = GenericGroupName(j, k).left(1);
        record.HasLabels = true;
    }
    return record;
}

void Main(LiskethProgram& program, const QString& programFolder)
{
    StartShell(program.shell, programFolder);
    program.showStartWindow();
}

}  // namespace lisketh
