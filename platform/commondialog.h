#pragma once
// The common dialog that every window shares for its open, save and printer
// dialogs. Its properties keep what one use set until the next use changes
// them: the file name chosen last is what the next dialog proposes.

#include "platform/prompter.h"

#include <QString>

class CommonDialog {
public:
    // With CancelError set, a cancelled dialog throws BasicError 32755
    // (CancelError); without it a cancel leaves FileName as it was.
    bool CancelError = false;
    QString DialogTitle;
    QString Filter;
    QString DefaultExt;
    int Flags = 0;
    QString FileName;

    void ShowOpen();
    void ShowSave();
    void ShowPrinter();

private:
    FileDialogRequest request() const;
    void cancelled() const;
};
