#include "common/output/wordcommands.h"

#include "common/shell/hiddenhelperwindow.h"
#include "common/shell/shell.h"
#include "platform/basicerror.h"
#include "platform/commondialog.h"

bool RunWordCommand(Shell& shell, WordDialog kind, const WordCommand& command)
{
    SystemState& system = shell.system;
    WordOutputState state;
    state.WordVersion = system.WordVersion;
    state.WordDocument = system.WordDocument;
    state.WordDocumentDir = system.WordDocumentDir;

    // The file name is left as the last use of the Word documents' dialog
    // set it, so that the dialog proposes the document chosen last.
    CommonDialog& dialog = shell.helperWindow()->fileDialog(FileKind::Word);
    bool chosen = false;
    const FileChooser chooser = [&](const FileDialogRequest& request) -> std::optional<QString> {
        dialog.CancelError = true;
        dialog.DialogTitle = request.title;
        dialog.Filter = request.filter;
        dialog.DefaultExt = request.defaultExt;
        dialog.Flags = request.flags;
        dialog.HelpFile = system.HelpFilePath;
        dialog.HelpContext = request.helpContext;
        try {
            if (kind == WordDialog::Save)
                dialog.ShowSave();
            else
                dialog.ShowOpen();
        } catch (const BasicError& error) {
            // The user's cancel is the dialog's only failure.
            Q_ASSERT(error.number() == BasicError::CancelError);
            return std::nullopt;
        }
        chosen = true;
        return dialog.FileName;
    };
    command(state, chooser);

    system.WordDocument = state.WordDocument;
    system.WordDocumentDir = state.WordDocumentDir;
    return chosen;
}
