#include "common/shell/startup.h"

#include "common/shell/layout.h"
#include "common/shell/preferences.h"
#include "common/shell/shell.h"
#include "common/shell/systemservices.h"
#include "platform/prompter.h"
#include "platform/screen.h"
#include "platform/settingsstore.h"

#include <csignal>

void StartSystemServices(Shell& shell, const QString& programFolder)
{
    SystemState& system = shell.system;
    // A file that would outgrow the user's file-size limit is then a failed
    // write (reported as a full disk, its temporary file removed) instead of
    // the end of the program.
    std::signal(SIGXFSZ, SIG_IGN);
    system.AppFolder = programFolder;
    if (!system.AppFolder.endsWith(QLatin1Char('/')))
        system.AppFolder += QLatin1Char('/');
    system.HelpFilePath = system.AppFolder + shell.profile.helpFileName;
    GetWindowsPlatform(system);
    DetectWordVersion(system);
    shell.loadHelperWindow();
    ForceNumLockOn(system);

    LayoutGlobals& layout = shell.layout;
    layout.screen = PrimaryScreenMetrics();
    layout.UIFontName = InterfaceFontFor(layout.screen.widthPixels);
    layout.LayoutScale = LayoutScaleFor(layout.screen.widthPixels);
    layout.UIFontSize = 9.75f;
}

void StartShell(Shell& shell, const QString& programFolder)
{
    StartSystemServices(shell, programFolder);
    SystemState& system = shell.system;
    system.InitialDecimalSeparator = GetLocaleDecimalSeparator();
    ReadPreferences(shell.settings(), system.InitialDecimalSeparator, shell.preferences);
    // Numbers are written and read with the chosen separator from the start,
    // so that a table never mixes the two.
    SetDecimalSeparator(shell.preferences.DecimalSeparator);

    ReadRecentFiles(shell.settings(), shell.profile.maxScores, shell.recent,
                    shell.profile.maxFactors, shell.profile.recordLayout);
    ReportUnreadSettings(shell);
}

void ReportUnreadSettings(Shell& shell)
{
    if (shell.settings().damaged())
        prompter().MsgBox(QStringLiteral("The settings file %1 could not be read (it may be "
                                         "damaged, too large or no ordinary file).  The program "
                                         "starts with its default settings and leaves the file "
                                         "as it is.")
                              .arg(shell.settings().fileName()),
                          MsgBoxStyle::OKOnly | MsgBoxStyle::Exclamation,
                          QStringLiteral("Settings Not Read!"));
}
