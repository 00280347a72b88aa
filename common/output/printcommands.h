#pragma once
// The print commands of the data grid and ANOVA table windows: the printer
// dialog on the shared common dialog ("Print Data" or "Print Anova Table",
// print to file ticked), then the listing on the program's printer under the
// busy pointer.
//
// A cancelled dialog ends the command without printing and without a word.
// A printer that is not ready or not there, and any other failure, is
// reported in a message box; the unfinished document is then withdrawn
// where the printer allows it and closed, so that it never reaches the
// printer merged with the next listing.

#include "common/output/printlistings.h"

class BasicError;
class CommonDialog;

// "&Print Data". `programTitle` heads the messages that have no title of
// their own. True when the whole listing went to the printer; the grid
// window then leaves its last score current, as if each cell had been read
// from the grid in turn.
bool PrintDataListing(CommonDialog& CMDialog1, const DataListing& listing,
                      const QString& programTitle);

// "&Print Anova Table". SourceColumnWidth is left at the width the listing
// worked out (the widest source text plus 2).
void PrintAnovaTableListing(CommonDialog& CMDialog1, const AnovaListing& listing,
                            const QString& programTitle, int& SourceColumnWidth);

// The message for a failure of a print command: "Printer problem!" for a
// printer error (482), "Printer Problem!" for a device that is unavailable
// (68), "Overflow" and "Error #" with the number under the program's title;
// nothing for a cancelled dialog (32755).
void ReportPrintFailure(const BasicError& error, const QString& programTitle);
