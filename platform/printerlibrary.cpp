#include "platform/printerlibrary.h"

#include "platform/basicerror.h"
#include "platform/modulelibrary.h"

namespace {

const QString kFileName = QStringLiteral(PRINTER_LIBRARY_FILE_NAME);

}  // namespace

PrinterLibrary* LoadPrinterLibrary(const QStringList& folders, QString& why)
{
    using EntryPoint = PrinterLibrary* (*)();
    const auto entry = reinterpret_cast<EntryPoint>(OpenModuleEntry(kFileName, folders, "printerLibrary", why));
    return entry ? entry() : nullptr;
}

PrinterLibrary& Printing()
{
    static QString why;
    static PrinterLibrary* const library = LoadPrinterLibrary(ModuleFolders(QStringLiteral(PRINTER_LIBRARY_BUILD_FOLDER)), why);
    if (!library)
        throw BasicError(BasicError::ComponentMissing,
                         QStringLiteral("The printing library %1 cannot be loaded: %2").arg(kFileName, why));
    return *library;
}
