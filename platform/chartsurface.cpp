#include "platform/chartsurface.h"

#include "platform/basicerror.h"
#include "platform/modulelibrary.h"

QString ChartLibraryFileName()
{
    return QStringLiteral(CHART_LIBRARY_FILE_NAME);
}

ChartLibrary* LoadChartLibrary(const QStringList& folders, QString& why)
{
    using EntryPoint = ChartLibrary* (*)();
    const auto entry = reinterpret_cast<EntryPoint>(OpenModuleEntry(ChartLibraryFileName(), folders, "chartLibrary", why));
    return entry ? entry() : nullptr;
}

ChartLibrary& Charts()
{
    static QString why;
    static ChartLibrary* const library = LoadChartLibrary(ModuleFolders(QStringLiteral(CHART_LIBRARY_BUILD_FOLDER)), why);
    if (!library)
        throw BasicError(BasicError::ComponentMissing,
                         QStringLiteral("The chart library %1 cannot be loaded: %2").arg(ChartLibraryFileName(), why));
    return *library;
}
