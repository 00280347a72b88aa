// The plot window's commands the way a user gives them: the menus of a plot
// reached from the grid, the title editor and the marker dialog answered
// on the screen, the questions answered through the prompter. Each command
// is checked on the chart's (or the graph's) state and on what is drawn.

#include "tests/programs/tesselin/twowayplotstest.h"
#include "tests/common/output/windowoutputtest.h"
#include "tests/support/drawntexts.h"
#include "tests/support/speciallinks.h"

#include "common/plot/markersizedialog.h"
#include "common/plot/titleeditordialog.h"
#include "platform/graphcontrol.h"
#include "platform/helpwindow.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QSlider>

#include <algorithm>
#include <cmath>
#include <set>

using namespace tesselin;

namespace {

// The value axis's labels: the texts that read as numbers beside the plot
// area (the category labels stand below it).
QList<DrawnText> numberLabels(ChartControl* chart)
{
    QList<DrawnText> out;
    const QList<DrawnText> drawn = drawnTexts(chart);
    auto* view = chart->findChild<QChartView*>();
    const QRectF plot = view->chart()->plotArea();
    for (const DrawnText& d : drawn) {
        bool ok = false;
        d.text.toDouble(&ok);
        if (ok && d.centre.y() <= plot.bottom() + 1)
            out << d;
    }
    return out;
}

int pixelsOf(const QImage& image, const QColor& colour)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            if (QColor(rgb.pixel(x, y)) == colour)
                ++count;
    return count;
}

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kBlack(0, 0, 0);

// The scores of betweenScores run from 10 (Dose 1, Time 1, Light 1) to
// 10 + 4 + 9 + 3 + 0 = 26 (Dose 3, Time 4, Light 2): (a * b) % 3 is 0 there.
constexpr double kSmallest = 10;
constexpr double kLargest = 26;

class PlotCommandsTest : public TwoWayPlotsTest {
protected:
    // Dose x Time on the chart: 3 abscissa levels, 4 curves.
    PlotWindow* chartPlot()
    {
        enterData({3, 4, 2}, {"Dose", "Time", "Light"}, betweenScores());
        analyse(AnalysisChoice::Group);
        return showPlots({1});
    }

    // Dose x Time, then Dose x Light, on the chart.
    PlotWindow* twoPairChartPlot()
    {
        enterData({3, 4, 2}, {"Dose", "Time", "Light"}, betweenScores());
        analyse(AnalysisChoice::Group);
        return showPlots({1, 2});
    }

    // Dose x Time on the graph of functional scale values.
    PlotWindow* graphPlot()
    {
        enterData({3, 4, 2}, {"Dose", "Time", "Light"}, betweenScores());
        analyse(AnalysisChoice::Group, 0, 0, true);
        return showPlots({1});
    }

    // `act` edits the title editor once it shows.
    void editTitle(std::function<void(TitleEditorDialog*)> act) { whenShown<TitleEditorDialog>(act); }
};

}  // namespace

// The title editor opens with the title offered selected in its box, which
// has the focus: a title typed there takes its place.
TEST_F(PlotCommandsTest, TheTitleEditorOpensWithTheTitleSelectedSoThatATitleTypedReplacesIt)
{
    PlotWindow* plot = chartPlot();
    ASSERT_NE(plot, nullptr);
    QString selected;
    bool active = false, focused = false;
    editTitle([&](TitleEditorDialog* editor) {
        // As the user sees it once the editor has taken the focus.
        active = QTest::qWaitFor([editor] { return editor->isActiveWindow(); }, 1000);
        selected = editor->titleBox->selectedText();
        focused = QApplication::focusWidget() == editor->titleBox;
        if (focused)
            QTest::keyClicks(editor->titleBox, QStringLiteral("Growth"));
        editor->OKButton->click();
    });
    plot->Titleitem->trigger();
    EXPECT_TRUE(active);
    EXPECT_TRUE(focused);
    EXPECT_EQ(selected, QStringLiteral("Cell Means for Dose x Time"));
    EXPECT_EQ(plot->plotChart->title(), QStringLiteral("Growth"));
}

TEST_F(PlotCommandsTest, GraphTitleTakesTheTextAndFontChosenAndAnEmptyTitleIsHiddenWithItsTextKept)
{
    PlotWindow* plot = chartPlot();
    ASSERT_NE(plot, nullptr);
    QString caption, offered;
    bool fontButton = false;
    prompts.answerFont(ChosenFont{QStringLiteral("DejaVu Serif"), 14, false, true});
    editTitle([&](TitleEditorDialog* editor) {
        caption = editor->windowTitle();
        offered = editor->titleBox->text();
        fontButton = editor->ChangeButton->isEnabled();
        editor->ChangeButton->click();
        editor->titleBox->setText(QStringLiteral("Growth by dose"));
        editor->OKButton->click();
    });
    plot->Titleitem->trigger();
    EXPECT_EQ(caption, QStringLiteral("Edit Graph Title:"));
    EXPECT_EQ(offered, QStringLiteral("Cell Means for Dose x Time"));
    EXPECT_TRUE(fontButton);
    // The font dialog started from the title's load font: Arial 10, bold.
    ASSERT_EQ(prompts.fontRequests().size(), 1);
    EXPECT_EQ(prompts.fontRequests()[0].title, QStringLiteral("Select Font:"));
    EXPECT_EQ(prompts.fontRequests()[0].flags, 163843);
    EXPECT_EQ(prompts.fontRequests()[0].size, 10.0);
    EXPECT_TRUE(prompts.fontRequests()[0].bold);
    EXPECT_EQ(plot->plotChart->title(), QStringLiteral("Growth by dose"));
    const QFont font = plot->plotChart->titleFont();
    EXPECT_EQ(font.family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(font.pointSizeF(), 14.0);
    EXPECT_FALSE(font.bold());
    EXPECT_TRUE(font.italic());
    EXPECT_TRUE(textsOf(drawnTexts(plot->plotChart)).contains(QStringLiteral("Growth by dose")));
    EXPECT_EQ(plot->Titleitem->text(), QStringLiteral("Edit Graph &Title"));

    // An empty title hides it; the next edit offers the old text, and
    // Cancel there shows it again.
    editTitle([](TitleEditorDialog* editor) {
        editor->titleBox->clear();
        editor->OKButton->click();
    });
    plot->Titleitem->trigger();
    EXPECT_EQ(plot->Titleitem->text(), QStringLiteral("Add Graph &Title"));
    EXPECT_FALSE(plot->plotChart->titleVisible());
    EXPECT_FALSE(textsOf(drawnTexts(plot->plotChart)).contains(QStringLiteral("Growth by dose")));
    offered.clear();
    editTitle([&](TitleEditorDialog* editor) {
        offered = editor->titleBox->text();
        editor->titleBox->setText(QStringLiteral("not taken"));
        editor->CancelButton->click();
    });
    plot->Titleitem->trigger();
    EXPECT_EQ(offered, QStringLiteral("Growth by dose"));
    // The close box cancels as well.
    editTitle([](TitleEditorDialog* editor) {
        editor->titleBox->setText(QStringLiteral("not taken either"));
        editor->close();
    });
    plot->Titleitem->trigger();
    EXPECT_EQ(plot->plotChart->title(), QStringLiteral("Growth by dose"));
    EXPECT_TRUE(plot->plotChart->titleVisible());
    EXPECT_EQ(plot->plotChart->titleFont().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_TRUE(textsOf(drawnTexts(plot->plotChart)).contains(QStringLiteral("Growth by dose")));
    EXPECT_EQ(plot->Titleitem->text(), QStringLiteral("Edit Graph &Title"));
}

TEST_F(PlotCommandsTest, ANewYAxisTitleStartsBoldAtNinePointsAndItsLetteringCanBeStacked)
{
    PlotWindow* plot = chartPlot();
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->Ytitleitem->text(), QStringLiteral("Add &Y-Axis Title"));
    EXPECT_FALSE(plot->Verticalitem->isEnabled());
    QFont startFont, afterCancel;
    prompts.answerFont(std::nullopt);
    editTitle([&](TitleEditorDialog* editor) {
        startFont = editor->titleBox->font();
        editor->ChangeButton->click();  // the font dialog cancelled
        afterCancel = editor->titleBox->font();
        editor->titleBox->setText(QStringLiteral("Yield"));
        editor->OKButton->click();
    });
    plot->Ytitleitem->trigger();
    EXPECT_TRUE(startFont.bold());
    EXPECT_FALSE(startFont.italic());
    EXPECT_EQ(startFont.pointSizeF(), 9.0);
    EXPECT_EQ(afterCancel, startFont);
    EXPECT_EQ(plot->plotChart->axisTitle(ChartControl::YAxis), QStringLiteral("Yield"));
    EXPECT_TRUE(plot->plotChart->axisTitleFont(ChartControl::YAxis).bold());
    EXPECT_EQ(plot->Ytitleitem->text(), QStringLiteral("Edit &Y-Axis Title"));
    ASSERT_TRUE(plot->Verticalitem->isEnabled());
    EXPECT_TRUE(textsOf(drawnTexts(plot->plotChart)).contains(QStringLiteral("Yield")));

    plot->Verticalitem->trigger();
    EXPECT_TRUE(plot->Verticalitem->isChecked());
    EXPECT_FALSE(plot->sidewaysitem->isChecked());
    EXPECT_EQ(plot->plotChart->axisTitleOrientation(ChartControl::YAxis), ChartControl::Vertical);
    EXPECT_TRUE(textsOf(drawnTexts(plot->plotChart)).contains(QStringLiteral("Y\ni\ne\nl\nd")));
    plot->sidewaysitem->trigger();
    EXPECT_EQ(plot->plotChart->axisTitleOrientation(ChartControl::YAxis), ChartControl::Up);
    EXPECT_TRUE(textsOf(drawnTexts(plot->plotChart)).contains(QStringLiteral("Yield")));

    // Hidden again: the lettering items are off.
    editTitle([](TitleEditorDialog* editor) {
        editor->titleBox->clear();
        editor->OKButton->click();
    });
    plot->Ytitleitem->trigger();
    EXPECT_FALSE(plot->Verticalitem->isEnabled());
    EXPECT_FALSE(plot->sidewaysitem->isEnabled());
    EXPECT_FALSE(textsOf(drawnTexts(plot->plotChart)).contains(QStringLiteral("Yield")));
}

// A y-axis title lettered vertically stands inside the chart, however many
// letters it has: here 34 letters of 9-point type, about 14 pixels each,
// which one below the other would need twice the chart's height. It stays
// inside when the window is made smaller.
TEST_F(PlotCommandsTest, AVerticallyLetteredYAxisTitleStaysInsideTheChart)
{
    PlotWindow* plot = chartPlot();
    ASSERT_NE(plot, nullptr);
    const QString title = QStringLiteral("Mean reaction time in milliseconds");
    editTitle([&](TitleEditorDialog* editor) {
        editor->titleBox->setText(title);
        editor->OKButton->click();
    });
    plot->Ytitleitem->trigger();
    plot->Verticalitem->trigger();
    const QString stacked = title.split(QString(), Qt::SkipEmptyParts).join(QLatin1Char('\n'));
    for (double size : {1.0, 0.8}) {
        SCOPED_TRACE(size);
        plot->resize(plot->size() * size);
        settle();
        const QRectF chart(QPointF(0, 0), QSizeF(plot->plotChart->size()));
        const QList<DrawnText> drawn = drawnTexts(plot->plotChart);
        const auto it = std::find_if(drawn.begin(), drawn.end(), [&](const DrawnText& d) { return d.text == stacked; });
        ASSERT_NE(it, drawn.end());
        EXPECT_TRUE(chart.contains(it->box)) << it->box.top() << " to " << it->box.bottom() << " in " << chart.height();
        // Beside the plot, not over it.
        EXPECT_LT(it->box.right(), plot->plotChart->findChild<QChartView*>()->chart()->plotArea().left());
    }
}

TEST_F(PlotCommandsTest, GraphTitlesAreEditedAsTextOnlyAndAnEmptyOneIsStored)
{
    PlotWindow* plot = graphPlot();
    ASSERT_NE(plot, nullptr);
    ASSERT_EQ(program->plots.PlotMode, PlotMode::ScaleValues);
    bool fontButton = true;
    QString offered;
    editTitle([&](TitleEditorDialog* editor) {
        fontButton = editor->ChangeButton->isEnabled();
        offered = editor->titleBox->text();
        editor->titleBox->clear();
        editor->OKButton->click();
    });
    plot->Titleitem->trigger();
    EXPECT_FALSE(fontButton);
    EXPECT_EQ(offered, QStringLiteral("Cell Means for Dose x Time"));
    EXPECT_EQ(plot->plotGraph->get(18).toString(), QString());
    EXPECT_EQ(plot->Titleitem->text(), QStringLiteral("Add Graph &Title"));

    editTitle([](TitleEditorDialog* editor) {
        editor->titleBox->setText(QStringLiteral("Dose, scaled"));
        editor->OKButton->click();
    });
    plot->Bottomtitleitem->trigger();
    EXPECT_EQ(plot->plotGraph->get(3).toString(), QStringLiteral("Dose, scaled"));
    EXPECT_EQ(plot->Bottomtitleitem->text(), QStringLiteral("Edit &Bottom Title"));
}

TEST_F(PlotCommandsTest, MarkerSizeAndLineWidthFollowTheSliderAndAreKept)
{
    PlotWindow* plot = chartPlot();
    ASSERT_NE(plot, nullptr);
    const int redBefore = pixelsOf(plot->plotChart->picture(), kRed);
    int minimum = 0, maximum = 0, page = 0, step = 0, ticks = 0, start = 0;
    double liveSize = 0;
    QString caption;
    whenShown<MarkerSizeDialog>([&](MarkerSizeDialog* dialog) {
        caption = dialog->windowTitle();
        minimum = dialog->sizeSlider->minimum();
        maximum = dialog->sizeSlider->maximum();
        page = dialog->sizeSlider->pageStep();
        step = dialog->sizeSlider->singleStep();
        ticks = dialog->sizeSlider->tickInterval();
        start = dialog->sizeSlider->value();
        dialog->sizeSlider->setValue(300);
        liveSize = plot->plotChart->seriesStyle(4).markerSize;
        dialog->ReturnButton->click();
    });
    plot->AdjustMarkerItem->trigger();
    EXPECT_EQ(caption, QStringLiteral("Adjust Marker Size"));
    EXPECT_EQ((std::vector<int>{minimum, maximum, page, step, ticks, start}),
              (std::vector<int>{50, 300, 50, 10, 25, 100}));
    EXPECT_EQ(liveSize, 300.0);  // while the dialog was open
    EXPECT_EQ(program->plots.MarkerSize, 300);
    for (int curve = 1; curve <= 4; ++curve)
        EXPECT_EQ(plot->plotChart->seriesStyle(curve).markerSize, 300.0);
    const int redWithMarkers = pixelsOf(plot->plotChart->picture(), kRed);
    EXPECT_GT(redWithMarkers, redBefore);

    // Line width, closed by the close box: stored as by OK.
    whenShown<MarkerSizeDialog>([&](MarkerSizeDialog* dialog) {
        caption = dialog->windowTitle();
        minimum = dialog->sizeSlider->minimum();
        maximum = dialog->sizeSlider->maximum();
        start = dialog->sizeSlider->value();
        dialog->sizeSlider->setValue(100);
        dialog->close();
    });
    plot->AdjustLineItem->trigger();
    EXPECT_EQ(caption, QStringLiteral("Adjust Line Width"));
    EXPECT_EQ((std::vector<int>{minimum, maximum, start}), (std::vector<int>{10, 100, 30}));
    EXPECT_EQ(program->plots.LineWidth, 100);
    EXPECT_EQ(plot->plotChart->seriesStyle(2).lineWidth, 100.0);
    EXPECT_EQ(plot->plotChart->seriesStyle(2).markerSize, 300.0);
    EXPECT_GT(pixelsOf(plot->plotChart->picture(), kRed), redWithMarkers);

    // The next drawing keeps the marker size.
    plot->Flip->click();
    EXPECT_EQ(plot->plotChart->seriesStyle(1).markerSize, 300.0);
}

TEST_F(PlotCommandsTest, DecolorizeDrawsBlackCurvesWithTheirOwnShapesAndRecolorizeKeepsThem)
{
    PlotWindow* plot = chartPlot();
    ASSERT_NE(plot, nullptr);
    plot->DecolorizeItem->trigger();
    EXPECT_EQ(plot->DecolorizeItem->text(), QStringLiteral("Recolorize"));
    // Filled circle, filled down and up triangles, filled square.
    const int shapes[] = {9, 13, 12, 10};
    for (int curve = 1; curve <= 4; ++curve) {
        const ChartControl::SeriesStyle style = plot->plotChart->seriesStyle(curve);
        EXPECT_EQ(style.line, kBlack);
        EXPECT_EQ(style.fill, kBlack);
        EXPECT_EQ(style.markerStyle, shapes[curve - 1]);
        EXPECT_EQ(style.markerSize, 100.0);
    }
    const QImage black = plot->plotChart->picture();
    EXPECT_EQ(pixelsOf(black, kRed), 0);
    EXPECT_EQ(pixelsOf(black, kBlue), 0);

    plot->DecolorizeItem->trigger();
    EXPECT_EQ(plot->DecolorizeItem->text(), QStringLiteral("Decolorize"));
    EXPECT_EQ(plot->plotChart->seriesStyle(1).line, kRed);
    EXPECT_EQ(plot->plotChart->seriesStyle(2).line, kBlue);
    EXPECT_EQ(plot->plotChart->seriesStyle(2).markerStyle, 13);
    const QImage coloured = plot->plotChart->picture();
    EXPECT_GT(pixelsOf(coloured, kRed), 0);
    EXPECT_GT(pixelsOf(coloured, kBlue), 0);
}

TEST_F(PlotCommandsTest, LegendIsHiddenAndShownAndTheGridFollowsItsCheckMark)
{
    PlotWindow* plot = chartPlot();
    ASSERT_NE(plot, nullptr);
    EXPECT_TRUE(textsOf(drawnTexts(plot->plotChart)).contains(QStringLiteral("T(3)")));
    plot->Legenditem->trigger();
    EXPECT_EQ(plot->Legenditem->text(), QStringLiteral("Show &Legend"));
    EXPECT_FALSE(plot->plotChart->legendVisible());
    EXPECT_FALSE(textsOf(drawnTexts(plot->plotChart)).contains(QStringLiteral("T(3)")));
    plot->Legenditem->trigger();
    EXPECT_TRUE(plot->plotChart->legendVisible());
    EXPECT_TRUE(textsOf(drawnTexts(plot->plotChart)).contains(QStringLiteral("T(3)")));

    const int blackBefore = pixelsOf(plot->plotChart->picture(), kBlack);
    plot->Griditem->trigger();
    EXPECT_TRUE(plot->Griditem->isChecked());
    EXPECT_EQ(plot->plotChart->gridColor(ChartControl::YAxis), kBlack);
    EXPECT_GT(pixelsOf(plot->plotChart->picture(), kBlack), blackBefore);
    plot->Griditem->trigger();
    EXPECT_FALSE(plot->Griditem->isChecked());
    EXPECT_EQ(plot->plotChart->gridColor(ChartControl::YAxis), QColor(255, 255, 255));
    EXPECT_EQ(pixelsOf(plot->plotChart->picture(), kBlack), blackBefore);
}

TEST_F(PlotCommandsTest, TheGraphsLegendTextsComeBackInOrder)
{
    PlotWindow* plot = graphPlot();
    ASSERT_NE(plot, nullptr);
    const QStringList shown{"T(1)", "T(2)", "T(3)", "T(4)"};
    EXPECT_TRUE(plot->plotGraph->legendShown());
    plot->Legenditem->trigger();
    for (int set = 1; set <= 4; ++set)
        EXPECT_EQ(plot->plotGraph->legendText(set), QString());
    EXPECT_FALSE(plot->plotGraph->legendShown());
    plot->Legenditem->trigger();
    for (int set = 1; set <= 4; ++set)
        EXPECT_EQ(plot->plotGraph->legendText(set), shown[set - 1]);
    EXPECT_TRUE(plot->plotGraph->legendShown());
}

TEST_F(PlotCommandsTest, LogarithmicScaleLabelsPowersOfTenAndLinearScaleComesBack)
{
    PlotWindow* plot = chartPlot();
    ASSERT_NE(plot, nullptr);
    plot->Griditem->trigger();
    plot->logitem->trigger();
    EXPECT_EQ(plot->logitem->text(), QStringLiteral("&Linear Scale"));
    EXPECT_FALSE(plot->Presetitem->isEnabled());
    EXPECT_TRUE(plot->plotChart->logarithmic());
    EXPECT_EQ(plot->plotChart->gridColor(ChartControl::YAxis), kBlack);
    // The means lie between 10 and 26: the axis runs from 10 to 100, its
    // labels at the powers of ten.
    std::set<double> labels;
    for (const DrawnText& d : numberLabels(plot->plotChart))
        labels.insert(d.text.toDouble());
    EXPECT_EQ(labels, (std::set<double>{10, 100}));

    plot->logitem->trigger();
    EXPECT_EQ(plot->logitem->text(), QStringLiteral("&Logarithmic Scale"));
    EXPECT_TRUE(plot->Presetitem->isEnabled());
    EXPECT_FALSE(plot->plotChart->logarithmic());
    labels.clear();
    for (const DrawnText& d : numberLabels(plot->plotChart))
        labels.insert(d.text.toDouble());
    EXPECT_EQ(labels.count(100), 0u);
    EXPECT_GT(labels.size(), 2u);
}

// A designated lower end of 0 has no place on a logarithmic axis: the scale
// stays linear with its ends; once the designation is cancelled the means
// (10 to 26) take the logarithmic scale.
TEST_F(PlotCommandsTest, ALogarithmicScaleIsRefusedWhileAnEndIsZero)
{
    PlotWindow* plot = chartPlot();
    ASSERT_NE(plot, nullptr);
    prompts.answerInput(QStringLiteral("0"));
    prompts.answerInput(QStringLiteral("100"));
    plot->Presetitem->trigger();
    ASSERT_FALSE(plot->plotChart->valueScale().automatic);
    ASSERT_TRUE(prompts.allAnswersUsed());
    prompts.clear();
    prompts.answer(MsgBoxAnswer::OK);
    plot->logitem->trigger();
    ASSERT_EQ(prompts.boxes().size(), 1);
    EXPECT_EQ(prompts.boxes()[0].title, QStringLiteral("Logarithmic Scale Not Possible!"));
    EXPECT_EQ(prompts.boxes()[0].prompt,
              QStringLiteral("A logarithmic scale cannot show zero or a negative value, and at least one plotted "
                             "value or designated end of the scale is zero or below.  The scale stays linear."));
    EXPECT_FALSE(plot->plotChart->logarithmic());
    EXPECT_EQ(plot->logitem->text(), QStringLiteral("&Logarithmic Scale"));
    EXPECT_EQ(plot->plotChart->valueScale().minimum, 0);
    EXPECT_EQ(plot->plotChart->valueScale().maximum, 100);

    prompts.clear();
    plot->Presetitem->trigger();  // Cancel Designation
    ASSERT_TRUE(plot->plotChart->valueScale().automatic);
    plot->logitem->trigger();
    EXPECT_TRUE(prompts.boxes().isEmpty());
    EXPECT_TRUE(plot->plotChart->logarithmic());
}

// Each refusal leaves the chart's scale and the item as they were.
TEST_F(PlotCommandsTest, DesignatedEndsAreRefusedWhenNotNumbersOrNotAscendingOrWhenTheUserKeepsTheDefault)
{
    PlotWindow* plot = chartPlot();
    ASSERT_NE(plot, nullptr);
    ASSERT_TRUE(plot->Presetitem->isVisible());
    struct Refusal {
        const char* what;
        std::vector<const char*> inputs;  // nullptr: the box cancelled
        std::vector<int> answers;
        QStringList titles;
        QString lastPrompt;
    };
    const QString bounds = QStringLiteral("Please enter the bounds to be used for the plot.  ");
    const QString upper = QStringLiteral("Please enter the bounds to be used for the plot:  ");
    const Refusal refusals[] = {
        {"a lower end that is not a number", {"ten", nullptr}, {MsgBoxAnswer::OK},
         {bounds, "Input Error!", bounds}, QString()},
        {"ends 0 and 0", {"0", "0", nullptr}, {MsgBoxAnswer::OK}, {bounds, upper, "Input Error!", bounds},
         QString()},
        {"an upper end below the lower", {"30", "5", nullptr}, {MsgBoxAnswer::OK},
         {bounds, upper, "Input Error!", bounds}, QString()},
        {"ends that cut off scores, the default kept", {"12", "20"}, {MsgBoxAnswer::Yes},
         {bounds, upper, "Possible Problem!"}, QString()},
        {"the upper end cancelled", {"11", nullptr}, {}, {bounds, upper}, QString()},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        prompts.clear();
        for (const char* input : r.inputs)
            prompts.answerInput(input ? std::optional<QString>(QString::fromLatin1(input)) : std::nullopt);
        for (int answer : r.answers)
            prompts.answer(answer);
        plot->Presetitem->trigger();
        EXPECT_EQ(prompts.titles(), r.titles);
        EXPECT_TRUE(prompts.allAnswersUsed());
        EXPECT_TRUE(plot->plotChart->valueScale().automatic);
        EXPECT_EQ(plot->Presetitem->text(), QStringLiteral("&Designate Min and Max"));
        EXPECT_FALSE(plot->Tickitem->isEnabled());
    }
    // The messages as the user reads them.
    prompts.clear();
    prompts.answerInput(QStringLiteral("4"));
    prompts.answerInput(QStringLiteral("2"));
    prompts.answer(MsgBoxAnswer::OK);
    prompts.answerInput(std::nullopt);
    prompts.answerInput(QStringLiteral("x"));
    prompts.answer(MsgBoxAnswer::OK);
    prompts.answerInput(std::nullopt);
    plot->Presetitem->trigger();
    plot->Presetitem->trigger();
    ASSERT_EQ(prompts.boxes().size(), 7);
    EXPECT_EQ(prompts.boxes()[2].prompt, QStringLiteral("The upper bound must be a larger number than the lower "
                                                        "bound.  Please re-enter the end points."));
    EXPECT_EQ(prompts.boxes()[2].buttonsAndIcon, MsgBoxStyle::OKOnly | MsgBoxStyle::Critical);
    EXPECT_EQ(prompts.boxes()[0].prompt, QStringLiteral("Lower Bound"));
    EXPECT_EQ(prompts.boxes()[1].prompt, QStringLiteral("Upper Bound"));
    EXPECT_EQ(prompts.boxes()[5].title, QStringLiteral("Input Error!"));
    EXPECT_EQ(prompts.boxes()[5].prompt, QStringLiteral("Please enter a number."));
    // The lower end typed before the cancel stays stored.
    EXPECT_EQ(program->plots.YAxisLowerBound, 4.0);

    prompts.clear();
    prompts.answerInput(QStringLiteral("12"));
    prompts.answerInput(QStringLiteral("20"));
    prompts.answer(MsgBoxAnswer::Yes);
    plot->Presetitem->trigger();
    EXPECT_EQ(prompts.boxes()[2].prompt,
              QStringLiteral("   At least one of the scores is outside of the bounds specified.  This can produce a "
                             "peculiar graph, although it need not do so if the means are within bounds.\r   The "
                             "program's default method avoids that problem.  Do you want to use the default "
                             "method?"));
    EXPECT_EQ(prompts.boxes()[2].buttonsAndIcon, MsgBoxStyle::YesNo | MsgBoxStyle::Exclamation);
}

TEST_F(PlotCommandsTest, DesignatedEndsAndTicksSetTheScaleAndCancellingReturnsToTheAutomaticRange)
{
    PlotWindow* plot = chartPlot();
    ASSERT_NE(plot, nullptr);
    // Ends equal to the smallest and the largest score: no question.
    prompts.answerInput(QString::number(kSmallest));
    prompts.answerInput(QString::number(kLargest));
    plot->Presetitem->trigger();
    EXPECT_TRUE(prompts.boxes().size() == 2);
    ChartControl::ValueScale scale = plot->plotChart->valueScale();
    EXPECT_FALSE(scale.automatic);
    EXPECT_EQ(scale.minimum, kSmallest);
    EXPECT_EQ(scale.maximum, kLargest);
    EXPECT_EQ(plot->Presetitem->text(), QStringLiteral("&Cancel Designation"));
    EXPECT_TRUE(plot->Tickitem->isEnabled());
    QStringList labels;
    for (const DrawnText& d : numberLabels(plot->plotChart))
        labels << QString::number(d.text.toDouble());
    EXPECT_TRUE(labels.contains(QStringLiteral("10")));
    EXPECT_TRUE(labels.contains(QStringLiteral("26")));

    // 2.5 ticks round to 2 and are refused; 3.5 round to 4: 3 divisions,
    // labels at 10, 15.33, 20.67 and 26.
    prompts.clear();
    prompts.answerInput(QStringLiteral("2.5"));
    prompts.answer(MsgBoxAnswer::OK);
    prompts.answerInput(QStringLiteral("3.5"));
    plot->Tickitem->trigger();
    ASSERT_EQ(prompts.titles(),
              (QStringList{"Please enter the number of ticks", "Input Error!", "Please enter the number of ticks"}));
    EXPECT_EQ(prompts.boxes()[0].prompt, QStringLiteral("How many ticks (including the two end ticks)?"));
    EXPECT_EQ(prompts.boxes()[1].prompt,
              QStringLiteral("There must be at least three ticks (counting the two end ticks)."));
    scale = plot->plotChart->valueScale();
    EXPECT_EQ(scale.majorDivision, 3);
    EXPECT_EQ(scale.minorDivision, 1);
    EXPECT_EQ(scale.minimum, kSmallest);
    EXPECT_EQ(scale.maximum, kLargest);
    EXPECT_EQ(numberLabels(plot->plotChart).size(), 4);

    plot->Presetitem->trigger();
    EXPECT_TRUE(plot->plotChart->valueScale().automatic);
    EXPECT_EQ(plot->Presetitem->text(), QStringLiteral("&Designate Min and Max"));
    EXPECT_FALSE(plot->Tickitem->isEnabled());

    // No to the question designates ends that cut off scores.
    prompts.clear();
    prompts.answerInput(QStringLiteral("12"));
    prompts.answerInput(QStringLiteral("20"));
    prompts.answer(MsgBoxAnswer::No);
    plot->Presetitem->trigger();
    EXPECT_EQ(plot->plotChart->valueScale().minimum, 12.0);
    EXPECT_EQ(plot->plotChart->valueScale().maximum, 20.0);
    EXPECT_FALSE(plot->plotChart->valueScale().automatic);
}

TEST_F(PlotCommandsTest, TheAxisMovesToTheRightWithTheLegendToTheLeftAndBack)
{
    PlotWindow* plot = chartPlot();
    ASSERT_NE(plot, nullptr);
    const double middle = plot->plotChart->width() / 2.0;
    for (const DrawnText& d : numberLabels(plot->plotChart))
        EXPECT_LT(d.centre.x(), middle) << d.text.toStdString();
    plot->Rightitem->trigger();
    EXPECT_EQ(plot->Rightitem->text(), QStringLiteral("Axis Position on &Left"));
    EXPECT_TRUE(plot->plotChart->valueAxisOnRight());
    EXPECT_EQ(plot->plotChart->legendLocation(), ChartControl::LegendLeft);
    EXPECT_TRUE(plot->plotChart->axisHidden(ChartControl::YAxis));
    EXPECT_EQ(plot->plotChart->tickLength(ChartControl::SecondYAxis), 80.0);
    const QList<DrawnText> right = numberLabels(plot->plotChart);
    ASSERT_FALSE(right.isEmpty());
    for (const DrawnText& d : right)
        EXPECT_GT(d.centre.x(), middle) << d.text.toStdString();

    plot->Rightitem->trigger();
    EXPECT_EQ(plot->Rightitem->text(), QStringLiteral("Axis Position on &Right"));
    EXPECT_FALSE(plot->plotChart->valueAxisOnRight());
    EXPECT_EQ(plot->plotChart->legendLocation(), ChartControl::LegendRight);
    for (const DrawnText& d : numberLabels(plot->plotChart))
        EXPECT_LT(d.centre.x(), middle) << d.text.toStdString();
}

// The value axis moved to the right and the grid lines shown stay so when
// the next pair is drawn: the scale stands at the right (the second value
// axis shown, the first hidden), with its numbers beside the plot, the
// legend at the left, the grid lines black; and the item moves the axis
// back to the left as before.
TEST_F(PlotCommandsTest, TheNextPairKeepsTheAxisOnTheRightAndTheGridShown)
{
    PlotWindow* plot = twoPairChartPlot();
    ASSERT_NE(plot, nullptr);
    plot->Rightitem->trigger();
    plot->Griditem->trigger();
    plot->Nextpair->click();
    settle();
    ASSERT_EQ(plot->plotChart->axisTitle(ChartControl::XAxis), QStringLiteral("Dose"));
    ASSERT_EQ(plot->plotChart->columnCount(), 2);  // the curves of Light
    EXPECT_EQ(plot->Rightitem->text(), QStringLiteral("Axis Position on &Left"));
    EXPECT_FALSE(plot->plotChart->axisHidden(ChartControl::SecondYAxis));
    EXPECT_TRUE(plot->plotChart->axisHidden(ChartControl::YAxis));
    EXPECT_EQ(plot->plotChart->tickLength(ChartControl::SecondYAxis), 80.0);
    EXPECT_EQ(plot->plotChart->legendLocation(), ChartControl::LegendLeft);
    EXPECT_TRUE(plot->Griditem->isChecked());
    EXPECT_EQ(plot->plotChart->gridColor(ChartControl::YAxis), kBlack);
    const double middle = plot->plotChart->width() / 2.0;
    const QList<DrawnText> right = numberLabels(plot->plotChart);
    ASSERT_FALSE(right.isEmpty());
    for (const DrawnText& d : right)
        EXPECT_GT(d.centre.x(), middle) << d.text.toStdString();

    plot->Rightitem->trigger();
    EXPECT_FALSE(plot->plotChart->axisHidden(ChartControl::YAxis));
    EXPECT_TRUE(plot->plotChart->axisHidden(ChartControl::SecondYAxis));
    EXPECT_EQ(plot->plotChart->legendLocation(), ChartControl::LegendRight);
    for (const DrawnText& d : numberLabels(plot->plotChart))
        EXPECT_LT(d.centre.x(), middle) << d.text.toStdString();
}

// The graph's legend, hidden, comes back with the next drawing under "Hide
// &Legend", and a legend shown again names the curves on show, by the
// legend rule (the curve factor's first letter and the level): after a
// flip of Dose x Time the curves are Dose's three, D(1) to D(3); after Next
// Set to Dose x Light, Light's two, L(1) and L(2). The texts of the earlier
// orientation or pair name other curves.
TEST_F(PlotCommandsTest, ShowLegendNamesTheCurvesOnShowAfterAFlipOrTheNextPair)
{
    enterData({3, 4, 2}, {"Dose", "Time", "Light"}, betweenScores());
    analyse(AnalysisChoice::Group, 0, 0, true);
    PlotWindow* plot = showPlots({1, 2});
    ASSERT_NE(plot, nullptr);
    ASSERT_EQ(program->plots.PlotMode, PlotMode::ScaleValues);
    plot->Legenditem->trigger();
    ASSERT_FALSE(plot->plotGraph->legendShown());
    plot->Flip->click();
    settle();
    EXPECT_EQ(plot->Legenditem->text(), QStringLiteral("Hide &Legend"));
    EXPECT_TRUE(plot->plotGraph->legendShown());
    plot->Legenditem->trigger();
    EXPECT_FALSE(plot->plotGraph->legendShown());
    plot->Legenditem->trigger();
    EXPECT_EQ(plot->Legenditem->text(), QStringLiteral("Hide &Legend"));
    EXPECT_TRUE(plot->plotGraph->legendShown());
    EXPECT_EQ(plot->plotGraph->legendText(1), QStringLiteral("D(1)"));
    EXPECT_EQ(plot->plotGraph->legendText(2), QStringLiteral("D(2)"));
    EXPECT_EQ(plot->plotGraph->legendText(3), QStringLiteral("D(3)"));

    plot->Legenditem->trigger();
    plot->Nextpair->click();
    settle();
    EXPECT_EQ(plot->Legenditem->text(), QStringLiteral("Hide &Legend"));
    plot->Legenditem->trigger();
    plot->Legenditem->trigger();
    EXPECT_EQ(plot->plotGraph->legendText(1), QStringLiteral("L(1)"));
    EXPECT_EQ(plot->plotGraph->legendText(2), QStringLiteral("L(2)"));
    EXPECT_TRUE(prompts.boxes().isEmpty());
}

// The next pair is drawn in the curves' colours (Time's curves 1 and 2 red
// and blue) with its legend shown, and the two items say so, so that
// Decolorize and Hide Legend act at once on it.
TEST_F(PlotCommandsTest, TheNextPairIsDrawnInColourWithItsLegendAndTheItemsSaySo)
{
    PlotWindow* plot = twoPairChartPlot();
    ASSERT_NE(plot, nullptr);
    plot->DecolorizeItem->trigger();
    plot->Legenditem->trigger();
    ASSERT_EQ(plot->plotChart->seriesStyle(1).line, kBlack);
    ASSERT_FALSE(plot->plotChart->legendVisible());
    plot->Nextpair->click();
    settle();
    EXPECT_EQ(plot->plotChart->seriesStyle(1).line, kRed);
    EXPECT_EQ(plot->plotChart->seriesStyle(2).line, kBlue);
    EXPECT_TRUE(plot->plotChart->legendVisible());
    EXPECT_EQ(plot->DecolorizeItem->text(), QStringLiteral("Decolorize"));
    EXPECT_EQ(plot->Legenditem->text(), QStringLiteral("Hide &Legend"));

    plot->DecolorizeItem->trigger();
    EXPECT_EQ(plot->plotChart->seriesStyle(1).line, kBlack);
    plot->Legenditem->trigger();
    EXPECT_FALSE(plot->plotChart->legendVisible());
}

TEST_F(PlotCommandsTest, TheGraphOfScaleValuesMovesItsOwnAxis)
{
    PlotWindow* plot = graphPlot();
    ASSERT_NE(plot, nullptr);
    plot->Rightitem->trigger();
    EXPECT_EQ(plot->plotGraph->get(49).toInt(), 2);
    EXPECT_EQ(plot->Rightitem->text(), QStringLiteral("Axis Position on &Left"));
    plot->Rightitem->trigger();
    EXPECT_EQ(plot->plotGraph->get(49).toInt(), 1);
}

TEST_F(PlotCommandsTest, PrintGraphPutsThePlotOnThePageAndGivesTheControlsBack)
{
    PlotWindow* plot = chartPlot();
    ASSERT_NE(plot, nullptr);
    const QString pdf = sandbox.filePath(QStringLiteral("plot.pdf"));
    PrintToPdf(pdf);
    prompts.answerPrinter(false);
    plot->PrintItem->trigger();
    EXPECT_FALSE(QFile::exists(pdf));
    ASSERT_EQ(prompts.titles(), QStringList{QStringLiteral("Print Two-Way Plot")});

    prompts.answerPrinter(true);
    plot->PrintItem->trigger();
    ASSERT_TRUE(QFile::exists(pdf));
    ASSERT_EQ(prompts.boxes().size(), 2);  // no message
    const QString printed = PrintedText(pdf);
    EXPECT_TRUE(printed.contains(QStringLiteral("Cell Means for Dose x Time"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Dose"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("Return"))) << printed.toStdString();
    // The page is not blank: the curves are drawn in their colours.
    const QImage page = PrintedPage(pdf, sandbox.filePath(QStringLiteral("page")));
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(ReddishPixels(page), 20);
    // The markers at the points are pictures on the page.
    EXPECT_GT(PrintedImages(pdf), 0);
    // The menus and buttons are back; Next Set of a single pair stays hidden.
    EXPECT_TRUE(plot->FileItem->menuAction()->isVisible());
    EXPECT_TRUE(plot->EditItem->menuAction()->isVisible());
    EXPECT_TRUE(plot->adjustitem->menuAction()->isVisible());
    EXPECT_TRUE(plot->HelpItem->menuAction()->isVisible());
    EXPECT_TRUE(plot->Flip->isVisible());
    EXPECT_TRUE(plot->CancelButton->isVisible());
    EXPECT_FALSE(plot->Nextpair->isVisible());
    qunsetenv("PRINTER_PDF");
}

namespace {

struct PrintedWord {
    QString text;
    double left, right;  // in points
};

// The words of a printed PDF with their places, as pdftotext -bbox gives them.
QList<PrintedWord> printedWords(const QString& pdf)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!text.waitForFinished(30000))
        return {};
    const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.-]+)\" yMin=\"[0-9.-]+\" "
                                                 "xMax=\"([0-9.-]+)\" yMax=\"[0-9.-]+\">([^<]*)</word>"));
    QList<PrintedWord> words;
    for (const QRegularExpressionMatch& m : word.globalMatch(QString::fromUtf8(text.readAllStandardOutput())))
        words << PrintedWord{m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()};
    return words;
}

}  // namespace

// The page is drawn at 15 twips to the screen pixel, so a screen pixel is
// 15 / 20 = 0.75 point on the page: the label above the chart prints whole,
// as wide as it shows on the screen times 0.75.
TEST_F(PlotCommandsTest, PrintGraphPrintsTheLabelAboveTheChartAtItsScreenSize)
{
    const QString label = QStringLiteral("Shapes depend on dose");
    enterData({3, 4, 2}, {"Dose", "Time", "Light"}, betweenScores(), label);
    analyse(AnalysisChoice::Group);
    PlotWindow* plot = showPlots({1});
    ASSERT_NE(plot, nullptr);
    ASSERT_EQ(plot->stepLabel->text(), label);
    const double onScreen = QFontMetricsF(plot->stepLabel->font()).horizontalAdvance(label);
    ASSERT_LT(onScreen, plot->stepLabel->width());
    const QString pdf = sandbox.filePath(QStringLiteral("plot.pdf"));
    outputtest::printToPdf(pdf);
    prompts.answerPrinter(true);
    plot->PrintItem->trigger();
    qunsetenv("PRINTER_PDF");
    ASSERT_TRUE(QFile::exists(pdf));

    const QList<PrintedWord> words = printedWords(pdf);
    QStringList texts;
    for (const PrintedWord& w : words)
        texts << w.text;
    const qsizetype first = texts.indexOf(QStringLiteral("Shapes"));
    ASSERT_GE(first, 0) << texts.join(u' ').toStdString();
    ASSERT_LE(first + 4, texts.size());
    EXPECT_EQ(texts.mid(first, 4).join(u' '), label);
    const double printed = words[first + 3].right - words[first].left;
    EXPECT_NEAR(printed, 0.75 * onScreen, 0.1 * 0.75 * onScreen);
}

// A printer that cannot be opened (here a PDF in a folder that does not
// exist): its message, and the window's menus and buttons back.
TEST_F(PlotCommandsTest, APrinterThatCannotPrintIsReportedAndTheControlsComeBack)
{
    PlotWindow* plot = chartPlot();
    ASSERT_NE(plot, nullptr);
    PrintToPdf(sandbox.filePath(QStringLiteral("no such folder/plot.pdf")));
    prompts.answerPrinter(true);
    prompts.answer(MsgBoxAnswer::OK);
    plot->PrintItem->trigger();
    ASSERT_EQ(prompts.titles(), (QStringList{"Print Two-Way Plot", "Printer problem!"}));
    EXPECT_EQ(prompts.boxes()[1].prompt, QStringLiteral("The printer is not ready, or jammed, or out of paper.  "
                                                        "Please correct the condition and retry."));
    EXPECT_TRUE(plot->FileItem->menuAction()->isVisible());
    EXPECT_TRUE(plot->EditItem->menuAction()->isVisible());
    EXPECT_TRUE(plot->Flip->isVisible());
    EXPECT_TRUE(plot->CancelButton->isVisible());
    qunsetenv("PRINTER_PDF");
}

// A printout to a PDF whose name is a link to a pipe or a device node (made
// in the test's folder): the printer reports that it cannot print, without
// waiting on the pipe for a reader or writing into the node, and the window
// goes on.
TEST_F(PlotCommandsTest, APrintoutToALinkToAPipeOrADeviceIsRefusedAndLeavesItAlone)
{
    PlotWindow* plot = chartPlot();
    ASSERT_NE(plot, nullptr);
    const SpecialLinks links(sandbox.path(), QStringLiteral("plot"), QStringLiteral(".pdf"));
    ASSERT_FALSE(links.targets().isEmpty());
    for (const SpecialLinks::Target& target : links.targets()) {
        SCOPED_TRACE(target.what);
        prompts.clear();
        PrintToPdf(target.link);
        prompts.answerPrinter(true);
        prompts.answer(MsgBoxAnswer::OK);
        plot->PrintItem->trigger();
        EXPECT_EQ(prompts.titles(), (QStringList{"Print Two-Way Plot", "Printer problem!"}));
        EXPECT_TRUE(links.unchanged(target));
        EXPECT_TRUE(plot->CancelButton->isVisible());
    }
    qunsetenv("PRINTER_PDF");
}

TEST_F(PlotCommandsTest, TheRightButtonOnTheChartShowsItsHelpAndTheLeftDoesNot)
{
    PlotWindow* plot = chartPlot();
    ASSERT_NE(plot, nullptr);
    QWidget* surface = plot->plotChart->findChild<QGraphicsView*>()->viewport();
    const int before = lastPopupTopic();
    QTest::mouseClick(surface, Qt::LeftButton);
    EXPECT_EQ(lastPopupTopic(), before);
    QTest::mouseClick(surface, Qt::RightButton);
    EXPECT_EQ(lastPopupTopic(), 360);
}
