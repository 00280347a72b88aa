#pragma once
// The program's printout as a PDF that a window test reads back: the
// printer pointed at the file, the page's text as pdftotext lays it out,
// and the page as a picture.

#include "platform/printer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QDir>
#include <QImage>
#include <QPageSize>
#include <QPrinter>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

// Sends the program's printout to the PDF file `path`. The program's printer
// is made once, on first use, reading PRINTER_PDF then, and keeps that
// output for the rest of the run, as a printer does: the printer already
// made is pointed at `path` as well, so that each test of a run prints to
// its own file.
inline void PrintToPdf(const QString& path)
{
    qputenv("PRINTER_PDF", QFile::encodeName(path));
    QPrinter& device = printer().device();
    device.setOutputFormat(QPrinter::PdfFormat);
    device.setOutputFileName(path);
}

// The text of the PDF as pdftotext -layout lays it out; empty when it
// cannot be read.
inline QString PrintedText(const QString& pdf)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0)
        return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// How many images pdfimages lists in the PDF (its two heading lines left
// out); -1 when it cannot be read.
inline int PrintedImages(const QString& pdf)
{
    QProcess images;
    images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    if (!images.waitForFinished(60000) || images.exitCode() != 0)
        return -1;
    const QStringList listed =
        QString::fromUtf8(images.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return int(listed.size()) - 2;
}

// The lines of a text read back from a page, each with its runs of blanks
// folded to one; empty lines are left out.
inline QStringList FoldedLines(const QString& text)
{
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            lines << line.simplified();
    return lines;
}

// The first page of the PDF rendered at `dpi` dots per inch (72 unless
// given: a point to the pixel), through the PNG file `pngBase`.png; with
// `area` (points from the paper's corner) only that part of it. Null when
// it cannot be made.
inline QImage PrintedPage(const QString& pdf, const QString& pngBase, int dpi = 72, const QRect& area = {})
{
    QStringList arguments{QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi)};
    if (area.isValid()) {
        const auto dots = [dpi](int points) { return QString::number(points * dpi / 72); };
        arguments << QStringLiteral("-x") << dots(area.left()) << QStringLiteral("-y") << dots(area.top())
                  << QStringLiteral("-W") << dots(area.width()) << QStringLiteral("-H") << dots(area.height());
    }
    QProcess raster;
    raster.start(QStringLiteral("pdftoppm"), arguments + QStringList{QStringLiteral("-singlefile"), pdf, pngBase});
    if (!raster.waitForFinished(60000) || raster.exitCode() != 0)
        return {};
    return QImage(pngBase + QStringLiteral(".png"));
}

// How many pixels of the picture are plainly red (a red curve's, whatever
// the smoothing at its edges).
inline int ReddishPixels(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    int reddish = 0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QColor c(rgb.pixel(x, y));
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                ++reddish;
        }
    return reddish;
}

// The part of a page rendered at a point to the pixel that is not white.
inline QRect PageInk(const QImage& page)
{
    const QImage rgb = page.convertToFormat(QImage::Format_RGB32);
    int left = rgb.width(), top = rgb.height(), right = -1, bottom = -1;
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        const auto inked = [](QRgb pixel) { return (pixel & 0xffffff) != 0xffffff; };
        const QRgb* first = std::find_if(line, line + rgb.width(), inked);
        if (first == line + rgb.width())
            continue;
        const QRgb* last = std::find_if(std::make_reverse_iterator(line + rgb.width()),
                                        std::make_reverse_iterator(first), inked).base() - 1;
        left = std::min(left, int(first - line));
        right = std::max(right, int(last - line));
        top = std::min(top, y);
        bottom = y;
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The unprintable edge of common office printers, in points: a quarter of
// an inch on every side of the paper.
inline constexpr int kPrinterEdgePoints = 18;

// Where the PDF puts ink within a printer's unprintable edge: for each page
// whose ink reaches closer to the paper's edge, its number, its size and
// the ink's extent in points. Empty when every page keeps inside.
inline QString InkBeyondPrintableArea(const QString& pdf)
{
    QTemporaryDir dir;
    QProcess raster;
    raster.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"), pdf, dir.filePath(QStringLiteral("page"))});
    if (!raster.waitForFinished(60000) || raster.exitCode() != 0)
        return QStringLiteral("pdftoppm cannot read ") + pdf;
    QString beyond;
    const QStringList pages = QDir(dir.path()).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
    for (qsizetype p = 0; p < pages.size(); ++p) {
        const QImage page(dir.filePath(pages[p]));
        const QRect ink = PageInk(page);
        const QRect printable = page.rect().adjusted(kPrinterEdgePoints, kPrinterEdgePoints, -kPrinterEdgePoints,
                                                     -kPrinterEdgePoints);
        if (!ink.isNull() && !printable.contains(ink))
            beyond += QStringLiteral("page %1 of %2 x %3 points inked from (%4, %5) to (%6, %7)\n")
                          .arg(p + 1)
                          .arg(page.width())
                          .arg(page.height())
                          .arg(ink.left())
                          .arg(ink.top())
                          .arg(ink.right())
                          .arg(ink.bottom());
    }
    return beyond;
}

// The program's printer on the paper `size` for the scope's lifetime; the
// paper it had is given back after, as the printer lasts the whole run.
class PaperScope {
public:
    explicit PaperScope(QPageSize::PageSizeId size) : before_(printer().device().pageLayout().pageSize())
    {
        printer().device().setPageSize(QPageSize(size));
    }
    ~PaperScope() { printer().device().setPageSize(before_); }
    PaperScope(const PaperScope&) = delete;
    PaperScope& operator=(const PaperScope&) = delete;

private:
    QPageSize before_;
};

// The same on A4.
class A4PaperScope : public PaperScope {
public:
    A4PaperScope() : PaperScope(QPageSize::A4) {}
};

// The words of a printout as pdftotext finds them, page by page: each
// page's size and its words' boxes, in points from the paper's corner, in
// the order they are read (down the page, then along the line).
struct PageOfWords {
    QSizeF paper;
    QList<std::pair<QRectF, QString>> words;
};

inline QList<PageOfWords> PrintedWordBoxes(const QString& pdf)
{
    QProcess bbox;
    bbox.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!bbox.waitForFinished(60000) || bbox.exitCode() != 0)
        return {};
    QList<PageOfWords> pages;
    QXmlStreamReader xml(bbox.readAllStandardOutput());
    const auto number = [&](const char* name) { return xml.attributes().value(QLatin1String(name)).toDouble(); };
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            pages.append({QSizeF(number("width"), number("height")), {}});
        } else if (xml.name() == QLatin1String("word") && !pages.isEmpty()) {
            const QRectF box(QPointF(number("xMin"), number("yMin")), QPointF(number("xMax"), number("yMax")));
            pages.last().words.append({box, xml.readElementText()});
        }
    }
    for (PageOfWords& page : pages)
        std::stable_sort(page.words.begin(), page.words.end(), [](const auto& a, const auto& b) {
            return std::lround(a.first.top()) != std::lround(b.first.top()) ? a.first.top() < b.first.top()
                                                                              : a.first.left() < b.first.left();
        });
    return pages;
}

// The width of one character of the printout's fixed pitch, in points:
// that of the word `word`'s letters; 0 when no page holds the word.
inline double PrintedCharacterWidth(const QString& pdf, const QString& word)
{
    for (const PageOfWords& page : PrintedWordBoxes(pdf))
        for (const auto& [box, text] : page.words)
            if (text == word)
                return box.width() / text.size();
    return 0.0;
}

// The lines of a printout as a reader finds them, page by page: the words
// put back at the character columns their left edges stand at, each line
// in order down its page. The columns are counted from the word `anchor`
// on the first page that holds it, which the listing starts at column
// `anchorColumn` (0 for the page's left edge), a character as wide as the
// anchor's own.
inline QList<QStringList> PrintedColumnLines(const QString& pdf, const QString& anchor, int anchorColumn)
{
    const QList<PageOfWords> pages = PrintedWordBoxes(pdf);
    double origin = 0.0;
    double pitch = 0.0;
    for (const PageOfWords& page : pages)
        for (const auto& [box, text] : page.words)
            if (pitch == 0.0 && text == anchor) {
                pitch = box.width() / text.size();
                origin = box.left() - anchorColumn * pitch;
            }
    if (pitch == 0.0)
        return {{QStringLiteral("no word \"%1\" in %2").arg(anchor, pdf)}};
    QList<QStringList> result;
    for (const PageOfWords& page : pages) {
        QStringList& lines = result.emplace_back();
        long previousTop = -1;
        bool first = true;
        for (const auto& [box, text] : page.words) {
            if (first || std::lround(box.top()) != previousTop)
                lines << QString();
            first = false;
            previousTop = std::lround(box.top());
            const int column = int(std::lround((box.left() - origin) / pitch));
            QString& line = lines.last();
            if (line.size() < column)
                line += QString(column - line.size(), QLatin1Char(' '));
            line += (line.size() > column ? QStringLiteral("?") : QString()) + text;
        }
    }
    return result;
}

// A printout of rows wider than the page: every word inside a printer's
// printable area on every page, and every number of `expected` printed, in
// order, with no other. With `inkToo`, the pages' ink is checked as well
// (slower: each page is rendered).
inline void ExpectNumbersInsideTheEdge(const QString& pdf, const QStringList& expected, bool inkToo)
{
    static const QRegularExpression numeric(QStringLiteral("^-?[0-9]*\\.?[0-9]+$"));
    const QList<PageOfWords> pages = PrintedWordBoxes(pdf);
    ASSERT_FALSE(pages.isEmpty()) << "pdftotext cannot read " << pdf.toStdString();
    QStringList printed;
    int beyond = 0;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        const QRectF printable = QRectF(QPointF(), pages[p].paper)
                                     .adjusted(kPrinterEdgePoints, kPrinterEdgePoints, -kPrinterEdgePoints,
                                               -kPrinterEdgePoints);
        for (const auto& [box, text] : pages[p].words) {
            if (!printable.contains(box) && ++beyond <= 3)
                ADD_FAILURE() << "\"" << text.toStdString() << "\" on page " << p + 1 << " from " << box.left()
                              << " to " << box.right() << " points of " << pages[p].paper.width();
            if (numeric.match(text).hasMatch())
                printed << text;
        }
    }
    EXPECT_EQ(beyond, 0) << "words past the printable edge";
    if (inkToo) {
        EXPECT_EQ(InkBeyondPrintableArea(pdf), QString()) << "printout " << pdf.toStdString();
    }
    EXPECT_EQ(printed.size(), expected.size());
    const auto [p, e] = std::mismatch(printed.begin(), printed.end(), expected.begin(), expected.end());
    EXPECT_TRUE(p == printed.end() && e == expected.end())
        << "number " << (p - printed.begin()) << " printed " << (p == printed.end() ? "nothing" : p->toStdString())
        << ", expected " << (e == expected.end() ? "nothing" : e->toStdString());
}
