// Quendle's plot commands: designated ends of the y axis, the legend and
// the axis side, the bottom title, resizing and the picture on the
// clipboard.

#include "tests/programs/quendle/plottest.h"

#include "common/plot/titleeditordialog.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>

namespace {

using startwindowdriver::Settle;

class QuendlePlotCommandsTest : public QuendlePlotTest {
protected:
    // Two factors of 3 and 2 levels; scores from 3 to 21.75.
    PlotWindow* pairPlot()
    {
        if (!enter({{3, 2}, 3, {1, 3, 2}}))
            return nullptr;
        return showPlot();
    }
    PlotWindow* groupPlot()
    {
        if (!enter({{3}, 2, {2, 1}}))
            return nullptr;
        return showPlot();
    }
    QStringList messageTitles() const
    {
        QStringList titles;
        for (const RecordedBox& box : messageBoxes())
            titles << box.title;
        return titles;
    }
};

}  // namespace

// Text that is not a number and an upper end not above the lower one are
// refused and asked again; ends that hold every score fix the axis at
// once. Next set offers a new designation and keeps the one in force;
// Cancel Designation gives the automatic scale back.
TEST_F(QuendlePlotCommandsTest, DesignatedEndsAreRefusedWhenNotNumbersOrNotAscending)
{
    ASSERT_NE(enter({{2, 2, 2}, 3, {3, 3}}), nullptr);
    PlotWindow* plot = showPlot({0});
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->Presetitem->text(), "&Designate Min and Max");
    for (const char* answer : {"abc", "10", "10", "12", "11", "3", "21.75"})
        prompts.answerInput(QString::fromLatin1(answer));
    for (int box = 0; box < 3; ++box)
        prompts.answer(MsgBoxAnswer::OK);
    plot->Presetitem->trigger();
    EXPECT_TRUE(prompts.allAnswersUsed());
    EXPECT_EQ(messageTitles(), (QStringList{"Input Error!", "Input Error!", "Input Error!"}));
    EXPECT_EQ(messageBoxes()[0].prompt, "Please enter a number.");
    EXPECT_EQ(messageBoxes()[1].prompt,
              "The upper bound must be a larger number than the lower bound.  Please re-enter the end points.");
    EXPECT_EQ(plot->Presetitem->text(), "&Cancel Designation");
    EXPECT_TRUE(plot->Tickitem->isEnabled());
    ChartControl::ValueScale scale = plot->plotChart->valueScale();
    EXPECT_FALSE(scale.automatic);
    EXPECT_EQ(scale.minimum, 3);
    EXPECT_EQ(scale.maximum, 21.75);

    plot->Nextpair->click();
    EXPECT_EQ(plot->Presetitem->text(), "&Designate Min and Max");
    EXPECT_FALSE(plot->plotChart->valueScale().automatic);
    EXPECT_EQ(plot->plotChart->valueScale().maximum, 21.75);
    prompts.clear();
    prompts.answerInput(QStringLiteral("0"));
    prompts.answerInput(QStringLiteral("100"));
    plot->Presetitem->trigger();
    plot->Presetitem->trigger();
    EXPECT_EQ(plot->Presetitem->text(), "&Designate Min and Max");
    EXPECT_TRUE(plot->plotChart->valueScale().automatic);
    EXPECT_FALSE(plot->Tickitem->isEnabled());
}

// Ends that cut off a score ask whether to keep the default: Yes leaves
// the chart as it was with the ends stored, No applies them.
TEST_F(QuendlePlotCommandsTest, EndsThatCutOffScoresAskFirst)
{
    PlotWindow* plot = pairPlot();
    ASSERT_NE(plot, nullptr);
    for (int answer : {MsgBoxAnswer::Yes, MsgBoxAnswer::No}) {
        SCOPED_TRACE(answer);
        prompts.clear();
        prompts.answerInput(QStringLiteral("4"));
        prompts.answerInput(QStringLiteral("20"));
        prompts.answer(answer);
        plot->Presetitem->trigger();
        ASSERT_EQ(messageTitles(), QStringList{"Possible Problem!"});
        EXPECT_EQ(program->plots.YAxisLowerBound, 4);
        EXPECT_EQ(program->plots.YAxisUpperBound, 20);
        EXPECT_EQ(plot->plotChart->valueScale().automatic, answer == MsgBoxAnswer::Yes);
    }
}

// The legend and the side of the value axis keep their state in their
// captions; the axis keeps its tick marks' length on either side.
TEST_F(QuendlePlotCommandsTest, LegendAndAxisSideToggleByTheirCaptions)
{
    PlotWindow* plot = pairPlot();
    ASSERT_NE(plot, nullptr);
    plot->Legenditem->trigger();
    EXPECT_FALSE(plot->plotChart->legendVisible());
    EXPECT_EQ(plot->Legenditem->text(), "Show &Legend");
    plot->Legenditem->trigger();
    EXPECT_TRUE(plot->plotChart->legendVisible());

    const double tickLength = plot->plotChart->tickLength(ChartControl::YAxis);
    plot->Rightitem->trigger();
    EXPECT_EQ(plot->Rightitem->text(), "Axis Position on &Left");
    EXPECT_TRUE(plot->plotChart->axisHidden(ChartControl::YAxis));
    EXPECT_FALSE(plot->plotChart->axisHidden(ChartControl::SecondYAxis));
    EXPECT_EQ(plot->plotChart->legendLocation(), ChartControl::LegendLeft);
    plot->Rightitem->trigger();
    EXPECT_FALSE(plot->plotChart->axisHidden(ChartControl::YAxis));
    EXPECT_EQ(plot->plotChart->tickStyle(ChartControl::YAxis), 2);
    EXPECT_EQ(plot->plotChart->tickLength(ChartControl::YAxis), tickLength);
    EXPECT_EQ(plot->plotChart->legendLocation(), ChartControl::LegendRight);
}

// The group means have no bottom title: the editor offers a new one in
// the plot window's Arial, 11 points, bold; a text typed there shows under
// the chart, and an empty one hides it again with its text kept.
TEST_F(QuendlePlotCommandsTest, ANewBottomTitleStartsInBoldArialAndAnEmptyOneIsHidden)
{
    PlotWindow* plot = groupPlot();
    ASSERT_NE(plot, nullptr);
    ASSERT_EQ(plot->Bottomtitleitem->text(), "Add &Bottom Title");
    QFont offered;
    QString caption;
    whenShown<TitleEditorDialog>([&](TitleEditorDialog* editor) {
        offered = editor->titleBox->font();
        caption = editor->windowTitle();
        editor->titleBox->setText(QStringLiteral("Drug"));
        editor->OKButton->click();
    });
    plot->Bottomtitleitem->trigger();
    EXPECT_EQ(caption, "Edit Bottom Title:");
    EXPECT_EQ(offered.family(), QFont(QStringLiteral("Arial")).family());
    EXPECT_EQ(offered.pointSizeF(), 11);
    EXPECT_TRUE(offered.bold());
    EXPECT_FALSE(offered.italic());
    EXPECT_EQ(plot->plotChart->axisTitle(ChartControl::XAxis), "Drug");
    EXPECT_TRUE(plot->plotChart->axisTitleVisible(ChartControl::XAxis));
    EXPECT_EQ(plot->Bottomtitleitem->text(), "Edit &Bottom Title");

    whenShown<TitleEditorDialog>([](TitleEditorDialog* editor) {
        editor->titleBox->clear();
        editor->OKButton->click();
    });
    plot->Bottomtitleitem->trigger();
    EXPECT_FALSE(plot->plotChart->axisTitleVisible(ChartControl::XAxis));
    EXPECT_EQ(plot->plotChart->axisTitle(ChartControl::XAxis), "Drug");
    EXPECT_EQ(plot->Bottomtitleitem->text(), "Add &Bottom Title");
}

// Doubling the width doubles the chart's tick length and the curves'
// markers; a window of no height leaves the layout alone.
TEST_F(QuendlePlotCommandsTest, ResizingScalesTheChartFromItsLoadedSizes)
{
    PlotWindow* plot = pairPlot();
    ASSERT_NE(plot, nullptr);
    const double tick = plot->plotChart->tickLength(ChartControl::YAxis);
    const double marker = plot->plotChart->seriesStyle(1).markerSize;
    plot->resize(plot->width() * 2, plot->height());
    Settle();
    EXPECT_NEAR(plot->plotChart->tickLength(ChartControl::YAxis), 2 * tick, 0.05 * tick);
    EXPECT_NEAR(plot->plotChart->seriesStyle(1).markerSize, 2 * marker, 0.05 * marker);
    expectPairMeans(plot, 1, 2);
    plot->resize(plot->width(), 0);
    Settle();
    expectPairMeans(plot, 1, 2);
}

TEST_F(QuendlePlotCommandsTest, CopyPutsTheChartWithItsColoursOnTheClipboard)
{
    PlotWindow* plot = pairPlot();
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->CopyItem->text(), "Copy Graph to Clipboard");
    QGuiApplication::clipboard()->clear();
    plot->CopyItem->trigger();
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    EXPECT_GE(copied.width(), plot->plotChart->width());
    EXPECT_GT(pixelsOfColourIn(copied, kRed, copied.rect()), 40);
    EXPECT_GT(pixelsOfColourIn(copied, kBlue, copied.rect()), 40);
    EXPECT_TRUE(messageBoxes().isEmpty());
}
