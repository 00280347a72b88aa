#pragma once
// Every message box, input box, file dialog and printer dialog goes through
// the installed Prompter, so a test can answer it and read what the user
// would have seen.

#include <QString>

#include <optional>

// Buttons, icons and answers of a message box, with the values the programs
// test for.
namespace MsgBoxStyle {
constexpr int OKOnly = 0;
constexpr int OKCancel = 1;
constexpr int AbortRetryIgnore = 2;
constexpr int YesNoCancel = 3;
constexpr int YesNo = 4;
constexpr int RetryCancel = 5;
constexpr int Critical = 16;
constexpr int Question = 32;
constexpr int Exclamation = 48;
constexpr int Information = 64;
constexpr int DefaultButton2 = 256;
constexpr int DefaultButton3 = 512;
constexpr int ButtonsMask = 7;
constexpr int IconMask = 112;
}  // namespace MsgBoxStyle

namespace MsgBoxAnswer {
constexpr int OK = 1;
constexpr int Cancel = 2;
constexpr int Abort = 3;
constexpr int Retry = 4;
constexpr int Ignore = 5;
constexpr int Yes = 6;
constexpr int No = 7;
}  // namespace MsgBoxAnswer

// What a file dialog is asked to show. The filter is written as pairs of a
// description and its patterns, separated by "|":
// "Data Files (*.dat)|*.dat|All Files (*.*)|*.*".
struct FileDialogRequest {
    QString title;
    QString filter;
    QString defaultExt;  // added to a name typed without an extension
    QString fileName;    // the name the dialog proposes
    int flags = 0;
    QString directory{};  // the folder it opens in when fileName names none
    // With the help-button flag set and a help file given, the dialog has a
    // Help button showing topic helpContext of helpFile.
    QString helpFile{};
    int helpContext = 0;
};

namespace FileDialogFlags {
constexpr int HelpButton = 16;
}  // namespace FileDialogFlags

// Flags of the printer dialog: the set-up form (choice of printer and paper)
// instead of the print form.
namespace PrinterDialogFlags {
constexpr int PrintSetup = 64;
constexpr int PrintToFile = 32;
}  // namespace PrinterDialogFlags

struct PrinterDialogRequest {
    QString title;
    int flags = 0;
};

// What the font dialog is asked to show: its title, its flags and the font
// it starts from (face, size in points, bold, italic).
struct FontDialogRequest {
    QString title;
    int flags = 0;
    QString name;
    double size = 0;
    bool bold = false;
    bool italic = false;
};

// The font the user chose in the font dialog.
struct ChosenFont {
    QString name;
    double size = 0;
    bool bold = false;
    bool italic = false;
};

class Prompter {
public:
    virtual ~Prompter() = default;
    // Shows the prompt with the buttons and icon of `buttonsAndIcon` and
    // returns the answer code of the button pressed.
    virtual int MsgBox(const QString& prompt, int buttonsAndIcon, const QString& title) = 0;
    // Asks for a line of text; no value when the user cancels.
    virtual std::optional<QString> InputBox(const QString& prompt, const QString& title,
                                            const QString& initial) = 0;
    // File dialogs: the chosen path, or no value when the user cancels.
    // Without a dialog of its own a prompter answers as a cancel.
    virtual std::optional<QString> ShowOpen(const FileDialogRequest& request);
    virtual std::optional<QString> ShowSave(const FileDialogRequest& request);
    // The printer dialog on the program's printer: true when the user
    // confirmed it, false when he cancelled.
    virtual bool ShowPrinter(const PrinterDialogRequest& request);
    // The font dialog: the chosen font, or no value when the user cancels.
    virtual std::optional<ChosenFont> ShowFont(const FontDialogRequest& request);
};

// The installed prompter. Until one is installed, every box answers as if
// its default (first) button were pressed, which lets the engines run in
// tools that have no user.
Prompter& prompter();
void installPrompter(Prompter* prompter);
