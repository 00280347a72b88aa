// The unequal cell sizes window's Show Means: the cell means window titled
// for the mode, its cells the sizes or the means of the scores typed
// (worked by hand in each row), Return back to the unequal cell sizes
// window with the design as it was.

#include "tests/programs/brimmeck/cellsizestest.h"

#include "common/plot/pairselectiondialog.h"
#include "common/results/cellmeanswindow.h"
#include "programs/brimmeck/means/thirdfactordialog.h"
#include "tests/support/whenshown.h"
#include "platform/flexgrid.h"
#include "programs/brimmeck/table/brimmecktablewindow.h"
#include "tests/common/results/gridtexts.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>

using namespace brimmeck;
using startwindowdriver::Settle;

class CellMeansModesTest : public CellSizesTest {
protected:
    CellMeansWindow* showMeans(CellSizeEntry* w)
    {
        EXPECT_TRUE(w->MeansButton->isEnabled());
        QTest::mouseClick(w->MeansButton, Qt::LeftButton);
        Settle();
        return program->shell.windows.find<CellMeansWindow>();
    }
    // Return to Grid: the unequal cell sizes window again, the design as
    // it was.
    void expectReturn(CellMeansWindow* table, CellSizeEntry* w, const QString& before)
    {
        QTest::mouseClick(table->CancelButton, Qt::LeftButton);
        Settle();
        EXPECT_EQ(program->shell.windows.find<CellMeansWindow>(), nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(designState(), before);
        EXPECT_FALSE(choices().SimpleEffectsMode);
    }

};

// Sizes 2, 3, 1, 2 (A fastest), scores 3 5 | 4 6 8 | 7 | 2 5: cell means
// A1B1 4, A2B1 6, A1B2 7, A2B2 3.5; row marginals (4 + 6)/2 = 5 and
// (7 + 3.5)/2 = 5.25, column marginals (4 + 7)/2 = 5.5 and (6 + 3.5)/2 =
// 4.75: the plain average of the cell means, whatever the sizes.
TEST_F(CellMeansModesTest, UnweightedMeansShowTheMeansOfTheCellMeans)
{
    CellSizeEntry* w = openSizes(&BrimmeckStartWindow::unweightedMeansAction, {2, 2, 4}, {"A", "B", "Rep"}, 3, 0, MsgBoxAnswer::Yes);
    ASSERT_NE(w, nullptr);
    enterSizesAndScores(w, {"2", "3", "1", "2"}, {"3", "5", "4", "6", "8", "7", "2", "5"});
    analyseAndReturn(w);
    const QString before = designState();
    CellMeansWindow* table = showMeans(w);
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(table->windowTitle(), "Unweighted ** Cell Means");
    EXPECT_EQ(GridTexts(*table->Means), (QList<QStringList>{{"", " 1", " 2", "Marginal"},
                                                            {" 1", "4.0", "6.0", "(5.0)"},
                                                            {" 2", "7.0", "3.5", "(5.25)"},
                                                            {"Marginal", "(5.5)", "(4.75)", ""}}));
    EXPECT_EQ(table->columnFactorLabel->text(), "A");
    EXPECT_EQ(table->rowFactorLabel->text(), "B");
    EXPECT_FALSE(table->PanelsButton->isVisible());  // two substantive factors
    EXPECT_FALSE(table->Nextpair->isEnabled());
    expectReturn(table, w, before);
}

// The attrition test's sizes 2, 2, 2, 1: row marginals 2 and 1.5, column
// marginals 2 and 1.5.
TEST_F(CellMeansModesTest, TheAttritionTestShowsTheCellSizes)
{
    CellSizeEntry* w = openSizes(&BrimmeckStartWindow::unweightedMeansAction, {2, 2, 2}, {"A", "B", "Rep"}, 3, 0, MsgBoxAnswer::No);
    ASSERT_NE(w, nullptr);
    typeEntries(w, {"2", "2", "2", "1"});
    w->DataOK->click();
    analyseAndReturn(w);
    const QString before = designState();
    CellMeansWindow* table = showMeans(w);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->windowTitle(), "Cell Sizes");
    EXPECT_EQ(GridTexts(*table->Means), (QList<QStringList>{{"", " 1", " 2", "Marginal"},
                                                            {" 1", "2.0", "2.0", "(2.0)"},
                                                            {" 2", "2.0", "1.0", "(1.5)"},
                                                            {"Marginal", "(2.0)", "(1.5)", ""}}));
    expectReturn(table, w, before);
}

// The attrition test's table, then its cell sizes, then Return to Anova
// Design while the sizes are still the entries: the window waits hidden
// with the test offered again and its own Return disabled; the design
// window's Return to Grid brings it back, and the analysis button runs the
// test once more on the same sizes (by hand as above: B on 1 and 4 df).
TEST_F(CellMeansModesTest, ReturnToTheDesignAfterTheAttritionTestOffersTheTestAgain)
{
    CellSizeEntry* w = openSizes(&BrimmeckStartWindow::unweightedMeansAction, {2, 2, 2}, {"A", "B", "Rep"}, 3, 0, MsgBoxAnswer::No);
    ASSERT_NE(w, nullptr);
    typeEntries(w, {"2", "2", "2", "1"});
    w->DataOK->click();
    analyseAndReturn(w);
    ASSERT_EQ(w->AnovaButton->text(), "Enter &Data for Unweighted Means Anova");
    const QString before = designState();
    CellMeansWindow* means = showMeans(w);
    ASSERT_NE(means, nullptr);
    QTest::mouseClick(means->CancelButton, Qt::LeftButton);
    Settle();
    ASSERT_TRUE(w->isVisible());
    ASSERT_TRUE(w->ReturnButton->isEnabled());

    QTest::mouseClick(w->ReturnButton, Qt::LeftButton);
    Settle();
    auto* design = program->shell.windows.find<DesignWindow>();
    ASSERT_NE(design, nullptr);
    EXPECT_TRUE(design->isVisible());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->AnovaButton->text(), "&Attrition Anova Table");
    EXPECT_FALSE(w->ReturnButton->isEnabled());
    EXPECT_EQ(designState(), before);

    QTest::mouseClick(design->CancelButton, Qt::LeftButton);
    Settle();
    ASSERT_TRUE(w->isVisible());
    ASSERT_TRUE(w->AnovaButton->isEnabled());
    QTest::mouseClick(w->AnovaButton, Qt::LeftButton);
    Settle();
    auto* table = program->shell.windows.find<BrimmeckTableWindow>();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->isVisible());
    EXPECT_EQ(w->AnovaButton->text(), "Enter &Data for Unweighted Means Anova");
    EXPECT_EQ(designState(), before);
}

// Groups of 2 and 3 subjects at two trials, by group, trial, subject:
// G1 T1 3 5, T2 4 8; G2 T1 6 7 8, T2 9 9 12. The trials run across as given
// (no exchange), the groups down: cells 4, 6 | 7, 10; group marginals 5 and
// 8.5; trial marginals over all five subjects 29/5 = 5.8 and 42/5 = 8.4
// (the plain averages of the cells would be 5.5 and 8.0).
TEST_F(CellMeansModesTest, UnequalGroupSizesWeighTheTrialMarginalsByTheGroups)
{
    CellSizeEntry* w = openSizes(&BrimmeckStartWindow::unequalGroupSizeAction, {2, 3, 2}, {"G", "S", "T"}, 2, 1);
    ASSERT_NE(w, nullptr);
    enterSizesAndScores(w, {"2", "3"}, {"3", "5", "4", "8", "6", "7", "8", "9", "9", "12"});
    analyseAndReturn(w);
    const QString before = designState();
    CellMeansWindow* table = showMeans(w);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->windowTitle(), "Cell Means");
    EXPECT_EQ(GridTexts(*table->Means), (QList<QStringList>{{"", " 1", " 2", "Marginal"},
                                                            {" 1", "4.0", "6.0", "(5.0)"},
                                                            {" 2", "7.0", "10.0", "(8.5)"},
                                                            {"Marginal", "(5.8)", "(8.4)", ""}}));
    EXPECT_EQ(table->columnFactorLabel->text(), "T");
    EXPECT_EQ(table->rowFactorLabel->text(), "G");
    EXPECT_FALSE(table->PanelsButton->isVisible());
    expectReturn(table, w, before);
}

// Unweighted means of A x B x C with Rep set aside; sizes 1 2 1 2 2 1 2 1 (A
// fastest), scores by cell 4 | 3 5 | 6 | 2 8 | 7 9 | 1 | 3 5 | 11: cell
// means C1: 4 4 6 5, C2: 8 1 4 11. A x B averages the two C levels: 6, 2.5,
// 5, 8. The panels of C (taken without asking: three factors besides Rep)
// hold each level's cell means.
TEST_F(CellMeansModesTest, UnweightedMeansShowPanelsOfTheThirdFactorFromTheCellMeans)
{
    CellSizeEntry* w =
        openSizes(&BrimmeckStartWindow::unweightedMeansAction, {2, 2, 2, 3}, {"A", "B", "C", "Rep"}, 4, 0, MsgBoxAnswer::Yes);
    ASSERT_NE(w, nullptr);
    enterSizesAndScores(w, {"1", "2", "1", "2", "2", "1", "2", "1"},
                        {"4", "3", "5", "6", "2", "8", "7", "9", "1", "3", "5", "11"});
    analyseAndReturn(w);
    const QString before = designState();
    QStringList offered;
    choosePairWhenShown(1, offered);
    CellMeansWindow* table = showMeans(w);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(offered, (QStringList{"All pairs", "A x B", "A x C", "B x C"}));
    EXPECT_EQ(GridTexts(*table->Means), (QList<QStringList>{{"", " 1", " 2", "Marginal"},
                                                            {" 1", "6.0", "2.5", "(4.25)"},
                                                            {" 2", "5.0", "8.0", "(6.5)"},
                                                            {"Marginal", "(5.5)", "(5.25)", ""}}));
    ASSERT_TRUE(table->PanelsButton->isVisible());
    table->PanelsButton->click();
    EXPECT_EQ(program->shell.windows.find<ThirdFactorDialog>(), nullptr);
    EXPECT_EQ(GridTexts(*table->Means), (QList<QStringList>{{"", " 1", " 2", "Marginal"},
                                                            {" 1", "4.0", "4.0", "(4.0)"},
                                                            {" 2", "6.0", "5.0", "(5.5)"},
                                                            {"Marginal", "(5.0)", "(4.5)", ""}}));
    table->PanelsButton->click();
    EXPECT_EQ(GridTexts(*table->Means), (QList<QStringList>{{"", " 1", " 2", "Marginal"},
                                                            {" 1", "8.0", "1.0", "(4.5)"},
                                                            {" 2", "4.0", "11.0", "(7.5)"},
                                                            {"Marginal", "(6.0)", "(6.0)", ""}}));
    EXPECT_TRUE(table->headingLabel->text().endsWith("C 2")) << table->headingLabel->text().toStdString();
    expectReturn(table, w, before);
}
