/*
 * Answers dialogs without a user until another prompter is installed: message boxes take their
 * first button, input boxes hand back the proposed text, and file, printer and font dialogs count
 * as cancelled.
 */
#include "platform/prompter.h"

std::optional<QString> Prompter::ShowOpen(const FileDialogRequest&)
{
    return std::nullopt;
}

std::optional<QString> Prompter::ShowSave(const FileDialogRequest&)
{
    return std::nullopt;
}

bool Prompter::ShowPrinter(const PrinterDialogRequest&)
{
    return false;
}

std::optional<ChosenFont> Prompter::ShowFont(const FontDialogRequest&)
{
    return std::nullopt;
}

namespace {

class DefaultButtonPrompter : public Prompter {
public:
    int MsgBox(const QString&, int buttonsAndIcon, const QString&) override
    {
        // The mask drops the icon and default-button bits: 36 (YesNo plus Question) becomes 4 and
        // answers Yes, and DefaultButton2 changes nothing.
        switch (buttonsAndIcon & MsgBoxStyle::ButtonsMask) {
        case MsgBoxStyle::OKCancel: return MsgBoxAnswer::OK;
        case MsgBoxStyle::AbortRetryIgnore: return MsgBoxAnswer::Abort;
        case MsgBoxStyle::YesNoCancel:
        case MsgBoxStyle::YesNo: return MsgBoxAnswer::Yes;
        case MsgBoxStyle::RetryCancel: return MsgBoxAnswer::Retry;
        default: return MsgBoxAnswer::OK;
        }
    }
    std::optional<QString> InputBox(const QString&, const QString&, const QString& initial) override
    {
        return initial;
    }
};

Prompter& fallback()
{
    static DefaultButtonPrompter instance;
    return instance;
}

Prompter*& installed()
{
    static Prompter* current = &fallback();
    return current;
}

}  // namespace

Prompter& prompter()
{
    return *installed();
}

void installPrompter(Prompter* p)
{
    // Null brings the fallback back; the pointer is kept but never deleted here, so the caller's
    // object must outlive its use.
    installed() = p ? p : &fallback();
}
