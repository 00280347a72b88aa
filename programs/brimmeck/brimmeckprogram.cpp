#include "programs/brimmeck/brimmeckprogram.h"

#include "common/shell/startup.h"
#include "programs/brimmeck/design/form3.h"
#include "programs/brimmeck/shell/form1.h"

namespace brimmeck {

BrimmeckProgram::BrimmeckProgram() : shell(BrimmeckProfile())
{
    shell.resetProgramState = [this] { ResetBrimmeckDesign(*this); };
}

ProgramProfile BrimmeckProfile()
{
    ProgramProfile profile;
    profile.programName = QStringLiteral("Brimmeck");
    profile.settingsApplication = QStringLiteral("Brimmeck_Setup");
    profile.helpFileName = QStringLiteral("Brimmeck.html");
    profile.aboutCaption = QStringLiteral("About Factorial Analysis of Variance");
    profile.versionLabel = QStringLiteral("Version 3.0.0");
    profile.suiteName = QStringLiteral("Behavioural Statistics Suite");
    profile.maxScores = kMaxScores;
    profile.maxFactors = kMaxFactors;
    return profile;
}

Form1* BrimmeckProgram::showStartWindow()
{
    if (!form1 || !shell.windows.isLoaded(form1))
        form1 = new Form1(*this);
    form1->show();
    form1->raise();
    form1->activateWindow();
    return form1;
}

Form3* BrimmeckProgram::showDesignWindow()
{
    Form3* form = shell.windows.find<Form3>();
    if (!form)
        form = new Form3(*this);
    form->show();
    form->raise();
    form->activateWindow();
    return form;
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
