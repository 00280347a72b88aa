/*
 * Ends the current problem, either to leave the program or to begin another. Both ways ask about
 * unsaved data first and stop there if the user cancels; after that they meet in ResetProblem.
 * ExitRequested tells it which of the two is under way, so it must be right before the call.
 */
#include "common/shell/exitroutine.h"

#include "common/shell/hiddenhelperwindow.h"
#include "common/shell/preferences.h"
#include "common/shell/shell.h"
#include "common/shell/systemservices.h"
#include "platform/basic.h"
#include "platform/busypointer.h"
#include "platform/helpwindow.h"
#include "platform/prompter.h"
#include "platform/wordstandin.h"

namespace {

// Asks whether to close the word processor that holds this run's document;
// only the versions whose documents stay open in a running Word are asked.
void offerToCloseWord(Shell& shell)
{
    const SystemState& system = shell.system;
    if (system.WordDocument.isEmpty())
        return;
    const WordInterface wordPath = WordInterfaceOf(system.WordVersion);
    if (wordPath != WordInterface::Dde && wordPath != WordInterface::WordBasicObject)
        return;
    if (!WordSessionOpen())
        return;
    const int answer = prompter().MsgBox(
        QStringLiteral("The current Winword document, %1, contains information saved by %2."
                       "  Do you want to close Winword now?")
            .arg(system.WordDocument, shell.profile.programName),
        MsgBoxStyle::YesNo | MsgBoxStyle::Exclamation,
        QStringLiteral("Close Word for Windows?"));
    if (answer == MsgBoxAnswer::Yes)
        setWordSessionOpen(false);
}

}  // namespace

void ExitProgram(Shell& shell)
{
    busyPointer().showDefault();
    offerToCloseWord(shell);

    ProblemFlags& flags = shell.flags;
    // flags refers to the shell's own flags, so a cancel marked during the question is seen here.
    // The mark is cleared at once; left standing, it would make the next exit look cancelled.
    if (!flags.SavePromptAnswered) {
        shell.program().PromptSaveChanges();
        if (flags.ExitCancelled) {
            flags.ExitCancelled = false;
            return;
        }
    }

    WinHelp(nullptr, shell.system.HelpFilePath, HelpCommand::HELP_QUIT);
    const QString& initial = shell.system.InitialDecimalSeparator;
    if (!initial.isEmpty() && initial != QString(decimalSeparator()))
        SetDecimalSeparator(initial);
    RestoreNumLock(shell.system);
    // Last, because it unloads the windows and, with ExitRequested set, ends the program.
    ResetProblem(shell);
}

void ResetProblem(Shell& shell)
{
    // Kept in a local, since the flags are replaced as a whole further down.
    const bool exiting = shell.flags.ExitRequested;
    if (!exiting && shell.helperWindow())
        shell.helperWindow()->clearFileNames();

    // A list of its own, so that unloading can change the registry during the loop. With the
    // helper loaded first, then a start window and a grid, the grid goes first and the helper
    // last, or not at all for a new problem.
    const QList<QWidget*> loaded = shell.windows.windows();
    for (auto it = loaded.crbegin(); it != loaded.crend(); ++it) {
        if (*it == shell.helperWindow() && !exiting)
            continue;
        shell.windows.unload(*it);
    }

    // Everything of the problem is made anew, the shell's part and the
    // program's; only the way the run goes on (a new problem or the end) is
    // carried over.
    shell.flags = ProblemFlags{};
    shell.flags.ExitRequested = exiting;
    shell.results = ResultWindowsState{};
    shell.preferences.OutlierCheckSetting = TruthText(shell.preferences.OutlierCheck);
    shell.program().resetProgramState();

    busyPointer().showDefault();
    // A window that is still registered at this point keeps the program from ending.
    if (exiting && shell.windows.windows().isEmpty())
        shell.program().endProgram();
}

bool StartNewProblem(Shell& shell, const std::function<void()>& beforeReset)
{
    ProblemFlags& flags = shell.flags;
    // Cleared so that ResetProblem keeps the helper window and does not end the program. Unlike
    // ExitProgram, the question is then asked whatever SavePromptAnswered says.
    flags.ExitRequested = false;
    shell.program().PromptSaveChanges();
    if (flags.ExitCancelled) {
        flags.ExitCancelled = false;
        return false;
    }
    // Calling an empty std::function would throw. The call comes before the reset, while the
    // windows and the old problem still exist.
    if (beforeReset)
        beforeReset();
    ResetProblem(shell);
    return true;
}
