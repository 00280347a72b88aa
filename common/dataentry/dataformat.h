#pragma once
// How a program reads and writes its data file. The standard format is the
// common data file (ReadDataFile, WriteDataFile); a program with a file of
// its own derives from it and keeps the same contract: a refused line is
// reported in the contents, a failed read or write throws BasicError.

#include "common/dataentry/datafile.h"

class DataFileFormat {
public:
    virtual ~DataFileFormat() = default;

    virtual DataFileContents read(const QString& path) const;
    virtual void write(const QString& path, const QStringList& texts) const;
};

// The common data file, for programs without a file of their own.
const DataFileFormat& StandardDataFileFormat();
