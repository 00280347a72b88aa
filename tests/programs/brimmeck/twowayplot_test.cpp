// Brimmeck's two-way plot opened from the data grid: the means drawn, the
// steps through the set of pairs, Flip and Revert, the third-factor panels,
// the y-axis bounds, and the design as it was after Return.
//
// Expected means are summed from the scores as typed (cellMean), not
// through the program's cell array.

#include "tests/programs/brimmeck/twowaytest.h"
#include "tests/support/imagecolours.h"
#include "tests/support/optiongroups.h"
#include "tests/support/screensizes.h"

#include "platform/helpwindow.h"
#include "programs/brimmeck/brimmeckplots.h"
#include "programs/brimmeck/means/thirdfactordialog.h"

#include <QAction>
#include <QMenu>

#include <cmath>

using namespace brimmeck;
using startwindowdriver::Settle;

namespace {

const QColor kPlotRed(255, 0, 0);
const QColor kPlotBlue(0, 0, 255);
const QColor kPlotBrown(139, 105, 20);

}  // namespace

class TwoWayPlotTest : public TwoWayTest {
protected:
    // Everything of the design and the cells a plot command could move, as
    // one text.
    QString designState()
    {
        const Design& d = design();
        QStringList parts{QString::number(d.NumFactors), QString::number(d.NumScores)};
        for (int f = 1; f <= 8; ++f)
            parts << QString::number(d.FactorLevels[size_t(f)]) << d.FactorNames[size_t(f)]
                  << d.FullFactorNames[size_t(f)] << d.LevelLabels[size_t(f)].join(QLatin1Char('/'));
        for (double v : program->analysis.cells().values())
            parts << QString::number(v, 'g', 17);
        return parts.join(QLatin1Char('|'));
    }
    PlotPanels* panels(PlotWindow* plot) { return plot->findChild<PlotPanels*>(); }
    // The chart's means against the summed ones of (abscissa, curve), at
    // level `panelLevel` of `panelFactor` when one is given, each rounded
    // to single precision when `single`.
    void expectMeans(PlotWindow* plot, int abscissa, int curve, bool single = false, int panelFactor = 0,
                     int panelLevel = 0)
    {
        const int k = levels_[size_t(abscissa - 1)];
        const int m = levels_[size_t(curve - 1)];
        ASSERT_EQ(plot->plotChart->rowCount(), k);
        ASSERT_EQ(plot->plotChart->columnCount(), m);
        for (int a = 1; a <= k; ++a)
            for (int c = 1; c <= m; ++c) {
                const double mean = cellMean(scores_, levels_, abscissa, a, curve, c, panelFactor, panelLevel);
                EXPECT_EQ(plot->plotChart->data(a, c), single ? double(float(mean)) : mean)
                    << "level " << a << " curve " << c;
            }
    }
};

// All three pairs of three factors, each plot its own range: each pair's
// means in turn under Brimmeck's title and captions, then the end message;
// the last pair stays open to every command but Next set, and Return
// brings back the grid with the design as it was.
TEST_F(TwoWayPlotTest, EachPairOfTheSetIsPlottedThenTheEndIsToldAndReturnKeepsTheDesign)
{
    enterData({2, 3, 2}, {"Dose", "Time", "Light"});
    const QString before = designState();
    choosePairs({0}, true);
    PlotWindow* plot = showGraphs();
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->Nextpair->text(), "&Next set");
    EXPECT_EQ(plot->CancelButton->text(), "&Return to Grid");
    EXPECT_FALSE(plot->adjustitem->menuAction()->isVisible());
    const Pairs pairs{{1, 2}, {1, 3}, {2, 3}};
    const QStringList titles{"Cell Means for Dose x Time", "Cell Means for Dose x Light",
                             "Cell Means for Time x Light"};
    for (size_t p = 0; p < pairs.size(); ++p) {
        SCOPED_TRACE(titles[qsizetype(p)].toStdString());
        EXPECT_EQ(plot->plotChart->title(), titles[qsizetype(p)]);
        expectMeans(plot, pairs[p].first, pairs[p].second);
        EXPECT_TRUE(plot->Nextpair->isEnabled());
        if (p == pairs.size() - 1)
            prompts.answer(MsgBoxAnswer::OK);
        plot->Nextpair->click();
    }
    const QList<RecordedBox> boxes = messageBoxes();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, "Cell Means");
    EXPECT_EQ(boxes[0].prompt, "The requested set of graphs has been shown.");
    EXPECT_EQ(plot->plotChart->title(), titles[2]);
    EXPECT_FALSE(plot->Nextpair->isEnabled());
    EXPECT_TRUE(plot->Nextpair->isVisible());
    EXPECT_TRUE(plot->Flip->isEnabled());
    EXPECT_TRUE(plot->PrintItem->isEnabled());
    EXPECT_TRUE(plot->EditItem->isEnabled());
    EXPECT_EQ(designState(), before);

    QTest::mouseClick(plot->CancelButton, Qt::LeftButton);
    Settle();
    EXPECT_EQ(program->shell.windows.find<PlotWindow>(), nullptr);
    EXPECT_TRUE(grid->isVisible());
    EXPECT_EQ(designState(), before);
}

// Level means over three levels of Light are thirds, which single precision
// does not hold: the flipped drawing shows them rounded to single, the
// reverted one the double means again.
TEST_F(TwoWayPlotTest, FlipDrawsTheExchangedPairInSinglePrecisionAndRevertDrawsItAsBefore)
{
    enterData({2, 3, 3}, {"Dose", "Time", "Light"});
    choosePairs({1}, true);
    PlotWindow* plot = showGraphs();
    ASSERT_NE(plot, nullptr);
    expectMeans(plot, 1, 2);
    ASSERT_NE(float(cellMean(scores_, levels_, 1, 1, 2, 1)), cellMean(scores_, levels_, 1, 1, 2, 1));
    plot->DecolorizeItem->trigger();
    ASSERT_EQ(plot->DecolorizeItem->text(), "Recolorize");

    plot->Flip->click();
    EXPECT_EQ(plot->Flip->text(), "Re&vert");
    EXPECT_EQ(plot->plotChart->title(), "Cell Means for Time x Dose");
    EXPECT_EQ(plot->plotChart->axisTitle(ChartControl::XAxis), "Time");
    EXPECT_EQ(plot->plotChart->columnLabel(1), "D(1)");
    expectMeans(plot, 2, 1, true);
    // The curves are coloured again, and the menu offers to take it away.
    EXPECT_EQ(plot->DecolorizeItem->text(), "Decolorize");
    EXPECT_TRUE(holdsColour(plot->plotChart->picture(), kPlotRed));

    plot->Flip->click();
    EXPECT_EQ(plot->Flip->text(), "F&lip");
    EXPECT_EQ(plot->plotChart->title(), "Cell Means for Dose x Time");
    expectMeans(plot, 1, 2);
}

// Three factors: the panels take the third without asking, one level per
// click, the title naming the panel; Flip and Next set wait until the
// last level, and the design is as it was after every click.
TEST_F(TwoWayPlotTest, PanelsShowEachLevelOfTheThirdFactorAndLeaveTheDesignAsItWas)
{
    enterData({2, 3, 2}, {"Dose", "Time", "Light"});
    const QString before = designState();
    choosePairs({1, 2}, true);
    PlotWindow* plot = showGraphs();
    ASSERT_NE(plot, nullptr);
    ASSERT_TRUE(plot->PanelsButton->isVisible());
    EXPECT_EQ(plot->PanelsButton->text(), "Show &Panels for third factor");
    QTest::mouseClick(plot->PanelsButton, Qt::RightButton);
    EXPECT_EQ(lastPopupTopic(), 280);

    plot->PanelsButton->click();
    EXPECT_EQ(program->shell.windows.find<ThirdFactorDialog>(), nullptr);
    EXPECT_EQ(plot->plotChart->title(), "Dose x Time, for Light 1");
    expectMeans(plot, 1, 2, false, 3, 1);
    EXPECT_EQ(plot->PanelsButton->text(), "Next &Level");
    EXPECT_FALSE(plot->Flip->isEnabled());
    EXPECT_FALSE(plot->Nextpair->isEnabled());
    EXPECT_EQ(designState(), before);

    plot->PanelsButton->click();
    EXPECT_EQ(plot->plotChart->title(), "Dose x Time, for Light 2");
    expectMeans(plot, 1, 2, false, 3, 2);
    EXPECT_EQ(plot->PanelsButton->text(), "Show &Panels for third factor");
    EXPECT_FALSE(plot->PanelsButton->isEnabled());
    EXPECT_TRUE(plot->Nextpair->isEnabled());
    EXPECT_FALSE(plot->Flip->isEnabled());
    EXPECT_EQ(designState(), before);

    // Next set draws the whole of the next pair, flip and panels ready.
    plot->Nextpair->click();
    EXPECT_EQ(plot->plotChart->title(), "Cell Means for Dose x Light");
    expectMeans(plot, 1, 3);
    EXPECT_TRUE(plot->Flip->isEnabled());
    EXPECT_TRUE(plot->PanelsButton->isEnabled());
    EXPECT_FALSE(panels(plot)->PanelsShown);
    EXPECT_TRUE(messageBoxes().isEmpty());
}

// Four factors: the chooser offers the two outside the pair; cancelled,
// nothing is drawn (Flip stays off); chosen while the pair is flipped, the
// panel carries the flipped pair's single-precision means.
TEST_F(TwoWayPlotTest, TheChooserPicksTheThirdFactorAndAFlippedPanelIsInSinglePrecision)
{
    enterData({2, 3, 3, 2}, {"A", "B", "C", "D"});
    const QString before = designState();
    choosePairs({1}, true);
    PlotWindow* plot = showGraphs();
    ASSERT_NE(plot, nullptr);
    ASSERT_TRUE(plot->PanelsButton->isVisible());
    QStringList offered;
    whenShown<ThirdFactorDialog>([&offered](ThirdFactorDialog* s) {
        for (QRadioButton* option : s->Thirdfac)
            if (option->isVisible())
                offered << option->text();
        s->CancelButton->click();
    });
    plot->PanelsButton->click();
    EXPECT_EQ(offered, (QStringList{"C", "D"}));
    EXPECT_EQ(plot->plotChart->title(), "Cell Means for A x B");
    EXPECT_FALSE(plot->Flip->isEnabled());
    EXPECT_EQ(plot->PanelsButton->text(), "Show &Panels for third factor");

    // A new plot of the same pair, flipped before its panels.
    QTest::mouseClick(plot->CancelButton, Qt::LeftButton);
    Settle();
    choosePairs({1}, true);
    plot = showGraphs();
    ASSERT_NE(plot, nullptr);
    plot->Flip->click();
    whenShown<ThirdFactorDialog>([](ThirdFactorDialog* s) {
        s->Thirdfac[0]->click();
        s->OKButton->click();
    });
    plot->PanelsButton->click();
    EXPECT_EQ(plot->plotChart->title(), "B x A, for C 1");
    expectMeans(plot, 2, 1, true, 3, 1);
    for (int level = 2; level <= 3; ++level)
        plot->PanelsButton->click();
    EXPECT_EQ(plot->plotChart->title(), "B x A, for C 3");
    expectMeans(plot, 2, 1, true, 3, 3);
    EXPECT_FALSE(plot->PanelsButton->isEnabled());
    // The single pair's Next set, off while the panels ran, tells the end.
    ASSERT_TRUE(plot->Nextpair->isEnabled());
    prompts.answer(MsgBoxAnswer::OK);
    plot->Nextpair->click();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].prompt, "The requested set of graphs has been shown.");
    EXPECT_EQ(designState(), before);
}

// Two factors: no panels to show.
TEST_F(TwoWayPlotTest, TwoFactorsOfferNoPanels)
{
    enterData({2, 3}, {"Dose", "Time"});
    PlotWindow* plot = showGraphs();
    ASSERT_NE(plot, nullptr);
    EXPECT_FALSE(plot->PanelsButton->isVisible());
    EXPECT_TRUE(plot->Flip->isVisible());
    EXPECT_TRUE(plot->Nextpair->isVisible());
    EXPECT_FALSE(plot->Nextpair->isEnabled());
}

// The plot rendered offscreen is drawn: the first three curves in their
// own colours (red, blue, brown).
TEST_F(TwoWayPlotTest, TheRenderedPlotShowsTheCurvesInTheirColours)
{
    enterData({2, 3}, {"Dose", "Time"});
    PlotWindow* plot = showGraphs();
    ASSERT_NE(plot, nullptr);
    const QImage picture = plot->plotChart->picture();
    for (const QColor& colour : {kPlotRed, kPlotBlue, kPlotBrown})
        EXPECT_TRUE(holdsColour(picture, colour)) << colour.name().toStdString();
}

// Designated bounds: a text that is not a number and an upper bound not
// above the lower are refused and asked again; bounds that cut scores off
// are questioned, and Yes keeps the automatic scale.
TEST_F(TwoWayPlotTest, DesignatedBoundsRefuseTextAndReversedEndsAndQuestionBoundsThatCutScores)
{
    enterData({2, 3}, {"Dose", "Time"});
    PlotWindow* plot = showGraphs();
    ASSERT_NE(plot, nullptr);
    ASSERT_TRUE(plot->Presetitem->isVisible());
    // The scores run from 3 to 13.25 (scoresFor).
    for (const char* text : {"low", "8", "2", "4", "10"})
        prompts.answerInput(QString::fromLatin1(text));
    for (int answer : {MsgBoxAnswer::OK, MsgBoxAnswer::OK, MsgBoxAnswer::Yes})
        prompts.answer(answer);
    plot->Presetitem->trigger();
    const QList<RecordedBox> boxes = messageBoxes();
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_EQ(boxes[0].title, "Input Error!");
    EXPECT_EQ(boxes[0].prompt, "Please enter a number.");
    EXPECT_EQ(boxes[1].title, "Input Error!");
    EXPECT_TRUE(boxes[1].prompt.startsWith("The upper bound must be a larger number"));
    EXPECT_EQ(boxes[2].title, "Possible Problem!");
    EXPECT_TRUE(plot->plotChart->valueScale().automatic);
    EXPECT_EQ(plot->Presetitem->text(), "&Designate Min and Max");

    prompts.clear();
    prompts.answerInput(QStringLiteral("0"));
    prompts.answerInput(QStringLiteral("20"));
    plot->Presetitem->trigger();
    EXPECT_TRUE(messageBoxes().isEmpty());
    const ChartControl::ValueScale scale = plot->plotChart->valueScale();
    EXPECT_FALSE(scale.automatic);
    EXPECT_EQ(scale.minimum, 0);
    EXPECT_EQ(scale.maximum, 20);
}

// Equal scores give the plots of all scores a range of zero: the scale is
// left automatic, and a logarithmic scale of zero means is refused.
TEST_F(TwoWayPlotTest, EqualScoresLeaveTheScaleAutomaticAndZeroMeansKeepItLinear)
{
    enterData({2, 3, 2}, {"Dose", "Time", "Light"}, std::vector<double>(12, 0.0));
    whenShown<PairSelectionDialog>([](PairSelectionDialog* dialog) {
        dialog->choiceList->item(0)->setSelected(true);
        dialog->OKButton->click();
    });
    whenShown<YAxisModeDialog>([](YAxisModeDialog* dialog) {
        dialog->rangeMethodOptions[1]->click();
        dialog->GraphButton->click();
    });
    PlotWindow* plot = showGraphs();
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(program->plots.YAxisRangeMethod, YAxisRange::AllScores);
    EXPECT_TRUE(plot->plotChart->valueScale().automatic);
    EXPECT_TRUE(plot->Tickitem->isEnabled());
    expectMeans(plot, 1, 2);
    // Zero means have no place on a logarithmic axis: the scale stays
    // linear, and the plot draws on.
    prompts.answer(MsgBoxAnswer::OK);
    plot->logitem->trigger();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, QStringLiteral("Logarithmic Scale Not Possible!"));
    EXPECT_FALSE(plot->plotChart->logarithmic());
    EXPECT_EQ(plot->logitem->text(), QStringLiteral("&Logarithmic Scale"));
    EXPECT_FALSE(plot->plotChart->picture().isNull());
    plot->Nextpair->click();
    EXPECT_TRUE(plot->plotChart->valueScale().automatic);
    EXPECT_FALSE(plot->plotChart->picture().isNull());
}

// The y-axis mode dialog before the plots of all pairs, opened, maximized
// and restored on each screen: its three options stand whole, one under
// another and clear of the line under the frame's caption, and the user
// chooses each by clicking it (the third with bounds around the scores).
TEST_F(TwoWayPlotTest, ScreenSizesShowTheYAxisOptionsWholeAndApart)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    enterData({2, 3, 2}, {"Dose", "Time", "Light"});
    whenShown<PairSelectionDialog>([](PairSelectionDialog* dialog) {
        dialog->choiceList->item(0)->setSelected(true);
        dialog->OKButton->click();
    });
    // Bounds around the scores for each time the third option is chosen,
    // by its click or by an arrow key reaching it.
    for (int i = 0; i < 8; ++i) {
        prompts.answerInput(QStringLiteral("0"));
        prompts.answerInput(QStringLiteral("100"));
    }
    bool seen = false;
    whenShown<YAxisModeDialog>([&seen](YAxisModeDialog* dialog) {
        seen = true;
        const std::vector<QRadioButton*> options(dialog->rangeMethodOptions.begin(),
                                                 dialog->rangeMethodOptions.end());
        const auto expectApart = [&options](const char* stage) {
            for (size_t i = 0; i + 1 < options.size(); ++i)
                EXPECT_LE(options[i]->geometry().bottom(), options[i + 1]->geometry().top())
                    << stage << ": " << options[i]->objectName().toStdString() << " over the next option";
        };
        ExpectWholeOpenedAndMaximized(dialog, "the y-axis dialog");
        expectApart("restored");
        dialog->showMaximized();
        screensizes::settle();
        expectApart("maximized");
        optiongroups::Check(dialog, {"range methods", options, {1, 2, 0}});
        dialog->GraphButton->click();
    });
    PlotWindow* plot = showGraphs();
    EXPECT_TRUE(seen);
    ASSERT_NE(plot, nullptr);
    EXPECT_TRUE(messageBoxes().isEmpty());
}
