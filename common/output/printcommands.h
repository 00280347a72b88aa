#pragma once
// The print commands of the data grid and ANOVA table windows: the listing
// on the program's printer page through RunPrintCommand ("Print Data" or
// "Print Anova Table"). After a failure the unfinished document is withdrawn
// where the printer allows it and closed, so that it never reaches the
// printer merged with the next listing.

#include "common/output/printlistings.h"
#include "common/output/textgridoutput.h"

#include <functional>

// Any listing through RunPrintCommand: the printer dialog titled
// `dialogTitle`, then `write` on the program's printer page, and the
// document ended. True when the whole listing went to the printer.
bool PrintListing(CommonDialog& printerDialog, const QString& dialogTitle, const QString& programTitle,
                  const std::function<void(ListingWriter&)>& write);

// "&Print Data". `programTitle` heads the messages that have no title of
// their own. True when the whole listing went to the printer; the grid
// window then leaves its last score current, as if each cell had been read
// from the grid in turn.
bool PrintDataListing(CommonDialog& printerDialog, const DataListing& listing,
                      const QString& programTitle);

// "&Print Data" of a grid printed as it stands (WriteGridListing).
bool PrintGridListing(CommonDialog& printerDialog, const QString& ProblemLabel, const QList<QStringList>& gridTexts,
                      const QString& programTitle);

// "&Print Anova Table". SourceColumnWidth is left at the width the listing
// worked out (the widest source text plus 2).
void PrintAnovaTableListing(CommonDialog& printerDialog, const AnovaListing& listing,
                            const QString& programTitle, int& SourceColumnWidth);
