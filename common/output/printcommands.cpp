#include "common/output/printcommands.h"

#include "common/output/printertextpage.h"
#include "platform/basic.h"
#include "platform/basicerror.h"
#include "platform/busypointer.h"
#include "platform/commondialog.h"
#include "platform/printer.h"
#include "platform/prompter.h"

namespace {

// True when the listing reached the end of its document.
template <typename Listing>
bool printListing(CommonDialog& dialog, const QString& dialogTitle, const QString& programTitle,
                  Listing writeListing)
{
    PrinterTextPage page(printer());
    try {
        dialog.CancelError = true;
        dialog.DialogTitle = dialogTitle;
        dialog.Flags = PrinterDialogFlags::PrintToFile;
        dialog.ShowPrinter();
        busyPointer().showBusy();
        ListingWriter writer(page);
        writeListing(writer);
        page.endDocument();
        busyPointer().showDefault();
        return true;
    } catch (const BasicError& error) {
        busyPointer().showDefault();
        page.abandon();
        ReportPrintFailure(error, programTitle);
        return false;
    }
}

}  // namespace

void ReportPrintFailure(const BasicError& error, const QString& programTitle)
{
    using namespace MsgBoxStyle;
    switch (error.number()) {
    case BasicError::CancelError:
        return;
    case BasicError::PrinterError:
        prompter().MsgBox(QStringLiteral("The printer is not ready, or jammed, or out of paper.  "
                                         "Please correct the condition and retry."),
                          OKOnly | Exclamation, QStringLiteral("Printer problem!"));
        return;
    case BasicError::DeviceUnavailable:
        prompter().MsgBox(QStringLiteral("The printer is unavailable or not ready.  "
                                         "Please correct the condition and retry."),
                          OKOnly | Exclamation, QStringLiteral("Printer Problem!"));
        return;
    case BasicError::Overflow:
        prompter().MsgBox(QStringLiteral("Overflow"), OKOnly | Critical, programTitle);
        return;
    default:
        prompter().MsgBox(QStringLiteral("Error #") + Str(error.number()), OKOnly | Critical,
                          programTitle);
        return;
    }
}

bool PrintDataListing(CommonDialog& CMDialog1, const DataListing& listing,
                      const QString& programTitle)
{
    return printListing(CMDialog1, QStringLiteral("Print Data"), programTitle,
                        [&](ListingWriter& page) { WriteDataListing(page, listing); });
}

void PrintAnovaTableListing(CommonDialog& CMDialog1, const AnovaListing& listing,
                            const QString& programTitle, int& SourceColumnWidth)
{
    printListing(CMDialog1, QStringLiteral("Print Anova Table"), programTitle,
                 [&](ListingWriter& page) { WriteAnovaListing(page, listing, SourceColumnWidth); });
}
