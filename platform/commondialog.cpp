/*
 * Builds a request from the dialog's properties, hands it to the prompter and writes the answer
 * back into the same properties, which the next request is built from. An empty answer counts as a
 * cancel: no property changes, and cancelled() decides whether the caller sees an error.
 */
#include "platform/commondialog.h"

#include "platform/basicerror.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

FileDialogRequest CommonDialog::request() const
{
    return {DialogTitle, Filter, DefaultExt, FileName, Flags, InitDir, HelpFile, HelpContext};
}

void CommonDialog::chosen(const QString& path)
{
    FileName = path;
    InitDir = QFileInfo(path).absolutePath();
}

void CommonDialog::cancelled() const
{
    if (CancelError)
        throw BasicError(BasicError::CancelError);
}

void CommonDialog::ShowOpen()
{
    if (auto path = prompter().ShowOpen(request()))
        chosen(*path);
    else
        cancelled();
}

void CommonDialog::ShowSave()
{
    auto path = prompter().ShowSave(request());
    if (!path)
        return cancelled();
    // Only a name without a suffix gets the extension: "study.v2" already has the suffix "v2" and
    // stays as it is. This comes before chosen(), so that FileName holds the completed name.
    if (!DefaultExt.isEmpty() && !path->isEmpty() && QFileInfo(*path).suffix().isEmpty())
        *path += QLatin1Char('.') + DefaultExt;
    chosen(*path);
}

void CommonDialog::ShowPrinter()
{
    if (!prompter().ShowPrinter({DialogTitle, Flags}))
        cancelled();
}

void CommonDialog::ShowFont()
{
    const auto font = prompter().ShowFont({DialogTitle, Flags, FontName, FontSize, FontBold, FontItalic});
    if (!font)
        return cancelled();
    FontName = font->name;
    FontSize = font->size;
    FontBold = font->bold;
    FontItalic = font->italic;
}

QString DocumentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}
