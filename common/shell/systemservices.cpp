/*
 * Answers the shell's questions about the system and runs the printer set-up dialog. The functions
 * keep no state here: a result is returned, written into the caller's SystemState or, for the
 * decimal separator, set for the whole process.
 */
#include "common/shell/systemservices.h"

#include "common/shell/hiddenhelperwindow.h"
#include "common/shell/shell.h"
#include "platform/basic.h"
#include "platform/basicerror.h"
#include "platform/prompter.h"
#include "platform/wordstandin.h"

QString GetLocaleDecimalSeparator()
{
    return QString(systemDecimalSeparator());
}

void SetDecimalSeparator(const QString& separator)
{
    // Only the first character is used, and front() needs a text that is not empty.
    if (!separator.isEmpty())
        setDecimalSeparator(separator.front());
}

QString GetWindowsPlatform(SystemState& system)
{
    system.WindowsPlatform = QStringLiteral("NT");
    return system.WindowsPlatform;
}

void ForceNumLockOn(SystemState&)
{
}

void RestoreNumLock(const SystemState&)
{
}

void DetectWordVersion(SystemState& system)
{
    system.WordVersion = ReportedWordVersion();
}

void ShowPrinterSetup(Shell& shell)
{
    CommonDialog& dialog = shell.helperWindow()->printerDialog;
    // This makes a cancel arrive as a BasicError, which the handler below tells apart by its
    // number.
    dialog.CancelError = true;
    dialog.DialogTitle = QStringLiteral("Printer Setup");
    dialog.Flags = PrinterDialogFlags::PrintSetup;
    try {
        dialog.ShowPrinter();
    } catch (const BasicError& error) {
        if (error.number() != BasicError::CancelError)
            prompter().MsgBox(QStringLiteral("Error #%1").arg(error.number()),
                              MsgBoxStyle::OKOnly | MsgBoxStyle::Critical,
                              shell.profile.programName);
    }
}

void WordDocumentFolder(SystemState& system)
{
    const QString& path = system.WordDocument;
    // The last character is left out of the search, so "/a/b/" gives "/a/" just as "/a/b.doc"
    // does.
    const qsizetype slash = path.left(path.size() - 1).lastIndexOf(QLatin1Char('/'));
    if (slash >= 0)
        system.WordDocumentDir = path.left(slash + 1);
}
