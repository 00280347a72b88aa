#pragma once
// Menu commands that the start windows of every program run alike.

class QWidget;
class Shell;

// Run Maximized switched on or off from `window`'s menu: the preference
// becomes "True" or "False" and is stored at once, and the window is
// maximized or brought back to its normal size.
void SwitchRunMaximized(Shell& shell, QWidget* window, bool on);

// Online Information: the program's own help file at its questions and
// answers, in the user's web browser.
void OpenOnlineInformation(const Shell& shell);
