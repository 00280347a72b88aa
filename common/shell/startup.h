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

// Tells the user, once, at start-up, that the settings file could not be
// read (too large, too many values, no ordinary file) and that the program
// runs on its defaults; says nothing when it was read or there is none.
// Every program calls it once its stored preferences are read.
void ReportUnreadSettings(Shell& shell);
