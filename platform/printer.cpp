/*
 * Paints documents measured in twips on a printer, or on a PDF held in memory until the document
 * ends. Print, PaintPicture and NewPage begin a document on demand and move CurrentX and CurrentY;
 * EndDoc closes it. They go through the same begin and end that callers with their own painter
 * use. While `pdf_` is set, paintDevice gives its writer, otherwise the printer.
 */
#include "platform/printer.h"

#include "platform/saving/atomicfile.h"
#include "platform/basicerror.h"
#include "platform/printerlibrary.h"
#include "platform/saving/regularfile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardPaths>
#include <QWidget>

#include <algorithm>

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kTwipsPerPoint = 20.0;
// The unprintable edge of a printer's paper path, in points: a quarter of
// an inch, the widest that common office printers leave.
constexpr double kPrinterEdge = 18.0;

QString fallbackPdfFileName()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QDir(folder).filePath(QCoreApplication::applicationName()
                                 + QStringLiteral(" printout.pdf"));
}

}  // namespace

struct PrinterDevice::PdfPages {
    // Must stay declared before `writer`: members are destroyed in reverse order, and the writer
    // holds the buffer's address.
    QBuffer bytes;
    QPdfWriter writer{&bytes};
    bool dropped = false;
};

// `page_` is made from `printer_`, so the header must declare `printer_` first. Both point to one
// object, which `page_` alone deletes.
PrinterDevice::PrinterDevice()
    : printer_(Printing().newPrinter(qEnvironmentVariable("PRINTER_PDF"), fallbackPdfFileName())),
      page_(Printing().paintDevice(printer_))
{
}

PrinterDevice::~PrinterDevice()
{
    // Ends the painter while its device still exists. A PDF still open here is not written, since
    // only `end` does that.
    if (painter_)
        painter_->end();
}

// Raises only the margins below 18 points: 10, 20, 18 and 0 become 18, 20, 18 and 18. It runs
// again before each use of the printable area, so a layout changed in between is corrected too.
void PrinterDevice::keepPrinterEdge() const
{
    if (!printsToPdf())
        return;
    const QMarginsF margins = page_->pageLayout().margins(QPageLayout::Point);
    const QMarginsF edge(std::max(margins.left(), kPrinterEdge), std::max(margins.top(), kPrinterEdge),
                         std::max(margins.right(), kPrinterEdge), std::max(margins.bottom(), kPrinterEdge));
    if (edge != margins)
        page_->setPageMargins(edge, QPageLayout::Point);
}

double PrinterDevice::Width() const
{
    // Points to twips: a paper 595 points wide gives 11900.
    return page_->pageLayout().fullRect(QPageLayout::Point).width() * kTwipsPerPoint;
}

double PrinterDevice::Height() const
{
    return page_->pageLayout().fullRect(QPageLayout::Point).height() * kTwipsPerPoint;
}

double PrinterDevice::ScaleWidth() const
{
    keepPrinterEdge();
    return page_->pageLayout().paintRect(QPageLayout::Point).width() * kTwipsPerPoint;
}

double PrinterDevice::ScaleHeight() const
{
    keepPrinterEdge();
    return page_->pageLayout().paintRect(QPageLayout::Point).height() * kTwipsPerPoint;
}

QFont PrinterDevice::font() const
{
    QFont f(FontName);
    f.setPointSizeF(FontSize);
    f.setBold(FontBold);
    return f;
}

int PrinterDevice::resolution() const
{
    return Printing().resolution(printer_);
}

bool PrinterDevice::isValid() const
{
    return Printing().isValid(printer_);
}

QPagedPaintDevice& PrinterDevice::paintDevice()
{
    keepPrinterEdge();
    if (pdf_)
        return pdf_->writer;
    return *page_;
}

bool PrinterDevice::showDialog(QWidget* parent, const QString& title, bool setupOnly)
{
    return Printing().runPrinterDialog(printer_, parent, title, setupOnly);
}

bool PrinterDevice::begin(QPainter& painter)
{
    // One painter at a time, as on a printer; pages that a failure left
    // unended are dropped.
    if (pdf_ && pdf_->writer.paintingActive())
        return false;
    pdf_.reset();
    // What stands at a PDF's name now is refused before any page is
    // painted; the file itself is found again when the pages are written.
    if (printsToPdf() && !NotOrdinaryFileText(pdfFileName()).isEmpty())
        return false;
    keepPrinterEdge();
    if (printsToPdf()) {
        pdf_ = std::make_unique<PdfPages>();
        pdf_->bytes.open(QIODevice::WriteOnly);
        // The writer takes the printer's resolution and layout before painting begins, because
        // text is measured and placed with the printer's values and must land at the same spots in
        // the PDF.
        pdf_->writer.setResolution(resolution());
        pdf_->writer.setPageLayout(page_->pageLayout());
    }
    // With `pdf_` just set, paintDevice returns the PDF's writer. On failure `pdf_` is cleared
    // again, so that it is set only while a document is open.
    if (!painter.begin(&paintDevice())) {
        pdf_.reset();
        return false;
    }
    painter.setTransform(QTransform());
    return true;
}

void PrinterDevice::end(QPainter& painter)
{
    // The writer completes the PDF when its painter ends, so the bytes may be read only after
    // this.
    if (painter.isActive())
        painter.end();
    // Moved out before writing, so that no document is left open when writePdf throws.
    const std::unique_ptr<PdfPages> pages = std::move(pdf_);
    if (pages && !pages->dropped)
        writePdf(pages->bytes.data());
}

// A PDF that cannot be written is the printer's failure, as a PDF that
// could not be opened always was; the writer's reason goes with it.
void PrinterDevice::writePdf(const QByteArray& pages) const
{
    try {
        WriteFileAtomically(pdfFileName(), pages);
    } catch (const BasicError& error) {
        throw BasicError(BasicError::PrinterError, error.description());
    }
}

// For a PDF this only sets a mark: painting may go on, and `end` then frees the pages without
// writing them.
void PrinterDevice::abort()
{
    if (pdf_)
        pdf_->dropped = true;
    else
        Printing().abort(printer_);
}

double PrinterDevice::toTwips(double devicePixels) const
{
    // At 1200 pixels to the inch, 600 pixels are 720 twips.
    return devicePixels * kTwipsPerInch / resolution();
}

double PrinterDevice::toDevice(double twips) const
{
    return twips * resolution() / kTwipsPerInch;
}

double PrinterDevice::TextWidth(const QString& text) const
{
    return toTwips(QFontMetricsF(font(), page_.get()).horizontalAdvance(text));
}

// The text is ignored: each line is as high as the font.
double PrinterDevice::TextHeight(const QString&) const
{
    return toTwips(QFontMetricsF(font(), page_.get()).height());
}

void PrinterDevice::beginDocument()
{
    painter_ = std::make_unique<QPainter>();
    if (!begin(*painter_)) {
        // Without this, the next Print would take the inactive painter for an open document.
        painter_.reset();
        throw BasicError(BasicError::PrinterError);
    }
}

void PrinterDevice::Print(const QString& text)
{
    if (!painter_)
        beginDocument();
    const double lineHeight = TextHeight(text);
    // On a page 15000 twips high, a line of 230 at 14900 would end at 15130 and moves to a new
    // page. The test for CurrentY above 0 lets a line taller than the page print at the top
    // instead of leaving a blank page.
    if (CurrentY > 0 && CurrentY + lineHeight > ScaleHeight())
        NewPage();
    painter_->setFont(font());
    const QFontMetricsF metrics(font(), page_.get());
    // drawText places the baseline, so the ascent, already in device pixels, is added to the
    // line's top.
    painter_->drawText(QPointF(toDevice(CurrentX), toDevice(CurrentY) + metrics.ascent()), text);
    CurrentX = 0.0;
    CurrentY += lineHeight;
}

void PrinterDevice::PaintPicture(const QImage& picture)
{
    if (!painter_)
        beginDocument();
    // A screen pixel is 15 twips; a picture wider than the page is shrunk
    // to its width.
    double width = picture.width() * 15.0;
    double height = picture.height() * 15.0;
    if (width > ScaleWidth()) {
        // The height is scaled before `width` is overwritten, as it needs the old value: 15000 by
        // 7500 twips on a page 10000 wide becomes 10000 by 5000.
        height *= ScaleWidth() / width;
        width = ScaleWidth();
    }
    painter_->drawImage(QRectF(toDevice(CurrentX), toDevice(CurrentY), toDevice(width),
                               toDevice(height)),
                        picture);
    CurrentX = 0.0;
    CurrentY += height;
}

void PrinterDevice::NewPage()
{
    if (!painter_)
        beginDocument();
    paintDevice().newPage();
    CurrentX = 0.0;
    CurrentY = 0.0;
}

void PrinterDevice::EndDoc()
{
    CurrentX = 0.0;
    CurrentY = 0.0;
    // Emptying `painter_` first makes the next Print begin a new document, even if `end` throws.
    if (const std::unique_ptr<QPainter> painter = std::move(painter_))
        end(*painter);
}

bool PrinterDevice::printsToPdf() const
{
    return Printing().printsToPdf(printer_);
}

QString PrinterDevice::pdfFileName() const
{
    return Printing().outputFileName(printer_);
}

PrinterDevice& printer()
{
    // Kept to the end of the process: a printer must not outlive the
    // application object in a static destructor.
    static PrinterDevice* device = new PrinterDevice;
    return *device;
}
