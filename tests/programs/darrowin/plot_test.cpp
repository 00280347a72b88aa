// Darrowin's group-means plot from the results window: the means joined in
// red, their confidence limits as green lines, each at its designed stroke
// on paper and in Word from any window size, designated ends checked
// against the view on show, and the ways back to the table and to a new
// problem.

#include "tests/programs/darrowin/plottest.h"

#include "platform/wordstandin.h"
#include "tests/common/output/windowoutputtest.h"
#include "tests/platform/word/docxinspect.h"
#include "tests/support/drawntexts.h"
#include "tests/support/imagecolours.h"
#include "tests/support/pagefit.h"
#include "tests/support/pdfimages.h"
#include "tests/support/worddocumentfiles.h"

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>

#include <cmath>

using startwindowdriver::Settle;

TEST_F(DarrowinPlotTest, ShowGraphDrawsTheGroupMeansJoinedInRedAndReturnsToTheTable)
{
    PlotWindow* window = plot();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(table->isVisible());
    EXPECT_EQ(window->windowTitle(), "Group Means");
    EXPECT_EQ(window->plotChart->title(), "Group Means");
    EXPECT_EQ(window->CancelButton->text(), "Return to &Table");
    EXPECT_TRUE(window->RestartButton->isVisible());
    EXPECT_FALSE(window->Flip->isVisible());
    EXPECT_FALSE(window->Legenditem->isVisible());
    EXPECT_TRUE(window->Confitem->menuAction()->isVisible());
    EXPECT_TRUE(window->noneitem->isChecked());
    EXPECT_FALSE(window->Tickitem->isEnabled());
    EXPECT_FALSE(window->plotChart->legendVisible());
    ASSERT_EQ(window->plotChart->rowCount(), 4);
    ASSERT_EQ(window->plotChart->columnCount(), 1);
    for (int j = 1; j <= 4; ++j) {
        EXPECT_NEAR(window->plotChart->data(j, 1), kPlotMeans[j - 1], 1e-12);
        EXPECT_EQ(window->plotChart->rowLabel(j), QString::number(j));
    }
    const ChartControl::SeriesStyle means = window->plotChart->seriesStyle(1);
    EXPECT_EQ(means.line, kPlotRed);
    EXPECT_EQ(means.markerStyle, 9);
    const QImage picture = window->plotChart->picture();
    EXPECT_GT(pixelsOfColourIn(picture, kPlotRed, picture.rect()), 40);

    window->CancelButton->click();
    Settle();
    EXPECT_EQ(program->shell.windows.find<PlotWindow>(), nullptr);
    EXPECT_TRUE(table->isVisible());
}

TEST_F(DarrowinPlotTest, ConfidenceIntervalsDrawTheLimitsAsGreenLinesAroundTheMeans)
{
    PlotWindow* window = plot();
    ASSERT_NE(window, nullptr);
    window->Ninetyfiveitem->trigger();
    EXPECT_TRUE(window->Ninetyfiveitem->isChecked());
    EXPECT_FALSE(window->noneitem->isChecked());
    EXPECT_EQ(window->plotChart->title(), "95% Confidence Intervals");
    EXPECT_EQ(window->plotChart->titleFont().pointSizeF(), 14);
    expectLimits(window, kPlotT95);
    EXPECT_EQ(window->plotChart->seriesStyle(2).line, kPlotGreen);
    EXPECT_FALSE(window->plotChart->seriesStyle(3).markerVisible);
    const QImage picture = window->plotChart->picture();
    EXPECT_GT(pixelsOfColourIn(picture, kPlotGreen, picture.rect()), 40);

    window->DecolorizeItem->trigger();
    EXPECT_EQ(window->plotChart->seriesStyle(1).line, kPlotBlack);
    EXPECT_EQ(window->plotChart->seriesStyle(2).line, kPlotGreen);

    window->Ninetynineitem->trigger();
    EXPECT_EQ(window->plotChart->title(), "99% Confidence Intervals");
    expectLimits(window, kPlotT99);
    EXPECT_EQ(window->plotChart->seriesStyle(1).line, kPlotRed);
    window->noneitem->trigger();
    EXPECT_EQ(window->plotChart->columnCount(), 1);
    EXPECT_EQ(window->plotChart->title(), "Group Means");
}

// Ends at the smallest and the largest score hold every score, but not the
// 95% limits of group 3 (2 -+ 4.303 / sqrt(3), below 1).
TEST_F(DarrowinPlotTest, DesignatedEndsAreCheckedAgainstWhatTheViewShows)
{
    PlotWindow* window = plot();
    ASSERT_NE(window, nullptr);
    prompts.answerInput(QStringLiteral("1"));
    prompts.answerInput(QStringLiteral("11"));
    window->Presetitem->trigger();
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_EQ(window->Presetitem->text(), "&Cancel Designation");
    window->Presetitem->trigger();

    window->Ninetyfiveitem->trigger();
    prompts.answerInput(QStringLiteral("1"));
    prompts.answerInput(QStringLiteral("11"));
    prompts.answer(MsgBoxAnswer::Yes);
    window->Presetitem->trigger();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Possible Problem!");
    EXPECT_TRUE(messageBoxes()[0].prompt.startsWith(
        "   At least one of the confidence bounds is outside of the bounds specified."));
    EXPECT_EQ(window->Presetitem->text(), "&Designate Min and Max");
    EXPECT_TRUE(window->plotChart->valueScale().automatic);
}

TEST_F(DarrowinPlotTest, GroupLabelsNameThePlacesByTheirFirstLetter)
{
    PlotWindow* window = plot({2, 2}, {1, 2, 4, 6}, {"Control", "Drug"});
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->plotChart->rowLabel(1), "C");
    EXPECT_EQ(window->plotChart->rowLabel(2), "D");
}

TEST_F(DarrowinPlotTest, NewProblemAsksToSaveAndCancelKeepsThePlot)
{
    PlotWindow* window = plot();
    ASSERT_NE(window, nullptr);
    prompts.answer(MsgBoxAnswer::Cancel);
    window->RestartButton->click();
    Settle();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(program->shell.windows.find<PlotWindow>(), window);
    EXPECT_TRUE(window->isVisible());

    prompts.answer(MsgBoxAnswer::No);
    window->RestartButton->click();
    Settle();
    EXPECT_EQ(program->shell.windows.find<PlotWindow>(), nullptr);
    EXPECT_EQ(program->shell.windows.find<darrowin::DarrowinResultsWindow>(), nullptr);
    ASSERT_NE(program->startWindow, nullptr);
    EXPECT_TRUE(program->startWindow->isVisible());
}

TEST_F(DarrowinPlotTest, PrintGraphPrintsTheChartAndGivesTheButtonsBack)
{
    PlotWindow* window = plot();
    ASSERT_NE(window, nullptr);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("graph.pdf"));
    outputtest::printToPdf(pdf);
    prompts.answerPrinter(true);
    window->PrintItem->trigger();
    EXPECT_EQ(prompts.titles(), QStringList{"Print Graph"});
    const QStringList printed = outputtest::printedLines(pdf);
    EXPECT_TRUE(printed.contains("Group Means")) << printed.join('\n').toStdString();
    EXPECT_FALSE(printed.join(' ').contains("Return")) << printed.join('\n').toStdString();
    EXPECT_TRUE(window->CancelButton->isVisible());
    EXPECT_TRUE(window->RestartButton->isVisible());
    EXPECT_TRUE(window->Confitem->menuAction()->isVisible());
    qunsetenv("PRINTER_PDF");
}

// The graph's printout leaves the printer as it was: the table printed
// after it has its every line in the printer's own font.
TEST_F(DarrowinPlotTest, TheTablePrintedAfterTheGraphKeepsItsLines)
{
    QTemporaryDir dir;
    outputtest::printToPdf(dir.filePath(QStringLiteral("graph.pdf")));
    PlotWindow* window = plot();
    ASSERT_NE(window, nullptr);
    prompts.answerPrinter(true);
    window->PrintItem->trigger();
    window->CancelButton->click();
    Settle();
    ASSERT_TRUE(table->isVisible());
    const QString pdf = dir.filePath(QStringLiteral("table.pdf"));
    outputtest::printToPdf(pdf);
    prompts.answerPrinter(true);
    table->Printitem->trigger();
    EXPECT_EQ(outputtest::printedLines(pdf),
              (QStringList{"Source df SS MS F p", "Between Groups 3 110.94 36.98 20.17 <.001",
                           "Within Groups 12 22.00 1.83", "Total 15 132.94"}));
    qunsetenv("PRINTER_PDF");
}

// The chart's picture in a new document, then once more at its end.
TEST_F(DarrowinPlotTest, TheGraphGoesToANewDocumentThenIsAppendedThere)
{
    for (int version : {6, 8, 16}) {
        SCOPED_TRACE(version);
        SystemState probe;
        outputtest::WordVersionScope word(probe, version);
        restart();
        PlotWindow* window = plot();
        ASSERT_NE(window, nullptr);
        const QString v = QString::number(version);
        EXPECT_EQ(window->NewWinword->text(), "Print Graph to &New Winword " + v + ".0 Document");
        EXPECT_EQ(window->ExistingWinword->text(), "Append Graph to &Existing Winword " + v + ".0 Document");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("graph.docx"));
        AnswerNewDocumentName(prompts, version, path);
        window->NewWinword->trigger();
        prompts.answerFile(path);
        window->ExistingWinword->trigger();
        const auto written = docxtest::reopen(path);
        ASSERT_TRUE(written);
        const QList<word::InlinePicture> pasted = docxtest::pictures(*written);
        ASSERT_EQ(pasted.size(), 2);
        const QImage image = QImage::fromData(pasted[0].png, "PNG");
        EXPECT_GT(pixelsOfColourIn(image, kPlotRed, image.rect()), 40);
        EXPECT_TRUE(prompts.allAnswersUsed());
    }
}

// The group-means graph, as loaded on a large screen, at its designed size
// and maximised, on A4 and Letter and in a new document: whole, the end of
// its axis included, its texts as large as from the designed size on the
// paper and on the office suite's page.
TEST_F(DarrowinPlotTest, TheGraphFitsThePaperAndTheWordPageAtAnyWindowSizeWithTextsAsDesigned)
{
    SystemState probe;
    outputtest::WordVersionScope word(probe, 16);
    restart();
    PlotWindow* window = plot();
    ASSERT_NE(window, nullptr);
    // Opened again from the table on a large screen's layout.
    pagefit::UseLargeScreen(program->shell.layout);
    window->CancelButton->click();
    Settle();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->isVisible());
    QTest::mouseClick(table->GraphButton, Qt::LeftButton);
    Settle();
    window = grapher();
    ASSERT_NE(window, nullptr);
    QTemporaryDir dir;
    pagefit::ExpectWholeAtEachWidth({window, window->PrintItem, window->NewWinword, 16, true}, window->plotChart, prompts,
                                    dir.path());
}

// The means and their 95% limits printed on A4 and written to Word from the
// window at its designed size, then maximised, then with the limits chosen
// again in the maximised window: each series' line, the red means' and the
// green limits', as wide as from the designed size, and each as much ink
// (the means' markers with their line).
TEST_F(DarrowinPlotTest, EverySeriesKeepsItsDesignedStrokeOnPaperAndInWordFromAMaximisedWindow)
{
    PlotWindow* window = plot();
    ASSERT_NE(window, nullptr);
    window->Ninetyfiveitem->trigger();
    const pagefit::ChartCommands commands{window, window->PrintItem, window->NewWinword, kNewestWordVersion};
    QTemporaryDir dir;
    const auto strokesAt = [&](pagefit::WindowSize size) {
        const pagefit::TextsOut out =
            pagefit::PrintAndWrite(commands, window->plotChart, prompts, size, pagefit::kPapers[0], dir.path());
        return pagefit::SeriesStrokesOf(out, {kPlotRed, kPlotGreen}, dir.path());
    };
    const pagefit::SeriesStrokes designed = strokesAt(pagefit::WindowSize::Designed);
    {
        SCOPED_TRACE("maximised");
        pagefit::ExpectSeriesStrokesAsDesigned(strokesAt(pagefit::WindowSize::Maximised), designed);
    }
    {
        SCOPED_TRACE("the limits chosen again in the maximised window");
        window->Ninetyfiveitem->trigger();
        pagefit::ExpectSeriesStrokesAsDesigned(strokesAt(pagefit::WindowSize::Maximised), designed);
    }
}

// The office suite converts each new document of the plot, its picture
// with the red means in it (after the program's last test, with the
// documents of the other tests).
TEST_F(DarrowinPlotTest, TheOfficeSuiteReadsEveryNewDocument)
{
    if (docxtest::officeSuite().isEmpty())
        GTEST_SKIP() << "no office suite";
    QTemporaryDir dir;
    const QStringList documents =
        NewDocumentPerVersion({6, 8, 16}, dir.path(), QStringLiteral("graph"), [&](int version, const QString& path) {
            PlotWindow* window = plot();
            ASSERT_NE(window, nullptr);
            AnswerNewDocumentName(prompts, version, path);
            window->NewWinword->trigger();
            EXPECT_TRUE(prompts.allAnswersUsed());
            restart();
        });
    for (const QString& path : documents)
        docxtest::checkOfficePdf(path, [](const docxtest::OfficePdf& converted) {
            const QList<QImage> images = PdfImages(converted.pdf, converted.scratch);
            ASSERT_EQ(images.size(), 1);
            EXPECT_GT(pixelsOfColourIn(images[0], kPlotRed, images[0].rect()), 40);
        });
}

// A wider window scales the means' markers from their size at load; the
// limit lines keep their width and every point its value.
TEST_F(DarrowinPlotTest, ResizingScalesTheMeansOnlyAndKeepsTheLimits)
{
    PlotWindow* window = plot();
    ASSERT_NE(window, nullptr);
    window->Ninetyfiveitem->trigger();
    const double limitWidth = window->plotChart->seriesStyle(2).lineWidth;
    window->resize(window->width() * 2, window->height());
    Settle();
    EXPECT_NEAR(window->plotChart->seriesStyle(1).markerSize, 200, 10);
    EXPECT_EQ(window->plotChart->seriesStyle(2).lineWidth, limitWidth);
    EXPECT_NEAR(window->plotChart->data(3, 1), 2, 1e-12);
    expectLimits(window, kPlotT95);
}

// The automatic scale leaves room beyond the smallest and the largest
// mean (2 and 9.5, worked by hand in plottest.h), so that neither marker
// sits on the frame cut in half; the picture printed and sent to Word is
// the same drawing.
TEST_F(DarrowinPlotTest, TheAutomaticScaleKeepsTheSmallestAndLargestMeansInsideTheFrame)
{
    PlotWindow* window = plot();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->plotChart->valueScale().automatic);
    const auto [low, high] = drawnValueEnds(window->plotChart);
    EXPECT_LT(low, 2);
    EXPECT_GT(high, 9.5);
}
