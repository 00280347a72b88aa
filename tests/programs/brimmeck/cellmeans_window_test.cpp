// Brimmeck's cell means window opened from the data grid's two-way tables:
// the panels of a third factor, Next set, and the window's print, copy and
// Word commands. Panel means are averaged here from the scores as typed, in
// grid order (factor 1 cycling fastest), not through the program's cells.

#include "tests/programs/brimmeck/twowaytest.h"

#include "common/results/analysiswindows.h"
#include "platform/flexgrid.h"
#include "programs/brimmeck/means/slicer.h"
#include "tests/common/output/windowoutputtest.h"
#include "tests/common/results/gridtexts.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>

#include <cmath>

using namespace outputtest;

namespace {

// The mean of the scores at level a of `columns`, b of `rows` and `level`
// of `panel`.
double panelMean(const std::vector<double>& scores, const std::vector<int>& levels, int columns, int a, int rows,
                 int b, int panel, int level)
{
    double sum = 0;
    int count = 0;
    for (size_t r = 0; r < scores.size(); ++r) {
        size_t rest = r;
        std::vector<int> at(levels.size() + 1);
        for (size_t f = 0; f < levels.size(); ++f) {
            at[f + 1] = int(rest % size_t(levels[f])) + 1;
            rest /= size_t(levels[f]);
        }
        if (at[size_t(columns)] == a && at[size_t(rows)] == b && at[size_t(panel)] == level) {
            sum += scores[r];
            ++count;
        }
    }
    return sum / count;
}

}  // namespace

class CellMeansWindowTest : public TwoWayTest {
protected:
    // Everything of the design and the pair that the panels could move, as
    // one text, and the working cells.
    QString designState()
    {
        const Design& d = design();
        const AnalysisWindows& w = program->analysisWindows;
        QStringList parts{QString::number(d.NumFactors), QString::number(d.NumScores),
                          QString::number(w.AbscissaFactor), QString::number(w.CurveFactor)};
        for (int f = 1; f <= 8; ++f)
            parts << QString::number(d.FactorLevels[size_t(f)]) << d.FactorNames[size_t(f)]
                  << d.FullFactorNames[size_t(f)];
        for (double x : program->analysis.cells().values())
            parts << QString::number(x, 'g', 17);
        return parts.join(QLatin1Char('|'));
    }
    // The panel on show against the means of the scores at its level.
    void expectPanel(CellMeans* table, int columns, int rows, int panel, int level)
    {
        const int k = levels_[size_t(columns - 1)];
        const int m = levels_[size_t(rows - 1)];
        ASSERT_EQ(table->Means->Cols(), k + 2);
        ASSERT_EQ(table->Means->Rows(), m + 2);
        for (int a = 1; a <= k; ++a)
            for (int b = 1; b <= m; ++b)
                EXPECT_NEAR(table->Means->TextMatrix(b, a).toDouble(),
                            panelMean(scores_, levels_, columns, a, rows, b, panel, level), 0.005 + 1e-9)
                    << "panel " << level << " column " << a << " row " << b;
    }
    QStringList printPdf(CellMeans* table)
    {
        const QString pdf = sandbox.filePath(QStringLiteral("means.pdf"));
        QFile::remove(pdf);
        printToPdf(pdf);
        prompts.answerPrinter(true);
        table->Printitem->trigger();
        return printedLines(pdf);
    }
};

TEST_F(CellMeansWindowTest, ThreeFactorsShowAPanelAtEachLevelOfTheThirdAndLeaveTheDesignAsItWas)
{
    enterData({2, 3, 2}, {"Dose", "Time", "Light"});
    choosePairs({1}, false);  // Dose x Time
    CellMeans* table = showTables();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->windowTitle(), "Cell Means");
    EXPECT_EQ(table->Means->TextMatrix(0, 1), " 1");
    EXPECT_EQ(table->Means->TextMatrix(2, 0), " 2");
    ASSERT_TRUE(table->PanelsButton->isVisible());
    EXPECT_EQ(table->PanelsButton->text(), "Show &Panels for third factor");
    EXPECT_FALSE(table->Nextpair->isEnabled());
    const QString before = designState();

    table->PanelsButton->click();
    EXPECT_EQ(program->shell.windows.find<Slicer>(), nullptr);
    expectPanel(table, 1, 2, 3, 1);
    EXPECT_EQ(table->Label3->text(), "For Light 1");
    EXPECT_EQ(table->PanelsButton->text(), "Next &Level");
    EXPECT_FALSE(table->Nextpair->isEnabled());
    EXPECT_EQ(designState(), before);

    table->PanelsButton->click();
    expectPanel(table, 1, 2, 3, 2);
    EXPECT_EQ(table->Label3->text(), "For Light 2");
    EXPECT_EQ(table->PanelsButton->text(), "Show &Panels for third factor");
    EXPECT_FALSE(table->PanelsButton->isEnabled());
    EXPECT_TRUE(table->Nextpair->isEnabled());  // pair 1 of 1
    EXPECT_EQ(designState(), before);
    EXPECT_TRUE(messageBoxes().isEmpty());

    prompts.answer(MsgBoxAnswer::OK);
    table->Nextpair->click();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Cell Means");
    EXPECT_EQ(messageBoxes()[0].prompt, "The requested set of cell means has been shown.");
    EXPECT_FALSE(table->Nextpair->isEnabled());
}

// Age (3 levels) x Light (2): shown with Light across the columns; the
// panels of Time keep that orientation. A cancelled chooser changes nothing.
TEST_F(CellMeansWindowTest, FourFactorsChooseThePanelFactorAndKeepTheShownOrientation)
{
    enterData({3, 2, 2, 2}, {"Age", "Dose", "Time", "Light"});
    design().ProblemLabel = QStringLiteral("Pilot");
    choosePairs({3}, false);  // Age x Light
    CellMeans* table = showTables();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Label1->text(), "Light");
    EXPECT_EQ(table->Label2->text(), "Age");
    const QList<QStringList> pairTable = GridTexts(*table->Means);
    const QString before = designState();

    QStringList offered;
    whenShown<Slicer>([&offered](Slicer* s) {
        for (QRadioButton* option : s->Thirdfac)
            if (option->isVisible())
                offered << option->text();
        s->Thirdfac[0]->click();
        s->CancelButton->click();
    });
    table->PanelsButton->click();
    Settle();
    EXPECT_EQ(offered, (QStringList{"Dose", "Time"}));
    EXPECT_EQ(GridTexts(*table->Means), pairTable);
    EXPECT_EQ(table->PanelsButton->text(), "Show &Panels for third factor");

    whenShown<Slicer>([](Slicer* s) {
        s->Thirdfac[1]->click();
        s->OKButton->click();
    });
    table->PanelsButton->click();
    Settle();
    for (int level = 1; level <= 2; ++level) {
        SCOPED_TRACE(level);
        if (level > 1)
            table->PanelsButton->click();
        expectPanel(table, 4, 1, 3, level);
        EXPECT_EQ(table->Label3->text(), "Pilot, for Time " + QString::number(level));
        EXPECT_EQ(designState(), before);
    }
    EXPECT_FALSE(table->PanelsButton->isEnabled());
}

// All pairs of 2 x 3 x 4: Next set goes from two level columns to three;
// a resize then gives every column its share of the grid.
TEST_F(CellMeansWindowTest, NextSetToAPairWithMoreColumnsLaysOutEveryColumnOnResize)
{
    enterData({2, 3, 4}, {"Dose", "Time", "Light"});
    choosePairs({0}, false);
    CellMeans* table = showTables();
    ASSERT_NE(table, nullptr);
    for (int level = 1; level <= 4; ++level)  // the panels of Light, then Next set
        table->PanelsButton->click();
    ASSERT_TRUE(table->Nextpair->isEnabled());
    table->Nextpair->click();
    table->Nextpair->click();
    expectTableMeans(table, 2, 3);
    EXPECT_EQ(table->PanelsButton->text(), "Show &Panels for third factor");
    EXPECT_TRUE(table->PanelsButton->isEnabled());
    EXPECT_EQ(table->Label3->isVisible(), !design().ProblemLabel.isEmpty());
    ASSERT_EQ(table->Means->Cols(), 5);

    table->resize(table->width() * 3 / 2, table->height());
    Settle();
    const double gridTwips = table->Means->width() * table->Means->twipsPerPixelX();
    for (int c = 1; c <= 3; ++c)
        EXPECT_EQ(table->Means->ColWidth(c), int(std::lround(gridTwips * 0.16))) << c;
    EXPECT_GT(table->Means->ColWidth(0), 0);
    EXPECT_EQ(table->Means->ColWidth(4), table->Means->ColWidth(0));
}
