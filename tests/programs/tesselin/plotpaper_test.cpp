// Tesselin's charts on paper and in Word: the two-way plot and the
// transformation graph printed on A4 and Letter and written to a new
// document, at the designed size, as loaded on a large screen and
// maximised there, reach the page whole, with their texts as large as
// from the designed size, on the paper and on the office suite's page; on
// the screen their texts grow with the window;
// the decolorized plot's legend tells its curves apart; the question of
// Designate Min and Max can be read on the screen.

#include "tests/programs/tesselin/transformationgraphtest.h"
#include "tests/programs/tesselin/twowayplotstest.h"
#include "tests/common/output/windowoutputtest.h"
#include "tests/support/legendmarkers.h"
#include "tests/support/pagefit.h"

#include "platform/guiprompter.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QInputDialog>
#include <QPalette>
#include <QTimer>

using namespace tesselin;

namespace {

class PlotPaperTest : public TwoWayPlotsTest {
protected:
    // Dose x Time on the chart: 3 abscissa levels, 4 curves; with
    // `largeScreen` laid out for a large screen.
    PlotWindow* chartPlot(bool largeScreen = false)
    {
        enterData({3, 4, 2}, {"Dose", "Time", "Light"}, betweenScores());
        analyse(AnalysisChoice::Group);
        if (largeScreen)
            pagefit::UseLargeScreen(program->shell.layout);
        return showPlots({1});
    }
};

}  // namespace

TEST_F(PlotPaperTest, TheTwoWayPlotFitsThePaperAndTheWordPageAtAnyWindowSizeWithTextsAsDesigned)
{
    PlotWindow* plot = chartPlot(true);
    ASSERT_NE(plot, nullptr);
    outputtest::WordVersionScope word(program->shell.system, 16);
    pagefit::ExpectWholeAtEachWidth({plot, plot->PrintItem, plot->NewWinword, 16, true}, plot->plotChart, prompts,
                                    sandbox.path());
}

// On the screen the chart's title, axis titles, labels and legend grow with
// the window, as its buttons' lettering does.
TEST_F(PlotPaperTest, TheChartsTextsGrowWithTheWindowOnTheScreen)
{
    PlotWindow* plot = chartPlot();
    ASSERT_NE(plot, nullptr);
    pagefit::ExpectTextsFollowTheWindow(plot, plot->plotChart, 1.5);
}

// Decolorize draws every curve black with a marker shape of its own; the
// legend shows each curve's own marker, so no two entries look alike.
TEST_F(PlotPaperTest, AfterDecolorizeEveryLegendEntryShowsItsCurvesOwnMarker)
{
    PlotWindow* plot = chartPlot();
    ASSERT_NE(plot, nullptr);
    plot->DecolorizeItem->trigger();
    ASSERT_EQ(plot->DecolorizeItem->text(), QStringLiteral("Recolorize"));
    ExpectLegendTellsCurvesApart(plot->plotChart, 4);
}

// Designate Min and Max asks its question in the title of an input box
// whose prompt is only "Lower Bound": the box on the screen is wide enough
// for its title bar to show the whole question beside the window's icon
// and buttons (a hundred pixels and more).
TEST_F(PlotPaperTest, DesignateMinAndMaxAsksInABoxWideEnoughToReadItsQuestion)
{
    PlotWindow* plot = chartPlot();
    ASSERT_NE(plot, nullptr);
    GuiPrompter screenBoxes;
    installPrompter(&screenBoxes);
    QString title, prompt;
    int width = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!box)
            return;
        title = box->windowTitle();
        prompt = box->labelText();
        width = box->width();
        box->reject();
    });
    plot->Presetitem->trigger();
    installPrompter(&prompts);
    ASSERT_EQ(title, QStringLiteral("Please enter the bounds to be used for the plot.  "));
    EXPECT_EQ(prompt, QStringLiteral("Lower Bound"));
    EXPECT_GE(width, QFontMetrics(QApplication::font()).horizontalAdvance(title.trimmed()) + 100);
    EXPECT_EQ(plot->Presetitem->text(), QStringLiteral("&Designate Min and Max"));
}

namespace {

class TransformationPaperTest : public TransformationGraphTest {};

}  // namespace

// The graph is opened again after Return, on a large screen's layout.
TEST_F(TransformationPaperTest, TheTransformationGraphFitsThePaperAndTheWordPageAtAnyWindowSizeWithTextsAsDesigned)
{
    ASSERT_NE(openGraph(design_, 3), nullptr);
    pagefit::UseLargeScreen(program->shell.layout);
    graph()->ReturnButton->click();
    settle();
    ASSERT_NE(table(), nullptr);
    table()->KelvorngraphButton->click();
    settle();
    TransformationGraphWindow* window = graph();
    ASSERT_NE(window, nullptr);
    outputtest::WordVersionScope word(program->shell.system, 16);
    pagefit::ExpectWholeAtEachWidth({window, window->printitem, window->NewWinword, 16, true},
                                    window->transformationChart, prompts, sandbox.path());
}

// On the screen the graph's title, axis titles and tick labels grow with
// the window.
TEST_F(TransformationPaperTest, TheGraphsTextsGrowWithTheWindowOnTheScreen)
{
    TransformationGraphWindow* window = openGraph(design_, 3);
    ASSERT_NE(window, nullptr);
    pagefit::ExpectTextsFollowTheWindow(window, window->transformationChart, 1.5);
}

// The window's own background is not printed: the page shows the graph on
// white; of the window's grey, which would fill the chart's surroundings,
// no more than a few smoothed pixels of its lines.
TEST_F(TransformationPaperTest, TheGraphIsPrintedWithoutTheWindowsBackground)
{
    TransformationGraphWindow* window = openGraph(design_, 3);
    ASSERT_NE(window, nullptr);
    const QColor grey = window->palette().color(QPalette::Window);
    ASSERT_NE(grey, QColor(Qt::white));
    prompts.answerPrinter(true);
    const pagefit::PrintedSheet sheet =
        pagefit::PrintOn(pagefit::kPapers[0], sandbox.path(), [window] { window->printitem->trigger(); });
    qunsetenv("PRINTER_PDF");
    ASSERT_FALSE(sheet.page.isNull());
    EXPECT_LT(pixelsOfColourIn(sheet.page, grey, sheet.page.rect()), 50);
    EXPECT_GT(pixelsOfColour(sheet.page, true), 0);
}
