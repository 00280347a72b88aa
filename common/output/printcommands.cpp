/*
 * Sends listings to the printer through one template, printListing, which pairs a print step with
 * an abandon step and hands both to RunPrintCommand. The public functions differ in the title and
 * the writer they pass. Page, job and lambdas are locals captured by reference, so they are valid
 * only until RunPrintCommand returns.
 */
#include "common/output/printcommands.h"

#include "common/output/printertextpage.h"
#include "platform/printer.h"

namespace {

// True when the listing reached the end of its document.
template <typename Listing>
bool printListing(CommonDialog& dialog, const QString& dialogTitle, const QString& programTitle,
                  Listing writeListing)
{
    PrinterTextPage page(printer());
    PrintJob job;
    // endDocument is reached only when writeListing returns; a listing that throws leaves the
    // document unfinished for the abandon step.
    job.print = [&] {
        ListingWriter writer(page);
        writeListing(writer);
        page.endDocument();
    };
    job.abandon = [&] { page.abandon(); };
    return RunPrintCommand(dialog, dialogTitle, programTitle, job);
}

}  // namespace

bool PrintListing(CommonDialog& printerDialog, const QString& dialogTitle, const QString& programTitle,
                  const std::function<void(ListingWriter&)>& write)
{
    return printListing(printerDialog, dialogTitle, programTitle, write);
}

bool PrintDataListing(CommonDialog& printerDialog, const DataListing& listing,
                      const QString& programTitle)
{
    return printListing(printerDialog, QStringLiteral("Print Data"), programTitle,
                        [&](ListingWriter& page) { WriteDataListing(page, listing); });
}

bool PrintGridListing(CommonDialog& printerDialog, const QString& ProblemLabel, const QList<QStringList>& gridTexts,
                      const QString& programTitle)
{
    return printListing(printerDialog, QStringLiteral("Print Data"), programTitle,
                        [&](ListingWriter& page) { WriteGridListing(page, ProblemLabel, gridTexts); });
}

void PrintAnovaTableListing(CommonDialog& printerDialog, const AnovaListing& listing,
                            const QString& programTitle, int& SourceColumnWidth)
{
    // The result is dropped, so the caller does not learn whether the table was printed.
    // SourceColumnWidth goes to the writer by reference and keeps its old value if the print step
    // never runs.
    printListing(printerDialog, QStringLiteral("Print Anova Table"), programTitle,
                 [&](ListingWriter& page) { WriteAnovaListing(page, listing, SourceColumnWidth); });
}
