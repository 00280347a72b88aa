// The printing library: Qt's printer and printer dialog.

#include "platform/printerlibrary.h"

#include <QAbstractPrintDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// Keeps no state: each call works on the printer passed in, so one object serves all callers.
class QtPrinterLibrary final : public PrinterLibrary {
public:
    QPrinter* newPrinter(const QString& pdfFile, const QString& fallbackPdf) override
    {
        auto* printer = new QPrinter(QPrinter::HighResolution);
        QString pdf = pdfFile;
        // A file name given by the caller wins even where a default printer exists; the fallback
        // counts only when there is none.
        if (pdf.isEmpty() && QPrinterInfo::defaultPrinter().isNull())
            pdf = fallbackPdf;
        if (!pdf.isEmpty()) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
        }
        return printer;
    }

    // The conversion to the base class needs the full QPrinter type, which callers see only as a
    // forward declaration.
    QPagedPaintDevice* paintDevice(QPrinter* printer) override { return printer; }
    bool isValid(const QPrinter* printer) override { return printer->isValid(); }
    int resolution(const QPrinter* printer) override { return printer->resolution(); }
    bool printsToPdf(const QPrinter* printer) override { return printer->outputFormat() == QPrinter::PdfFormat; }
    QString outputFileName(const QPrinter* printer) override { return printer->outputFileName(); }
    void abort(QPrinter* printer) override { printer->abort(); }

    bool runPrinterDialog(QPrinter* printer, QWidget* parent, const QString& title, bool setupOnly) override
    {
        QPrintDialog dialog(printer, parent);
        dialog.setWindowTitle(title);
        if (setupOnly)
            dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        // exec waits for the user; the dialog was built on `printer`, so accepted settings are
        // stored there.
        return dialog.exec() == QDialog::Accepted;
    }
};

}  // namespace

// C linkage keeps the exported name unmangled, so that a lookup of "printerLibrary" finds it. The
// object is static, and callers must not delete it.
extern "C" Q_DECL_EXPORT PrinterLibrary* printerLibrary()
{
    static QtPrinterLibrary library;
    return &library;
}
