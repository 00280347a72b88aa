#pragma once
// Whether a printed or pasted chart reaches the paper whole: the printout
// on A4 and on Letter read back as a picture (the extent of its ink against
// the printer's printable area) and as text, and a Word picture's extent
// against the document's text width; and whether its texts come out on
// paper and in the document at least as large as from its window at the
// designed size, whatever size the window was left at, and its strokes at
// their designed sizes.

#include "platform/printer.h"
#include "platform/word/worddocument.h"
#include "common/shell/shellstate.h"
#include "platform/chartwidget.h"
#include "tests/platform/word/officepdf.h"
#include "tests/support/drawntexts.h"
#include "tests/support/largescreen.h"
#include "tests/support/printedpdf.h"
#include "tests/support/samplereport.h"
#include "tests/support/textsizes.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QAction>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pagefit {

struct Paper {
    QPageSize::PageSizeId size;
    const char* name;
};
inline const Paper kPapers[] = {{QPageSize::A4, "A4"}, {QPageSize::Letter, "Letter"}};

// The large screen a chart window is loaded on (UseLargeScreen) and
// maximised to.
inline constexpr int kWideWidth = 1920;
inline constexpr int kWideHeight = 1200;

// The part of a page rendered at a point to the pixel that is not white.
inline QRect InkedArea(const QImage& page)
{
    return PageInk(page);
}

// Windows loaded from now on are laid out for a 1920 x 1080 screen, where
// a chart window's designed size is wider than any paper's printable area.
inline void UseLargeScreen(LayoutGlobals& layout)
{
    UseScreen(layout, kWideWidth, kWideHeight);
}

// A printout's first page as read back.
struct PrintedSheet {
    QString pdf;
    QImage page;       // at a point to the pixel
    QRect ink;         // in points from the paper's corner
    QRectF printable;  // the printer's printable area, in points
    QString text;
};

// Runs `print` (a print command answered with OK) with the program's
// printer on `paper`, printing to a PDF in `folder`, and reads the page.
// PRINTER_PDF is left naming the file.
inline PrintedSheet PrintOn(const Paper& paper, const QString& folder, const std::function<void()>& print)
{
    const QString pdf = QDir(folder).filePath(QString::fromLatin1(paper.name) + QStringLiteral(".pdf"));
    QFile::remove(pdf);
    PrintToPdf(pdf);
    // The printer lasts the whole run: the paper it had is given back.
    const QPageSize before = printer().device().pageLayout().pageSize();
    printer().device().setPageSize(QPageSize(paper.size));
    print();
    PrintedSheet sheet;
    sheet.pdf = pdf;
    sheet.printable = printer().device().pageLayout().paintRectPoints();
    printer().device().setPageSize(before);
    sheet.page = PrintedPage(pdf, QDir(folder).filePath(QString::fromLatin1(paper.name)));
    sheet.ink = InkedArea(sheet.page);
    sheet.text = PrintedText(pdf);
    return sheet;
}

// The ink lies inside the printable area (to the pixel the rendering
// rounds to), so that nothing runs past the paper's edge, and every text of
// `whole` is printed.
inline void ExpectWholeOnPaper(const PrintedSheet& sheet, const QStringList& whole)
{
    ASSERT_FALSE(sheet.page.isNull());
    ASSERT_TRUE(sheet.ink.isValid());
    const QRect printable = sheet.printable.toAlignedRect().adjusted(-1, -1, 1, 1);
    EXPECT_TRUE(printable.contains(sheet.ink))
        << "ink " << sheet.ink.left() << "," << sheet.ink.top() << " to " << sheet.ink.right() << ","
        << sheet.ink.bottom() << " printable to " << printable.right() << "," << printable.bottom();
    for (const QString& text : whole)
        EXPECT_TRUE(sheet.text.contains(text)) << text.toStdString() << " not in\n" << sheet.text.toStdString();
}

// The picture's extent lies within the document's text width, and keeps
// the proportions of its pixels.
inline void ExpectWithinTextWidth(const word::Document& document, const word::InlinePicture& picture)
{
    constexpr qint64 kEmuPerTwip = 635;
    const word::PageSetup& page = document.pageSetup;
    const qint64 textWidth = qint64(page.pageWidth - page.leftMargin - page.rightMargin) * kEmuPerTwip;
    EXPECT_GT(picture.widthEmu, 0);
    EXPECT_LE(picture.widthEmu, textWidth);
    const QImage image = QImage::fromData(picture.png, "PNG");
    ASSERT_FALSE(image.isNull());
    EXPECT_NEAR(double(picture.widthEmu) / double(picture.heightEmu), double(image.width()) / image.height(), 0.01);
}

// The words of every upright text a chart or graph control draws on the
// screen: its titles, axis labels and legend, which the printout must hold
// too.
template <class Chart>
QStringList ChartWords(Chart* chart)
{
    QStringList words;
    for (const DrawnText& drawn : drawnTexts(chart)) {
        if (drawn.turned)
            continue;
        QString text = drawn.text;
        text.remove(QChar(0x200B));
        words << text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    words.removeDuplicates();
    return words;
}

// The sizes a window is printed and written to Word at: its designed size
// (its chart's display scale 1), the size it is loaded with, and maximised
// on a large screen.
enum class WindowSize { Designed, Loaded, Maximised };

// Resizes `window` to `size` and lets it lay out its controls for the new
// size. The designed size is reached by taking the inner area's growth
// (which the chart reports) back off the window.
inline void ResizeWindow(QWidget* window, const ChartWidget* chart, WindowSize size)
{
    if (size == WindowSize::Maximised) {
        window->resize(kWideWidth, kWideHeight);
    } else if (size == WindowSize::Designed) {
        const DisplayScale scale = chart->displayScale();
        const QSize inner = chart->parentWidget()->size();
        const QSize designed(int(std::lround(inner.width() / scale.width)),
                             int(std::lround(inner.height() / scale.height)));
        window->resize(window->size() + designed - inner);
    }
    QCoreApplication::processEvents();
}

// The strokes of a chart's picture: how many of its pixels are of a
// series' colour (its curves' lines and markers) and how many dark (its
// axes, ticks and texts).
struct StrokeInk {
    int coloured = 0;
    int dark = 0;
};

inline StrokeInk StrokeInkOf(const QImage& picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    StrokeInk ink;
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const int r = qRed(line[x]), g = qGreen(line[x]), b = qBlue(line[x]);
            const int high = std::max({r, g, b}), low = std::min({r, g, b});
            if (high - low > 100)
                ++ink.coloured;
            else if (high < 100)
                ++ink.dark;
        }
    }
    return ink;
}

// A series' strokes in a picture: the width its line is drawn at (the
// commonest, over the pixels of its colour, of the shorter of the row's
// and the column's run of that colour through the pixel, which along a
// line is the line's width whatever its slope, and which its markers'
// pixels spread over many lengths) and how many pixels are of its colour
// (its line's and its markers').
struct SeriesStroke {
    int width = 0;
    int ink = 0;
};

// The strokes of the series of each colour of `colours` in `picture`. A
// pixel is of a colour whatever the smoothing mixes in at a line's edges:
// every channel within 60 of it.
inline QList<SeriesStroke> SeriesStrokesIn(const QImage& picture, const QList<QColor>& colours)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const int width = rgb.width(), height = rgb.height();
    const auto pixels = reinterpret_cast<const QRgb*>(rgb.constBits());
    const qsizetype stride = rgb.bytesPerLine() / qsizetype(sizeof(QRgb));
    QList<SeriesStroke> strokes;
    std::vector<int> across(size_t(width) * size_t(height));
    for (const QColor& colour : colours) {
        const int red = colour.red(), green = colour.green(), blue = colour.blue();
        for (int y = 0; y < height; ++y) {
            const QRgb* line = pixels + y * stride;
            int* runs = across.data() + size_t(y) * size_t(width);
            for (int x = 0; x < width;) {
                int end = x;
                while (end < width && std::abs(qRed(line[end]) - red) <= 60
                       && std::abs(qGreen(line[end]) - green) <= 60 && std::abs(qBlue(line[end]) - blue) <= 60)
                    ++end;
                std::fill(runs + x, runs + end, end - x);
                if (end == x)
                    runs[x] = 0;
                x = end > x ? end : x + 1;
            }
        }
        std::vector<int> shorterRuns(size_t(std::max(width, height)) + 1, 0);
        SeriesStroke stroke;
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height;) {
                int end = y;
                while (end < height && across[size_t(end) * size_t(width) + size_t(x)] > 0)
                    ++end;
                for (int i = y; i < end; ++i)
                    ++shorterRuns[size_t(std::min(end - y, across[size_t(i) * size_t(width) + size_t(x)]))];
                stroke.ink += end - y;
                y = end > y ? end : y + 1;
            }
        stroke.width = int(std::max_element(shorterRuns.begin(), shorterRuns.end()) - shorterRuns.begin());
        strokes << stroke;
    }
    return strokes;
}

// How large a chart's texts come out printed and written to Word from its
// window at one size.
struct TextsOut {
    std::optional<textsizes::PrintedWord> smallestPrinted;  // height in points
    double printedWidth = 0;  // the ink's width, points
    double wordTitle = 0;     // the title's lettering on the Word page, points
    QString printout;         // the PDF
    QRect printedInk;         // on its page, points from the paper's corner
    QString document;
    word::InlinePicture picture;
    StrokeInk strokes;  // the picture's
};

// The lettering of the picture's title on the Word page, in points: its
// height in the picture's pixels at the picture's extent in the document.
inline double WordTitleHeight(const word::InlinePicture& picture)
{
    constexpr double kEmuPerPoint = 12700;
    const QImage image = QImage::fromData(picture.png, "PNG");
    if (image.isNull() || image.width() == 0)
        return 0;
    return textsizes::TopLetteringHeight(image) * picture.widthEmu / kEmuPerPoint / image.width();
}

// Every printed text at least as high as the smallest from the designed
// size, the chart not narrower, and the picture's title in the document at
// least as high (each to the rounding of the page's layout).
inline void ExpectTextsAsDesigned(const TextsOut& out, const TextsOut& designed)
{
    ASSERT_TRUE(out.smallestPrinted && designed.smallestPrinted);
    EXPECT_GE(out.smallestPrinted->height, 0.97 * designed.smallestPrinted->height)
        << "\"" << out.smallestPrinted->text.toStdString() << "\" " << out.smallestPrinted->height
        << " pt, from the designed size " << designed.smallestPrinted->height << " pt";
    EXPECT_GE(out.printedWidth, 0.9 * designed.printedWidth);
    EXPECT_GE(out.wordTitle, 0.97 * designed.wordTitle);
}

// The chart's markers, lines, axes and ticks drawn at their designed sizes
// whatever the window's size: the picture holds as many pixels of the
// series' colours, and as many dark ones, as from the designed size, to
// the rounding of the sizes (a marker twice as large, or a line twice as
// thick, would take about twice as many).
inline void ExpectStrokesAsDesigned(const TextsOut& out, const TextsOut& designed)
{
    ASSERT_GT(designed.strokes.coloured, 0);
    ASSERT_GT(designed.strokes.dark, 0);
    EXPECT_NEAR(out.strokes.coloured, designed.strokes.coloured, 0.15 * designed.strokes.coloured)
        << "pixels of the series' colours";
    EXPECT_NEAR(out.strokes.dark, designed.strokes.dark, 0.15 * designed.strokes.dark) << "dark pixels";
}

// The office suite's page of the document shows its picture at the scale
// the document gives it, so that the picture's title is lettered at least
// as high as from the designed size.
inline void ExpectOfficeTitleAsDesigned(const TextsOut& out, double designedTitle)
{
    constexpr double kEmuPerInch = 914400;
    const QImage image = QImage::fromData(out.picture.png, "PNG");
    ASSERT_FALSE(image.isNull());
    const double documentPpi = image.width() * kEmuPerInch / double(out.picture.widthEmu);
    const int lettering = textsizes::TopLetteringHeight(image);
    docxtest::checkOfficePdf(out.document, [documentPpi, lettering, designedTitle](const docxtest::OfficePdf& office) {
        const double ppi = textsizes::FirstPictureResolution(office.pdf);
        ASSERT_GT(ppi, 0);
        EXPECT_NEAR(ppi, documentPpi, 0.03 * documentPpi);
        EXPECT_GE(lettering * 72.0 / ppi, 0.97 * designedTitle);
    });
}

// A chart window's print command and new-document command, each answered
// (the printer with OK, the document's name under the Word version
// `wordVersion`, which the caller has in force). With `office`, the office
// suite reads the documents too.
struct ChartCommands {
    QWidget* window;
    QAction* print;
    QAction* newDocument;
    int wordVersion;
    bool office = false;
};

// The chart of `commands.window` printed on `paper` and written to a new
// Word document in `folder` at the window's `size`: whole on the paper with
// every word the chart shows, and within the document's text width.
template <class Chart>
TextsOut PrintAndWrite(const ChartCommands& commands, Chart* chart, ScriptedPrompter& prompts, WindowSize size,
                       const Paper& paper, const QString& folder)
{
    ResizeWindow(commands.window, chart, size);
    prompts.answerPrinter(true);
    const PrintedSheet sheet = PrintOn(paper, folder, [&] { commands.print->trigger(); });
    qunsetenv("PRINTER_PDF");
    ExpectWholeOnPaper(sheet, ChartWords(chart));
    TextsOut out;
    out.printout = sheet.pdf;
    out.printedInk = sheet.ink;
    out.smallestPrinted = textsizes::SmallestWord(textsizes::PrintedWords(sheet.pdf));
    out.printedWidth = sheet.ink.width();
    out.document = QDir(folder).filePath(QStringLiteral("chart-%1.docx").arg(int(size)));
    AnswerNewDocumentName(prompts, commands.wordVersion, out.document);
    commands.newDocument->trigger();
    const auto written = docxtest::reopen(out.document);
    if (!written) {
        ADD_FAILURE() << "no document";
        return out;
    }
    const QList<word::InlinePicture> pictures = docxtest::pictures(*written);
    if (pictures.isEmpty()) {
        ADD_FAILURE() << "no picture in the document";
        return out;
    }
    ExpectWithinTextWidth(*written, pictures.first());
    out.picture = pictures.first();
    out.wordTitle = WordTitleHeight(out.picture);
    out.strokes = StrokeInkOf(QImage::fromData(out.picture.png, "PNG"));
    return out;
}

// Each series' strokes, a colour to a series, on the printout's page at
// 300 dots per inch, as a printer prints it, and in the Word picture.
struct SeriesStrokes {
    QList<SeriesStroke> paper;
    QList<SeriesStroke> word;
};

inline SeriesStrokes SeriesStrokesOf(const TextsOut& out, const QList<QColor>& colours, const QString& folder)
{
    constexpr int kDpi = 300;
    const QRect chart = out.printedInk.adjusted(-2, -2, 2, 2);
    const QImage page = PrintedPage(out.printout, QDir(folder).filePath(QStringLiteral("chart-300dpi")), kDpi, chart);
    return {SeriesStrokesIn(page, colours), SeriesStrokesIn(QImage::fromData(out.picture.png, "PNG"), colours)};
}

// Every series drawn at its designed stroke on paper and in Word: its line
// as wide as from the designed size (to a pixel of the printer's, and
// exactly in the picture, which is drawn to the pixel), and as much of its
// colour (line and markers) to the rounding of the sizes.
inline void ExpectSeriesStrokesAsDesigned(const SeriesStrokes& out, const SeriesStrokes& designed)
{
    ASSERT_EQ(out.paper.size(), designed.paper.size());
    ASSERT_EQ(out.word.size(), designed.word.size());
    for (qsizetype s = 0; s < designed.paper.size(); ++s) {
        SCOPED_TRACE(::testing::Message() << "series colour " << s + 1);
        const SeriesStroke& paper = designed.paper[s];
        const SeriesStroke& word = designed.word[s];
        ASSERT_GT(paper.ink, 0);
        ASSERT_GT(word.ink, 0);
        EXPECT_NEAR(out.paper[s].width, paper.width, 1) << "line width on paper, pixels at 300 dpi";
        EXPECT_NEAR(out.paper[s].ink, paper.ink, 0.15 * paper.ink) << "pixels on paper";
        EXPECT_EQ(out.word[s].width, word.width) << "line width in the Word picture, pixels";
        EXPECT_NEAR(out.word[s].ink, word.ink, 0.15 * word.ink) << "pixels in the Word picture";
    }
}

// The chart of `commands.window` printed and written to a new Word
// document as loaded (the caller loads it after UseLargeScreen) on A4, at
// the designed size on A4, and maximised on a large screen on Letter: each
// time whole on the paper with every word the chart shows, and within the
// document's text width; as loaded and maximised with every printed text,
// and the picture's title in the document, at least as large as from the
// designed size, and the picture's markers, lines and ticks as large as
// from the designed size. Documents and printouts go to `folder`.
template <class Chart>
void ExpectWholeAtEachWidth(const ChartCommands& commands, Chart* chart, ScriptedPrompter& prompts,
                            const QString& folder)
{
    TextsOut loaded, designed, maximised;
    {
        SCOPED_TRACE("as loaded on A4");
        loaded = PrintAndWrite(commands, chart, prompts, WindowSize::Loaded, kPapers[0], folder);
    }
    {
        SCOPED_TRACE("at the designed size on A4");
        designed = PrintAndWrite(commands, chart, prompts, WindowSize::Designed, kPapers[0], folder);
        EXPECT_NEAR(chart->displayScale().text(), 1.0, 0.02);
        ASSERT_GT(designed.wordTitle, 0);
    }
    {
        SCOPED_TRACE("maximised on Letter");
        maximised = PrintAndWrite(commands, chart, prompts, WindowSize::Maximised, kPapers[1], folder);
    }
    for (const auto& [out, name] : {std::pair{&loaded, "as loaded"}, std::pair{&maximised, "maximised"}}) {
        SCOPED_TRACE(name);
        ExpectTextsAsDesigned(*out, designed);
        ExpectStrokesAsDesigned(*out, designed);
        if (commands.office)
            ExpectOfficeTitleAsDesigned(*out, designed.wordTitle);
    }
    if (commands.office)
        ExpectOfficeTitleAsDesigned(designed, designed.wordTitle);
}

// The chart's texts on the screen grow with its window as the window's
// controls' fonts do: with the window made `factor` times as large in
// both directions, every text the chart shows is about `factor` times as
// high.
template <class Chart>
void ExpectTextsFollowTheWindow(QWidget* window, Chart* chart, double factor)
{
    const QList<DrawnText> before = drawnTexts(chart);
    const double scaleBefore = chart->displayScale().text();
    window->resize(window->size() * factor);
    QCoreApplication::processEvents();
    const double grown = chart->displayScale().text() / scaleBefore;
    EXPECT_NEAR(grown, factor, 0.1 * factor);
    const QList<DrawnText> after = drawnTexts(chart);
    int compared = 0;
    for (const DrawnText& small : before) {
        if (small.text.trimmed().isEmpty())
            continue;
        const auto large = std::find_if(after.begin(), after.end(),
                                        [&](const DrawnText& d) { return d.text == small.text; });
        if (large == after.end())
            continue;
        const double heights = small.turned ? large->box.width() / small.box.width()
                                            : large->box.height() / small.box.height();
        EXPECT_GT(heights, 0.8 * grown) << small.text.toStdString();
        ++compared;
    }
    EXPECT_GE(compared, 3);
}

}  // namespace pagefit
