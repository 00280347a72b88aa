#pragma once
// The common dialog that every window shares for its open, save and printer
// dialogs. Its properties keep what one use set until the next use changes
// them: the file name chosen last is what the next dialog proposes, and its
// folder is where the next dialog opens when no name is proposed.

#include "platform/prompter.h"

#include <QString>

class CommonDialog {
public:
    // With CancelError set, a cancelled dialog throws BasicError 32755
    // (CancelError); without it a cancel leaves FileName as it was.
    bool CancelError = false;
    QString DialogTitle;
    QString Filter;
    // Added, after a dot, to a name chosen in the save dialog without an
    // extension ("studyA" is saved as "studyA.dat").
    QString DefaultExt;
    int Flags = 0;
    QString FileName;
    // The folder the dialog opens in while FileName is empty; each chosen
    // file's folder becomes the next one.
    QString InitDir;
    // The topic the dialog's Help button shows (with the help-button flag).
    QString HelpFile;
    int HelpContext = 0;
    // The font dialog's font, given to it and read back after it: face,
    // size in points, bold and italic.
    QString FontName;
    double FontSize = 0;
    bool FontBold = false;
    bool FontItalic = false;

    void ShowOpen();
    void ShowSave();
    void ShowPrinter();
    void ShowFont();

private:
    FileDialogRequest request() const;
    void chosen(const QString& path);
    void cancelled() const;
};

// Where file dialogs open before the user has chosen a folder: the user's
// documents folder, or the home folder where there is none.
QString DocumentsFolder();
