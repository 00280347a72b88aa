#pragma once
// A data set that the save question asks about and saves: the score texts
// Data OK accepted last, the file layout they are written in, and whether
// the window that holds them shows edits Data OK has not accepted yet. The
// data grid's data set is the question's default; a program window that
// keeps a data set of its own, with a layout of its own, hands the
// question that one while it is the data set in force.

#include "common/dataentry/dataformat.h"

#include <QStringList>

class SavableDataSet {
public:
    virtual ~SavableDataSet() = default;

    // The accepted score texts, as the data file is to hold them.
    virtual QStringList acceptedTexts() const = 0;
    // The layout the texts are written in (through the atomic writer).
    virtual const DataFileFormat& fileFormat() const = 0;
    // True while the window shows scores Data OK has not accepted: a save
    // would not write what the user sees, so it waits for Data OK.
    virtual bool scoresEditedSinceCheck() const = 0;
};
