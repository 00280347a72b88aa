/*
 * Sets up the helper window's file dialog anew for each choice of a data file and turns a
 * cancelled dialog into an empty result.
 */
#include "common/dataentry/datafiledialog.h"

#include "common/shell/hiddenhelperwindow.h"
#include "common/shell/shell.h"
#include "platform/basicerror.h"
#include "platform/commondialog.h"

std::optional<QString> ChooseDataFileToOpen(Shell& shell)
{
    CommonDialog& dialog = shell.helperWindow()->fileDialog(FileKind::Data);
    // Makes Cancel throw from ShowOpen, so that it ends in the catch below.
    dialog.CancelError = true;
    dialog.DialogTitle = QStringLiteral("Open File");
    dialog.Filter = QStringLiteral("Data Files | *.dat|All Files | *.*");
    dialog.Flags = 4116;
    dialog.HelpFile = shell.system.HelpFilePath;
    dialog.HelpContext = 60;
    dialog.DefaultExt.clear();
    try {
        dialog.ShowOpen();
    } catch (const BasicError&) {
        // DataFilePath is left as it was.
        return std::nullopt;
    }
    shell.flags.DataFilePath = dialog.FileName;
    return dialog.FileName;
}
