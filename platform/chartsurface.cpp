/*
 * Finds and opens the chart library by its file name and its exported function `chartLibrary`,
 * either from given folders or through the lookup that Charts uses.
 */
#include "platform/chartsurface.h"

#include "platform/modulelibrary.h"

QString ChartLibraryFileName()
{
    return QStringLiteral(CHART_LIBRARY_FILE_NAME);
}

ChartLibrary* LoadChartLibrary(const QStringList& folders, QString& why)
{
    return LoadModuleLibrary<ChartLibrary>(ChartLibraryFileName(), folders, "chartLibrary", why);
}

ChartLibrary& Charts()
{
    return OpenedModuleLibrary<ChartLibrary>(QStringLiteral("chart"), ChartLibraryFileName(),
                                             QStringLiteral(CHART_LIBRARY_BUILD_FOLDER), "chartLibrary");
}
