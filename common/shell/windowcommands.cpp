/*
 * Carries a print command from the dialog to the finished job or the failure message, and copies
 * text to the clipboard. RunPrintCommand brings a cancel, a dialog error and a printing error to
 * one handler, which abandons the job and then lets ReportPrintFailure choose the message.
 */
#include "common/shell/windowcommands.h"

#include "common/shell/layout.h"
#include "platform/basic.h"
#include "platform/basicerror.h"
#include "platform/busypointer.h"
#include "platform/commondialog.h"
#include "platform/prompter.h"

#include <QClipboard>
#include <QGuiApplication>

bool RunPrintCommand(CommonDialog& dialog, const QString& dialogTitle, const QString& programTitle,
                     const PrintJob& job)
{
    try {
        // Without this a cancel would not arrive as an error, and the job would be printed.
        dialog.CancelError = true;
        dialog.DialogTitle = dialogTitle;
        dialog.Flags = PrinterDialogFlags::PrintToFile;
        dialog.ShowPrinter();
        busyPointer().showBusy();
        job.print();
        busyPointer().showDefault();
        return true;
    } catch (const BasicError& error) {
        busyPointer().showDefault();
        // The failure reported is the first one: the pages printed before
        // it, ended by the abandon, may fail to reach a PDF in their turn.
        try {
            // This runs after a cancelled dialog too, when print was never called, so abandon must
            // cope with having nothing to close.
            job.abandon();
        } catch (const BasicError&) {
        }
        ReportPrintFailure(error, programTitle);
        return false;
    }
}

void ReportPrintFailure(const BasicError& error, const QString& programTitle)
{
    using namespace MsgBoxStyle;
    switch (error.number()) {
    // A cancel is the user's own choice and needs no message.
    case BasicError::CancelError:
        return;
    case BasicError::PrinterError:
        prompter().MsgBox(QStringLiteral("The printer is not ready, or jammed, or out of paper.  "
                                         "Please correct the condition and retry."),
                          OKOnly | Exclamation, QStringLiteral("Printer problem!"));
        return;
    case BasicError::DeviceUnavailable:
        prompter().MsgBox(QStringLiteral("The printer is unavailable or not ready.  "
                                         "Please correct the condition and retry."),
                          OKOnly | Exclamation, QStringLiteral("Printer Problem!"));
        return;
    case BasicError::Overflow:
        prompter().MsgBox(QStringLiteral("Overflow"), OKOnly | Critical, programTitle);
        return;
    default:
        prompter().MsgBox(QStringLiteral("Error #") + Str(error.number()), OKOnly | Critical,
                          programTitle);
        return;
    }
}

void CopyTextToClipboard(QWidget* window, const std::function<QString()>& text)
{
    busyPointer().showBusy();
    DisableFormWindow(window);
    // The text is made before the clipboard is cleared, so the old contents stay until the new
    // ones are ready.
    const QString copied = text();
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(copied);
    busyPointer().showDefault();
    EnableFormWindow(window);
}
