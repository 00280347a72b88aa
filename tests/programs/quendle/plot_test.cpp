// Quendle's plot window from the grid: the group means of a single between
// factor, the cell means of each pair of two or three between factors,
// Flip and Next set, and the grid again after Return to Grid with the
// problem as it was.

#include "tests/programs/quendle/plottest.h"

#include "tests/support/drawntexts.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

namespace {

using startwindowdriver::Settle;

// What Return to Grid must leave as the graphs command found it.
struct ProblemState {
    Design design;
    std::vector<double> scores;
    bool transformed;
    QString fontName;
};

ProblemState StateOf(const TestedQuendle& program)
{
    return {program.problem.design, CurrentScores(program.problem), program.problem.scores.DataTransformed,
            program.shell.layout.UIFontName};
}

void ExpectSameState(const ProblemState& before, const ProblemState& after)
{
    EXPECT_EQ(after.design.NumFactors, before.design.NumFactors);
    EXPECT_EQ(after.design.FactorLevels, before.design.FactorLevels);
    EXPECT_EQ(after.design.FactorNames, before.design.FactorNames);
    EXPECT_EQ(after.design.FullFactorNames, before.design.FullFactorNames);
    EXPECT_EQ(after.design.ScoresPerSubject, before.design.ScoresPerSubject);
    EXPECT_EQ(after.design.ProblemLabel, before.design.ProblemLabel);
    EXPECT_EQ(after.scores, before.scores);
    EXPECT_EQ(after.transformed, before.transformed);
    EXPECT_EQ(after.fontName, before.fontName);
}

}  // namespace

// Four groups of two subjects with 3 and 1 scores: each marker stands at
// the mean of its group's four typed scores.
TEST_F(QuendlePlotTest, OneFactorDrawsTheGroupMeansAsUnjoinedRedMarkers)
{
    ASSERT_NE(enter({{4}, 3, {3, 1}}), nullptr);
    EXPECT_EQ(grid->Graphs->text(), "Show &Graph...");
    const ProblemState before = StateOf(*program);
    PlotWindow* plot = showPlot();
    ASSERT_NE(plot, nullptr);
    EXPECT_FALSE(grid->isVisible());
    EXPECT_EQ(program->shell.windows.find<PairSelectionDialog>(), nullptr);
    EXPECT_EQ(plot->windowTitle(), "Group Means");
    EXPECT_EQ(plot->plotChart->title(), "Group Means");
    ASSERT_EQ(plot->plotChart->rowCount(), 4);
    ASSERT_EQ(plot->plotChart->columnCount(), 1);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_NEAR(plot->plotChart->data(i, 1), meanOf({{1, i}}), 1e-12) << "group " << i;
        EXPECT_EQ(plot->plotChart->rowLabel(i), QString::number(i));
    }
    const ChartControl::SeriesStyle style = plot->plotChart->seriesStyle(1);
    EXPECT_EQ(style.line, kWhite);
    EXPECT_EQ(style.outline, kRed);
    EXPECT_EQ(style.markerStyle, 9);
    EXPECT_FALSE(plot->plotChart->legendVisible());
    for (QWidget* hidden : {static_cast<QWidget*>(plot->Flip), static_cast<QWidget*>(plot->Nextpair),
                            static_cast<QWidget*>(plot->stepLabel)})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    EXPECT_FALSE(plot->Legenditem->isVisible());
    EXPECT_FALSE(plot->AdjustLineItem->isVisible());
    EXPECT_FALSE(plot->adjustitem->menuAction()->isVisible());
    EXPECT_TRUE(plot->Presetitem->isVisible());
    EXPECT_TRUE(plot->Tickitem->isVisible());
    EXPECT_FALSE(plot->Tickitem->isEnabled());
    EXPECT_EQ(plot->Bottomtitleitem->text(), "Add &Bottom Title");
    EXPECT_EQ(plot->Ytitleitem->text(), "Add &Y-Axis Title");
    EXPECT_EQ(program->shell.layout.UIFontName, "Arial");
    const QImage picture = plot->plotChart->picture();
    EXPECT_GT(pixelsOfColourIn(picture, kRed, picture.rect()), 40);
    EXPECT_TRUE(messageBoxes().isEmpty());

    plot->CancelButton->click();
    Settle();
    EXPECT_EQ(program->shell.windows.find<PlotWindow>(), nullptr);
    EXPECT_TRUE(grid->isVisible());
    ExpectSameState(before, StateOf(*program));
}

TEST_F(QuendlePlotTest, AProblemLabelTitlesTheGroupMeansChart)
{
    ASSERT_NE(enter({{2}, 2, {2, 2}}), nullptr);
    design().ProblemLabel = QStringLiteral("Study 2");
    PlotWindow* plot = showPlot();
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->plotChart->title(), "Study 2");
    EXPECT_EQ(plot->windowTitle(), "Group Means");
}

// A (3 levels) along the x axis and a curve for each level of B (2), the
// subjects giving 1, 3 and 2 scores; Flip draws the transpose and Flip
// again the first chart.
TEST_F(QuendlePlotTest, TwoFactorsDrawTheirCellMeansAndFlipBothWays)
{
    ASSERT_NE(enter({{3, 2}, 3, {1, 3, 2}}), nullptr);
    const ProblemState before = StateOf(*program);
    PlotWindow* plot = showPlot();
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(program->shell.windows.find<PairSelectionDialog>(), nullptr);
    EXPECT_EQ(program->shell.windows.find<YAxisModeDialog>(), nullptr);
    EXPECT_EQ(plot->windowTitle(), "Two-way Plot");
    EXPECT_EQ(plot->plotChart->title(), "Cell Means for A x B");
    EXPECT_EQ(plot->plotChart->axisTitle(ChartControl::XAxis), "A");
    EXPECT_EQ(plot->Bottomtitleitem->text(), "Edit &Bottom Title");
    EXPECT_EQ(plot->Nextpair->text(), "&Next set");
    EXPECT_FALSE(plot->Nextpair->isEnabled());
    EXPECT_TRUE(plot->plotChart->legendVisible());
    EXPECT_EQ(pairOnShow(), std::make_pair(1, 2));
    expectPairMeans(plot, 1, 2);
    EXPECT_EQ(plot->plotChart->rowLabel(3), "3");
    EXPECT_EQ(plot->plotChart->columnLabel(1), "B(1)");
    EXPECT_EQ(plot->plotChart->columnLabel(2), "B(2)");
    EXPECT_EQ(plot->plotChart->seriesStyle(1).line, kRed);
    EXPECT_EQ(plot->plotChart->seriesStyle(2).line, kBlue);
    EXPECT_EQ(plot->plotChart->seriesStyle(2).markerStyle, 8);
    const QImage picture = plot->plotChart->picture();
    EXPECT_GT(pixelsOfColourIn(picture, kRed, picture.rect()), 40);
    EXPECT_GT(pixelsOfColourIn(picture, kBlue, picture.rect()), 40);

    plot->Flip->click();
    EXPECT_EQ(plot->Flip->text(), "Re&vert");
    EXPECT_EQ(pairOnShow(), std::make_pair(2, 1));
    EXPECT_EQ(plot->plotChart->title(), "Cell Means for B x A");
    EXPECT_EQ(plot->plotChart->axisTitle(ChartControl::XAxis), "B");
    EXPECT_EQ(plot->plotChart->columnLabel(3), "A(3)");
    expectPairMeans(plot, 2, 1);
    plot->Flip->click();
    EXPECT_EQ(plot->Flip->text(), "F&lip");
    expectPairMeans(plot, 1, 2);
    EXPECT_TRUE(messageBoxes().isEmpty());

    plot->CancelButton->click();
    Settle();
    EXPECT_EQ(program->shell.windows.find<PlotWindow>(), nullptr);
    EXPECT_TRUE(grid->isVisible());
    ExpectSameState(before, StateOf(*program));
}

// All pairs of three factors come as (1, 2), (1, 3), (2, 3), each mean
// over the third factor's levels too; Next set after a flip shows the next
// pair unflipped, and past the last pair the chart stays and Flip works.
TEST_F(QuendlePlotTest, ThreeFactorsStepThroughAllPairsToTheEndOfTheList)
{
    ASSERT_NE(enter({{2, 3, 2}, 2, {2, 1}}), nullptr);
    PlotWindow* plot = showPlot({0});
    ASSERT_NE(plot, nullptr);
    EXPECT_TRUE(plot->Nextpair->isEnabled());
    EXPECT_EQ(pairOnShow(), std::make_pair(1, 2));
    expectPairMeans(plot, 1, 2);
    plot->Flip->click();
    expectPairMeans(plot, 2, 1);
    for (const std::pair<int, int>& next : {std::make_pair(1, 3), std::make_pair(2, 3)}) {
        plot->Nextpair->click();
        EXPECT_EQ(plot->Flip->text(), "F&lip");
        ASSERT_EQ(pairOnShow(), next);
        expectPairMeans(plot, next.first, next.second);
        EXPECT_EQ(plot->plotChart->title(), "Cell Means for " + design().FactorNames[size_t(next.first)] + " x "
                                             + design().FactorNames[size_t(next.second)]);
    }
    EXPECT_TRUE(messageBoxes().isEmpty());
    prompts.answer(MsgBoxAnswer::OK);
    plot->Nextpair->click();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].prompt, "The requested set of graphs has been shown.");
    EXPECT_EQ(messageBoxes()[0].title, "Cell Means");
    EXPECT_FALSE(plot->Nextpair->isEnabled());
    EXPECT_EQ(program->analysisWindows.CurrentPairIndex, 4);
    expectPairMeans(plot, 2, 3);
    plot->Flip->click();
    expectPairMeans(plot, 3, 2);
}

// Limits entered for all the plots: an end beyond the range of a single
// (1E+40, a slip for 1E+4) is refused and both ends are asked for again;
// the plots then use the ends entered next.
TEST_F(QuendlePlotTest, AllPlotsRefuseABoundBeyondTheRangeOfASingle)
{
    ASSERT_NE(enter({{2, 3, 2}, 2, {2, 1}}), nullptr);
    for (const char* answer : {"-1", "1E+40", "0", "40"})
        prompts.answerInput(QString::fromLatin1(answer));
    prompts.answer(MsgBoxAnswer::OK);
    PlotWindow* plot = showPlot({0}, 3);
    ASSERT_NE(plot, nullptr);
    EXPECT_TRUE(plot->isVisible());
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Input Error!");
    EXPECT_EQ(messageBoxes()[0].prompt,
              "The bounds must lie between -3.4E+38 and 3.4E+38.  Please re-enter the end points.");
    EXPECT_TRUE(prompts.allAnswersUsed());
    EXPECT_EQ(plot->plotChart->valueScale().minimum, 0);
    EXPECT_EQ(plot->plotChart->valueScale().maximum, 40);
}

TEST_F(QuendlePlotTest, ThreeFactorsShowTheChosenPairAveragedOverTheOther)
{
    ASSERT_NE(enter({{2, 2, 3}, 3, {3, 1}}), nullptr);
    PlotWindow* plot = showPlot({2});  // the pair of factors 1 and 3
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(program->shell.windows.find<YAxisModeDialog>(), nullptr);
    EXPECT_FALSE(plot->Nextpair->isEnabled());
    EXPECT_EQ(pairOnShow(), std::make_pair(1, 3));
    expectPairMeans(plot, 1, 3);
}

// Every score 5 and the range of all scores chosen for the y axis: the
// range has no width, so the axis keeps its own scale and the chart draws.
TEST_F(QuendlePlotTest, EqualScoresOnTheRangeOfAllScoresDrawOnTheAutomaticScale)
{
    ASSERT_NE(enter({{2, 2, 2}, 2, {1, 2}}, 5.0), nullptr);
    PlotWindow* plot = showPlot({0}, 2);
    ASSERT_NE(plot, nullptr);
    EXPECT_TRUE(plot->plotChart->valueScale().automatic);
    EXPECT_TRUE(plot->Tickitem->isEnabled());
    EXPECT_FALSE(plot->Presetitem->isVisible());
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 2; ++j)
            EXPECT_EQ(plot->plotChart->data(i, j), 5.0);
    const QImage picture = plot->plotChart->picture();
    EXPECT_GT(pixelsOfColourIn(picture, kRed, picture.rect()), 40);
    plot->Nextpair->click();
    EXPECT_TRUE(plot->plotChart->valueScale().automatic);
}

// Scores from 3 to 21.75: the range of all scores fixes the axis at them
// for every pair; r = 18.75, d = 1, and 1.875 - 1 rounds to 1 major
// division.
TEST_F(QuendlePlotTest, TheRangeOfAllScoresFixesTheAxisForEveryPair)
{
    ASSERT_NE(enter({{2, 2, 2}, 3, {3, 3}}), nullptr);
    PlotWindow* plot = showPlot({0}, 2);
    ASSERT_NE(plot, nullptr);
    const double smallest = *std::min_element(scores_.begin(), scores_.end());
    const double largest = *std::max_element(scores_.begin(), scores_.end());
    prompts.answer(MsgBoxAnswer::OK);  // past the last pair
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        const ChartControl::ValueScale scale = plot->plotChart->valueScale();
        EXPECT_FALSE(scale.automatic);
        EXPECT_EQ(scale.minimum, smallest);
        EXPECT_EQ(scale.maximum, largest);
        EXPECT_EQ(scale.majorDivision, 1);
        plot->Nextpair->click();
    }
}

// The group means' automatic scale leaves room beyond the smallest and the
// largest mean, so that no marker sits on the frame cut in half; the
// picture printed and sent to Word is the same drawing. Means worked by
// hand from the typed scores.
TEST_F(QuendlePlotTest, TheAutomaticScaleKeepsTheSmallestAndLargestMeansInsideTheFrame)
{
    struct Case {
        QuendleDesign design;
        QString scores;
        double smallest, largest;
        const char* source;
    };
    const Case cases[] = {
        {{{3}, 3, {1, 3, 2}}, QStringLiteral("1\r2\r3\r4\r5\r6\r10\r10\r10\r10\r10\r10\r.5\r1.5\r2\r2.5\r3.5\r4.5\r"),
         14.5 / 6, 10, "means 21/6, 60/6, 14.5/6: the largest a round number"},
        {{{2}, 2, {2, 2}}, QStringLiteral("20\r20\r20\r20\r40\r40\r40\r40\r"), 20, 40,
         "means 80/4 and 160/4: both round numbers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        program.reset();
        Settle();
        form = nullptr;
        grid = openGrid(c.design);
        ASSERT_NE(grid, nullptr);
        skipOutlierCheck();
        typeKeys(grid, c.scores);
        grid->DataOK->click();
        PlotWindow* plot = showPlot();
        ASSERT_NE(plot, nullptr);
        EXPECT_TRUE(plot->plotChart->valueScale().automatic);
        const auto [low, high] = drawnValueEnds(plot->plotChart);
        EXPECT_LT(low, c.smallest);
        EXPECT_GT(high, c.largest);
    }
}
