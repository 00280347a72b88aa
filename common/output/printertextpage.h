#pragma once
// The listings' page on the program's printer (or its PDF file), measured in
// twips (1440 to the inch) from the top left of the printable area.
//
// The listings count widths in characters, so the page writes in the
// fixed-pitch "Courier New" at the printer's current font size: blanks,
// columns and texts then line up whatever the texts hold. The printer's own
// font settings are left as they are for its other users.

#include "common/output/textpage.h"

#include <QFont>
#include <QFontMetricsF>

#include <memory>

class PrinterDevice;
class QPainter;

class PrinterTextPage : public TextPage {
public:
    explicit PrinterTextPage(PrinterDevice& device);
    ~PrinterTextPage() override;

    // The document begins with the first text written: a printer that does
    // not exist throws BasicError 68 (device unavailable), one that cannot
    // be opened (a pipe or a device at a PDF's name included) 482 (printer
    // error). A PDF that cannot be written throws 482 when the document ends.
    void write(const QString& text) override;
    void column(int n) override;
    void endLine() override;
    bool lineStartsPage() const override;
    bool linesFit(int n) const override;
    void setItalic(bool on) override;
    void setUnderline(bool on) override;

    double currentX() const override { return x_; }
    void setCurrentX(double x) override { x_ = x; }
    double pageWidth() const override;
    double pageHeight() const;
    double characterWidth() const override;
    // The height of one line.
    double lineHeight() const;

    void endDocument() override;
    void abandon() override;

private:
    QFont font() const;
    const QFontMetricsF& metrics() const;
    double toTwips(double devicePixels) const;
    double toDevice(double twips) const;
    void beginDocument();
    void placeLine();
    void draw(const QString& text);
    void drawUnderline(double fromTwips, double toTwips);

    PrinterDevice& device_;
    mutable std::unique_ptr<QFontMetricsF> metrics_;
    mutable QFont metricsFont_;  // the font metrics_ measures, at this resolution
    mutable int metricsResolution_ = 0;
    std::unique_ptr<QPainter> painter_;
    double x_ = 0.0;
    double y_ = 0.0;
    bool linePlaced_ = false;  // the current line's page is settled
    bool italic_ = false;
    bool underline_ = false;
};
