// Brimmeck's two-way plot printed and written to Word, from the data grid:
// the printed page read back with pdftotext and rasterised, the Word
// documents read back with the layer's reader.

#include "tests/programs/brimmeck/twowaytest.h"
#include "tests/support/environmentscope.h"
#include "tests/support/samplereport.h"
#include "tests/common/output/windowoutputtest.h"
#include "tests/support/imagecolours.h"
#include "tests/support/legendmarkers.h"
#include "tests/support/pagefit.h"
#include "tests/support/printedpdf.h"

#include <QAction>
#include <QFile>
#include <QMenu>

#include <string>

using namespace brimmeck;

namespace {

const QColor kPrintedRed(255, 0, 0);
const QColor kPrintedBlue(0, 0, 255);

}  // namespace

class TwoWayPlotOutputTest : public TwoWayTest {};

// The page holds the title and the curves in colour but none of the
// buttons; the buttons and menus come back as they were (Next set of a
// single pair visible and off, no panels with two factors).
TEST_F(TwoWayPlotOutputTest, PrintPutsThePlotWithoutButtonsOnThePageAndGivesThemBackAsTheyWere)
{
    enterData({2, 3}, {"Dose", "Time"});
    PlotWindow* plot = showGraphs();
    ASSERT_NE(plot, nullptr);
    const QString pdf = sandbox.filePath(QStringLiteral("plot.pdf"));
    PrintToPdf(pdf);
    prompts.answerPrinter(true);
    plot->PrintItem->trigger();
    qunsetenv("PRINTER_PDF");
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(prompts.titles(), QStringList{QStringLiteral("Print Two-Way Plot")});
    const QString printed = PrintedText(pdf);
    EXPECT_TRUE(printed.contains(QStringLiteral("Cell Means for Dose x Time"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("Return"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("Next set"))) << printed.toStdString();
    const QImage page = PrintedPage(pdf, sandbox.filePath(QStringLiteral("page")));
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(ReddishPixels(page), 20);

    for (QMenu* menu : {plot->FileItem, plot->EditItem, plot->HelpItem})
        EXPECT_TRUE(menu->menuAction()->isVisible());
    EXPECT_FALSE(plot->adjustitem->menuAction()->isVisible());
    EXPECT_TRUE(plot->Nextpair->isVisible());
    EXPECT_FALSE(plot->Nextpair->isEnabled());
    EXPECT_TRUE(plot->Flip->isVisible());
    EXPECT_TRUE(plot->CancelButton->isVisible());
    EXPECT_FALSE(plot->PanelsButton->isVisible());
}

// The plot, as loaded on a large screen, at its designed size and
// maximised, on A4 and Letter and in a new document: whole, its legend's
// names included, its texts as large as from the designed size.
TEST_F(TwoWayPlotOutputTest, ThePlotFitsThePaperAndTheWordPageAtAnyWindowSizeWithTextsAsDesigned)
{
    const EnvironmentScope wordVersion("WORD_VERSION", "16");
    enterData({2, 3}, {"Dose", "Time"});
    WordVersionScope word(program->shell.system, 16);
    pagefit::UseLargeScreen(program->shell.layout);
    PlotWindow* plot = showGraphs();
    ASSERT_NE(plot, nullptr);
    pagefit::ExpectWholeAtEachWidth({plot, plot->PrintItem, plot->NewWinword, 16}, plot->plotChart, prompts,
                                    sandbox.path());
}

// Decolorize draws every curve black with a marker shape of its own; the
// legend shows each curve's own marker, so no two entries look alike.
TEST_F(TwoWayPlotOutputTest, AfterDecolorizeEveryLegendEntryShowsItsCurvesOwnMarker)
{
    enterData({2, 3}, {"Dose", "Time"});
    PlotWindow* plot = showGraphs();
    ASSERT_NE(plot, nullptr);
    plot->DecolorizeItem->trigger();
    ASSERT_EQ(plot->DecolorizeItem->text(), QStringLiteral("Recolorize"));
    ASSERT_GE(plot->plotChart->columnCount(), 2);
    ExpectLegendTellsCurvesApart(plot->plotChart, plot->plotChart->columnCount());
}

struct PlotWordCase {
    int version;
};

void PrintTo(const PlotWordCase& c, std::ostream* os)
{
    *os << "Word " << c.version;
}

class TwoWayPlotWordTest : public TwoWayPlotOutputTest, public ::testing::WithParamInterface<PlotWordCase> {
protected:
    // The last picture of the document at `path`, with the first two
    // curves' colours in it.
    static void expectPlotPicture(const QString& path, qsizetype pictures)
    {
        const auto document = docxtest::reopen(path);
        ASSERT_NE(document, nullptr);
        const QList<word::InlinePicture> all = docxtest::pictures(*document);
        ASSERT_EQ(all.size(), pictures);
        const QImage read = QImage::fromData(all.last().png, "PNG");
        ASSERT_FALSE(read.isNull());
        EXPECT_TRUE(holdsColour(read, kPrintedRed));
        EXPECT_TRUE(holdsColour(read, kPrintedBlue));
    }
};

// A new document holds the plot's picture; appending to a copy of an
// existing report adds it after the report's own picture.
TEST_P(TwoWayPlotWordTest, WritesThePlotIntoANewDocumentAndAppendsItToAnExistingOne)
{
    const int version = GetParam().version;
    // Read as the program starts.
    const EnvironmentScope wordVersion("WORD_VERSION", QByteArray::number(version));
    enterData({2, 3}, {"Dose", "Time"});
    WordVersionScope word(program->shell.system, version);
    PlotWindow* plot = showGraphs();
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->NewWinword->text(), "Print Graph to &New Winword " + QString::number(version) + ".0 Document");
    EXPECT_EQ(plot->ExistingWinword->text(),
              "Append Graph to &Existing Winword " + QString::number(version) + ".0 Document");

    const QString fresh = sandbox.filePath(QStringLiteral("plot.docx"));
    AnswerNewDocumentName(prompts, version, fresh);
    plot->NewWinword->trigger();
    ASSERT_TRUE(QFile::exists(fresh)) << prompts.titles().join(QLatin1Char(',')).toStdString();
    expectPlotPicture(fresh, 1);

    const QString path = sandbox.filePath(QStringLiteral("report.docx"));
    const AppendedReport report =
        AppendToSampleReport(prompts, path, [plot] { plot->ExistingWinword->trigger(); });
    ASSERT_TRUE(report.copied);
    const qsizetype before = docxtest::pictures(*docxtest::reopen(docxtest::fixturePath())).size();
    expectPlotPicture(path, before + 1);
    const qsizetype kept = report.original.size() - 1;
    EXPECT_EQ(report.appended.mid(0, kept), report.original.mid(0, kept));
    EXPECT_EQ(report.problems, QStringList());
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_TRUE(prompts.allAnswersUsed());
}

INSTANTIATE_TEST_SUITE_P(WordVersions, TwoWayPlotWordTest,
                         ::testing::Values(PlotWordCase{6}, PlotWordCase{8}, PlotWordCase{16}),
                         [](const ::testing::TestParamInfo<PlotWordCase>& info) {
                             return "Word" + std::to_string(info.param.version);
                         });
