#pragma once
// The two ways work ends. ExitProgram is the one way out of the program:
// every exit path sets ExitRequested and calls it. ResetProblem clears what
// belongs to the current problem and unloads the windows; the exit routine
// runs it last, and Restart and New Problem run it to start a new problem.

#include <functional>

class Shell;

// Offers to close a word processor that holds a document of this run (for
// the versions that need it), asks the save question unless it was answered,
// closes help, gives back the decimal separator and ends the program with
// ResetProblem. Returns with everything as it was when the user cancels the
// save question.
void ExitProgram(Shell& shell);

// Unloads every window from the last loaded to the first (the hidden helper
// window stays unless the program is ending), makes the problem anew (the
// shell's flags and result-window state, and through the program its whole
// problem value), puts the options back to the preferences and, when the
// program is ending, ends it. The "save question answered" mark goes with
// the old problem, so that every problem with unsaved data is asked about.
void ResetProblem(Shell& shell);

// New Problem and Restart: the save question, then `beforeReset` (a
// window's own clearing, when it has one) and ResetProblem. False, with
// nothing reset, when the user cancelled at the save question.
bool StartNewProblem(Shell& shell, const std::function<void()>& beforeReset = {});
