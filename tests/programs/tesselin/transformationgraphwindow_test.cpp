// The transformation graph after the polynomial transformation, opened the
// user's way from the table window. The points and values expected come
// from the independent least-squares reference of the engine tests: its
// coefficients applied to the scores and rescaled to their range.

#include "tests/programs/tesselin/transformationgraphtest.h"
#include "tests/support/samplereport.h"

#include "programs/tesselin/transformationgraphwindow.h"
#include "tests/common/output/windowoutputtest.h"
#include "tests/platform/word/docxinspect.h"

#include "platform/graphcontrol.h"
#include "platform/helpwindow.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace tesselin;

namespace {

// A number as a printed list writes it after rounding to thousandths: a
// blank for the plus sign, no zero before the point, trailing zeros gone.
QString printedNumber(double value)
{
    // Adding a half and taking the floor sends halves upwards for either sign: 1.2345 is meant to
    // give 1.235, while -0.0005 gives 0 rather than -0.001.
    const double rounded = std::floor(1000.0 * value + 0.5) / 1000.0;
    // Three decimals are written even for whole numbers, so there is a point to stop the stripping
    // of zeros: 10 becomes "10.000", then "10." and at last "10", never "1".
    QString text = QString::number(std::fabs(rounded), 'f', 3);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // The point has to go before this check. Zero has by then shrunk from "0.000" to "0", which
    // does not match and stays, while "0.25" loses its zero and reads ".25".
    if (text.startsWith(QStringLiteral("0.")))
        text.remove(0, 1);
    // The sign comes from the rounded value, since fabs dropped it above. A value such as -0.0002
    // rounds to zero and so gets no minus sign.
    return (rounded < 0 ? QStringLiteral("-") : QString()) + text;
}

// The first page of a PDF as pdftoppm draws it at 100 dots an inch.
QImage pageImage(const QString& pdf)
{
    // pdftoppm takes a file name without its ending and adds ".png" itself; with -singlefile it
    // adds no page number, so the name read back below is known beforehand.
    const QString stem = pdf + QStringLiteral(".page");
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                    pdf, stem});
    // A program that cannot be started, runs past a minute or reports an error gives a null image,
    // which the caller has to check before counting pixels.
    if (!pdftoppm.waitForFinished(60000) || pdftoppm.exitCode() != 0)
        return {};
    return QImage(stem + QStringLiteral(".png"));
}

}  // namespace

// The whole path from the scores to the chart: the window's texts first, then each point's
// position, then the colours in the picture, and last the help on the right button.
TEST_F(TransformationGraphTest, ShowsEachScoreAgainstItsTransformedScore)
{
    TransformationGraphWindow* window = openGraph(design_, 3);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(table()->isVisible());
    EXPECT_EQ(window->windowTitle(), "Kelvorn transformation");
    EXPECT_EQ(window->problemLabel->text(), "Pilot  Group");
    EXPECT_FALSE(window->problemLabel->isHidden());
    EXPECT_EQ(window->transformationChart->get(18).toString(), "  Polynomial of degree  3");
    EXPECT_EQ(window->transformationChart->get(3).toString(), "Response");
    EXPECT_FALSE(window->Appenditem->isEnabled());
    EXPECT_FALSE(window->Optionsitem->menuAction()->isVisible());

    const std::vector<double> expected = referenceScores(design_);
    // The transformed scores are rescaled to the range of the original ones, so that range sets
    // the scale for the tolerance below: for scores spanning 50, a y value may be off by 0.00005.
    const auto [low, high] = std::minmax_element(design_.scores.begin(), design_.scores.end());
    const double range = *high - *low;
    GraphControl* chart = window->transformationChart;
    ASSERT_EQ(chart->setCount(), 1);
    // The points are expected in the order of the scores, one for each, and the loop relies on
    // equal counts.
    ASSERT_EQ(size_t(chart->pointCount()), design_.scores.size());
    for (size_t i = 0; i < design_.scores.size(); ++i) {
        SCOPED_TRACE(i);
        // The chart counts its sets and points from 1, the vectors from 0.
        const int point = int(i) + 1;
        // The position is optional and is dereferenced on the next line, so a missing one has to
        // end the test here.
        ASSERT_TRUE(chart->xPosition(1, point).has_value());
        // The x positions are expected in single precision: a score of 0.1 comes back as about
        // 0.1000000015, so comparing it with the plain double would fail.
        EXPECT_EQ(*chart->xPosition(1, point), double(float(design_.scores[i])));
        EXPECT_NEAR(chart->yValue(1, point), expected[i], 1e-6 * range);
    }

    // Blue square markers, and nothing joining them in red.
    const QImage picture = chart->picture();
    // An average of more than nine blue pixels a score is far below what a full marker paints,
    // which leaves room for markers that overlap.
    EXPECT_GT(pixelsOfColour(picture, true), int(design_.scores.size()) * 9);
    EXPECT_EQ(pixelsOfColour(picture, false), 0);

    // The right button over the graph shows its help.
    auto* view = chart->findChild<QGraphicsView*>();
    ASSERT_NE(view, nullptr);
    // The click goes to the viewport because a QGraphicsView receives its mouse events there, not
    // on its frame.
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_EQ(lastPopupTopic(), 760);
}

// Here no degree is typed. The criterion of 0.99 is entered instead, and the graph opened after
// the table's KelvornButton has to show degree 2, in its title as well as in its values.
TEST_F(TransformationGraphTest, OpensFromTheStepsWithTheDegreeOnShow)
{
    const TwoWay w = CrossoverDesign(2, 4, 2);
    KelvornWindow* kelvorn = openKelvorn(w);
    ASSERT_NE(kelvorn, nullptr);
    retype(kelvorn->CriterionValue, QStringLiteral("0.99"));
    kelvorn->ReturnButton->click();
    settle();
    ASSERT_NE(table(), nullptr);
    table()->KelvornButton->click();
    table()->KelvorngraphButton->click();
    settle();
    ASSERT_NE(graph(), nullptr);
    EXPECT_EQ(graph()->transformationChart->get(18).toString(), "  Polynomial of degree  2");
    std::vector<double> expected;
    for (Real v : ReferenceTransform(w, ReferenceCoefficients(w, 2)))
        expected.push_back(double(v));
    // The counts must agree before the loop, which reads the expected values and the chart's
    // points by the same index.
    ASSERT_EQ(size_t(graph()->transformationChart->pointCount()), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(graph()->transformationChart->yValue(1, int(i) + 1), expected[i], 1e-5);
}

// The graph is closed twice, once by its button and once by its close box, and looked up afresh
// through graph() each time, as a closed window is no longer found and the second opening shows
// another one.
TEST_F(TransformationGraphTest, ReturnAndTheCloseBoxShowTheTableAgain)
{
    ASSERT_NE(openGraph(design_, 3), nullptr);
    graph()->ReturnButton->click();
    settle();
    EXPECT_EQ(graph(), nullptr);
    ASSERT_NE(table(), nullptr);
    EXPECT_TRUE(table()->isVisible());

    // Read while the table is on show, because the graph switches the shared layout to Arial when
    // it opens and has to put this name back when it closes.
    const QString font = program->shell.layout.UIFontName;
    table()->KelvorngraphButton->click();
    settle();
    ASSERT_NE(graph(), nullptr);
    EXPECT_EQ(program->shell.layout.UIFontName, QStringLiteral("Arial"));
    graph()->close();
    settle();
    EXPECT_EQ(graph(), nullptr);
    EXPECT_TRUE(table()->isVisible());
    EXPECT_EQ(program->shell.layout.UIFontName, font);
}

TEST_F(TransformationGraphTest, CopiesTheValuesAndTheGraph)
{
    TransformationGraphWindow* window = openGraph(design_, 3);
    ASSERT_NE(window, nullptr);
    // One value a line with two decimals, in the order of the scores, and a line end after the
    // last value too.
    QString expected;
    for (double v : referenceScores(design_))
        expected += QString::number(v, 'f', 2) + QLatin1Char('\n');
    window->Copytitem->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);

    window->Copyitem->trigger();
    // The second copy goes to the same clipboard, so the image can only be read after the text has
    // been checked.
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_GE(copied.width(), window->transformationChart->width());
    EXPECT_GE(copied.height(), window->transformationChart->height());
    EXPECT_GT(pixelsOfColour(copied, true), 0);
}

TEST_F(TransformationGraphTest, PrintsTheValuesAndTheGraph)
{
    TransformationGraphWindow* window = openGraph(design_, 3);
    ASSERT_NE(window, nullptr);
    // The boxes recorded while the graph was opened stay in the list, so those of the two
    // printings are found by counting on from here.
    const int before = int(prompts.boxes().size());
    const QString values = sandbox.filePath(QStringLiteral("values.pdf"));
    // The target file and the printer answer have to be in place before the item is triggered,
    // since the printing asks for them while trigger() runs.
    outputtest::printToPdf(values);
    prompts.answerPrinter(true);
    window->Printtitem->trigger();
    // Three heading lines come before the values. The problem title has two blanks on the window
    // but is expected with one in the printed lines.
    QStringList expected{"Pilot Group", "Transformed using Kelvorn, Polynomial of Degree 3", "Data Transformed Value"};
    const std::vector<double> transformed = referenceScores(design_);
    for (size_t i = 0; i < transformed.size(); ++i)
        expected << printedNumber(design_.scores[i]) + QLatin1Char(' ') + printedNumber(transformed[i]);
    EXPECT_EQ(outputtest::printedLines(values), expected);

    const QString graphPdf = sandbox.filePath(QStringLiteral("graph.pdf"));
    outputtest::printToPdf(graphPdf);
    prompts.answerPrinter(true);
    window->printitem->trigger();
    // The window goes to the page as on the screen: its titles as text, and
    // the graph's blue points.
    EXPECT_TRUE(outputtest::printedLines(graphPdf).join(u' ').contains(QStringLiteral("Response")))
        << outputtest::printedLines(graphPdf).join(u'\n').toStdString();
    // The text lines say nothing about the points, so the page is drawn as an image and searched
    // for blue.
    const QImage page = pageImage(graphPdf);
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(pixelsOfColour(page, true), 0);
    EXPECT_TRUE(window->ReturnButton->isVisible());

    ASSERT_EQ(int(prompts.boxes().size()), before + 2);
    EXPECT_EQ(prompts.boxes()[before].title, "Print Transformed Data");
    EXPECT_EQ(prompts.boxes()[before + 1].title, "Print Transformation");
    // An environment variable outlives the test within the process, so it is removed before other
    // tests run.
    qunsetenv("PRINTER_PDF");
}

TEST_F(TransformationGraphTest, SavesTheTransformedValuesToThousandths)
{
    TransformationGraphWindow* window = openGraph(design_, 3);
    ASSERT_NE(window, nullptr);
    // The save dialog derives its proposal from this path: pilot.dat leads to pilot.F03 in the
    // same folder, which is checked below as the dialog's initial name.
    program->shell.flags.DataFilePath = sandbox.filePath(QStringLiteral("pilot.dat"));
    const QString path = sandbox.filePath(QStringLiteral("pilot.F03"));
    const int before = int(prompts.boxes().size());
    prompts.answerFile(path);
    window->Saveitem->trigger();
    ASSERT_EQ(int(prompts.boxes().size()), before + 1);
    EXPECT_EQ(prompts.boxes().last().kind, RecordedBox::SaveFile);
    EXPECT_EQ(prompts.boxes().last().initial, path);

    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLatin1(saved.readAll()).split(QStringLiteral("\r\n"));
    const std::vector<double> expected = referenceScores(design_);
    // Each value ends with a carriage return and line feed, the last one included, so the split
    // yields one empty piece more than there are values.
    ASSERT_EQ(size_t(lines.size()), expected.size() + 1);
    EXPECT_TRUE(lines.last().isEmpty());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        bool ok = false;
        const double value = lines[qsizetype(i)].toDouble(&ok);
        EXPECT_TRUE(ok);
        // Rounding to thousandths moves a value by at most 0.0005; the small addition allows for
        // floating-point error at exactly that limit.
        EXPECT_NEAR(value, expected[i], 0.0005 + 1e-9);
    }
    EXPECT_EQ(program->shell.results.TransformedValuesPath, path);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(TransformationGraphTest, RefusesASaveThatCannotBeWritten)
{
    TransformationGraphWindow* window = openGraph(design_, 3);
    ASSERT_NE(window, nullptr);
    const int before = int(prompts.boxes().size());
    // No file name stands for a cancelled dialog, which must end the command without a message.
    prompts.answerFile(std::nullopt);
    window->Saveitem->trigger();
    EXPECT_EQ(int(prompts.boxes().size()), before + 1);  // the dialog alone

    // The folder "missing" does not exist in the sandbox, so the file cannot be created. Two
    // answers are queued, one for the file dialog and one for the message that follows.
    const QString path = sandbox.filePath(QStringLiteral("missing/pilot.F03"));
    prompts.answerFile(path);
    prompts.answer(MsgBoxAnswer::OK);
    window->Saveitem->trigger();
    EXPECT_EQ(prompts.titles().last(), "Transformed Values Not Saved!");
    EXPECT_TRUE(prompts.boxes().last().prompt.startsWith("The transformed values could not be written to " + path))
        << prompts.boxes().last().prompt.toStdString();
    EXPECT_FALSE(QFile::exists(path));
    // Neither the cancelled nor the failed save may leave a path behind.
    EXPECT_TRUE(program->shell.results.TransformedValuesPath.isEmpty());
    EXPECT_TRUE(window->isVisible());
}

// The window as a transformation other than the polynomial opens it: tied
// original scores averaged, a later subject's values appended.
TEST_F(TransformationGraphTest, AveragesTiesAndAppendsALaterSubject)
{
    start();
    TransformationGraphContent content;
    content.Caption = QStringLiteral("Monotone");
    content.OriginalScores = {1, 2, 1, 3, 2};
    // The tied scores average to (10 + 12) / 2 = 11 for 1 and (20 + 24.5) / 2 = 22.25 for 2, while
    // 3 occurs once and keeps 30. These are exact in binary, so the points are compared without a
    // tolerance.
    content.TransformedScores = {10, 20, 12, 30, 24.5};
    content.AverageTies = true;
    content.CurrentSubject = 2;
    TransformationGraphWindow* window = ShowTransformationGraphWindow(program->shell, program->navigator, content);
    settle();
    EXPECT_TRUE(window->problemLabel->isHidden());
    EXPECT_TRUE(window->Optionsitem->menuAction()->isVisible());
    EXPECT_FALSE(window->Optionsitem->menuAction()->isEnabled());
    ASSERT_EQ(window->transformationChart->pointCount(), 3);
    const double pairs[3][2] = {{1, 11}, {2, 22.25}, {3, 30}};
    for (int p = 1; p <= 3; ++p) {
        // A missing position turns into -1, which equals none of the expected scores and so fails
        // the comparison.
        EXPECT_EQ(window->transformationChart->xPosition(1, p).value_or(-1), pairs[p - 1][0]);
        EXPECT_EQ(window->transformationChart->yValue(1, p), pairs[p - 1][1]);
    }
    EXPECT_GT(pixelsOfColour(window->transformationChart->picture(), false), 0);

    ASSERT_TRUE(window->Appenditem->isEnabled());
    // Stands for the values of an earlier subject. Appending keeps them and adds all five
    // transformed scores, not the three averages on the chart; the plain copy afterwards replaces
    // everything.
    QGuiApplication::clipboard()->setText(QStringLiteral("0.50\n"));
    window->Appenditem->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "0.50\n10.00\n20.00\n12.00\n30.00\n24.50\n");
    window->Copytitem->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "10.00\n20.00\n12.00\n30.00\n24.50\n");
    EXPECT_FALSE(window->Optionsitem->menuAction()->isEnabled());
}

// The tie averaging (its menu is never enabled, so only the program can
// choose it): off draws every score in blue, on again the averaged points
// in red; the titles stay as they were.
TEST_F(TransformationGraphTest, TieAveragingSwitchesBetweenRawAndAveragedPoints)
{
    start();
    TransformationGraphContent content;
    content.OriginalScores = {1, 2, 1, 3, 2};
    content.TransformedScores = {10, 20, 12, 30, 24.5};
    content.AverageTies = true;
    TransformationGraphWindow* window = ShowTransformationGraphWindow(program->shell, program->navigator, content);
    settle();
    ASSERT_EQ(window->transformationChart->pointCount(), 3);
    EXPECT_FALSE(window->transformationChart->legendShown());  // one set, no legend text
    // A title changed after loading shows whether switching the averaging rebuilds only the
    // points: it has to be there still after both switches.
    window->transformationChart->set(3, QStringLiteral("Original"));

    window->notiesitem->trigger();
    settle();
    EXPECT_FALSE(window->notiesitem->isChecked());
    // Without averaging the tied scores come apart again, five points in the order of the content.
    ASSERT_EQ(window->transformationChart->pointCount(), 5);
    for (int p = 1; p <= 5; ++p) {
        EXPECT_EQ(window->transformationChart->xPosition(1, p).value_or(-1), content.OriginalScores[p - 1]);
        EXPECT_EQ(window->transformationChart->yValue(1, p), content.TransformedScores[p - 1]);
    }
    EXPECT_EQ(pixelsOfColour(window->transformationChart->picture(), false), 0);
    EXPECT_GT(pixelsOfColour(window->transformationChart->picture(), true), 0);

    window->notiesitem->trigger();
    settle();
    EXPECT_TRUE(window->notiesitem->isChecked());
    ASSERT_EQ(window->transformationChart->pointCount(), 3);
    // The second point is the group of score 2, back at its average of 22.25.
    EXPECT_EQ(window->transformationChart->yValue(1, 2), 22.25);
    EXPECT_GT(pixelsOfColour(window->transformationChart->picture(), false), 0);
    EXPECT_EQ(window->transformationChart->get(3).toString(), "Original");
}

TEST_F(TransformationGraphTest, WordItemsAreCaptionedForTheWordVersion)
{
    start();
    const struct {
        int version;
        bool visible;
        QString newCaption, existingCaption;
    } cases[] = {
        {-1, false, "Print &New", "Print &Existing"},
        {3, true, "Print &New", "Print &Existing"},
        {8, true, "Print Graph to &New Winword 8.0 Document", "Append Graph to &Existing Winword 8.0 Document"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        // Set before the window opens, since the items are checked right after opening with
        // nothing in between to refresh them.
        program->shell.system.WordVersion = c.version;
        TransformationGraphContent content;
        content.OriginalScores = content.TransformedScores = {1, 2};
        TransformationGraphWindow* window = ShowTransformationGraphWindow(program->shell, program->navigator, content);
        EXPECT_EQ(window->NewWinword->isVisible(), c.visible);
        EXPECT_EQ(window->ExistingWinword->isVisible(), c.visible);
        // The captions of hidden items are not compared, so those listed for version -1 have no
        // effect.
        if (c.visible) {
            EXPECT_EQ(window->NewWinword->text(), c.newCaption);
            EXPECT_EQ(window->ExistingWinword->text(), c.existingCaption);
        }
    }
}

TEST_F(TransformationGraphTest, TheGraphGoesToANewDocumentThenIsAppendedThere)
{
    TransformationGraphWindow* window = openGraph(design_, 3);
    ASSERT_NE(window, nullptr);
    for (int version : {2, 6, 8, 16}) {
        SCOPED_TRACE(version);
        outputtest::WordVersionScope word(program->shell.system, version);
        // Each version gets a file of its own, so the count of two pictures below is not raised by
        // the versions before it.
        const QString path = sandbox.filePath(QStringLiteral("graph%1.docx").arg(version));
        AnswerNewDocumentName(prompts, version, path);
        window->NewWinword->trigger();
        // The same path answers the second command, so the graph is appended to the document just
        // made.
        prompts.answerFile(path);
        window->ExistingWinword->trigger();
        const auto written = docxtest::reopen(path);
        ASSERT_TRUE(written);
        // The graph as Copy Graph puts it on the clipboard, at about its size
        // on the screen, once in the new document and once more at its end.
        const QList<word::InlinePicture> pasted = docxtest::pictures(*written);
        ASSERT_EQ(pasted.size(), 2);
        for (const word::InlinePicture& picture : pasted) {
            const QImage image = QImage::fromData(picture.png, "PNG");
            EXPECT_GE(image.width(), window->transformationChart->width());
            EXPECT_LE(image.width(), window->transformationChart->width() + 8);
            EXPECT_GE(image.height(), window->transformationChart->height());
            EXPECT_LE(image.height(), window->transformationChart->height() + 8);
            EXPECT_GT(pixelsOfColour(image, true), 0);
        }
        // Checked before the clearing, which would otherwise hide an answer no prompt had asked
        // for.
        EXPECT_TRUE(prompts.allAnswersUsed());
        prompts.clear();
    }
}

TEST(AverageTiedValues, KeepsFirstAppearancesAndAveragesExactTies)
{
    // The smallest double above 1. It must form a group of its own, as ties are matched by exact
    // equality and not within a tolerance.
    const double next = std::nextafter(1.0, 2.0);
    struct Case {
        std::vector<double> original, transformed;
        std::vector<GraphPoint> points;
        const char* what;
    } cases[] = {
        {{1, 2, 1, 3, 2}, {10, 20, 12, 30, 24}, {{1, 11}, {2, 22}, {3, 30}}, "three groups"},
        {{5}, {7}, {{5, 7}}, "one score"},
        {{1, next}, {3, 4}, {{1, 3}, {next, 4}}, "the last binary digit differs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<GraphPoint> points = AverageTiedValues(c.original, c.transformed);
        ASSERT_EQ(points.size(), c.points.size());
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_EQ(points[i].original, c.points[i].original);
            EXPECT_EQ(points[i].transformed, c.points[i].transformed);
        }
    }
}
