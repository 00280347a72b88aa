/*
 * Runs a small program on the shared shell: RunSmallProgram hands RunProgram a callback that
 * starts the program from the folder it receives. The callback holds the program by reference, so
 * the program must outlive the run.
 */
#include "common/shell/smallprogram.h"

#include "common/shell/preferences.h"
#include "common/shell/programmain.h"
#include "common/shell/startup.h"

#include <QCoreApplication>
#include <QWidget>

ProgramProfile SmallProgramProfile(const QString& programName, const QString& aboutCaption,
                                   const QString& versionLabel)
{
    return {.programName = programName,
            .settingsApplication = programName + QStringLiteral("_Setup"),
            .helpFileName = programName + QStringLiteral(".html"),
            .aboutCaption = aboutCaption,
            .versionLabel = versionLabel};
}

// Shell's constructor only stores the reference, so *this can be passed before the program is
// fully constructed.
SmallProgram::SmallProgram(ProgramProfile profile) : shell(std::move(profile), *this) {}

void SmallProgram::endProgram()
{
    QCoreApplication::quit();
}

QWidget* StartSmallProgram(SmallProgram& program, const QString& programFolder)
{
    Shell& shell = program.shell;
    StartSystemServices(shell, programFolder);
    // This must precede showStartWindow, because Shell::windowDesign copies the preference as a
    // window loads.
    ReadRunMaximized(shell.settings(), shell.preferences);
    ReportUnreadSettings(shell);
    return program.showStartWindow();
}

int RunSmallProgram(int argc, char** argv, SmallProgram& program)
{
    return RunProgram(argc, argv, program.shell.profile.programName,
                      [&](const QString& folder) { return StartSmallProgram(program, folder); });
}
