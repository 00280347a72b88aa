#pragma once
// What the shell asks of the program it runs. The program implements every
// one of them, so the compiler checks that none is missing; a test gives the
// shell its own.

class ShellProgram {
public:
    virtual ~ShellProgram() = default;

    // The save question asked before the data are given up (exit, restart,
    // new problem). Sets ExitCancelled when the user chose to stay.
    virtual void PromptSaveChanges() = 0;
    // The program's own part of the problem reset: everything that belongs to
    // one problem (design and choices, scores of every data set, analysis,
    // plot and result state) is replaced whole by a new problem's value.
    // What belongs to the run (preferences, recent files, the Word document,
    // window geometry) stays.
    virtual void resetProgramState() = 0;
    // Ends the run once the exit routine has unloaded every window.
    virtual void endProgram() = 0;
};
