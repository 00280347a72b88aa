// Brimmeck's two-way plot opened by Show Graph in the unequal cell sizes
// window: the cell sizes of the test for random attrition, the unweighted
// cell means, the group means of unequal group sizes, each under its title;
// Return shows the window again with the design as it was.
//
// The expected values are worked by hand from the sizes and scores typed.

#include "tests/programs/brimmeck/cellsizestest.h"
#include "tests/support/printedpdf.h"
#include "tests/support/whenshown.h"

#include "common/plot/yaxismodedialog.h"
#include "common/plot/plotwindow.h"
#include "common/results/analysiswindows.h"
#include "common/plot/pairselectiondialog.h"
#include "platform/chartcontrol.h"
#include "programs/brimmeck/table/brimmecktablewindow.h"

#include <QAction>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include <vector>

using namespace brimmeck;
using startwindowdriver::Settle;

class TwoWayPlotUnequalTest : public CellSizesTest {
protected:
    // Sizes and scores typed and accepted, the analysis run and its table's
    // Return clicked.
    void analyse(CellSizeEntry* w, const QStringList& sizes, const QStringList& scores)
    {
        enterSizesAndScores(w, sizes, scores);
        analyseAndReturn(w);
        prompts.clear();
    }
    PlotWindow* showGraph(CellSizeEntry* w)
    {
        QTest::mouseClick(w->GraphButton, Qt::LeftButton);
        Settle();
        return program->shell.windows.find<PlotWindow>();
    }
    // rows[i][j]: the value drawn at abscissa level i + 1 on curve j + 1.
    static void expectChart(PlotWindow* plot, const std::vector<std::vector<double>>& rows)
    {
        ASSERT_EQ(plot->plotChart->rowCount(), int(rows.size()));
        ASSERT_EQ(plot->plotChart->columnCount(), int(rows[0].size()));
        for (size_t i = 0; i < rows.size(); ++i)
            for (size_t j = 0; j < rows[i].size(); ++j)
                EXPECT_DOUBLE_EQ(plot->plotChart->data(int(i + 1), int(j + 1)), rows[i][j])
                    << "level " << i + 1 << " curve " << j + 1;
    }
    // Return shows the unequal cell sizes window, the design unchanged.
    void expectReturn(PlotWindow* plot, CellSizeEntry* w, const QString& before)
    {
        EXPECT_FALSE(w->isVisible());
        QTest::mouseClick(plot->CancelButton, Qt::LeftButton);
        Settle();
        EXPECT_EQ(program->shell.windows.find<PlotWindow>(), nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(program->dataEntry.dataGridWindow() && program->dataEntry.dataGridWindow()->isVisible());
        EXPECT_EQ(designState(), before);
    }
};

// Sizes 2, 3, 1, 2 with scores 3 5 | 4 6 8 | 7 | 2 5: cell means 4, 6, 7,
// 3.5 (A changing fastest). Two factors besides Rep: no pair selection.
TEST_F(TwoWayPlotUnequalTest, UnweightedMeansPlotTheCellMeansUnderTheirTitle)
{
    CellSizeEntry* w = openSizes(&BrimmeckStartWindow::unweightedMeansAction, {2, 2, 4}, {"A", "B", "Rep"}, 3, 0, MsgBoxAnswer::Yes);
    ASSERT_NE(w, nullptr);
    analyse(w, {"2", "3", "1", "2"}, {"3", "5", "4", "6", "8", "7", "2", "5"});
    const QString before = designState();
    ASSERT_TRUE(w->GraphButton->isEnabled());
    PlotWindow* plot = showGraph(w);
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(program->shell.windows.find<PairSelectionDialog>(), nullptr);
    EXPECT_EQ(plot->plotChart->title(), "Unweighted **Cell Means for A x B");
    expectChart(plot, {{4, 7}, {6, 3.5}});
    EXPECT_FALSE(plot->PanelsButton->isVisible());
    plot->Flip->click();
    EXPECT_EQ(plot->plotChart->title(), "Unweighted **Cell Means for B x A");
    expectChart(plot, {{4, 6}, {7, 3.5}});
    EXPECT_TRUE(messageBoxes().isEmpty());
    expectReturn(plot, w, before);
}

// The test for random attrition on sizes 2, 2, 1, 0 of a plan of 2: the
// plot draws the cell sizes.
TEST_F(TwoWayPlotUnequalTest, TheAttritionTestPlotsTheCellSizes)
{
    CellSizeEntry* w = attritionSizes2210();
    ASSERT_NE(w, nullptr);
    analyseAndReturn(w);
    prompts.clear();
    const QString before = designState();
    PlotWindow* plot = showGraph(w);
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->plotChart->title(), "Cell Sizes for A x B");
    expectChart(plot, {{2, 1}, {2, 0}});
    expectReturn(plot, w, before);
}

// Groups of 2 and 3 subjects at two trials, by group, trial, subject:
// 3 5 | 4 8 || 6 7 8 | 9 9 12. Trial means in group 1: 4, 6; in group 2:
// 7, 10. The single pair is drawn trials along the abscissa by group,
// neither flipped nor split into panels.
TEST_F(TwoWayPlotUnequalTest, UnequalGroupSizesPlotTheGroupMeansAtEachTrial)
{
    CellSizeEntry* w = openSizes(&BrimmeckStartWindow::unequalGroupSizeAction, {2, 3, 2}, {"G", "S", "T"}, 2, 1);
    ASSERT_NE(w, nullptr);
    analyse(w, {"2", "3"}, {"3", "5", "4", "8", "6", "7", "8", "9", "9", "12"});
    const QString before = designState();
    PlotWindow* plot = showGraph(w);
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->plotChart->title(), "Cell Means for T x G");
    expectChart(plot, {{4, 7}, {6, 10}});
    EXPECT_FALSE(plot->Flip->isVisible());
    EXPECT_FALSE(plot->PanelsButton->isVisible());
    EXPECT_FALSE(plot->Nextpair->isEnabled());
    // No plot command of this run has chosen a y-axis mode: the scale is
    // the chart's own and no bounds are offered.
    EXPECT_TRUE(plot->plotChart->valueScale().automatic);
    EXPECT_FALSE(plot->Presetitem->isVisible());
    EXPECT_FALSE(plot->Tickitem->isVisible());
    // The plot area at LayoutScale 0.75: 0.75 x 1.33 times 100 and 4500
    // across, 70 and 2700 up.
    const QRectF area = plot->plotChart->plotRect();
    EXPECT_DOUBLE_EQ(area.left(), 99.75);
    EXPECT_DOUBLE_EQ(area.right(), 4488.75);
    EXPECT_NEAR(area.top(), 69.825, 1e-9);
    EXPECT_NEAR(area.bottom(), 2693.25, 1e-9);
    // Printing gives back only what it hid: Flip and the panels stay hidden.
    const QString pdf = sandbox.filePath(QStringLiteral("groups.pdf"));
    PrintToPdf(pdf);
    prompts.answerPrinter(true);
    plot->PrintItem->trigger();
    qunsetenv("PRINTER_PDF");
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_FALSE(plot->Flip->isVisible());
    EXPECT_FALSE(plot->PanelsButton->isVisible());
    EXPECT_TRUE(plot->Nextpair->isVisible());
    EXPECT_TRUE(plot->CancelButton->isVisible());
    expectReturn(plot, w, before);
}

// The plot of unequal group sizes keeps the y-axis mode the run's last
// plot command chose. With the range of all scores, the scores typed run
// from 3 to 12: a range of 9 is 9 x 10^0, so the axis runs from 3 to 12 in
// 9 - 1 = 8 major divisions; the ticks can be set, bounds are not offered.
// With each plot on its own range, bounds are offered and the scale is the
// chart's own.
TEST_F(TwoWayPlotUnequalTest, UnequalGroupSizesKeepTheYAxisModeOfTheLastPlots)
{
    CellSizeEntry* w = openSizes(&BrimmeckStartWindow::unequalGroupSizeAction, {2, 3, 2}, {"G", "S", "T"}, 2, 1);
    ASSERT_NE(w, nullptr);
    analyse(w, {"2", "3"}, {"3", "5", "4", "8", "6", "7", "8", "9", "9", "12"});
    program->plots.YAxisRangeMethod = YAxisRange::AllScores;  // as an earlier plot command left it
    PlotWindow* plot = showGraph(w);
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(program->plots.YAxisRangeMethod, YAxisRange::AllScores);
    const ChartControl::ValueScale scale = plot->plotChart->valueScale();
    EXPECT_FALSE(scale.automatic);
    EXPECT_EQ(scale.minimum, 3);
    EXPECT_EQ(scale.maximum, 12);
    EXPECT_EQ(scale.majorDivision, 8);
    EXPECT_FALSE(plot->Presetitem->isVisible());
    EXPECT_TRUE(plot->Tickitem->isVisible());
    EXPECT_TRUE(plot->Tickitem->isEnabled());
    QTest::mouseClick(plot->CancelButton, Qt::LeftButton);
    Settle();

    program->plots.YAxisRangeMethod = YAxisRange::OwnRange;
    plot = showGraph(w);
    ASSERT_NE(plot, nullptr);
    EXPECT_TRUE(plot->plotChart->valueScale().automatic);
    EXPECT_TRUE(plot->Presetitem->isVisible());
    EXPECT_TRUE(plot->Tickitem->isVisible());
    EXPECT_FALSE(plot->Tickitem->isEnabled());
}

// Three factors besides Rep, all pairs: the pairs leave Rep out, and the
// first pair's panels split it by the remaining factor without asking.
TEST_F(TwoWayPlotUnequalTest, PairsAndPanelsLeaveTheDesignatedFactorOut)
{
    CellSizeEntry* w = openSizes(&BrimmeckStartWindow::unweightedMeansAction, {2, 2, 2, 3}, {"A", "B", "C", "Rep"}, 4, 0,
                                 MsgBoxAnswer::Yes);
    ASSERT_NE(w, nullptr);
    // One score per cell but cell 8 (A2 B2 C2) with two: the cell means
    // are the scores 1 .. 7 and (8 + 10) / 2 = 9.
    analyse(w, {"1", "1", "1", "1", "1", "1", "1", "2"}, {"1", "2", "3", "4", "5", "6", "7", "8", "10"});
    const QString before = designState();
    QStringList offered;
    choosePairWhenShown(0, offered);
    WhenShown<YAxisModeDialog>([this] { return program->shell.windows.find<YAxisModeDialog>(); },
                        [](YAxisModeDialog* dialog) { dialog->GraphButton->click(); }, &timers_);
    PlotWindow* plot = showGraph(w);
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(offered, (QStringList{"All pairs", "A x B", "A x C", "B x C"}));
    const AnalysisWindows& windows = program->analysisWindows;
    EXPECT_EQ(windows.PairFirstFactors, (std::vector<int>{0, 1, 1, 2}));
    EXPECT_EQ(windows.PairSecondFactors, (std::vector<int>{0, 2, 3, 3}));
    // A x B over C: (1 + 5) / 2, (2 + 6) / 2 ; (3 + 7) / 2, (4 + 9) / 2.
    expectChart(plot, {{3, 5}, {4, 6.5}});
    ASSERT_TRUE(plot->PanelsButton->isVisible());
    plot->PanelsButton->click();
    EXPECT_EQ(plot->plotChart->title(), "A x B, for C 1");
    expectChart(plot, {{1, 3}, {2, 4}});
    plot->PanelsButton->click();
    EXPECT_EQ(plot->plotChart->title(), "A x B, for C 2");
    expectChart(plot, {{5, 7}, {6, 9}});
    EXPECT_FALSE(plot->PanelsButton->isEnabled());
    expectReturn(plot, w, before);
}
