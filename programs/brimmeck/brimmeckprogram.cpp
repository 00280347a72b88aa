#include "programs/brimmeck/brimmeckprogram.h"

#include "common/shell/startup.h"
#include "programs/brimmeck/design/form3.h"
#include "programs/brimmeck/shell/form1.h"

namespace brimmeck {

BrimmeckProgram::BrimmeckProgram() : shell(BrimmeckProfile())
{
    shell.resetProgramState = [this] { ResetBrimmeckDesign(*this); };
    showDataEntry = [this] { dataEntry.show(); };
    dataEntry.currentDesignRecord = [this] { return DesignRecord(problem.design); };
    dataEntry.links.showStartWindow = [this] { showStartWindow(); };
    // "Anova Design..." always loads the design window afresh.
    dataEntry.links.showAnalysisDesign = [this] {
        if (Form3* loaded = shell.windows.find<Form3>())
            shell.windows.unload(loaded);
        choices.NestedStructureChosen = false;
        showDesignWindow();
    };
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
    program.showStartWindow();
}

}  // namespace brimmeck
