// Lisketh's group-means graph reached through the program's own wiring:
// the scores typed and accepted, the comparisons set up and computed, then
// the table's "Show Graph"; the means, the abscissa values and where the
// markers stand on the rendered window checked against values worked by
// hand, and the ways back to the table and on to a new problem.

#include "tests/programs/lisketh/comparisonstest.h"

#include "common/plot/markersizedialog.h"
#include "common/plot/plotwindow.h"
#include "platform/chartcontrol.h"
#include "tests/common/output/windowoutputtest.h"
#include "tests/platform/word/docxinspect.h"
#include "tests/support/imagecolours.h"
#include "tests/support/pagefit.h"
#include "tests/support/whenshown.h"
#include "tests/support/worddocumentfiles.h"

#include <QAction>
#include <QCloseEvent>
#include <QClipboard>
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

using startwindowdriver::Settle;

namespace {

const QColor kGraphRed(255, 0, 0);
const QColor kGraphBlack(0, 0, 0);

// The centres of the red markers on `image` inside `region`, left to right:
// the columns holding red form one run per marker (the markers of these
// tests stand well apart), each centred on the mean of its red pixels.
std::vector<QPointF> redMarkers(const QImage& image, const QRect& region)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const QRect inside = region.intersected(rgb.rect());
    std::vector<QPointF> markers;
    double sumX = 0, sumY = 0;
    int count = 0;
    for (int x = inside.left(); x <= inside.right() + 1; ++x) {
        int inColumn = 0;
        if (x <= inside.right())
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                if (QColor(rgb.pixel(x, y)) == kGraphRed) {
                    sumX += x;
                    sumY += y;
                    ++count;
                    ++inColumn;
                }
        if (inColumn == 0 && count > 0) {
            markers.emplace_back(sumX / count, sumY / count);
            sumX = sumY = 0;
            count = 0;
        }
    }
    return markers;
}

}  // namespace

class LiskethGraphTest : public LiskethComparisonsTest {
protected:
    // The table of one comparison (1, -1, 0) over `scores` in groups of
    // three, computed and shown.
    lisketh::ComparisonTableWindow* comparisonTable(const QList<double>& scores = kThreeByThree,
                                                    const QStringList& names = {})
    {
        lisketh::ComparisonSetupWindow* w = setUp(false, {3, 3, 3}, scores, names);
        if (!w)
            return nullptr;
        chooseComparisons(w, 1);
        prompts.answer(MsgBoxAnswer::OK);
        enter(w, {"1", "-1", "0"});
        w->ComputeButton->click();
        Settle();
        return tableWindow();
    }
    // The table of every trend component over abscissa values `x`.
    lisketh::ComparisonTableWindow* trendTable(const QStringList& x)
    {
        lisketh::ComparisonSetupWindow* w = setUp(false, {3, 3, 3}, kThreeByThree);
        if (!w)
            return nullptr;
        chooseAllComponents(w);
        prompts.answer(MsgBoxAnswer::OK);
        enter(w, x);
        w->ComputeButton->click();
        Settle();
        return tableWindow();
    }
    PlotWindow* showGraph(lisketh::ComparisonTableWindow* table)
    {
        QTest::mouseClick(table->GraphButton, Qt::LeftButton);
        Settle();
        return graph();
    }
    PlotWindow* graph() { return program->shell.windows.find<PlotWindow>(); }
    // The window as the screen shows it, and the chart's place on it.
    static QImage screen(PlotWindow* window) { return window->grab().toImage(); }
    static QRect chartRect(PlotWindow* window)
    {
        return QRect(window->plotChart->mapTo(window, QPoint(0, 0)), window->plotChart->size());
    }
};

// Groups 1 2 3 | 4 5 6 | 8 9 10: means 6/3 = 2, 15/3 = 5, 27/3 = 9. Three
// red circles over the groups 1, 2 and 3, left to right, the highest mean
// highest; no line joins them; no axis titles yet.
TEST_F(LiskethGraphTest, ComparisonsGraphTheGroupMeansOverTheGroups)
{
    lisketh::ComparisonTableWindow* table = comparisonTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GraphButton->text(), "Show &Graph");
    PlotWindow* window = showGraph(table);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(table->isVisible());
    EXPECT_EQ(window->windowTitle(), "Group Means");
    EXPECT_EQ(window->plotChart->title(), "Group Means");
    EXPECT_TRUE(window->stepLabel->isHidden());
    EXPECT_EQ(window->CancelButton->text(), "&Return");
    EXPECT_TRUE(window->RestartButton->isHidden());
    EXPECT_FALSE(window->Confitem->menuAction()->isVisible());
    EXPECT_FALSE(window->adjustitem->menuAction()->isVisible());
    EXPECT_EQ(window->Bottomtitleitem->text(), "Add &Bottom Title");
    EXPECT_EQ(window->Ytitleitem->text(), "Add &Y-Axis Title");
    EXPECT_EQ(window->Presetitem->text(), "&Designate Min and Max");
    EXPECT_FALSE(window->Tickitem->isEnabled());

    EXPECT_EQ(window->plotChart->chartType(), ChartControl::LineChart);
    ASSERT_EQ(window->plotChart->rowCount(), 3);
    ASSERT_EQ(window->plotChart->columnCount(), 1);
    const double means[] = {2, 5, 9};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_DOUBLE_EQ(window->plotChart->data(i, 1), means[i - 1]) << "group " << i;
        EXPECT_EQ(window->plotChart->rowLabel(i), QString::number(i));
    }
    const ChartControl::SeriesStyle style = window->plotChart->seriesStyle(1);
    EXPECT_EQ(style.markerStyle, 9);
    EXPECT_EQ(style.fill, kGraphRed);
    EXPECT_EQ(style.line, QColor(255, 255, 255));

    const QRect chart = chartRect(window);
    const std::vector<QPointF> markers = redMarkers(screen(window), chart);
    ASSERT_EQ(markers.size(), 3u);
    // Equally spaced groups; the means 2, 5, 9 stand at heights in the
    // proportion (5 - 2) : (9 - 2) = 3 : 7.
    EXPECT_NEAR((markers[1].x() - markers[0].x()) / (markers[2].x() - markers[0].x()), 0.5, 0.02);
    EXPECT_NEAR((markers[0].y() - markers[1].y()) / (markers[0].y() - markers[2].y()), 3.0 / 7, 0.02);
    for (const QPointF& m : markers)
        EXPECT_TRUE(chart.adjusted(10, 10, -10, -10).contains(m.toPoint()));

    window->CancelButton->click();
    Settle();
    EXPECT_EQ(graph(), nullptr);
    EXPECT_EQ(tableWindow(), table);
    EXPECT_TRUE(table->isVisible());
    EXPECT_EQ(table->windowTitle(), "Analysis of Variance");
}

// Abscissa values 1, 2 and 4: the x axis runs from 0 to 4 + .1 in three
// divisions labelled to one decimal (range 3); each red square stands at
// its abscissa: (2 - 1) / (4 - 1) = 1/3 of the way from the first to the
// last, and at 1 / 4.1 of the axis from its left end.
TEST_F(LiskethGraphTest, TrendTestsGraphTheMeansAgainstTheAbscissaValues)
{
    lisketh::ComparisonTableWindow* table = trendTable({"1", "2", "4"});
    ASSERT_NE(table, nullptr);
    PlotWindow* window = showGraph(table);
    ASSERT_NE(window, nullptr);
    ChartControl* chart = window->plotChart;
    EXPECT_EQ(chart->chartType(), ChartControl::XYChart);
    ASSERT_EQ(chart->rowCount(), 3);
    const double means[] = {2, 5, 9};
    const double x[] = {1, 2, 4};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_DOUBLE_EQ(chart->xValue(i), x[i - 1]) << "group " << i;
        EXPECT_DOUBLE_EQ(chart->data(i, 1), means[i - 1]) << "group " << i;
    }
    const ChartControl::ValueScale scale = chart->xScale();
    EXPECT_FALSE(scale.automatic);
    EXPECT_NEAR(scale.minimum, 0, 1e-6);
    EXPECT_NEAR(scale.maximum, 4.1, 1e-6);
    EXPECT_EQ(scale.majorDivision, 3);
    EXPECT_EQ(chart->xLabelFormat(), "#####.#");
    EXPECT_EQ(chart->axisTitle(ChartControl::XAxis), "Abscissa Value");
    EXPECT_EQ(chart->axisTitle(ChartControl::YAxis), "Mean Response");
    EXPECT_EQ(chart->axisTitleOrientation(ChartControl::YAxis), ChartControl::Up);
    EXPECT_EQ(window->Bottomtitleitem->text(), "Edit &Bottom Title");
    EXPECT_EQ(window->Ytitleitem->text(), "Edit &Y-Axis Title");
    const ChartControl::SeriesStyle style = chart->seriesStyle(1);
    EXPECT_EQ(style.markerStyle, 10);
    EXPECT_EQ(style.lineStyle, Qt::NoPen);

    const QRect frame = chartRect(window);
    const std::vector<QPointF> markers = redMarkers(screen(window), frame);
    ASSERT_EQ(markers.size(), 3u);
    EXPECT_NEAR((markers[1].x() - markers[0].x()) / (markers[2].x() - markers[0].x()), 1.0 / 3, 0.02);
    EXPECT_NEAR((markers[0].y() - markers[1].y()) / (markers[0].y() - markers[2].y()), 3.0 / 7, 0.02);
    for (const QPointF& m : markers)
        EXPECT_TRUE(frame.adjusted(10, 10, -10, -10).contains(m.toPoint()));

    // Decolorize leaves no red: the squares turn black, still unjoined.
    window->DecolorizeItem->trigger();
    Settle();
    EXPECT_EQ(pixelsOfColourIn(screen(window), kGraphRed, frame), 0);
    EXPECT_EQ(chart->seriesStyle(1).markerStyle, 10);
    EXPECT_EQ(chart->seriesStyle(1).fill, kGraphBlack);
    EXPECT_EQ(window->DecolorizeItem->text(), "Recolorize");
}

// Decreasing abscissa values (accepted by the set-up as monotone) keep
// every mean on the axis: it runs from 0 to 4.1 as for 1, 2, 4, the first
// group now at the right.
TEST_F(LiskethGraphTest, DecreasingAbscissaValuesKeepEveryMeanOnTheAxis)
{
    lisketh::ComparisonTableWindow* table = trendTable({"4", "2", "1"});
    ASSERT_NE(table, nullptr);
    PlotWindow* window = showGraph(table);
    ASSERT_NE(window, nullptr);
    EXPECT_NEAR(window->plotChart->xScale().minimum, 0, 1e-6);
    EXPECT_NEAR(window->plotChart->xScale().maximum, 4.1, 1e-6);
    const QRect frame = chartRect(window);
    const std::vector<QPointF> markers = redMarkers(screen(window), frame);
    ASSERT_EQ(markers.size(), 3u);
    // Left to right: x = 1 (mean 9), 2 (mean 5), 4 (mean 2).
    EXPECT_LT(markers[0].y(), markers[1].y());
    EXPECT_LT(markers[1].y(), markers[2].y());
}

// The close box runs Return; a designation and a new marker size last
// only as long as the window: the next Show Graph loads it afresh. A new
// problem's graph shows its own label, labels and means.
TEST_F(LiskethGraphTest, ReturnByTheCloseBoxAndANewProblemStartClean)
{
    lisketh::ComparisonTableWindow* table = comparisonTable();
    ASSERT_NE(table, nullptr);
    PlotWindow* window = showGraph(table);
    ASSERT_NE(window, nullptr);
    prompts.clear();
    prompts.answerInput(QStringLiteral("1"));
    prompts.answerInput(QStringLiteral("10"));
    window->Presetitem->trigger();
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_EQ(window->Presetitem->text(), "&Cancel Designation");
    EXPECT_TRUE(window->Tickitem->isEnabled());
    window->close();
    Settle();
    EXPECT_EQ(graph(), nullptr);
    EXPECT_TRUE(table->isVisible());

    window = showGraph(table);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Presetitem->text(), "&Designate Min and Max");
    EXPECT_FALSE(window->Tickitem->isEnabled());
    EXPECT_TRUE(window->plotChart->valueScale().automatic);
    window->CancelButton->click();
    Settle();

    prompts.answer(MsgBoxAnswer::No);  // the scores are not saved
    table->RestartButton->click();
    Settle();
    EXPECT_EQ(tableWindow(), nullptr);
    form = program->startWindow;
    ASSERT_NE(form, nullptr);
    prompts.clear();
    startwindowdriver::TypeInto(form->problemLabelBox, QStringLiteral("Dose study"));
    // Means 11/3, 20/3 and 32/3 of the scores 3 4 4 | 6 7 7 | 10 11 11.
    table = comparisonTable({3, 4, 4, 6, 7, 7, 10, 11, 11}, {"Control", "Low", "High"});
    ASSERT_NE(table, nullptr);
    window = showGraph(table);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->plotChart->title(), "Dose study");
    EXPECT_EQ(window->stepLabel->text(), "Dose study");
    EXPECT_FALSE(window->stepLabel->isHidden());
    EXPECT_EQ(window->plotChart->chartType(), ChartControl::LineChart);
    const double means[] = {11.0 / 3, 20.0 / 3, 32.0 / 3};
    const char* labels[] = {"C", "L", "H"};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(window->plotChart->data(i, 1), means[i - 1], 1e-12) << "group " << i;
        EXPECT_EQ(window->plotChart->rowLabel(i), labels[i - 1]);
    }
}

// The slider sizes the markers while it moves; a resize gives them back
// their size at load times the window's width ratio (twice as wide: 200),
// whatever the slider chose, scales the ticks (x 70, y 60 at load) alike,
// and keeps every mean and abscissa value.
TEST_F(LiskethGraphTest, TheMarkerSliderSizesTheMarkersUntilTheWindowIsResized)
{
    lisketh::ComparisonTableWindow* table = trendTable({"1", "2", "4"});
    ASSERT_NE(table, nullptr);
    PlotWindow* window = showGraph(table);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->plotChart->seriesStyle(1).markerSize, 100);
    double whileOpen = 0;
    WhenShown<MarkerSizeDialog>([this] { return program->shell.windows.find<MarkerSizeDialog>(); },
                                [&](MarkerSizeDialog* dialog) {
                                    dialog->sizeSlider->setValue(300);
                                    whileOpen = window->plotChart->seriesStyle(1).markerSize;
                                    dialog->ReturnButton->click();
                                },
                                window);
    window->AdjustMarkerItem->trigger();
    Settle();
    EXPECT_EQ(whileOpen, 300);
    EXPECT_EQ(window->plotChart->seriesStyle(1).markerStyle, 10);

    window->resize(window->width() * 2, window->height());
    Settle();
    EXPECT_NEAR(window->plotChart->seriesStyle(1).markerSize, 200, 10);
    EXPECT_NEAR(window->plotChart->tickLength(ChartControl::XAxis), 140, 7);
    EXPECT_NEAR(window->plotChart->tickLength(ChartControl::YAxis), 120, 6);
    EXPECT_DOUBLE_EQ(window->plotChart->xValue(3), 4);
    EXPECT_DOUBLE_EQ(window->plotChart->data(3, 1), 9);
}

// The bounds are checked against the scores, 1 to 10, not against the
// means 2, 5 and 9: bounds 2 and 9.5 hold every mean but cut off scores,
// and Yes keeps the automatic range; bounds 1 and 10 are applied unasked.
TEST_F(LiskethGraphTest, BoundsThatCutOffAScoreAreQuestioned)
{
    lisketh::ComparisonTableWindow* table = comparisonTable();
    ASSERT_NE(table, nullptr);
    PlotWindow* window = showGraph(table);
    ASSERT_NE(window, nullptr);
    prompts.clear();
    prompts.answerInput(QStringLiteral("2"));
    prompts.answerInput(QStringLiteral("9.5"));
    prompts.answer(MsgBoxAnswer::Yes);
    window->Presetitem->trigger();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Possible Problem!");
    EXPECT_TRUE(messageBoxes()[0].prompt.startsWith("   At least one of the scores is outside of the bounds specified."));
    EXPECT_TRUE(window->plotChart->valueScale().automatic);
    EXPECT_EQ(window->Presetitem->text(), "&Designate Min and Max");
    EXPECT_FALSE(window->Tickitem->isEnabled());

    prompts.clear();
    prompts.answerInput(QStringLiteral("1"));
    prompts.answerInput(QStringLiteral("10"));
    window->Presetitem->trigger();
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_FALSE(window->plotChart->valueScale().automatic);
    EXPECT_EQ(window->plotChart->valueScale().minimum, 1);
    EXPECT_EQ(window->plotChart->valueScale().maximum, 10);
    window->Presetitem->trigger();
    EXPECT_TRUE(window->plotChart->valueScale().automatic);
    EXPECT_EQ(window->Presetitem->text(), "&Designate Min and Max");
}

// The trend graph's picture in a new Word document, the version in the
// items' captions; the red squares are in the picture.
TEST_F(LiskethGraphTest, TheGraphGoesToANewWordDocument)
{
    SystemState probe;
    outputtest::WordVersionScope word(probe, 8);
    restart();
    lisketh::ComparisonTableWindow* table = trendTable({"1", "2", "4"});
    ASSERT_NE(table, nullptr);
    PlotWindow* window = showGraph(table);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->NewWinword->text(), "Print Graph to &New Winword 8.0 Document");
    EXPECT_EQ(window->ExistingWinword->text(), "Append Graph to &Existing Winword 8.0 Document");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("graph.docx"));
    prompts.clear();
    AnswerNewDocumentName(prompts, 8, path);
    window->NewWinword->trigger();
    EXPECT_TRUE(prompts.allAnswersUsed());
    const auto written = docxtest::reopen(path);
    ASSERT_TRUE(written);
    const QList<word::InlinePicture> pasted = docxtest::pictures(*written);
    ASSERT_EQ(pasted.size(), 1);
    const QImage image = QImage::fromData(pasted[0].png, "PNG");
    EXPECT_GT(pixelsOfColourIn(image, kGraphRed, image.rect()), 40);
}

// The graph over the groups and the graph over abscissa values, as loaded
// on a large screen, at the designed size and maximised, on A4 and Letter
// and in a new document: whole, the last group's point and label included,
// the texts as large as from the designed size.
TEST_F(LiskethGraphTest, EveryGraphFitsThePaperAndTheWordPageAtAnyWindowSizeWithTextsAsDesigned)
{
    SystemState probe;
    outputtest::WordVersionScope word(probe, 8);
    for (bool trend : {false, true}) {
        SCOPED_TRACE(trend ? "trend" : "comparison");
        restart();
        lisketh::ComparisonTableWindow* table = trend ? trendTable({"1", "2", "4"}) : comparisonTable();
        ASSERT_NE(table, nullptr);
        pagefit::UseLargeScreen(program->shell.layout);
        PlotWindow* window = showGraph(table);
        ASSERT_NE(window, nullptr);
        prompts.clear();
        QTemporaryDir dir;
        pagefit::ExpectWholeAtEachWidth({window, window->PrintItem, window->NewWinword, 8}, window->plotChart,
                                        prompts, dir.path());
    }
}

// Print Graph prints the window without its menus and Return, under the
// printer dialog "Print Means", and gives Return back; Copy Graph puts the
// chart on the clipboard.
TEST_F(LiskethGraphTest, PrintAndCopyTakeTheChart)
{
    lisketh::ComparisonTableWindow* table = trendTable({"1", "2", "4"});
    ASSERT_NE(table, nullptr);
    PlotWindow* window = showGraph(table);
    ASSERT_NE(window, nullptr);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("graph.pdf"));
    outputtest::printToPdf(pdf);
    prompts.clear();
    prompts.answerPrinter(true);
    window->PrintItem->trigger();
    EXPECT_EQ(prompts.titles(), QStringList{"Print Means"});
    const QString printed = outputtest::printedLines(pdf).join(' ');
    EXPECT_TRUE(printed.contains("Group Means")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Abscissa Value")) << printed.toStdString();
    EXPECT_FALSE(printed.contains("Return")) << printed.toStdString();
    EXPECT_TRUE(window->CancelButton->isVisible());
    EXPECT_TRUE(window->RestartButton->isHidden());
    qunsetenv("PRINTER_PDF");

    // Copy Graph to Clipboard: the chart's picture, its red squares in it.
    window->CopyItem->trigger();
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    EXPECT_GE(copied.width(), window->plotChart->width());
    EXPECT_GT(pixelsOfColourIn(copied, kGraphRed, copied.rect()), 40);
}
