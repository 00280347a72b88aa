#pragma once
// The hidden helper window, loaded at start-up and unloaded last, never
// shown. It holds what every window shares: the common dialog for printer
// dialogs, one common dialog for each kind of file, a hidden picture box for
// window pictures, a hidden text box for conversations with the word
// processor, and the program's icon.

#include "common/shell/programwindow.h"
#include "platform/commondialog.h"

#include <array>

class QLabel;
class QLineEdit;
class Shell;

// The kinds of file the program's dialogs choose.
enum class FileKind { Data, Word, TransformedValues };

class HiddenHelperWindow : public ProgramWindow {
    Q_OBJECT
public:
    // Loads the window hidden and registers it with `shell`.
    explicit HiddenHelperWindow(Shell& shell);

    CommonDialog printerDialog;
    QLabel* pictureBox;
    // The hidden text box, made the first time it is asked for: a text box
    // lays out its text in the program's font as it is made, which would
    // load that font at start-up for a box that is never shown.
    QLineEdit* wordTextBox();

    // The file dialog of one kind of file. Each kind keeps its own last name
    // and folder, so that a dialog never proposes a file of another kind;
    // all start in the user's documents folder.
    CommonDialog& fileDialog(FileKind kind) { return fileDialogs_[size_t(kind)]; }
    // Forgets the last name of every kind; the folders stay.
    void clearFileNames();

private:
    void createControls();
    // The window has no events of its own: it is never shown.
    void connectEvents() {}
    void onLoad();

    std::array<CommonDialog, 3> fileDialogs_;
    QLineEdit* wordTextBox_ = nullptr;
};
