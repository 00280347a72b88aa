// The two-way plots and tables reached from the grid's "Show Two-Way
// &Plots..." and "Show Two-&Way Tables...".

#include "tests/programs/tesselin/twowayplotstest.h"

#include "common/dataentry/datagridwindow.h"
#include "common/plot/abscissaentrywindow.h"
#include "common/plot/yaxismodedialog.h"
#include "common/plot/plotwindow.h"
#include "common/plot/pairselectiondialog.h"
#include "common/results/cellmeanswindow.h"
#include "programs/tesselin/designwindow.h"
#include "platform/chartcontrol.h"
#include "platform/flexgrid.h"
#include "platform/graphcontrol.h"
#include "tests/support/imagecolours.h"
#include "tests/support/startwindowdriver.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QClipboard>
#include <QGuiApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

using namespace tesselin;

namespace {

// Types each factor's values, Enter between them, then Next Factor, and
// Return after the last factor.
void typeAbscissaValues(AbscissaEntryWindow* entry, const std::vector<std::vector<const char*>>& factors)
{
    for (size_t f = 0; f < factors.size(); ++f) {
        const std::vector<const char*>& values = factors[f];
        for (size_t i = 0; i < values.size(); ++i) {
            QTest::keyClicks(entry->valuesGrid, QString::fromLatin1(values[i]));
            if (i + 1 < values.size())
                QTest::keyClick(entry->valuesGrid, Qt::Key_Return);
        }
        if (f + 1 < factors.size())
            entry->NextFactorButton->click();
    }
    entry->ReturnButton->click();
}

}  // namespace

TEST_F(TwoWayPlotsTest, PairsAreOfferedAndEachIsDrawnFlippedAndInTurnToTheEnd)
{
    enterData({3, 4, 2}, {"Dose", "Time", "Light"}, betweenScores());
    analyse(AnalysisChoice::Group);
    QStringList offered;
    whenShown<PairSelectionDialog>([&offered](PairSelectionDialog* dialog) {
        for (int row = 0; row < dialog->choiceList->count(); ++row)
            offered << dialog->choiceList->item(row)->text();
    });
    PlotWindow* plot = showPlots({1, 3});
    EXPECT_EQ(offered, (QStringList{"All pairs", "Dose x Time", "Dose x Light", "Time x Light"}));
    ASSERT_NE(plot, nullptr);
    EXPECT_FALSE(grid->isVisible());
    EXPECT_EQ(plot->windowTitle(), QStringLiteral("Two-way Plot"));
    EXPECT_EQ(plot->CancelButton->text(), QStringLiteral("&Return"));
    EXPECT_EQ(plot->plotChart->title(), QStringLiteral("Cell Means for Dose x Time"));
    EXPECT_EQ(plot->plotChart->axisTitle(ChartControl::XAxis), QStringLiteral("Dose"));
    EXPECT_EQ(plot->plotChart->columnLabel(2), QStringLiteral("T(2)"));
    EXPECT_EQ(plot->plotChart->rowLabel(3), QStringLiteral("3"));
    expectChartMeans(plot, 1, 2);

    plot->Flip->click();
    EXPECT_EQ(plot->Flip->text(), QStringLiteral("Re&vert"));
    expectChartMeans(plot, 2, 1);
    plot->Flip->click();
    EXPECT_EQ(plot->Flip->text(), QStringLiteral("F&lip"));
    expectChartMeans(plot, 1, 2);

    ASSERT_TRUE(plot->Nextpair->isEnabled());
    plot->Nextpair->click();
    expectChartMeans(plot, 2, 3);
    EXPECT_EQ(plot->plotChart->axisTitle(ChartControl::XAxis), QStringLiteral("Time"));

    prompts.answer(MsgBoxAnswer::OK);
    plot->Nextpair->click();
    ASSERT_EQ(prompts.titles(), QStringList{QStringLiteral("Cell Means")});
    EXPECT_EQ(prompts.boxes().last().prompt, QStringLiteral("The requested set of graphs has been shown."));
    EXPECT_FALSE(plot->Nextpair->isEnabled());
    EXPECT_FALSE(plot->Flip->isEnabled());
    expectChartMeans(plot, 2, 3);  // nothing more drawn

    plot->CancelButton->click();
    settle();
    EXPECT_TRUE(grid->isVisible());
    EXPECT_EQ(program->shell.windows.find<PlotWindow>(), nullptr);
}

TEST_F(TwoWayPlotsTest, EscInThePairSelectionCancelsItAndLeavesTheGridOnShow)
{
    enterData({3, 4, 2}, {"Dose", "Time", "Light"}, betweenScores());
    analyse(AnalysisChoice::Group);
    bool offered = false;
    whenShown<PairSelectionDialog>([&offered](PairSelectionDialog* dialog) {
        offered = true;
        dialog->choiceList->item(1)->setSelected(true);
        QTest::keyClick(dialog->choiceList, Qt::Key_Escape);
    });
    QTest::mouseClick(grid->Graphs, Qt::LeftButton);
    settle();
    EXPECT_TRUE(offered);
    EXPECT_EQ(program->shell.windows.find<PairSelectionDialog>(), nullptr);
    EXPECT_EQ(program->shell.windows.find<PlotWindow>(), nullptr);
    EXPECT_FALSE(program->plots.SelectionAccepted);
    EXPECT_TRUE(grid->isVisible());
}

// Area (2) x Color (3) x Subjects (4) x Trials (2): each subject's means
// over its two trials, then the group's over all subjects.
TEST_F(TwoWayPlotsTest, RepeatedMeasuresAreDrawnSubjectBySubjectThenForTheGroup)
{
    std::vector<double> scores;
    for (int r = 0; r < 2; ++r)
        for (int s = 0; s < 4; ++s)
            for (int c = 0; c < 3; ++c)
                for (int a = 0; a < 2; ++a)
                    scores.push_back(8 + 3 * a + 2 * c + s * (a + 1) + r * ((c + s) % 2));
    enterData({2, 3, 4, 2}, {"Area", "Color", "Subjects", "Trials"}, scores);
    analyse(AnalysisChoice::IndividualAndGroup, 3, 4);
    PlotWindow* plot = showPlots();  // one pair of substantive factors: no dialog
    ASSERT_NE(plot, nullptr);
    EXPECT_TRUE(plot->NextSubjectButton->isVisible());
    EXPECT_FALSE(plot->Nextpair->isEnabled());
    EXPECT_EQ(plot->stepLabel->text(), QStringLiteral("Exp  Subject 1"));
    expectChartMeans(plot, 1, 2, 3, 1);
    // The design is as it was: the plot never changes it.
    EXPECT_EQ(design().NumFactors, 4);

    for (int subject = 2; subject <= 4; ++subject) {
        plot->NextSubjectButton->click();
        EXPECT_EQ(plot->stepLabel->text(), QStringLiteral("Exp  Subject ") + QString::number(subject));
        expectChartMeans(plot, 1, 2, 3, subject);
    }
    EXPECT_EQ(plot->NextSubjectButton->text(), QStringLiteral("&Group"));
    plot->Flip->click();  // subject 4 flipped
    expectChartMeans(plot, 2, 1, 3, 4);
    plot->NextSubjectButton->click();
    EXPECT_EQ(plot->stepLabel->text(), QStringLiteral("Exp  Group"));
    EXPECT_EQ(plot->Flip->text(), QStringLiteral("F&lip"));
    expectChartMeans(plot, 1, 2);
    EXPECT_EQ(plot->NextSubjectButton->text(), QStringLiteral("&First Subject"));
}

TEST_F(TwoWayPlotsTest, ThePlotIsDrawnInTheCurveColoursAndCopiedAsAPicture)
{
    enterData({3, 4, 2}, {"Dose", "Time", "Light"}, betweenScores());
    analyse(AnalysisChoice::Group);
    PlotWindow* plot = showPlots({1});
    ASSERT_NE(plot, nullptr);
    const QImage window = plot->grab().toImage();
    // Curves 1 to 3 of the series table: red, blue, dark goldenrod.
    EXPECT_TRUE(holdsColour(window, QColor(255, 0, 0)));
    EXPECT_TRUE(holdsColour(window, QColor(0, 0, 255)));
    EXPECT_TRUE(holdsColour(window, QColor(139, 105, 20)));
    EXPECT_TRUE(holdsColour(window, QColor(0, 255, 0)));

    QGuiApplication::clipboard()->clear();
    plot->CopyItem->trigger();
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    EXPECT_TRUE(holdsColour(copied, QColor(255, 0, 0)));
    EXPECT_TRUE(holdsColour(copied, QColor(0, 0, 255)));
}

namespace {

// Checks that `picture` shows the graph's legend: inside the legend's box
// it holds as many pixels of each curve's colour as the graph shows there
// on the screen once the window has laid it out (the swatches beside the
// curves' names).
void expectLegendIn(const QImage& picture, PlotWindow* plot)
{
    startwindowdriver::Settle();
    const QImage screen = plot->plotGraph->grab().toImage();
    const QRect box = plot->plotGraph->findChild<QChartView*>()->chart()->legend()->geometry().toAlignedRect();
    ASSERT_GT(box.width(), 0);
    ASSERT_GT(plot->plotGraph->setCount(), 1);
    for (int s = 1; s <= plot->plotGraph->setCount(); ++s) {
        SCOPED_TRACE(s);
        const QColor colour = plot->plotGraph->drawnColor(s);
        const int shown = pixelsOfColourIn(screen, colour, box);
        EXPECT_GT(shown, 20);
        EXPECT_EQ(pixelsOfColourIn(picture, colour, box), shown);
    }
}

QImage copiedPicture(PlotWindow* plot)
{
    QGuiApplication::clipboard()->clear();
    plot->CopyItem->trigger();
    return QGuiApplication::clipboard()->image();
}

}  // namespace

// Copy Graph draws the graph afresh and copies it at once: the legend is
// in the picture at the functional scale values ...
TEST_F(TwoWayPlotsTest, TheGraphAtScaleValuesIsCopiedWithItsLegend)
{
    enterData({3, 4, 2}, {"Dose", "Time", "Light"}, betweenScores());
    analyse(AnalysisChoice::Group, 0, 0, true);
    PlotWindow* plot = showPlots({1});
    ASSERT_NE(plot, nullptr);
    ASSERT_EQ(program->plots.PlotMode, PlotMode::ScaleValues);
    const QImage copied = copiedPicture(plot);
    ASSERT_FALSE(copied.isNull());
    expectLegendIn(copied, plot);
}

// ... and at entered abscissa values.
TEST_F(TwoWayPlotsTest, TheGraphAtEnteredValuesIsCopiedWithItsLegend)
{
    enterData({3, 4, 2}, {"Dose", "Time", "Light"}, betweenScores());
    analyse(AnalysisChoice::Group);
    PlotWindow* plot = showPlots({2});  // Dose x Light
    ASSERT_NE(plot, nullptr);
    whenShown<AbscissaEntryWindow>([](AbscissaEntryWindow* entry) {
        typeAbscissaValues(entry, {{"1", "2", "4"}, {"5", "7"}});
    });
    plot->enteritem->trigger();
    settle();
    ASSERT_EQ(program->plots.PlotMode, PlotMode::EnteredValues);
    ASSERT_TRUE(prompts.boxes().isEmpty());
    const QImage copied = copiedPicture(plot);
    ASSERT_FALSE(copied.isNull());
    expectLegendIn(copied, plot);
}

// Dose typed 1, 3, 2 (out of order: kept, normalised, on No) and Light
// (the last factor) typed 5, 7 and committed by Return, which normalises.
TEST_F(TwoWayPlotsTest, EnteredAbscissaValuesAreCheckedNormalisedAndDrawn)
{
    enterData({3, 4, 2}, {"Dose", "Time", "Light"}, betweenScores());
    analyse(AnalysisChoice::Group);
    PlotWindow* plot = showPlots({2});  // Dose x Light
    ASSERT_NE(plot, nullptr);
    prompts.answer(MsgBoxAnswer::No);
    whenShown<AbscissaEntryWindow>([](AbscissaEntryWindow* entry) {
        typeAbscissaValues(entry, {{"1", "3", "2"}, {"5", "7"}});
    });
    plot->enteritem->trigger();
    settle();
    ASSERT_EQ(prompts.titles(), QStringList{QStringLiteral("Graph Peculiarity")});
    const TwoWayPlots& p = program->plots;
    EXPECT_EQ(p.PlotMode, PlotMode::EnteredValues);
    // Normalised: level 2 at (3 - 1)(3 - 1)/(2 - 1) + 1 = 5, the first
    // level at 1 and the last at 3.
    EXPECT_EQ(p.AbscissaValues[1][1], 1.0);
    EXPECT_EQ(p.AbscissaValues[1][2], 5.0);
    EXPECT_EQ(p.AbscissaValues[1][3], 3.0);
    EXPECT_EQ(p.AbscissaValues[3][1], 1.0);
    EXPECT_EQ(p.AbscissaValues[3][2], 2.0);
    EXPECT_TRUE(plot->plotGraph->isVisible());
    EXPECT_FALSE(plot->plotChart->isVisible());
    EXPECT_TRUE(plot->enteritem->isChecked());
    for (int a = 1; a <= 3; ++a) {
        EXPECT_EQ(plot->plotGraph->xPosition(1, a), p.AbscissaValues[1][size_t(a)]);
        for (int c = 1; c <= 2; ++c)
            EXPECT_NEAR(plot->plotGraph->yValue(c, a), cellMean(scores_, levels_, 1, a, 3, c), 1e-12);
    }
}

TEST_F(TwoWayPlotsTest, AMissingOrNonNumericAbscissaValueIsRefusedAndCancelKeepsCellIndices)
{
    enterData({3, 4, 2}, {"Dose", "Time", "Light"}, betweenScores());
    analyse(AnalysisChoice::Group);
    PlotWindow* plot = showPlots({1});
    ASSERT_NE(plot, nullptr);
    prompts.answer(MsgBoxAnswer::OK);
    prompts.answer(MsgBoxAnswer::OK);
    whenShown<AbscissaEntryWindow>([](AbscissaEntryWindow* entry) {
        QTest::keyClicks(entry->valuesGrid, QStringLiteral("10"));
        QTest::keyClick(entry->valuesGrid, Qt::Key_Return);
        QTest::keyClick(entry->valuesGrid, Qt::Key_Return);
        QTest::keyClicks(entry->valuesGrid, QStringLiteral("40"));
        entry->NextFactorButton->click();  // level 2 left empty
        entry->valuesGrid->setRow(2);
        entry->valuesGrid->setCol(1);
        entry->valuesGrid->setText(QStringLiteral("1.2.3"));
        entry->NextFactorButton->click();
        entry->CancelButton->click();
    });
    plot->enteritem->trigger();
    settle();
    ASSERT_EQ(prompts.titles(), (QStringList{"Missing Entry", "Input Error!"}));
    EXPECT_EQ(prompts.boxes()[0].prompt, QStringLiteral("The abscissa value for level 2 is missing."));
    EXPECT_EQ(prompts.boxes()[1].prompt, QStringLiteral("The abscissa value for level 2 is not a number."));
    EXPECT_EQ(program->plots.PlotMode, PlotMode::CellIndices);
    EXPECT_TRUE(plot->Cellitem->isChecked());
    EXPECT_TRUE(plot->plotChart->isVisible());
    EXPECT_TRUE(plot->isVisible());
    expectChartMeans(plot, 1, 2);
}

// A value beyond the range a single holds would be kept as infinite and
// drawn at no place on the abscissa: it is refused like a value that is no
// number, and Cancel keeps the cell indices.
TEST_F(TwoWayPlotsTest, AnAbscissaValueBeyondTheRangeOfASingleIsRefused)
{
    enterData({3, 4, 2}, {"Dose", "Time", "Light"}, betweenScores());
    analyse(AnalysisChoice::Group);
    PlotWindow* plot = showPlots({2});  // Dose x Light
    ASSERT_NE(plot, nullptr);
    prompts.answer(MsgBoxAnswer::OK);
    whenShown<AbscissaEntryWindow>([](AbscissaEntryWindow* entry) {
        typeAbscissaValues(entry, {{"1", "2", "1000000000000000000000000000000000000000"}, {"5", "7"}});  // 1e39
        entry->CancelButton->click();
    });
    plot->enteritem->trigger();
    settle();
    ASSERT_EQ(prompts.titles(), QStringList{"Input Error!"});
    EXPECT_EQ(prompts.boxes()[0].prompt, QStringLiteral("The abscissa value for level 3 is too large."));
    EXPECT_EQ(program->plots.PlotMode, PlotMode::CellIndices);
    EXPECT_TRUE(plot->plotChart->isVisible());
    expectChartMeans(plot, 1, 3);
}

// Enter past the last level moves the entry to the heading row: the grid
// keeps a level cell current (a heading cell cannot be), Next Factor takes
// the focus, and typing there changes nothing. Home does the same.
TEST_F(TwoWayPlotsTest, EnterPastTheLastAbscissaValueMovesToNextFactorAndKeepsTheValues)
{
    enterData({3, 4, 2}, {"Dose", "Time", "Light"}, betweenScores());
    analyse(AnalysisChoice::Group);
    PlotWindow* plot = showPlots({1});  // Dose x Time
    ASSERT_NE(plot, nullptr);
    QStringList typed;
    bool nextEnabled = false;
    int rowAfterHome = -1;
    whenShown<AbscissaEntryWindow>([&](AbscissaEntryWindow* entry) {
        QTest::mouseClick(entry->valuesGrid->viewport(), Qt::LeftButton, {},
                          entry->valuesGrid->visualRect(entry->valuesGrid->model()->index(0, 1)).center());
        for (const char* value : {"1", "2", "4"}) {
            QTest::keyClicks(entry->valuesGrid, QString::fromLatin1(value));
            QTest::keyClick(entry->valuesGrid, Qt::Key_Return);
        }
        nextEnabled = entry->NextFactorButton->isEnabled() && entry->EntryRow == 0;
        QTest::keyClicks(entry->valuesGrid, QStringLiteral("9"));
        QTest::keyClick(entry->valuesGrid, Qt::Key_Home);
        QTest::keyClicks(entry->valuesGrid, QStringLiteral("7"));
        rowAfterHome = entry->valuesGrid->Row();
        for (int level = 0; level <= 3; ++level)
            typed << entry->valuesGrid->TextMatrix(level, 1);
        entry->CancelButton->click();
    });
    plot->enteritem->trigger();
    settle();
    EXPECT_TRUE(prompts.boxes().isEmpty()) << prompts.titles().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(nextEnabled);
    EXPECT_EQ(typed, (QStringList{"Abscissa Value", "1", "2", "4"}));
    EXPECT_GE(rowAfterHome, 1);
    EXPECT_TRUE(plot->isVisible());
}

// The heading is shown whole at the size the window opens and when the
// window is enlarged, its lettering growing with it: the columns are
// measured with the font the grid draws in and keep their shares of the
// grid's width.
TEST_F(TwoWayPlotsTest, TheAbscissaGridShowsItsHeadingWholeAtEverySize)
{
    enterData({3, 4, 2}, {"Dose", "Time", "Light"}, betweenScores());
    analyse(AnalysisChoice::Group);
    PlotWindow* plot = showPlots({1});
    ASSERT_NE(plot, nullptr);
    QList<int> room;  // column width less the heading's width, per size
    whenShown<AbscissaEntryWindow>([&room](AbscissaEntryWindow* entry) {
        const auto measure = [entry, &room] {
            const int heading = QFontMetrics(entry->valuesGrid->font()).horizontalAdvance(QStringLiteral("Abscissa Value"));
            room << entry->valuesGrid->columnWidth(1) - heading;
        };
        measure();
        const QFont before = entry->valuesGrid->font();
        entry->resize(entry->size() * 2);
        QCoreApplication::processEvents();
        EXPECT_GT(entry->valuesGrid->font().pointSizeF(), before.pointSizeF());
        measure();
        entry->CancelButton->click();
    });
    plot->enteritem->trigger();
    settle();
    ASSERT_EQ(room.size(), 2);
    EXPECT_GT(room[0], 0);
    EXPECT_GT(room[1], 0);
}

// The grid stays in its place left of the buttons and above Use Cell
// Indices when the window opens and when Next Factor brings the next
// factor, and every level's value cell lies whole inside the grid's view:
// Dose's three levels, then Time's four.
TEST_F(TwoWayPlotsTest, TheAbscissaGridKeepsClearOfTheButtonsAndShowsEveryLevel)
{
    enterData({3, 4, 2}, {"Dose", "Time", "Light"}, betweenScores());
    analyse(AnalysisChoice::Group);
    PlotWindow* plot = showPlots({1});  // Dose x Time
    ASSERT_NE(plot, nullptr);
    QStringList faults;  // what was wrong, and when
    QList<int> rowsSeen;
    whenShown<AbscissaEntryWindow>([&](AbscissaEntryWindow* entry) {
        const auto check = [&](const QString& when) {
            const QRect grid = entry->valuesGrid->geometry();
            for (QPushButton* button : {entry->NextFactorButton, entry->CancelButton, entry->ReturnButton,
                                        entry->IndexButton})
                if (grid.intersects(button->geometry()))
                    faults << when + QStringLiteral(": grid over ") + button->objectName();
            const QRect view = entry->valuesGrid->viewport()->rect();
            const int rows = entry->valuesGrid->model()->rowCount();
            rowsSeen << rows;
            for (int row = 0; row < rows; ++row) {
                const QRect cell = entry->valuesGrid->visualRect(entry->valuesGrid->model()->index(row, 1));
                if (!view.contains(cell))
                    faults << when + QStringLiteral(": value of level ") + QString::number(row + 1) + " out of view";
            }
        };
        check(QStringLiteral("open"));
        for (const char* value : {"1", "2", "4"}) {
            QTest::keyClicks(entry->valuesGrid, QString::fromLatin1(value));
            QTest::keyClick(entry->valuesGrid, Qt::Key_Return);
        }
        entry->NextFactorButton->click();
        QCoreApplication::processEvents();
        check(QStringLiteral("after Next Factor"));
        entry->CancelButton->click();
    });
    plot->enteritem->trigger();
    settle();
    EXPECT_TRUE(prompts.boxes().isEmpty()) << prompts.titles().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(rowsSeen, (QList<int>{3, 4}));
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("; ")).toStdString();
}

// With the multiplicative model and scale values from the marginal means
// the plot opens on the graph with the Dose levels at their marginal means
// (here 4, 7 and 5 apart from a common part: not monotonic).
TEST_F(TwoWayPlotsTest, FunctionalScaleValuesPlaceTheLevelsAndReorderANonMonotonicAbscissa)
{
    const int base[] = {4, 7, 5};
    std::vector<double> scores;
    for (int c = 0; c < 2; ++c)
        for (int b = 0; b < 4; ++b)
            for (int a = 0; a < 3; ++a)
                scores.push_back(base[a] + b + c * (b + 1));
    enterData({3, 4, 2}, {"Dose", "Time", "Light"}, scores);
    analyse(AnalysisChoice::Group, 0, 0, true);
    PlotWindow* plot = showPlots({1});
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(program->plots.PlotMode, PlotMode::ScaleValues);
    EXPECT_TRUE(plot->plotGraph->isVisible());
    EXPECT_TRUE(plot->Margscaleitem->isChecked());
    EXPECT_FALSE(plot->Margscaleitem->isEnabled());
    EXPECT_EQ(plot->plotGraph->get(3).toString(), QStringLiteral("Dose (Marg. Means)"));
    double marginal[4] = {};
    for (int a = 1; a <= 3; ++a) {
        for (int b = 1; b <= 4; ++b)
            marginal[a] += cellMean(scores, levels_, 1, a, 2, b) / 4;
        EXPECT_NEAR(*plot->plotGraph->xPosition(1, a), marginal[a], 1e-12);
    }
    ASSERT_TRUE(prompts.boxes().isEmpty());  // the load does not check the order

    plot->Cellitem->trigger();
    EXPECT_TRUE(plot->plotChart->isVisible());
    EXPECT_TRUE(plot->Margscaleitem->isEnabled());
    prompts.answer(MsgBoxAnswer::Yes);
    prompts.answer(MsgBoxAnswer::OK);
    plot->Margscaleitem->trigger();
    settle();
    ASSERT_EQ(prompts.titles(), (QStringList{"Non-monotonic abscissa!", "Re-ordered abscissa values!"}));
    EXPECT_TRUE(prompts.boxes()[1].prompt.startsWith(
        QStringLiteral("The (indices) listed along the abscissa are ordered according to the marginal means for D")));
    // Ascending: level 1, level 3, level 2, each point with its label and
    // the means of its level.
    const int order[] = {1, 3, 2};
    for (int i = 1; i <= 3; ++i) {
        const int level = order[i - 1];
        EXPECT_NEAR(*plot->plotGraph->xPosition(1, i), marginal[level], 1e-12);
        EXPECT_EQ(plot->plotGraph->pointLabel(i), QStringLiteral("(%1)").arg(level));
        EXPECT_NEAR(plot->plotGraph->yValue(2, i), cellMean(scores, levels_, 1, level, 2, 2), 1e-12);
    }
}

TEST_F(TwoWayPlotsTest, RefusalsLeaveThePlotAsItWas)
{
    enterData({3, 4, 2}, {"Dose", "Time", "Light"}, betweenScores());
    analyse(AnalysisChoice::Group, 0, 0, true);
    // Nothing chosen, then "All pairs" with a pair, then Cancel: no plot.
    prompts.answer(MsgBoxAnswer::OK);
    prompts.answer(MsgBoxAnswer::OK);
    whenShown<PairSelectionDialog>([](PairSelectionDialog* dialog) {
        dialog->OKButton->click();
        dialog->choiceList->item(0)->setSelected(true);
        dialog->choiceList->item(2)->setSelected(true);
        dialog->OKButton->click();
        dialog->CancelButton->click();
    });
    QTest::mouseClick(grid->Graphs, Qt::LeftButton);
    settle();
    ASSERT_EQ(prompts.titles(), (QStringList{QStringLiteral("Select pairs of factors"), QStringLiteral("Selection Error!")}));
    EXPECT_EQ(prompts.boxes()[0].prompt, QStringLiteral("Please indicate selection(s) by clicking"));
    EXPECT_TRUE(prompts.boxes()[1].prompt.startsWith(QStringLiteral("You have selected both 'All Pairs' and one")));
    EXPECT_EQ(program->shell.windows.find<PlotWindow>(), nullptr);
    EXPECT_TRUE(grid->isVisible());

    // Dose x Light on the graph of scale values: flipping would put Light,
    // a factor of two levels, on the abscissa.
    PlotWindow* plot = showPlots({2});
    ASSERT_NE(plot, nullptr);
    prompts.answer(MsgBoxAnswer::OK);
    plot->Flip->click();
    ASSERT_EQ(prompts.titles().last(), QStringLiteral("Not possible for Light x Dose!"));
    EXPECT_EQ(prompts.boxes().last().prompt,
              QStringLiteral("Marginal Means scaling is not meaningful for Light, a factor with only two levels."));
    EXPECT_FALSE(plot->Flip->isEnabled());
    EXPECT_EQ(program->analysisWindows.AbscissaFactor, 1);
    EXPECT_EQ(program->analysisWindows.CurveFactor, 3);
    EXPECT_EQ(plot->plotGraph->pointCount(), 3);
}

TEST_F(TwoWayPlotsTest, TablesShowTheCellMeansOfTheChosenPairs)
{
    enterData({3, 4, 2}, {"Dose", "Time", "Light"}, betweenScores());
    analyse(AnalysisChoice::Group);
    whenShown<PairSelectionDialog>([](PairSelectionDialog* dialog) {
        dialog->choiceList->item(3)->setSelected(true);
        dialog->OKButton->click();
    });
    QTest::mouseClick(grid->Tables, Qt::LeftButton);
    settle();
    EXPECT_EQ(program->shell.windows.find<YAxisModeDialog>(), nullptr);
    CellMeansWindow* means = program->shell.windows.find<CellMeansWindow>();
    ASSERT_NE(means, nullptr);
    EXPECT_TRUE(means->isVisible());
    EXPECT_FALSE(grid->isVisible());
    EXPECT_EQ(program->analysisWindows.PairFirstFactors, (std::vector<int>{0, 2}));
    EXPECT_EQ(program->analysisWindows.PairSecondFactors, (std::vector<int>{0, 3}));
}

namespace {

// Area (2) x Color (3) x Pattern (2) x Subjects (2) x Trials (2), in grid
// order; the means rise with Color in every subject and pair.
std::vector<double> subjectPairScores()
{
    std::vector<double> scores;
    for (int trial = 0; trial < 2; ++trial)
        for (int subject = 0; subject < 2; ++subject)
            for (int pattern = 0; pattern < 2; ++pattern)
                for (int color = 0; color < 3; ++color)
                    for (int area = 0; area < 2; ++area)
                        scores.push_back(10 + 2 * color + area + pattern * (color + 1) + subject * (area + 1)
                                         + trial * ((color + pattern) % 2));
    return scores;
}

}  // namespace

// Once Next Set has reported the end of the pairs, the subject button is
// still there: it goes on with the subjects of the last pair shown.
TEST_F(TwoWayPlotsTest, NextSubjectAfterTheLastPairStaysWithThatPair)
{
    enterData({2, 3, 2, 2, 2}, {"Area", "Color", "Pattern", "Subjects", "Trials"}, subjectPairScores());
    analyse(AnalysisChoice::Individual, 4, 5);
    // Rows: All pairs, Area x Color, Area x Pattern, Color x Pattern.
    PlotWindow* plot = showPlots({1, 3});
    ASSERT_NE(plot, nullptr);
    for (int pair = 0; pair < 2; ++pair) {
        plot->NextSubjectButton->click();  // subject 2, the last
        ASSERT_EQ(plot->NextSubjectButton->text(), QStringLiteral("&First Subject"));
        ASSERT_TRUE(plot->Nextpair->isEnabled());
        if (pair == 1)
            prompts.answer(MsgBoxAnswer::OK);
        plot->Nextpair->click();
    }
    ASSERT_EQ(prompts.titles(), QStringList{QStringLiteral("Cell Means")});
    expectChartMeans(plot, 2, 3, 4, 2);  // still subject 2 of Color x Pattern

    ASSERT_TRUE(plot->NextSubjectButton->isEnabled());
    plot->NextSubjectButton->click();
    EXPECT_EQ(plot->stepLabel->text(), QStringLiteral("Exp  Subject 1"));
    expectChartMeans(plot, 2, 3, 4, 1);
    EXPECT_EQ(plot->NextSubjectButton->text(), QStringLiteral("&Next Subject"));
    plot->NextSubjectButton->click();
    expectChartMeans(plot, 2, 3, 4, 2);
}

// The functional scale values chosen after the end of the pairs draw the
// last pair shown, for the first subject.
TEST_F(TwoWayPlotsTest, ScaleValuesAfterTheLastPairDrawThatPair)
{
    const std::vector<double> scores = subjectPairScores();
    enterData({2, 3, 2, 2, 2}, {"Area", "Color", "Pattern", "Subjects", "Trials"}, scores);
    prompts.answer(MsgBoxAnswer::OK);  // Area x Pattern, two levels each, is left out of the model
    analyse(AnalysisChoice::Individual, 4, 5, true);
    PlotWindow* plot = showPlots({1, 3});
    ASSERT_NE(plot, nullptr);
    plot->NextSubjectButton->click();
    plot->Nextpair->click();
    plot->NextSubjectButton->click();
    prompts.answer(MsgBoxAnswer::OK);
    plot->Nextpair->click();
    ASSERT_EQ(prompts.titles(), QStringList{QStringLiteral("Cell Means")});
    plot->NextSubjectButton->click();  // the first subject again: the X-axis options come back
    ASSERT_TRUE(plot->adjustitem->menuAction()->isEnabled());
    plot->Cellitem->trigger();
    ASSERT_TRUE(plot->Margscaleitem->isEnabled());
    plot->Margscaleitem->trigger();
    settle();
    EXPECT_TRUE(plot->isVisible());
    EXPECT_EQ(prompts.titles(), QStringList{QStringLiteral("Cell Means")});  // rising: no question
    EXPECT_EQ(plot->stepLabel->text(), QStringLiteral("Exp  Subject 1"));
    for (int color = 1; color <= 3; ++color) {
        double marginal = 0;
        for (int pattern = 1; pattern <= 2; ++pattern) {
            const double mean = cellMean(scores, levels_, 2, color, 3, pattern, 4, 1);
            EXPECT_NEAR(plot->plotGraph->yValue(pattern, color), mean, 1e-12);
            marginal += mean / 2;
        }
        EXPECT_NEAR(*plot->plotGraph->xPosition(1, color), marginal, 1e-12);
    }
}
