/*
 * Opens the printing library by its `printerLibrary` entry point, from folders the caller names
 * or, in Printing, once for the process, with failure thrown as a BasicError.
 */
#include "platform/printerlibrary.h"

#include "platform/modulelibrary.h"

namespace {

const QString kFileName = QStringLiteral(PRINTER_LIBRARY_FILE_NAME);

}  // namespace

PrinterLibrary* LoadPrinterLibrary(const QStringList& folders, QString& why)
{
    return LoadModuleLibrary<PrinterLibrary>(kFileName, folders, "printerLibrary", why);
}

PrinterLibrary& Printing()
{
    return OpenedModuleLibrary<PrinterLibrary>(QStringLiteral("printing"), kFileName,
                                               QStringLiteral(PRINTER_LIBRARY_BUILD_FOLDER), "printerLibrary");
}
