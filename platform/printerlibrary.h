#pragma once
// The printing side of the platform: the printer object and the printer
// dialog live in a library of their own (platform/printing), opened the
// first time the program prints or sets up its printer, so that a program
// starts without mapping the print support library.

#include <QString>
#include <QStringList>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

// The program hands the printer back and forth by pointer and paints on it
// as a paged paint device: it never uses the printer class's own members,
// which live in the print support library.
class PrinterLibrary {
public:
    // A high-resolution printer on the system's default printer; a PDF
    // writer to `pdfFile` instead when it is not empty, or to `fallbackPdf`
    // when the system has no printer. The caller owns it and deletes it as
    // its paint device.
    virtual QPrinter* newPrinter(const QString& pdfFile, const QString& fallbackPdf) = 0;
    virtual QPagedPaintDevice* paintDevice(QPrinter* printer) = 0;
    virtual bool isValid(const QPrinter* printer) = 0;
    // Device pixels per inch.
    virtual int resolution(const QPrinter* printer) = 0;
    virtual bool printsToPdf(const QPrinter* printer) = 0;
    virtual QString outputFileName(const QPrinter* printer) = 0;
    virtual void abort(QPrinter* printer) = 0;
    // The printer dialog over `parent`; with `setupOnly` it offers no page
    // range. True when the user accepted it.
    virtual bool runPrinterDialog(QPrinter* printer, QWidget* parent, const QString& title, bool setupOnly) = 0;

protected:
    ~PrinterLibrary() = default;
};

// The printing library, opened on the first call from the program's folder
// or the build's. Throws BasicError 339 (a component of the program is
// missing) naming the library and the loader's reason when it cannot be
// opened.
PrinterLibrary& Printing();

// The printing library opened from the first of `folders` that holds it;
// null with the reason in `why` when none does or it cannot be opened.
PrinterLibrary* LoadPrinterLibrary(const QStringList& folders, QString& why);
