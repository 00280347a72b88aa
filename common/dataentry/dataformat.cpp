/*
 * Forwards the standard format to the common data file functions and hands out one shared instance
 * of it.
 */
#include "common/dataentry/dataformat.h"

DataFileContents DataFileFormat::read(const QString& path) const
{
    return ReadDataFile(path);
}

void DataFileFormat::write(const QString& path, const QStringList& texts) const
{
    WriteDataFile(path, texts);
}

const DataFileFormat& StandardDataFileFormat()
{
    static const DataFileFormat format;
    return format;
}
