// Brimmeck's cell means window opened from the data grid's two-way tables:
// the panels of a third factor, Next set, and the window's print, copy and
// Word commands. Panel means are averaged here from the scores as typed, in
// grid order (factor 1 cycling fastest), not through the program's cells.

#include "tests/programs/brimmeck/twowaytest.h"
#include "tests/support/restoredlook.h"
#include "tests/support/samplereport.h"
#include "tests/support/screensizes.h"

#include "common/results/analysiswindows.h"
#include "platform/flexgrid.h"
#include "platform/helpwindow.h"
#include "programs/brimmeck/means/thirdfactordialog.h"
#include "tests/common/output/windowoutputtest.h"
#include "tests/common/results/gridtexts.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>

#include <cmath>

using namespace outputtest;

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
    void expectPanel(CellMeansWindow* table, int columns, int rows, int panel, int level)
    {
        const int k = levels_[size_t(columns - 1)];
        const int m = levels_[size_t(rows - 1)];
        ASSERT_EQ(table->Means->Cols(), k + 2);
        ASSERT_EQ(table->Means->Rows(), m + 2);
        for (int a = 1; a <= k; ++a)
            for (int b = 1; b <= m; ++b)
                EXPECT_NEAR(table->Means->TextMatrix(b, a).toDouble(),
                            cellMean(scores_, levels_, columns, a, rows, b, panel, level), 0.005 + 1e-9)
                    << "panel " << level << " column " << a << " row " << b;
    }
    QStringList printPdf(CellMeansWindow* table)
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
    CellMeansWindow* table = showTables();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->windowTitle(), "Cell Means");
    EXPECT_EQ(table->Means->TextMatrix(0, 1), " 1");
    EXPECT_EQ(table->Means->TextMatrix(2, 0), " 2");
    ASSERT_TRUE(table->PanelsButton->isVisible());
    EXPECT_EQ(table->PanelsButton->text(), "Show &Panels for third factor");
    EXPECT_FALSE(table->Nextpair->isEnabled());
    QTest::mouseClick(table->PanelsButton, Qt::RightButton);
    EXPECT_EQ(lastPopupTopic(), 280);
    const QString before = designState();

    table->PanelsButton->click();
    EXPECT_EQ(program->shell.windows.find<ThirdFactorDialog>(), nullptr);
    expectPanel(table, 1, 2, 3, 1);
    EXPECT_EQ(table->headingLabel->text(), "For Light 1");
    EXPECT_EQ(table->PanelsButton->text(), "Next &Level");
    EXPECT_FALSE(table->Nextpair->isEnabled());
    EXPECT_EQ(designState(), before);

    table->PanelsButton->click();
    expectPanel(table, 1, 2, 3, 2);
    EXPECT_EQ(table->headingLabel->text(), "For Light 2");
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
    CellMeansWindow* table = showTables();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->columnFactorLabel->text(), "Light");
    EXPECT_EQ(table->rowFactorLabel->text(), "Age");
    const QList<QStringList> pairTable = GridTexts(*table->Means);
    const QString before = designState();

    QStringList offered;
    whenShown<ThirdFactorDialog>([&offered](ThirdFactorDialog* s) {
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

    whenShown<ThirdFactorDialog>([](ThirdFactorDialog* s) {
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
        EXPECT_EQ(table->headingLabel->text(), "Pilot, for Time " + QString::number(level));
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
    CellMeansWindow* table = showTables();
    ASSERT_NE(table, nullptr);
    for (int level = 1; level <= 4; ++level)  // the panels of Light, then Next set
        table->PanelsButton->click();
    ASSERT_TRUE(table->Nextpair->isEnabled());
    table->Nextpair->click();
    table->Nextpair->click();
    expectTableMeans(table, 2, 3);
    EXPECT_EQ(table->PanelsButton->text(), "Show &Panels for third factor");
    EXPECT_TRUE(table->PanelsButton->isEnabled());
    EXPECT_EQ(table->headingLabel->isVisible(), !design().ProblemLabel.isEmpty());
    ASSERT_EQ(table->Means->Cols(), 5);

    table->resize(table->width() * 3 / 2, table->height());
    Settle();
    const double gridTwips = table->Means->width() * table->Means->twipsPerPixelX();
    for (int c = 1; c <= 3; ++c)
        EXPECT_EQ(table->Means->ColWidth(c), int(std::lround(gridTwips * 0.16))) << c;
    EXPECT_GT(table->Means->ColWidth(0), 0);
    EXPECT_EQ(table->Means->ColWidth(4), table->Means->ColWidth(0));
}

// ------------------------------------------------------------------ output

namespace {

// 2 x 2 x 2 scores (Ax fastest); the panel of Cx 2 for Ax x Bx holds the
// last four: 2, 4, 2469132.5, 8. By hand: row marginals (2 + 4)/2 = 3 and
// (2469132.5 + 8)/2 = 1234570.25; column marginals (2 + 2469132.5)/2 =
// 1234567.25 and (4 + 8)/2 = 6. The marginal "(1234567.25)" is twelve
// characters, one more than a printed column.
const std::vector<double> kLongScores{1, 3, 5, 7, 2, 4, 2469132.5, 8};
const QStringList kPanelRows{" 1 2.0 4.0 (3.0) ", " 2 2469132.5 8.0 (1234570.25) ",
                             "Marginal (1234567.25) (6.0)  "};

}  // namespace

class CellMeansOutputTest : public CellMeansWindowTest {
protected:
    // The panel of Cx 2 for Ax x Bx on show, the window loaded with Word
    // `wordVersion` when one is given.
    CellMeansWindow* secondPanel(int wordVersion = 0)
    {
        enterData({2, 2, 2}, {"Ax", "Bx", "Cx"}, kLongScores);
        if (wordVersion)
            word_ = std::make_unique<WordVersionScope>(program->shell.system, wordVersion);
        choosePairs({1}, false);
        CellMeansWindow* table = showTables();
        if (!table)
            return nullptr;
        table->PanelsButton->click();
        table->PanelsButton->click();
        return table;
    }

    std::unique_ptr<WordVersionScope> word_;
};

TEST_F(CellMeansOutputTest, ThePanelIsCopiedAndPrintedUnderItsHeadingWithABlankBetweenLongTexts)
{
    CellMeansWindow* table = secondPanel(8);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->NewWinword->text(), "Print Cell Means to &New Winword 8.0 Document");
    EXPECT_EQ(table->ExistingWinword->text(), "Append Cell Means to &Existing Winword 8.0 Document");
    ASSERT_EQ(table->headingLabel->text(), "For Cx 2");
    table->Copyitem->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "For Cx 2\n Ax   1  2 Marginal \nBx " + kPanelRows.join('\n')
                                                        + '\n');

    EXPECT_EQ(printPdf(table), (QStringList{"For Cx 2", "Cell means, using raw data", "Ax", "Bx",
                                            "1 2 Marginal", "1 2.0 4.0 (3.0)", "2 2469132.5 8.0 (1234570.25)",
                                            "Marginal (1234567.25) (6.0)"}));
    EXPECT_EQ(prompts.titles(), QStringList{"Print Cell Means"});
}

// For each Word version: the panel into a new document, then appended to a
// copy of an existing report, both read back; the office suite reads the
// new documents' texts too, after the program's last test.
TEST_F(CellMeansOutputTest, ThePanelGoesToANewWordDocumentAndIsAppendedToAnExistingOne)
{
    CellMeansWindow* table = secondPanel();
    ASSERT_NE(table, nullptr);
    QStringList fresh;
    for (int version : {6, 8, 16}) {
        SCOPED_TRACE(version);
        WordVersionScope word(program->shell.system, version);
        prompts.clear();
        const QString path = sandbox.filePath(QStringLiteral("means%1.docx").arg(version));
        AnswerNewDocumentName(prompts, version, path);
        table->NewWinword->trigger();
        ASSERT_TRUE(QFile::exists(path));
        fresh << path;
        const QString created = docxtest::outline(*docxtest::reopen(path)).join('\n');
        for (const char* text : {"For Cx 2", "Cell means, using raw data", "2469132.5", "(1234570.25)",
                                 "(1234567.25)"})
            EXPECT_TRUE(created.contains(QLatin1String(text))) << text << "\n" << created.toStdString();

        const AppendedReport report =
            AppendToSampleReport(prompts, sandbox.filePath(QStringLiteral("report%1.docx").arg(version)),
                                 [table] { table->ExistingWinword->trigger(); });
        ASSERT_TRUE(report.copied);
        EXPECT_EQ(report.problems, QStringList());
        ASSERT_TRUE(KeepsTheReportAndAdds(report));
        EXPECT_TRUE(docxtest::KeepsTablesWithTheirHeadings(*docxtest::reopen(sandbox.filePath(QStringLiteral("report%1.docx").arg(version))), report.original.size() - 1));
        const QString added = report.appended.mid(report.original.size() - 1).join('\n');
        for (const char* text : {"For Cx 2", "(1234567.25)"})
            EXPECT_TRUE(added.contains(QLatin1String(text))) << text << "\n" << added.toStdString();
        EXPECT_TRUE(prompts.allAnswersUsed());
    }
    if (docxtest::officeSuite().isEmpty())
        GTEST_SKIP() << "no office suite to read the documents";
    for (const QString& path : fresh)
        docxtest::checkOfficePdf(path, [](const docxtest::OfficePdf& converted) {
            EXPECT_TRUE(converted.text.contains("For Cx 2"));
            EXPECT_TRUE(converted.text.contains("(1234567.25)"));
            EXPECT_TRUE(converted.text.contains("2469132.5"));
        });
}

// On a screen of each size the screen tests run on, the cell means of two
// factors with names of 49 characters, opened, maximized and restored: the
// row factor's name beside the table shows whole, as every other text.
TEST_F(CellMeansWindowTest, ScreenSizesShowALongRowFactorNameWhole)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    const QString rowName = QStringLiteral("Pitch of the tone heard by the subjects in trials");
    enterData({2, 3}, {QStringLiteral("Anxiety ratings before the first training session"), rowName});
    choosePairs({1}, false);
    CellMeansWindow* table = showTables();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowFactorLabel->text(), rowName);
    ExpectWholeOpenedAndMaximized(table, "the cell means");
}

// On a screen of each size the screen tests run on, the panels of a third
// factor: the first as the window opened shows it, then maximized and
// restored, and the next one shown in the maximized window. The "Marginal"
// headings of the row and the column show whole, clear of their column's
// lines, as every other text.
TEST_F(CellMeansWindowTest, ScreenSizesShowThePanelsMarginalHeadingsWhole)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    enterData({2, 3, 2}, {"Dose", "Time", "Light"});
    choosePairs({1}, false);  // Dose x Time
    CellMeansWindow* table = showTables();
    ASSERT_NE(table, nullptr);
    table->PanelsButton->click();
    ASSERT_EQ(table->headingLabel->text(), "For Light 1");
    ExpectWholeOpenedAndMaximized(table, "the first panel");
    table->showMaximized();
    Settle();
    table->PanelsButton->click();
    Settle();
    ASSERT_EQ(table->headingLabel->text(), "For Light 2");
    const QStringList cut = CutTexts(*table);
    EXPECT_TRUE(cut.isEmpty()) << "the second panel, maximized: " << cut.join(QStringLiteral(" | ")).toStdString();
}

// On a screen of each size the screen tests run on, the cell means window
// maximized and restored comes back exactly as it was shown, pixel for
// pixel: the table as loaded, and the first panel of a third factor, whose
// heading and marginal columns are as wide as "Marginal " as Next set
// leaves them.
TEST_F(CellMeansWindowTest, ScreenSizesRestoreTheTableAndThePanelAsTheyWereShown)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    for (const bool panel : {false, true}) {
        SCOPED_TRACE(panel ? "the first panel" : "the table as loaded");
        enterData({2, 3, 2}, {"Dose", "Time", "Light"});
        choosePairs({1}, false);  // Dose x Time
        CellMeansWindow* table = showTables();
        ASSERT_NE(table, nullptr);
        if (panel) {
            table->PanelsButton->click();
            ASSERT_EQ(table->headingLabel->text(), "For Light 1");
        }
        restoredlook::expectRestoredAsShown(*table, {table->rowFactorLabel, table->columnFactorLabel});
    }
}
