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
    job.print = [&] {
        ListingWriter writer(page);
        writeListing(writer);
        page.endDocument();
    };
    job.abandon = [&] { page.abandon(); };
    return RunPrintCommand(dialog, dialogTitle, programTitle, job);
}

}  // namespace

bool PrintListing(CommonDialog& CMDialog1, const QString& dialogTitle, const QString& programTitle,
                  const std::function<void(ListingWriter&)>& write)
{
    return printListing(CMDialog1, dialogTitle, programTitle, write);
}

bool PrintDataListing(CommonDialog& CMDialog1, const DataListing& listing,
                      const QString& programTitle)
{
    return printListing(CMDialog1, QStringLiteral("Print Data"), programTitle,
                        [&](ListingWriter& page) { WriteDataListing(page, listing); });
}

bool PrintGridListing(CommonDialog& CMDialog1, const QString& ProblemLabel, const QList<QStringList>& Grid1,
                      const QString& programTitle)
{
    return printListing(CMDialog1, QStringLiteral("Print Data"), programTitle,
                        [&](ListingWriter& page) { WriteGridListing(page, ProblemLabel, Grid1); });
}

void PrintAnovaTableListing(CommonDialog& CMDialog1, const AnovaListing& listing,
                            const QString& programTitle, int& SourceColumnWidth)
{
    printListing(CMDialog1, QStringLiteral("Print Anova Table"), programTitle,
                 [&](ListingWriter& page) { WriteAnovaListing(page, listing, SourceColumnWidth); });
}
