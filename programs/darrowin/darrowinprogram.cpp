#include "programs/darrowin/darrowinprogram.h"

#include "common/shell/startup.h"
#include "platform/prompter.h"
#include "programs/darrowin/shell/form1.h"

#include <QCoreApplication>

#include <numeric>

namespace darrowin {

int GroupDesign::scoreCount() const
{
    return std::accumulate(sizes.begin(), sizes.end(), 0);
}

DarrowinProgram::DarrowinProgram() : shell(DarrowinProfile(), *this) {}

void DarrowinProgram::resetProgramState()
{
    problem.design.ProblemLabel.clear();
    groups.useLabels = false;
    problem.scores.DataTransformed = false;
}

void DarrowinProgram::endProgram()
{
    QCoreApplication::quit();
}

// Darrowin's records name groups, not crossed factors: until they are read
// in their own layout, a limit of one factor leaves every stored record out
// of the list rather than opening it under a wrong design.
ProgramProfile DarrowinProfile()
{
    return {.programName = QStringLiteral("Darrowin"),
            .settingsApplication = QStringLiteral("Darrowin_Setup"),
            .helpFileName = QStringLiteral("Darrowin.html"),
            .aboutCaption = QStringLiteral("About One-Way Analysis of Variance"),
            .versionLabel = QStringLiteral("Version 3.0.0"),
            .maxScores = kMaxScores,
            .maxFactors = 1,
            .recordLayout = RecordLayout::Factorial};
}

Form1* DarrowinProgram::showStartWindow()
{
    return shell.showWindow(form1, [this] { return new Form1(*this); });
}

void DarrowinWiring::showDataEntry()
{
    prompter().MsgBox(QStringLiteral("Data entry is not available in this version of Darrowin."),
                      MsgBoxStyle::OKOnly | MsgBoxStyle::Exclamation,
                      QStringLiteral("Not Available!"));
    if (program_.form1)
        program_.form1->show();
}

void Main(DarrowinProgram& program, const QString& programFolder)
{
    StartShell(program.shell, programFolder);
    program.showStartWindow();
}

}  // namespace darrowin
