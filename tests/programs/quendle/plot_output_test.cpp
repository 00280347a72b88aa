// Quendle's plot printed and written to Word: the window's picture on the
// page without its buttons, and the chart's picture in a new document and
// at the end of an existing one for each road of Word.

#include "tests/programs/quendle/plottest.h"

#include "tests/common/output/windowoutputtest.h"
#include "tests/platform/word/docxinspect.h"
#include "tests/support/pagefit.h"
#include "tests/support/samplereport.h"

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>

#include <algorithm>

namespace {

using startwindowdriver::Settle;

class QuendlePlotOutputTest : public QuendlePlotTest {};

// The light (near white) pixels on the grid lines of a picture of a chart
// whose value axis stands at the left: a grid line is a row at least 40%
// of whose pixels are dark, and it is read from the value axis (the column
// with the most dark pixels) to its last dark pixel. Markers drawn over a
// line darken or redden it; only something white drawn over it, or the
// line left out, shows as light.
int LightPixelsOnGridLines(const QImage& picture, int& gridLines)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const auto dark = [&rgb](int x, int y) {
        const QRgb pixel = rgb.pixel(x, y);
        return std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) < 100;
    };
    const auto light = [&rgb](int x, int y) {
        const QRgb pixel = rgb.pixel(x, y);
        return std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}) >= 200;
    };
    int axis = 0, axisDark = -1;
    for (int x = 0; x < rgb.width(); ++x) {
        int count = 0;
        for (int y = 0; y < rgb.height(); ++y)
            count += dark(x, y);
        if (count > axisDark) {
            axis = x;
            axisDark = count;
        }
    }
    int lightPixels = 0;
    gridLines = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        int count = 0, last = -1;
        for (int x = 0; x < rgb.width(); ++x)
            if (dark(x, y)) {
                ++count;
                last = x;
            }
        if (count < 0.4 * rgb.width())
            continue;
        ++gridLines;
        for (int x = axis + 1; x < last; ++x)
            lightPixels += light(x, y);
    }
    return lightPixels;
}

}  // namespace

// Show Grid draws the value axis's grid lines unbroken across the plot
// where the group means stand, on the screen, on paper (at 300 dots per
// inch) and in the Word picture: nothing is drawn over them between the
// markers.
TEST_F(QuendlePlotOutputTest, ShowGridDrawsTheGridLinesUnbrokenAcrossTheGroupMeans)
{
    SystemState probe;
    outputtest::WordVersionScope word(probe, 16);
    ASSERT_NE(enter({{3}, 2, {2, 1}}), nullptr);
    PlotWindow* plot = showPlot();
    ASSERT_NE(plot, nullptr);
    plot->Griditem->trigger();
    ASSERT_TRUE(plot->Griditem->isChecked());
    Settle();
    int gridLines = 0;
    EXPECT_EQ(LightPixelsOnGridLines(plot->plotChart->picture(), gridLines), 0) << "on the screen";
    EXPECT_GE(gridLines, 4) << "on the screen";

    QTemporaryDir dir;
    prompts.answerPrinter(true);
    const pagefit::PrintedSheet sheet =
        pagefit::PrintOn(pagefit::kPapers[0], dir.path(), [plot] { plot->PrintItem->trigger(); });
    qunsetenv("PRINTER_PDF");
    const QImage paper = PrintedPage(sheet.pdf, dir.filePath(QStringLiteral("page-300dpi")), 300,
                                     sheet.ink.adjusted(-2, -2, 2, 2));
    ASSERT_FALSE(paper.isNull());
    EXPECT_EQ(LightPixelsOnGridLines(paper, gridLines), 0) << "on paper";
    EXPECT_GE(gridLines, 4) << "on paper";

    const QString document = dir.filePath(QStringLiteral("grid.docx"));
    AnswerNewDocumentName(prompts, 16, document);
    plot->NewWinword->trigger();
    const auto written = docxtest::reopen(document);
    ASSERT_TRUE(written);
    const QList<word::InlinePicture> pictures = docxtest::pictures(*written);
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_EQ(LightPixelsOnGridLines(QImage::fromData(pictures[0].png, "PNG"), gridLines), 0) << "in Word";
    EXPECT_GE(gridLines, 4) << "in Word";
}

// The printer dialog's title follows the number of between factors; after
// printing (or a cancelled dialog) Flip comes back on a pair plot and Next
// set where the design has more than one pair.
TEST_F(QuendlePlotOutputTest, PrintGraphPrintsTheWindowWithoutItsButtonsAndGivesThemBack)
{
    struct Case {
        QuendleDesign design;
        QList<int> rows;
        QString dialogTitle, title;
        bool flip, nextSet;
    } cases[] = {
        {{{3}, 2, {2, 1}}, {}, "Print Graph", "Group Means", false, false},
        {{{3, 2}, 2, {2, 1}}, {}, "Print Two-Way Plot", "Cell Means for A x B", true, false},
        {{{2, 2, 2}, 2, {2, 1}}, {3}, "Print Two-Way Plot", "Cell Means for B x C", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialogTitle.toStdString() + " " + c.title.toStdString());
        program.reset();
        form = nullptr;
        prompts.clear();
        ASSERT_NE(enter(c.design), nullptr);
        PlotWindow* plot = showPlot(c.rows);
        ASSERT_NE(plot, nullptr);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("plot.pdf"));
        outputtest::printToPdf(pdf);
        prompts.answerPrinter(false);
        plot->PrintItem->trigger();
        EXPECT_FALSE(QFile::exists(pdf));
        prompts.answerPrinter(true);
        plot->PrintItem->trigger();
        EXPECT_EQ(prompts.titles(), (QStringList{c.dialogTitle, c.dialogTitle}));
        ASSERT_TRUE(QFile::exists(pdf));
        const QString printed = PrintedText(pdf);
        EXPECT_TRUE(printed.contains(c.title)) << printed.toStdString();
        EXPECT_FALSE(printed.contains(QStringLiteral("Return"))) << printed.toStdString();
        EXPECT_GT(PrintedImages(pdf), 0);
        EXPECT_TRUE(plot->FileItem->menuAction()->isVisible());
        EXPECT_TRUE(plot->Ordinateitem->menuAction()->isVisible());
        EXPECT_TRUE(plot->CancelButton->isVisible());
        EXPECT_EQ(plot->Flip->isVisible(), c.flip);
        EXPECT_EQ(plot->Nextpair->isVisible(), c.nextSet);
        EXPECT_FALSE(plot->adjustitem->menuAction()->isVisible());
        qunsetenv("PRINTER_PDF");
    }
}

// The group-means graph, as loaded on a large screen, at its designed size
// and maximised, reaches the paper whole, with every text the chart shows
// as large as from the designed size, and Word within the text width.
TEST_F(QuendlePlotOutputTest, TheGroupMeansGraphFitsThePaperAndTheWordPageAtAnyWindowSizeWithTextsAsDesigned)
{
    SystemState probe;
    outputtest::WordVersionScope word(probe, 16);
    ASSERT_NE(enter({{3}, 2, {2, 1}}), nullptr);
    pagefit::UseLargeScreen(program->shell.layout);
    PlotWindow* plot = showPlot();
    ASSERT_NE(plot, nullptr);
    QTemporaryDir dir;
    pagefit::ExpectWholeAtEachWidth({plot, plot->PrintItem, plot->NewWinword, 16}, plot->plotChart, prompts,
                                    dir.path());
}

TEST_F(QuendlePlotOutputTest, WordItemsNameTheVersionOrKeepTheirDesignedCaptions)
{
    struct Case {
        int version;
        bool visible;
        QString newCaption, existingCaption;
    } cases[] = {
        {-1, true, "Print Graph to &New Winword Document", "Print Graph to &Existing Winword Documen"},
        {0, false, "", ""},
        {7, true, "Print Graph to &New Winword 7.0 Document", "Append Graph to &Existing Winword 7.0 Document"},
    };
    ASSERT_NE(enter({{2, 2}, 2, {1, 1}}), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        program->shell.system.WordVersion = c.version;
        PlotWindow* plot = showPlot();
        ASSERT_NE(plot, nullptr);
        EXPECT_EQ(plot->NewWinword->isVisible(), c.visible);
        EXPECT_EQ(plot->ExistingWinword->isVisible(), c.visible);
        if (c.visible) {
            EXPECT_EQ(plot->NewWinword->text(), c.newCaption);
            EXPECT_EQ(plot->ExistingWinword->text(), c.existingCaption);
        }
        plot->CancelButton->click();
        Settle();
    }
}

class QuendlePlotWordTest : public QuendlePlotTest, public ::testing::WithParamInterface<int> {};

// The chart's picture, about its size on the screen and in its colours,
// in a new document and once more at the end of a copy of a report.
TEST_P(QuendlePlotWordTest, WritesTheChartToANewDocumentAndAppendsItToAReport)
{
    const int version = GetParam();
    SystemState probe;
    outputtest::WordVersionScope word(probe, version);
    ASSERT_NE(enter({{3, 2}, 2, {2, 1}}), nullptr);
    PlotWindow* plot = showPlot();
    ASSERT_NE(plot, nullptr);
    QTemporaryDir dir;
    const QString fresh = dir.filePath(QStringLiteral("plot.docx"));
    AnswerNewDocumentName(prompts, version, fresh);
    plot->NewWinword->trigger();
    ASSERT_TRUE(QFile::exists(fresh));
    const auto created = docxtest::reopen(fresh);
    ASSERT_TRUE(created);
    const QList<word::InlinePicture> inNew = docxtest::pictures(*created);
    ASSERT_EQ(inNew.size(), 1);
    const QImage image = QImage::fromData(inNew[0].png, "PNG");
    EXPECT_GE(image.width(), plot->plotChart->width());
    EXPECT_LE(image.width(), plot->plotChart->width() + 8);
    EXPECT_GT(pixelsOfColourIn(image, kRed, image.rect()), 40);

    const QString path = dir.filePath(QStringLiteral("report.docx"));
    const AppendedReport report =
        AppendToSampleReport(prompts, path, [plot] { plot->ExistingWinword->trigger(); });
    ASSERT_TRUE(report.copied);
    const auto appended = docxtest::reopen(path);
    ASSERT_TRUE(appended);
    EXPECT_EQ(report.problems, QStringList());
    const qsizetype kept = report.original.size() - 1;
    EXPECT_EQ(report.appended.mid(0, kept), report.original.mid(0, kept));
    const qsizetype before = docxtest::pictures(*docxtest::reopen(docxtest::fixturePath())).size();
    EXPECT_EQ(docxtest::pictures(*appended).size(), before + 1);
    EXPECT_TRUE(prompts.allAnswersUsed());
    EXPECT_TRUE(messageBoxes().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(WordVersions, QuendlePlotWordTest, ::testing::Values(6, 8, 16), WordVersionTestName);

// The office suite converts every new document of a plot (after the
// program's last test, with the documents of the other tests), its picture
// in the PDF.
TEST_F(QuendlePlotOutputTest, TheOfficeSuiteReadsEveryNewDocument)
{
    if (docxtest::officeSuite().isEmpty())
        GTEST_SKIP() << "no office suite";
    QTemporaryDir dir;
    const QStringList documents = newDocumentUnderEachVersion(dir.path(), QStringLiteral("plot"), [this]() -> QAction* {
        if (!enter({{3, 2}, 2, {2, 1}}))
            return nullptr;
        PlotWindow* plot = showPlot();
        return plot ? plot->NewWinword : nullptr;
    });
    ASSERT_EQ(documents.size(), 3);
    for (const QString& path : documents)
        docxtest::checkOfficePdf(path, [](const docxtest::OfficePdf& converted) {
            EXPECT_GT(PrintedImages(converted.pdf), 0);
        });
}
