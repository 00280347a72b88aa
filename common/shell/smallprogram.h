#pragma once
// The start-up module of the small programs: tools of one or two working
// windows that compute a table from a few typed values and keep no data
// (nothing to save, no problem to reset). They run on the same shell, window
// base and program body as the analysis programs; what they share beyond it
// is here: the profile built from the program's name (settings under
// "<Name>_Setup", help in "<Name>.html"), a start-up that keeps one
// preference, Run Maximized, and an end that unloads every window.
//
// A small program's main():
//
//     int main(int argc, char** argv)
//     {
//         orvandel::OrvandelProgram program;     // derives from SmallProgram
//         return RunSmallProgram(argc, argv, program);
//     }
//
// RunSmallProgram makes the application under the program's name, runs
// StartSmallProgram (the start-up steps, then the program's
// showStartWindow()) and the event loop until the exit routine has unloaded
// the last window. A test runs StartSmallProgram on its own program value
// instead, with its prompter and settings folder in place.

#include "common/shell/shell.h"

#include <QString>

class QWidget;

// The profile of the small program `programName` ("Orvandel"): settings
// application "<programName>_Setup", help file "<programName>.html" beside
// the executable, and the About box's caption and version label.
ProgramProfile SmallProgramProfile(const QString& programName, const QString& aboutCaption,
                                   const QString& versionLabel);

class SmallProgram : public ShellProgram {
public:
    explicit SmallProgram(ProgramProfile profile);

    // A small program holds no data: there is nothing to save at exit and
    // nothing of a problem to reset; the exit routine unloads every window,
    // the hidden helper window last, and ends the run.
    void PromptSaveChanges() override {}
    void resetProgramState() override {}
    // Quits the event loop.
    void endProgram() override;

    // Shows the program's start window, loading it when it is not loaded,
    // and gives it.
    virtual QWidget* showStartWindow() = 0;

    Shell shell;
};

// The start-up of a small program, in order: the program folder and its
// help file, the system services (operating-system family, Word version,
// NumLock), the hidden helper window, the screen scale and interface font,
// the one stored preference ("Run_Maximized": only the exact text "True"
// runs the windows maximized), a word to the user when the settings file
// could not be read, then the start window. Returns the start
// window.
QWidget* StartSmallProgram(SmallProgram& program, const QString& programFolder);

// The body of a small program's main(): the application named after the
// program, StartSmallProgram from the executable's folder, the event loop.
int RunSmallProgram(int argc, char** argv, SmallProgram& program);
