#pragma once
// The program's printer, measured in twips (1440 to the inch) from the top
// left of the printable area, as the print routines expect. Output goes to
// the system's default printer; when the environment variable PRINTER_PDF
// names a file, or when the system has no printer, the same pages go to a
// PDF file instead (PRINTER_PDF, or "<program> printout.pdf" in the user's
// documents folder), whose printable area keeps the margins a printer's
// unprintable edge leaves, so that a printout looks the same on either.
//
// A document begins with the first line printed and ends with EndDoc. A
// PDF's pages are painted in memory and written to the file as a whole when
// the document ends, by the writer of every other file (WriteFileAtomically):
// the file is found once, so that no folder swapped for a link in between
// can send the pages into a pipe, which would hold the program, or a device,
// which would take them, and no reader sees half a printout.

#include <QFont>
#include <QString>

#include <memory>

class QImage;
class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QWidget;

class PrinterDevice {
public:
    PrinterDevice();
    ~PrinterDevice();
    PrinterDevice(const PrinterDevice&) = delete;
    PrinterDevice& operator=(const PrinterDevice&) = delete;

    // The paper's size and the printable area's size, in twips.
    double Width() const;
    double Height() const;
    double ScaleWidth() const;
    double ScaleHeight() const;

    // Where the next line starts, in twips from the printable area's corner.
    double CurrentX = 0.0;
    double CurrentY = 0.0;

    QString FontName = QStringLiteral("Arial");
    double FontSize = 10.0;
    bool FontBold = false;

    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;

    // Prints the text at CurrentX, CurrentY, then moves to the start of the
    // next line (CurrentX 0). A line that would run past the bottom of the
    // page starts a new page first. Throws BasicError 482 when the printer
    // (or the PDF file) cannot be opened.
    void Print(const QString& text);
    void NewPage();
    // Draws a window's picture at CurrentX, CurrentY (a screen pixel to 15
    // twips, shrunk to the page's width), then moves below it.
    void PaintPicture(const QImage& picture);
    // Ends the document and sends it to the printer (or writes the PDF).
    // Throws BasicError 482 with the writer's reason when the PDF cannot be
    // written: a pipe, a device or a socket in its place, a missing folder.
    void EndDoc();

    bool printsToPdf() const;
    QString pdfFileName() const;
    QPrinter& device() { return *printer_; }
    // The device pages are painted on: the printer, or while a PDF
    // document is open, its pages in memory (of the printer's page layout
    // and resolution).
    QPagedPaintDevice& paintDevice();
    // Whether the printer can be printed on, and its device pixels per inch.
    bool isValid() const;
    int resolution() const;
    // Begins `painter` on the printer's page, without any transform: the
    // printer keeps the scale of the last document's text until a painter
    // changes it, and a listing printed after a window's picture would come
    // out at the picture's scale. False when the printer cannot be opened,
    // or when what stands at a PDF's name is no ordinary file.
    bool begin(QPainter& painter);
    // Ends the document begun by `begin` on `painter`, as EndDoc does (and
    // throws as it does).
    void end(QPainter& painter);
    // Drops the pages of the document being painted on the printer; a PDF's
    // are then never written. The painter is still ended by `end`.
    void abort();
    // The printer dialog over `parent`; with `setupOnly` it offers no page
    // range. True when the user accepted it.
    bool showDialog(QWidget* parent, const QString& title, bool setupOnly);

private:
    QFont font() const;
    // Gives a PDF's printable area at least a printer's unprintable edge.
    void keepPrinterEdge() const;
    double toTwips(double devicePixels) const;
    double toDevice(double twips) const;
    void beginDocument();
    void writePdf(const QByteArray& pages) const;

    // The pages of the PDF document being painted, held in memory.
    struct PdfPages;

    QPrinter* printer_;                         // the printing library's
    std::unique_ptr<QPagedPaintDevice> page_;  // the same printer, owned
    std::unique_ptr<PdfPages> pdf_;             // while a PDF document is open
    std::unique_ptr<QPainter> painter_;
};

// The program's printer object, made on first use.
PrinterDevice& printer();
