#include "platform/commondialog.h"

#include "platform/basicerror.h"

FileDialogRequest CommonDialog::request() const
{
    return {DialogTitle, Filter, DefaultExt, FileName, Flags};
}

void CommonDialog::cancelled() const
{
    if (CancelError)
        throw BasicError(BasicError::CancelError);
}

void CommonDialog::ShowOpen()
{
    if (auto path = prompter().ShowOpen(request()))
        FileName = *path;
    else
        cancelled();
}

void CommonDialog::ShowSave()
{
    if (auto path = prompter().ShowSave(request()))
        FileName = *path;
    else
        cancelled();
}

void CommonDialog::ShowPrinter()
{
    if (!prompter().ShowPrinter({DialogTitle, Flags}))
        cancelled();
}
