#pragma once
// Whether a printed or pasted chart reaches the paper whole: the printout
// on A4 and on Letter read back as a picture (the extent of its ink against
// the printer's printable area) and as text, and a Word picture's extent
// against the document's text width.

#include "platform/printer.h"
#include "platform/word/worddocument.h"
#include "common/shell/shellstate.h"
#include "tests/support/drawntexts.h"
#include "tests/support/largescreen.h"
#include "tests/support/printedpdf.h"
#include "tests/support/samplereport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QAction>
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
#include <functional>
#include <string>
#include <utility>

namespace pagefit {

struct Paper {
    QPageSize::PageSizeId size;
    const char* name;
};
inline const Paper kPapers[] = {{QPageSize::A4, "A4"}, {QPageSize::Letter, "Letter"}};

// The window widths a chart is printed at: the size its window is loaded
// with (on a large screen, see UseLargeScreen), and the width of a large
// screen the user may have widened it to.
inline constexpr int kLoadedWidth = 0;
inline constexpr int kWideWidth = 1920;

// The part of a page rendered at a point to the pixel that is not white.
inline QRect InkedArea(const QImage& page)
{
    return PageInk(page);
}

// Windows loaded from now on are laid out for a 1920 x 1080 screen, where
// a chart window's designed size is wider than any paper's printable area.
inline void UseLargeScreen(LayoutGlobals& layout)
{
    UseScreen(layout, kWideWidth, 1080);
}

// A printout's first page as read back.
struct PrintedSheet {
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

// A chart scaled down to fit still uses the page: it is not shrunk below
// half the printable width.
inline void ExpectUsefulSize(const PrintedSheet& sheet)
{
    EXPECT_GT(sheet.ink.width(), sheet.printable.width() / 2);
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

// Widens `window` to `width` (kLoadedWidth leaves it as loaded) and lets
// it lay out its controls for the new size.
inline void WidenTo(QWidget* window, int width)
{
    if (width != kLoadedWidth)
        window->resize(width, window->height());
    QCoreApplication::processEvents();
}

// A chart window's print command and new-document command, each answered
// (the printer with OK, the document's name under the Word version
// `wordVersion`, which the caller has in force).
struct ChartCommands {
    QWidget* window;
    QAction* print;
    QAction* newDocument;
    int wordVersion;
};

// The chart of `commands.window` printed and written to a new Word
// document, first at the size the window was loaded with (the caller
// loads it after UseLargeScreen) on A4, then with the window widened to a
// large screen's width on Letter: each time whole on the paper with every
// word the chart shows, and within the document's text width. Documents
// and printouts go to `folder`.
template <class Chart>
void ExpectWholeAtEachWidth(const ChartCommands& commands, Chart* chart, ScriptedPrompter& prompts,
                            const QString& folder)
{
    const std::pair<int, const Paper&> runs[] = {{kLoadedWidth, kPapers[0]}, {kWideWidth, kPapers[1]}};
    for (const auto& [width, paper] : runs) {
        SCOPED_TRACE(std::string(width == kLoadedWidth ? "as loaded" : "widened") + " on " + paper.name);
        WidenTo(commands.window, width);
        prompts.answerPrinter(true);
        const PrintedSheet sheet = PrintOn(paper, folder, [&] { commands.print->trigger(); });
        qunsetenv("PRINTER_PDF");
        ExpectWholeOnPaper(sheet, ChartWords(chart));
        if (width == kWideWidth)
            ExpectUsefulSize(sheet);
        const QString path = QDir(folder).filePath(QStringLiteral("chart%1.docx").arg(width));
        AnswerNewDocumentName(prompts, commands.wordVersion, path);
        commands.newDocument->trigger();
        const auto written = docxtest::reopen(path);
        ASSERT_TRUE(written);
        const QList<word::InlinePicture> pictures = docxtest::pictures(*written);
        ASSERT_FALSE(pictures.isEmpty());
        ExpectWithinTextWidth(*written, pictures.first());
    }
}

}  // namespace pagefit
