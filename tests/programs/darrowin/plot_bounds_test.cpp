// Darrowin's group-means plot as the user sees it on the screen: the red
// means between the green limits, designated ends of the y axis checked
// against the scores or the limits on show, the colour, the axis side and
// the markers' size, and the window's ways out.
//
// The limits are mean -+ t sd / sqrt(n) with the critical values of
// plottest.h (mpmath, 30 digits): at 95% from -.4841377 (group 3) to
// 11.5542603 (group 4), at 99% from -3.7301109 (group 3) to 13.2702908
// (group 4). The scores run from 1 to 11.

#include "tests/programs/darrowin/plottest.h"

#include "tests/support/imagecolours.h"
#include "tests/support/whenshown.h"

#include "common/plot/markersizedialog.h"

#include <QAction>
#include <QImage>

using startwindowdriver::Settle;

namespace {

// The rows that hold a pixel of exactly this colour, top and bottom, in
// the part of `image` within `region`; {-1, -1} when there is none.
std::pair<int, int> rowsOfColour(const QImage& image, const QColor& colour, const QRect& region)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const QRect inside = region.intersected(rgb.rect());
    int top = -1, bottom = -1;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (QColor(rgb.pixel(x, y)) == colour) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
    return {top, bottom};
}

enum class View { None, Percent95, Percent99 };

struct BoundsCase {
    const char* name;
    View view;
    const char* lower;
    const char* upper;
    bool cutsOff;  // a score or a limit on show lies outside the bounds
};

const BoundsCase kBounds[] = {
    {"the scores' own ends", View::None, "1", "11", false},
    {"above the smallest score", View::None, "1.5", "11", true},
    {"around the 95% limits", View::Percent95, "-0.49", "11.56", false},
    {"above the lowest 95% limit", View::Percent95, "-0.47", "11.56", true},
    {"below the highest 95% limit", View::Percent95, "-0.49", "11.55", true},
    {"around the 99% limits", View::Percent99, "-3.74", "13.28", false},
    {"above the lowest 99% limit", View::Percent99, "-3.72", "13.28", true},
    {"below the highest 99% limit", View::Percent99, "-3.74", "13.26", true},
    {"the 95% ends with 99% limits on show", View::Percent99, "-0.49", "11.56", true},
};

}  // namespace

// The window itself rendered offscreen: the means in red, the upper limits
// above them and the lower limits below them in green; Decolorize leaves no
// red on the screen and the limits green.
TEST_F(DarrowinPlotTest, TheWindowShowsTheRedMeansBetweenTheGreenLimits)
{
    PlotWindow* window = plot();
    ASSERT_NE(window, nullptr);
    window->Ninetyfiveitem->trigger();
    Settle();
    QImage screen = window->grab().toImage();
    const QRect chart(window->plotChart->mapTo(window, QPoint(0, 0)), window->plotChart->size());
    ASSERT_GT(pixelsOfColourIn(screen, kPlotRed, chart), 40);
    ASSERT_GT(pixelsOfColourIn(screen, kPlotGreen, chart), 40);
    const auto red = rowsOfColour(screen, kPlotRed, chart);
    const auto green = rowsOfColour(screen, kPlotGreen, chart);
    EXPECT_LT(green.first, red.first);
    EXPECT_GT(green.second, red.second);

    window->DecolorizeItem->trigger();
    Settle();
    screen = window->grab().toImage();
    EXPECT_EQ(pixelsOfColourIn(screen, kPlotRed, chart), 0);
    EXPECT_GT(pixelsOfColourIn(screen, kPlotBlack, chart), 40);
    EXPECT_GT(pixelsOfColourIn(screen, kPlotGreen, chart), 40);
}

// Bounds that cut off a score or a limit on show are refused when the user
// keeps the default method (Yes), and applied on No; bounds that hold
// everything on show are applied without a question.
TEST_F(DarrowinPlotTest, BoundsThatCutOffWhatIsShownAreRefusedUnlessTheUserInsists)
{
    for (const BoundsCase& c : kBounds) {
        for (const bool insist : {false, true}) {
            if (insist && !c.cutsOff)
                continue;
            SCOPED_TRACE(std::string(c.name) + (insist ? ", No" : ", Yes"));
            restart();
            PlotWindow* window = plot();
            ASSERT_NE(window, nullptr);
            if (c.view == View::Percent95)
                window->Ninetyfiveitem->trigger();
            else if (c.view == View::Percent99)
                window->Ninetynineitem->trigger();
            prompts.answerInput(QString::fromLatin1(c.lower));
            prompts.answerInput(QString::fromLatin1(c.upper));
            if (c.cutsOff)
                prompts.answer(insist ? MsgBoxAnswer::No : MsgBoxAnswer::Yes);
            window->Presetitem->trigger();
            EXPECT_TRUE(prompts.allAnswersUsed());
            const QList<RecordedBox> boxes = messageBoxes();
            ASSERT_EQ(boxes.size(), c.cutsOff ? 1 : 0);
            if (c.cutsOff) {
                EXPECT_EQ(boxes[0].title, "Possible Problem!");
                EXPECT_TRUE(boxes[0].prompt.startsWith(c.view == View::None
                                                           ? "   At least one of the scores is outside"
                                                           : "   At least one of the confidence bounds is outside"))
                    << boxes[0].prompt.toStdString();
            }
            const bool applied = !c.cutsOff || insist;
            const ChartControl::ValueScale scale = window->plotChart->valueScale();
            EXPECT_EQ(scale.automatic, !applied);
            EXPECT_EQ(window->Presetitem->text(), applied ? "&Cancel Designation" : "&Designate Min and Max");
            EXPECT_EQ(window->Tickitem->isEnabled(), applied);
            if (applied) {
                EXPECT_NEAR(scale.minimum, QString::fromLatin1(c.lower).toDouble(), 1e-6);
                EXPECT_NEAR(scale.maximum, QString::fromLatin1(c.upper).toDouble(), 1e-6);
            }
        }
    }
}

// An upper bound that is not above the lower one is refused with a
// message and both bounds are asked again; an empty answer then changes
// nothing.
TEST_F(DarrowinPlotTest, AnUpperBoundNotAboveTheLowerIsAskedAgain)
{
    for (const char* upper : {"5", "3"}) {
        SCOPED_TRACE(upper);
        restart();
        PlotWindow* window = plot();
        ASSERT_NE(window, nullptr);
        prompts.answerInput(QStringLiteral("5"));
        prompts.answerInput(QString::fromLatin1(upper));
        prompts.answer(MsgBoxAnswer::OK);
        prompts.answerInput(QString());
        window->Presetitem->trigger();
        EXPECT_TRUE(prompts.allAnswersUsed());
        ASSERT_EQ(messageBoxes().size(), 1);
        EXPECT_EQ(messageBoxes()[0].title, "Input Error!");
        EXPECT_EQ(messageBoxes()[0].prompt,
                  "The upper bound must be a larger number than the lower bound.  Please re-enter the end points.");
        EXPECT_EQ(prompts.boxes().size(), 4);
        EXPECT_TRUE(window->plotChart->valueScale().automatic);
        EXPECT_EQ(window->Presetitem->text(), "&Designate Min and Max");
    }
}

// A bound that is not a number is refused with a message and asked again;
// it never counts as 0.
TEST_F(DarrowinPlotTest, ABoundThatIsNotANumberIsAskedAgain)
{
    PlotWindow* window = plot();
    ASSERT_NE(window, nullptr);
    prompts.answerInput(QStringLiteral("none"));
    prompts.answer(MsgBoxAnswer::OK);
    prompts.answerInput(QStringLiteral("1"));
    prompts.answerInput(QStringLiteral("11"));
    window->Presetitem->trigger();
    EXPECT_TRUE(prompts.allAnswersUsed());
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Input Error!");
    EXPECT_EQ(messageBoxes()[0].prompt, "Please enter a number.");
    EXPECT_FALSE(window->plotChart->valueScale().automatic);
    EXPECT_EQ(window->plotChart->valueScale().minimum, 1);
    EXPECT_EQ(window->plotChart->valueScale().maximum, 11);
}

// The marker dialog's slider sizes the means' markers at once, in any
// view; the limit lines keep their width and show no markers, and the size
// chosen holds for the next view.
TEST_F(DarrowinPlotTest, TheMarkerSliderSizesTheMeansOnly)
{
    PlotWindow* window = plot();
    ASSERT_NE(window, nullptr);
    window->Ninetyfiveitem->trigger();
    const ChartControl::SeriesStyle limitsBefore = window->plotChart->seriesStyle(2);
    double whileOpen = 0;
    WhenShown<MarkerSizeDialog>([this] { return program->shell.windows.find<MarkerSizeDialog>(); },
                      [&](MarkerSizeDialog* dialog) {
                          dialog->sizeSlider->setValue(200);
                          whileOpen = window->plotChart->seriesStyle(1).markerSize;
                          dialog->ReturnButton->click();
                      },
                      window);
    window->AdjustMarkerItem->trigger();
    Settle();
    EXPECT_EQ(whileOpen, 200);
    for (int series : {2, 3}) {
        EXPECT_EQ(window->plotChart->seriesStyle(series).lineWidth, limitsBefore.lineWidth);
        EXPECT_FALSE(window->plotChart->seriesStyle(series).markerVisible);
    }
    window->Ninetynineitem->trigger();
    EXPECT_EQ(window->plotChart->seriesStyle(1).markerSize, 200);
}

// The plot's close box returns to the results window, as Return to Table
// does: a window stays on the screen and nothing is asked.
TEST_F(DarrowinPlotTest, TheCloseBoxReturnsToTheResults)
{
    PlotWindow* window = plot();
    ASSERT_NE(window, nullptr);
    window->close();
    Settle();
    EXPECT_EQ(grapher(), nullptr);
    ASSERT_EQ(results(), table);
    EXPECT_TRUE(table->isVisible());
    EXPECT_TRUE(prompts.boxes().isEmpty());
    EXPECT_FALSE(ended);
}

// Exit from the plot, cancelled at the save question, keeps the plot.
TEST_F(DarrowinPlotTest, ExitCancelledAtTheSaveQuestionKeepsThePlot)
{
    PlotWindow* window = plot();
    ASSERT_NE(window, nullptr);
    prompts.answer(MsgBoxAnswer::Cancel);
    window->ExitItem->trigger();
    Settle();
    EXPECT_FALSE(ended);
    ASSERT_EQ(grapher(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(messageBoxes().size(), 1);
}

// Decolorize and Recolorize, and the axis moved to the right and back,
// each undo the other; designated bounds stay on the value axis on either
// side.
TEST_F(DarrowinPlotTest, TheColourAndTheAxisSideSwitchBackAndForth)
{
    PlotWindow* window = plot();
    ASSERT_NE(window, nullptr);
    window->DecolorizeItem->trigger();
    EXPECT_EQ(window->DecolorizeItem->text(), "Recolorize");
    EXPECT_EQ(window->plotChart->seriesStyle(1).line, kPlotBlack);
    window->DecolorizeItem->trigger();
    EXPECT_EQ(window->DecolorizeItem->text(), "Decolorize");
    EXPECT_EQ(window->plotChart->seriesStyle(1).line, kPlotRed);
    EXPECT_EQ(window->plotChart->seriesStyle(1).outline, kPlotRed);

    prompts.answerInput(QStringLiteral("0"));
    prompts.answerInput(QStringLiteral("20"));
    window->Presetitem->trigger();
    window->Rightitem->trigger();
    EXPECT_EQ(window->Rightitem->text(), "Axis Position on &Left");
    EXPECT_FALSE(window->plotChart->axisHidden(ChartControl::SecondYAxis));
    EXPECT_EQ(window->plotChart->axisColor(ChartControl::SecondYAxis), kPlotBlack);
    EXPECT_TRUE(window->plotChart->axisHidden(ChartControl::YAxis));
    EXPECT_FALSE(window->plotChart->valueScale().automatic);
    EXPECT_EQ(window->plotChart->valueScale().maximum, 20);
    window->Rightitem->trigger();
    EXPECT_EQ(window->Rightitem->text(), "Axis Position on &Right");
    EXPECT_FALSE(window->plotChart->axisHidden(ChartControl::YAxis));
    EXPECT_TRUE(window->plotChart->axisHidden(ChartControl::SecondYAxis));
    EXPECT_EQ(window->plotChart->valueScale().minimum, 0);
}

// Bounds designated with the means alone stay when the limits are shown,
// unchecked; the plot shown again after Return to Table starts from its
// load: the means alone, the axis scaling itself on the left, in red.
TEST_F(DarrowinPlotTest, ThePlotShownAgainStartsFromItsLoadState)
{
    PlotWindow* window = plot();
    ASSERT_NE(window, nullptr);
    prompts.answerInput(QStringLiteral("1"));
    prompts.answerInput(QStringLiteral("11"));
    window->Presetitem->trigger();
    window->Ninetyfiveitem->trigger();
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_FALSE(window->plotChart->valueScale().automatic);
    EXPECT_EQ(window->plotChart->valueScale().minimum, 1);
    window->DecolorizeItem->trigger();
    window->Rightitem->trigger();

    window->CancelButton->click();
    Settle();
    QTest::mouseClick(table->GraphButton, Qt::LeftButton);
    Settle();
    window = grapher();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->noneitem->isChecked());
    EXPECT_FALSE(window->Ninetyfiveitem->isChecked());
    EXPECT_EQ(window->plotChart->columnCount(), 1);
    EXPECT_TRUE(window->plotChart->valueScale().automatic);
    EXPECT_EQ(window->Presetitem->text(), "&Designate Min and Max");
    EXPECT_FALSE(window->Tickitem->isEnabled());
    EXPECT_EQ(window->Rightitem->text(), "Axis Position on &Right");
    EXPECT_EQ(window->DecolorizeItem->text(), "Decolorize");
    EXPECT_EQ(window->plotChart->seriesStyle(1).line, kPlotRed);
    EXPECT_EQ(window->plotChart->title(), "Group Means");
}
