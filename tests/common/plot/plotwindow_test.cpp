// The two-way plot window on the fake analysis: the means it draws for each
// pair, subject and flip are checked against means summed in the test from
// the scores (gridmeans.h), never through the analysis.

#include "tests/common/results/resultswindowtest.h"
#include "tests/support/gridmeans.h"

#include "common/plot/plotwindow.h"
#include "common/plot/twowayplots.h"
#include "platform/chartcontrol.h"
#include "platform/graphcontrol.h"

#include <QLabel>
#include <QPushButton>

#include <vector>

namespace {

// Scores with no pattern the plot could get right by chance: every cell
// differs from its neighbours by a different amount.
std::vector<double> unevenScores(int count)
{
    std::vector<double> scores;
    for (int r = 0; r < count; ++r)
        scores.push_back(double((r * r * 7 + r * 3) % 23) + 0.25 * (r % 4));
    return scores;
}

class PlotWindowTest : public ResultsWindowTest {
protected:
    // Opens the plot on the pair list, as the grid's command does.
    PlotWindow* open()
    {
        plots.OpenedFromGrid = true;
        PlotWindow* plot = ShowTwoWayPlot(plots);
        settle();
        return plot;
    }

    // Dose (3) x Time (2) x Light (2) of unevenScores, the group analysed,
    // its pairs Dose x Time and Time x Light listed.
    void groupOfThree()
    {
        setProblem(levels, {"Dose", "Time", "Light"}, scores);
        problem.design.ProblemLabel = QStringLiteral("Exp");
        pairs({{1, 2}, {2, 3}});
    }

    std::vector<int> levels{3, 2, 2};
    std::vector<double> scores = unevenScores(12);
    TwoWayPlots plots{windows, navigator};
};

TEST_F(PlotWindowTest, DrawsTheGroupMeansOfEachPairFlippedAndInTurn)
{
    groupOfThree();
    PlotWindow* plot = open();
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->windowTitle(), QStringLiteral("Two-way Plot"));
    EXPECT_TRUE(plot->NextSubjectButton->isHidden());
    ExpectChartMeans(plot, scores, levels, 1, 2);

    plot->Flip->click();
    ExpectChartMeans(plot, scores, levels, 2, 1);
    plot->Flip->click();
    ExpectChartMeans(plot, scores, levels, 1, 2);

    ASSERT_TRUE(plot->Nextpair->isEnabled());
    plot->Nextpair->click();
    ExpectChartMeans(plot, scores, levels, 2, 3);
    EXPECT_EQ(plot->plotChart->axisTitle(ChartControl::XAxis), QStringLiteral("Time"));

    prompts.answer(MsgBoxAnswer::OK);
    plot->Nextpair->click();
    EXPECT_EQ(prompts.boxes().last().prompt, QStringLiteral("The requested set of graphs has been shown."));
    EXPECT_FALSE(plot->Nextpair->isEnabled());
    ExpectChartMeans(plot, scores, levels, 2, 3);  // nothing more drawn

    plot->CancelButton->click();
    settle();
    EXPECT_EQ(navigator.times(QStringLiteral("showDataEntry")), 1);
    EXPECT_EQ(shell.windows.find<PlotWindow>(), nullptr);
}

TEST_F(PlotWindowTest, StepsThroughTheSubjectsThenTheGroupAndLeavesTheDesignAlone)
{
    // Area (2) x Color (3) x Subjects (3) x Trials (2).
    levels = {2, 3, 3, 2};
    scores = unevenScores(36);
    setProblem(levels, {"Area", "Color", "Subjects", "Trials"}, scores);
    problem.design.ProblemLabel = QStringLiteral("Exp");
    analysis.choice = AnalysisChoice::IndividualAndGroup;
    analysis.subjectsFactor = 3;
    analysis.replicatesFactor = 4;
    pairs({{1, 2}});
    const Design before = problem.design;

    PlotWindow* plot = open();
    ASSERT_NE(plot, nullptr);
    EXPECT_TRUE(plot->NextSubjectButton->isVisible());
    for (int subject = 1; subject <= 3; ++subject) {
        SCOPED_TRACE(subject);
        EXPECT_EQ(plot->stepLabel->text(), QStringLiteral("Exp  Subject ") + QString::number(subject));
        ExpectChartMeans(plot, scores, levels, 1, 2, 3, subject);
        plot->NextSubjectButton->click();
    }
    EXPECT_EQ(plot->stepLabel->text(), QStringLiteral("Exp  Group"));
    ExpectChartMeans(plot, scores, levels, 1, 2);
    plot->Flip->click();
    ExpectChartMeans(plot, scores, levels, 2, 1);

    const Design& after = problem.design;
    EXPECT_EQ(after.NumFactors, before.NumFactors);
    EXPECT_EQ(after.NumScores, before.NumScores);
    for (int f = 1; f <= before.NumFactors; ++f) {
        EXPECT_EQ(after.FactorLevels[size_t(f)], before.FactorLevels[size_t(f)]) << f;
        EXPECT_EQ(after.FactorNames[size_t(f)], before.FactorNames[size_t(f)]) << f;
    }
}

// Under a multiplicative model with marginal-means scale values the levels
// of the abscissa stand at their marginal means on the graph.
TEST_F(PlotWindowTest, PlacesTheLevelsAtTheirMarginalMeansUnderTheMultiplicativeModel)
{
    groupOfThree();
    analysis.plot.multiplicativeModel = true;
    analysis.plot.scaleValues = PlotContext::ScaleValues::MarginalMeans;
    PlotWindow* plot = open();
    ASSERT_NE(plot, nullptr);
    ASSERT_EQ(plots.PlotMode, PlotMode::ScaleValues);
    EXPECT_TRUE(plot->plotGraph->isVisible());
    std::vector<double> marginal(4, 0.0);
    for (int a = 1; a <= 3; ++a)
        for (int b = 1; b <= 2; ++b)
            marginal[size_t(a)] += cellMean(scores, levels, 1, a, 2, b) / 2;
    // The load keeps the levels in their order, whatever their means.
    for (int a = 1; a <= 3; ++a) {
        ASSERT_TRUE(plot->plotGraph->xPosition(1, a).has_value()) << a;
        EXPECT_NEAR(*plot->plotGraph->xPosition(1, a), marginal[size_t(a)], 1e-12) << a;
    }
}

// A plot of transformed scores takes its caption and heading from the
// program and returns to the window the program names.
struct TransformedCase {
    PlotContext::MeansHeading heading;
    const char* suffix;
    bool returnsToTable;
    const char* title;
    const char* way;
};
const TransformedCase kTransformed[] = {
    {PlotContext::MeansHeading::CellMeans, "", true, "Cell Means for A x B", "showTableWindow"},
    {PlotContext::MeansHeading::TransformedMeans, " - Step 3", false, "(Transf.) Means for A x B - Step 3",
     "showMonotoneWindow"},
};

TEST_F(PlotWindowTest, ATransformedPlotShowsTheProgramsCaptionAndHeadingAndReturnsWhereItSays)
{
    for (const TransformedCase& c : kTransformed) {
        SCOPED_TRACE(c.title);
        setProblem({2, 2, 2}, {"A", "B", "R"}, unevenScores(8));
        pairs({{1, 2}});
        analysis.plot.transformed = true;
        analysis.plot.transformedCaption = QStringLiteral("Plot of the transformed scores");
        analysis.plot.transformedHeading = c.heading;
        analysis.plot.headingSuffix = QString::fromLatin1(c.suffix);
        analysis.plot.returnsToTable = c.returnsToTable;
        PlotWindow* plot = ShowTwoWayPlot(plots);
        settle();
        ASSERT_NE(plot, nullptr);
        EXPECT_EQ(plot->windowTitle(), QStringLiteral("Plot of the transformed scores"));
        EXPECT_EQ(plot->plotChart->title(), QString::fromLatin1(c.title));
        navigator.taken.clear();
        plot->CancelButton->click();
        settle();
        EXPECT_EQ(navigator.taken, QStringList{QString::fromLatin1(c.way)});
    }
}

}  // namespace
