#pragma once
// Every message box and input box goes through the installed Prompter, so a
// test can answer it and read what the user would have seen.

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

class Prompter {
public:
    virtual ~Prompter() = default;
    // Shows the prompt with the buttons and icon of `buttonsAndIcon` and
    // returns the answer code of the button pressed.
    virtual int MsgBox(const QString& prompt, int buttonsAndIcon, const QString& title) = 0;
    // Asks for a line of text; no value when the user cancels.
    virtual std::optional<QString> InputBox(const QString& prompt, const QString& title,
                                            const QString& initial) = 0;
};

// The installed prompter. Until one is installed, every box answers as if
// its default (first) button were pressed, which lets the engines run in
// tools that have no user.
Prompter& prompter();
void installPrompter(Prompter* prompter);
