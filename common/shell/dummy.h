#pragma once
// The hidden helper window, loaded at start-up and unloaded last, never
// shown. It holds what every window shares: the common dialog for printer
// dialogs, one common dialog for each kind of file, a hidden picture box for
// window pictures, a hidden text box for conversations with the word
// processor, and the program's icon.

#include "platform/commondialog.h"

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;

// The kinds of file the program's dialogs choose.
enum class FileKind { Data, Word, TransformedValues };

class Dummy : public QWidget {
    Q_OBJECT
public:
    Dummy();

    CommonDialog CMDialog1;
    QLabel* Picture1;
    QLineEdit* Text3;

    // The file dialog of one kind of file. Each kind keeps its own last name
    // and folder, so that a dialog never proposes a file of another kind;
    // all start in the user's documents folder.
    CommonDialog& fileDialog(FileKind kind) { return fileDialogs_[size_t(kind)]; }
    // Forgets the last name of every kind; the folders stay.
    void clearFileNames();

private:
    std::array<CommonDialog, 3> fileDialogs_;
};
