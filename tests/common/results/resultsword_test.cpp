// The Word commands of the cell means window and of the plot window, from
// their File menus, for each Word version's path: the table or the plot's
// picture (of the chart or of the graph) written to a new document, then
// appended to the same document.
// The expected outlines are worked by hand from the table the window shows
// (cellmeans_test.cpp's group table) and from the command sequences, as in
// tests/common/wordout/payloadword_test.cpp.

#include "tests/common/results/resultswindowtest.h"

#include "common/plot/plotwindow.h"
#include "common/plot/twowayplots.h"
#include "common/results/cellmeanswindow.h"
#include "platform/chartcontrol.h"
#include "platform/graphcontrol.h"
#include "tests/common/output/windowoutputtest.h"
#include "tests/support/imagecolours.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

namespace {

const QString kEmpty = QStringLiteral("P:");

struct VersionCase {
    int version;
    QStringList newDocument;  // the means written to a new document
    QStringList appended;     // what appending adds after it
};

void PrintTo(const VersionCase& c, std::ostream* os)
{
    *os << "Word " << c.version;
}

QList<VersionCase> versionCases()
{
    const QStringList heading{QStringLiteral("P:Cell means, using raw data"), QStringLiteral("P:Exp  Group")};
    // Word 2: trailing blanks gone, "   Dose" after the heading row and the
    // row factor on a paragraph of its own.
    const QStringList word2 = heading
                              + QStringList{QStringLiteral("P:\t1\t2\tMarginal   Dose"),
                                            QStringLiteral("P:1\t11.0\t21.0\t(16.0)"),
                                            QStringLiteral("P:2\t12.0\t22.0\t(17.0)"),
                                            QStringLiteral("P:3\t13.0\t23.0\t(18.0)"),
                                            QStringLiteral("P:Marginal\t(12.0)\t(22.0)\t"), QStringLiteral("P:Time"),
                                            kEmpty};
    // Word 6 and 7: a tab after every cell, the column factor after row 0's.
    const QStringList word6 = heading
                              + QStringList{QStringLiteral("P:\t1\t2\tMarginal\tDose"),
                                            QStringLiteral("P:1\t11.0\t21.0\t(16.0)\t"),
                                            QStringLiteral("P:2\t12.0\t22.0\t(17.0)\t"),
                                            QStringLiteral("P:3\t13.0\t23.0\t(18.0)\t"),
                                            QStringLiteral("P:Marginal\t(12.0)\t(22.0)\t\t"), QStringLiteral("P:Time"),
                                            kEmpty};
    // Word 8 and later: the short names in the corner.
    const QStringList word8 = heading
                              + QStringList{kEmpty, kEmpty,
                                            QStringLiteral("T:T      D|1|2|Marginal/1|11.0|21.0|(16.0)/"
                                                           "2|12.0|22.0|(17.0)/3|13.0|23.0|(18.0)/Marginal|(12.0)|(22.0)|"),
                                            kEmpty, kEmpty};
    return {{2, QStringList{kEmpty} + word2, word2},
            {6, QStringList{kEmpty} + word6, word6},
            {8, QStringList{kEmpty, kEmpty} + word8, QStringList{kEmpty} + word8},
            {16, QStringList{kEmpty, kEmpty} + word8, QStringList{kEmpty} + word8}};
}

class ResultsWord : public ResultsWindowTest, public ::testing::WithParamInterface<VersionCase> {
protected:
    // A new document named as the version asks for it: typed for Word 7
    // and before, in the Save As dialog after.
    void nameNewDocument(const QString& path)
    {
        if (GetParam().version <= 7)
            prompts.answerInput(path);
        else
            prompts.answerFile(path);
    }

    QString path() const { return sandbox.filePath(QStringLiteral("report.docx")); }
};

}  // namespace

TEST_P(ResultsWord, CellMeansGoToANewDocumentThenAreAppendedThere)
{
    const VersionCase& c = GetParam();
    outputtest::WordVersionScope word(shell.system, c.version);
    groupDesign();
    CellMeansWindow* window = ShowCellMeansWindow(windows);
    const QString v = QString::number(c.version);
    EXPECT_EQ(window->NewWinword->text(), "Print Cell Means to &New Winword " + v + ".0 Document");
    EXPECT_EQ(window->ExistingWinword->text(), "Append Cell Means to &Existing Winword " + v + ".0 Document");

    nameNewDocument(path());
    window->NewWinword->trigger();
    const auto written = docxtest::reopen(path());
    ASSERT_TRUE(written);
    EXPECT_EQ(docxtest::outline(*written), c.newDocument);
    EXPECT_EQ(shell.system.WordDocument, path());

    prompts.answerFile(path());
    window->ExistingWinword->trigger();
    EXPECT_EQ(docxtest::outline(*docxtest::reopen(path())), c.newDocument + c.appended);
    EXPECT_EQ(docxtest::packageProblems(path()), QStringList());
    EXPECT_TRUE(prompts.allAnswersUsed());
    EXPECT_EQ(prompts.titles().last(), QStringLiteral("Open File"));
}

// The chart paints itself into a picture 50 twips (3 pixels at 15 twips to
// the pixel) larger than itself each way; pasted at 9525 EMU to the pixel.
TEST_P(ResultsWord, ThePlotGoesToWordAsThePictureOfItsChart)
{
    const VersionCase& c = GetParam();
    outputtest::WordVersionScope word(shell.system, c.version);
    groupDesign();
    TwoWayPlots plots(windows, navigator);
    plots.OpenedFromGrid = true;
    PlotWindow* plot = ShowTwoWayPlot(plots);
    settle();
    EXPECT_EQ(plot->NewWinword->text(), "Print Graph to &New Winword " + QString::number(c.version) + ".0 Document");
    const QSize expected = plot->plotChart->size() + QSize(3, 3);

    nameNewDocument(path());
    plot->NewWinword->trigger();
    const auto written = docxtest::reopen(path());
    ASSERT_TRUE(written);
    const QChar mark(0xFFFC);
    const QStringList outline = c.version <= 7 ? QStringList{kEmpty, kEmpty + mark, kEmpty}
                                               : QStringList{kEmpty + mark, kEmpty, kEmpty};
    EXPECT_EQ(docxtest::outline(*written), outline);
    QList<word::InlinePicture> pasted = docxtest::pictures(*written);
    ASSERT_EQ(pasted.size(), 1);
    EXPECT_EQ(pasted[0].widthEmu, 9525 * expected.width());
    EXPECT_EQ(pasted[0].heightEmu, 9525 * expected.height());
    const QImage picture = QImage::fromData(pasted[0].png, "PNG");
    EXPECT_EQ(picture.size(), expected);
    // The first two curves: red and blue.
    EXPECT_TRUE(holdsColour(picture, QColor(255, 0, 0)));
    EXPECT_TRUE(holdsColour(picture, QColor(0, 0, 255)));
    // The picture stays on the clipboard after a new document.
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), expected);

    prompts.answerFile(path());
    plot->ExistingWinword->trigger();
    pasted = docxtest::pictures(*docxtest::reopen(path()));
    ASSERT_EQ(pasted.size(), 2);
    EXPECT_EQ(QImage::fromData(pasted[1].png, "PNG").size(), expected);
    EXPECT_EQ(docxtest::packageProblems(path()), QStringList());
    // Appending clears the clipboard at its end.
    EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());
    EXPECT_TRUE(prompts.allAnswersUsed());
}


// Under the multiplicative model the plot is on the graph at the functional
// scale values; the graph copies itself at its own size.
TEST_P(ResultsWord, TheGraphGoesToWordAsThePictureItCopies)
{
    const VersionCase& c = GetParam();
    outputtest::WordVersionScope word(shell.system, c.version);
    groupDesign();
    analysis.plot.multiplicativeModel = true;
    analysis.plot.scaleValues = PlotContext::ScaleValues::MarginalMeans;
    TwoWayPlots plots(windows, navigator);
    plots.OpenedFromGrid = true;
    PlotWindow* plot = ShowTwoWayPlot(plots);
    settle();
    ASSERT_EQ(plots.PlotMode, PlotMode::ScaleValues);
    const QSize expected = plot->plotGraph->size();

    nameNewDocument(path());
    plot->NewWinword->trigger();
    const QList<word::InlinePicture> pasted = docxtest::pictures(*docxtest::reopen(path()));
    ASSERT_EQ(pasted.size(), 1);
    EXPECT_EQ(pasted[0].widthEmu, 9525 * expected.width());
    const QImage picture = QImage::fromData(pasted[0].png, "PNG");
    EXPECT_EQ(picture.size(), expected);
    EXPECT_TRUE(holdsColour(picture, QColor(255, 0, 0)));
    EXPECT_TRUE(holdsColour(picture, QColor(0, 0, 255)));
    // The legend is in the picture as the graph shows it on the screen: a
    // swatch of each curve's colour in the legend's box.
    settle();
    const QImage screen = plot->plotGraph->grab().toImage();
    const QRect legend = plot->plotGraph->findChild<QChartView*>()->chart()->legend()->geometry().toAlignedRect();
    for (int s = 1; s <= plot->plotGraph->setCount(); ++s) {
        const QColor colour = plot->plotGraph->drawnColor(s);
        EXPECT_GT(pixelsOfColourIn(screen, colour, legend), 20) << s;
        EXPECT_EQ(pixelsOfColourIn(picture, colour, legend), pixelsOfColourIn(screen, colour, legend)) << s;
    }
    EXPECT_TRUE(prompts.allAnswersUsed());
}

INSTANTIATE_TEST_SUITE_P(WordVersions, ResultsWord, ::testing::ValuesIn(versionCases()));
