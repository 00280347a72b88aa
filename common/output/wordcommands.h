#pragma once
// The Word output commands as the windows run them. The document is chosen
// in the helper window's dialog for Word documents, which keeps the name
// chosen last for its next use, and the Word state of the run is the shell's: the version
// found at start-up, and the document of the last command with its folder,
// which the exit routine names when it offers to close Word.

#include "common/wordout/wordoutput.h"

#include <functional>

class Shell;

// The dialog that chooses the document: Save As for a new document, Open
// for an existing one.
enum class WordDialog { Save, Open };

// One command of the Word output, given the run's Word state and the
// dialog to choose its document in.
using WordCommand = std::function<void(WordOutputState& state, const FileChooser& dialog)>;

// Runs the command on the shell's Word state. The document and folder the
// command leaves go back to the shell whatever its outcome: a document once
// chosen stays the run's document even when writing it fails, and an empty
// typed name leaves none. True when the user chose a document in the
// dialog (false after a cancel, and for a typed name).
bool RunWordCommand(Shell& shell, WordDialog dialog, const WordCommand& command);
