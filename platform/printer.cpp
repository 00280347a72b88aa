#include "platform/printer.h"

#include "platform/basicerror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QWidget>

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kTwipsPerPoint = 20.0;

QString fallbackPdfFileName()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QDir(folder).filePath(QCoreApplication::applicationName()
                                 + QStringLiteral(" printout.pdf"));
}

}  // namespace

PrinterDevice::PrinterDevice() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    QString pdf = qEnvironmentVariable("PRINTER_PDF");
    if (pdf.isEmpty() && QPrinterInfo::defaultPrinter().isNull())
        pdf = fallbackPdfFileName();
    if (!pdf.isEmpty()) {
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(pdf);
    }
}

PrinterDevice::~PrinterDevice()
{
    if (painter_)
        painter_->end();
}

double PrinterDevice::Width() const
{
    return printer_->pageLayout().fullRect(QPageLayout::Point).width() * kTwipsPerPoint;
}

double PrinterDevice::Height() const
{
    return printer_->pageLayout().fullRect(QPageLayout::Point).height() * kTwipsPerPoint;
}

double PrinterDevice::ScaleWidth() const
{
    return printer_->pageLayout().paintRect(QPageLayout::Point).width() * kTwipsPerPoint;
}

double PrinterDevice::ScaleHeight() const
{
    return printer_->pageLayout().paintRect(QPageLayout::Point).height() * kTwipsPerPoint;
}

QFont PrinterDevice::font() const
{
    QFont f(FontName);
    f.setPointSizeF(FontSize);
    f.setBold(FontBold);
    return f;
}

double PrinterDevice::toTwips(double devicePixels) const
{
    return devicePixels * kTwipsPerInch / printer_->resolution();
}

double PrinterDevice::toDevice(double twips) const
{
    return twips * printer_->resolution() / kTwipsPerInch;
}

double PrinterDevice::TextWidth(const QString& text) const
{
    return toTwips(QFontMetricsF(font(), printer_.get()).horizontalAdvance(text));
}

double PrinterDevice::TextHeight(const QString&) const
{
    return toTwips(QFontMetricsF(font(), printer_.get()).height());
}

void PrinterDevice::beginDocument()
{
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(printer_.get())) {
        painter_.reset();
        throw BasicError(BasicError::PrinterError);
    }
}

void PrinterDevice::Print(const QString& text)
{
    if (!painter_)
        beginDocument();
    const double lineHeight = TextHeight(text);
    if (CurrentY > 0 && CurrentY + lineHeight > ScaleHeight())
        NewPage();
    painter_->setFont(font());
    const QFontMetricsF metrics(font(), printer_.get());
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
    printer_->newPage();
    CurrentX = 0.0;
    CurrentY = 0.0;
}

void PrinterDevice::PrintForm(QWidget* window)
{
    if (!painter_)
        beginDocument();
    const double scale = double(printer_->resolution()) / window->logicalDpiX();
    painter_->save();
    painter_->translate(toDevice(CurrentX), toDevice(CurrentY));
    painter_->scale(scale, scale);
    window->render(painter_.get(), QPoint(), QRegion(), QWidget::DrawChildren | QWidget::DrawWindowBackground);
    painter_->restore();
    CurrentX = 0.0;
    CurrentY += toTwips(window->height() * scale);
}

void PrinterDevice::EndDoc()
{
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
    CurrentX = 0.0;
    CurrentY = 0.0;
}

bool PrinterDevice::printsToPdf() const
{
    return printer_->outputFormat() == QPrinter::PdfFormat;
}

QString PrinterDevice::pdfFileName() const
{
    return printer_->outputFileName();
}

PrinterDevice& printer()
{
    // Kept to the end of the process: a printer must not outlive the
    // application object in a static destructor.
    static PrinterDevice* device = new PrinterDevice;
    return *device;
}
