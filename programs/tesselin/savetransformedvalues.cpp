/*
 * Runs the save command for transformed values: the shared dialog is set up, shown, and its file
 * name handed to the writer. Cancelling and failing both arrive as a BasicError in one handler,
 * which reports only the failure. The path enters the results state only after a write that did
 * not throw.
 */
#include "programs/tesselin/savetransformedvalues.h"

#include "common/shell/hiddenhelperwindow.h"
#include "common/shell/shell.h"
#include "platform/basicerror.h"
#include "platform/prompter.h"
#include "programs/tesselin/transformedvalues.h"

namespace tesselin {

bool SaveTransformedValuesAs(Shell& shell, const QString& extension, const std::vector<double>& values,
                             int count)
{
    CommonDialog& dialog = shell.helperWindow()->fileDialog(FileKind::TransformedValues);
    // Makes Cancel raise an error, so ShowSave never falls through to the write.
    dialog.CancelError = true;
    dialog.DialogTitle = QStringLiteral("Save File As");
    dialog.Filter = extension == QStringLiteral("Mon") ? QStringLiteral("*.Mon|*.Mon") : QStringLiteral("*.F??|*.F??");
    const QString proposed =
        ProposedTransformedValuesName(shell.flags.DataFilePath, shell.flags.SavedFilePath, extension);
    // With no proposal, the dialog keeps whatever name it already holds.
    if (!proposed.isEmpty())
        dialog.FileName = proposed;
    dialog.DefaultExt = extension;
    dialog.Flags = 2054;
    try {
        dialog.ShowSave();
        SaveTransformedValues(dialog.FileName, values, count);
    } catch (const BasicError& error) {
        if (error.number() != BasicError::CancelError)
            ReportTransformedValuesFailure(QStringLiteral("Transformed Values Not Saved!"), dialog.FileName,
                                           error.description());
        return false;
    }
    // A failed or cancelled save has returned by now, so the earlier path survives it.
    shell.results.TransformedValuesPath = dialog.FileName;
    return true;
}

void ReportTransformedValuesFailure(const QString& title, const QString& path, const QString& reason)
{
    prompter().MsgBox(QStringLiteral("The transformed values could not be written to ") + path
                          + QStringLiteral(".  ") + reason,
                      MsgBoxStyle::OKOnly | MsgBoxStyle::Critical, title);
}

}  // namespace tesselin
