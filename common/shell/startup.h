#pragma once
// The start-up steps every program of the suite runs before it shows its
// start window.

#include <QString>

class Shell;

// The steps every program takes first: the file-size limit signal
// ignored, the program folder and its help file, the operating-system
// family, the Word version, the hidden helper window, NumLock, and the
// screen scale and interface font.
void StartSystemServices(Shell& shell, const QString& programFolder);

// The file-size limit signal ignored (a write past the limit fails as on a
// full disk), program folder and help file, operating-system family, Word
// version, the hidden helper window, NumLock, screen scale and interface
// font, the preferences (the stored decimal separator is put in force for
// the process at once) and the recent-files list.
void StartShell(Shell& shell, const QString& programFolder);
