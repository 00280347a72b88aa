#pragma once
// The open dialog of the data entry windows: "Open File" over data files
// (*.dat) with the help topic of opening data.

#include <QString>

#include <optional>

class Shell;

// The file the user chose, also kept as the data file's path in the shell's
// flags; nothing when the dialog was cancelled.
std::optional<QString> ChooseDataFileToOpen(Shell& shell);
