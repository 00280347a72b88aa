// The analyses of the unequal cell sizes window, driven as the user drives
// them: sizes and scores typed, Data OK, the analysis button, and the table
// window read as shown. The design is the same after every path.

#include "tests/programs/brimmeck/cellsizestest.h"

#include "programs/brimmeck/design/designwindow.h"
#include "programs/brimmeck/table/brimmecktablewindow.h"
#include "platform/flexgrid.h"

#include <QAction>
#include <QLabel>

using namespace brimmeck;
using startwindowdriver::Settle;

class CellAnalysesTest : public CellSizesTest {
protected:
    BrimmeckTableWindow* table() { return program->shell.windows.find<BrimmeckTableWindow>(); }
    // The number the table window shows in `column` (1 df ... 5 p) of the
    // row whose source reads `source`.
    static double shown(BrimmeckTableWindow* t, const QString& source, int column)
    {
        for (int r = 1; r < t->tableGrid->Rows(); ++r)
            if (t->tableGrid->TextMatrix(r, 0).trimmed() == source)
                return t->tableGrid->TextMatrix(r, column).trimmed().remove(QLatin1Char('*')).toDouble();
        ADD_FAILURE() << "no row " << source.toStdString();
        return NAN;
    }
};

// Sizes 2, 3, 1, 2, scores 3 5 | 4 6 8 | 7 | 2 5: cell means 4, 6, 7, 3.5,
// n_h = 12/7. By the textbook: SS(raw) A = 2 (.375^2 + .375^2) = .5625,
// B = .0625, AxB = 4 x 1.375^2 = 7.5625; MS = SS x 12/7 (A .964, AxB
// 12.964); within 2 + 8 + 0 + 4.5 = 14.5 on 4 df (MS 3.625).
TEST_F(CellAnalysesTest, UnweightedMeansTableIsShownAndTheDesignStays)
{
    CellSizeEntry* w = openSizes(&BrimmeckStartWindow::unweightedMeansAction, {2, 2, 4}, {"A", "B", "Rep"}, 3, 0, MsgBoxAnswer::Yes);
    ASSERT_NE(w, nullptr);
    enterSizesAndScores(w, {"2", "3", "1", "2"}, {"3", "5", "4", "6", "8", "7", "2", "5"});
    ASSERT_EQ(w->AnovaButton->text(), "Anova &Table");
    const QString before = designState();
    QTest::mouseClick(w->AnovaButton, Qt::LeftButton);
    Settle();
    BrimmeckTableWindow* t = table();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isVisible());
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_NEAR(shown(t, "A", 2), 0.5625, 0.0005);
    EXPECT_NEAR(shown(t, "A", 3), 0.5625 * 12 / 7, 0.0005);
    EXPECT_NEAR(shown(t, "AxB", 3), 7.5625 * 12 / 7, 0.0005);
    EXPECT_NEAR(shown(t, "Within", 1), 4, 0);
    EXPECT_NEAR(shown(t, "Within", 2), 14.5, 0.0005);
    EXPECT_NEAR(shown(t, "AxB", 4), 7.5625 * 12 / 7 / 3.625, 0.005);
    EXPECT_NEAR(shown(t, "Total", 1), 7, 0);
    EXPECT_EQ(designState(), before);
    EXPECT_TRUE(w->MeansButton->isEnabled());
    EXPECT_EQ(w->AnovaButton->text(), "Anova &Table");
}

// The table of the window's analysis returns to the window with the entries
// as they were.
TEST_F(CellAnalysesTest, ReturnToGridShowsTheCellSizesWindowAsItWasLeft)
{
    CellSizeEntry* w = openSizes(&BrimmeckStartWindow::unweightedMeansAction, {2, 2, 4}, {"A", "B", "Rep"}, 3, 0, MsgBoxAnswer::Yes);
    ASSERT_NE(w, nullptr);
    enterSizesAndScores(w, {"2", "3", "1", "2"}, {"3", "5", "4", "6", "8", "7", "2", "5"});
    QTest::mouseClick(w->AnovaButton, Qt::LeftButton);
    Settle();
    BrimmeckTableWindow* t = table();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->CancelButton->text(), "&Return to Grid");
    t->CancelButton->click();
    Settle();
    EXPECT_EQ(table(), nullptr);
    const DesignWindow* design = program->shell.windows.find<DesignWindow>();
    EXPECT_TRUE(design == nullptr || !design->isVisible());
    CellSizeEntry* back = program->shell.windows.find<CellSizeEntry>();
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->isVisible());
    EXPECT_EQ(back->entryGrid->TextMatrix(1, back->entryGrid->Cols() - 1).trimmed(), "5");
    EXPECT_EQ(back->AnovaButton->text(), "Anova &Table");
}

// The worked example's B has F = 0: No to the warning brings the window
// back, no table shown, the caption and the design as they were.
TEST_F(CellAnalysesTest, NoToTheZeroFWarningReturnsToTheWindowUnchanged)
{
    CellSizeEntry* w = openSizes(&BrimmeckStartWindow::unweightedMeansAction, {2, 2, 4}, {"A", "B", "Rep"}, 3, 0, MsgBoxAnswer::Yes);
    ASSERT_NE(w, nullptr);
    enterSizesAndScores(w, {"2", "3", "1", "2"}, {"3", "5", "4", "6", "8", "7", "2", "4"});
    const QString before = designState();
    prompts.clear();
    prompts.answer(MsgBoxAnswer::No);
    QTest::mouseClick(w->AnovaButton, Qt::LeftButton);
    Settle();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Warning!!!");
    EXPECT_TRUE(messageBoxes()[0].prompt.endsWith("(No = Return to the Unequal Cell Size Window)?"));
    EXPECT_EQ(table(), nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->AnovaButton->text(), "Anova &Table");
    EXPECT_EQ(designState(), before);
}

// The presence of A (2) x B (2) with two planned replicates and sizes
// 2, 2, 1, 0: by hand SS B = 1.125 on within .5 / 4, F = 9, p about .04:
// the table is shown, the window leads on to the scores, and the move is
// questioned; No leaves the window as it was.
TEST_F(CellAnalysesTest, SignificantAttritionIsShownAndQuestioned)
{
    CellSizeEntry* w = attritionSizes2210();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->AnovaButton->text(), "&Attrition Anova Table");
    const QString before = designState();
    QTest::mouseClick(w->AnovaButton, Qt::LeftButton);
    Settle();
    BrimmeckTableWindow* t = table();
    ASSERT_NE(t, nullptr);
    EXPECT_NEAR(shown(t, "B", 2), 1.125, 0.0005);
    EXPECT_NEAR(shown(t, "B", 4), 9, 0.005);
    EXPECT_NEAR(shown(t, "Within", 2), 0.5, 0.0005);
    EXPECT_EQ(w->AnovaButton->text(), "Enter &Data for Unweighted Means Anova");
    EXPECT_FALSE(w->entryGrid->isEnabled());
    EXPECT_FALSE(w->Planneditem->isEnabled());
    EXPECT_EQ(designState(), before);

    prompts.clear();
    prompts.answer(MsgBoxAnswer::No);
    w->AnovaButton->click();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Possibly invalid procedure!");
    EXPECT_FALSE(w->scoreGrid());
    EXPECT_EQ(w->AnovaButton->text(), "Enter &Data for Unweighted Means Anova");
    EXPECT_EQ(designState(), before);
}

// Proportional sizes 2, 4, 1, 2 with scores 3 5 | 4 6 8 6 | 7 | 1 3: from
// the weighted marginal means (A 4.5, 5.1667 over 3 and 6 scores; B 5.333,
// 3.667 over 6 and 3; grand 43/9) SS A = 2/9, B = 50/9, AxB = 196/9;
// within 12 on 5 df.
TEST_F(CellAnalysesTest, ProportionalTableFromTheWindow)
{
    CellSizeEntry* w = openSizes(&BrimmeckStartWindow::proportionalCellSizeAction, {2, 2, 4}, {"A", "B", "Rep"}, 3);
    ASSERT_NE(w, nullptr);
    enterSizesAndScores(w, {"2", "4", "1", "2"}, {"3", "5", "4", "6", "8", "6", "7", "1", "3"});
    const QString before = designState();
    QTest::mouseClick(w->AnovaButton, Qt::LeftButton);
    Settle();
    BrimmeckTableWindow* t = table();
    ASSERT_NE(t, nullptr);
    EXPECT_NEAR(shown(t, "A", 2), 2.0 / 9, 0.0005);
    EXPECT_NEAR(shown(t, "B", 2), 50.0 / 9, 0.0005);
    EXPECT_NEAR(shown(t, "AxB", 2), 196.0 / 9, 0.0005);
    EXPECT_NEAR(shown(t, "Within", 1), 5, 0);
    EXPECT_NEAR(shown(t, "Within", 2), 12, 0.0005);
    EXPECT_EQ(designState(), before);
}

// Groups of 2 and 3 subjects at two trials (the worked example): G 29.4
// against 16 / 3, T 16.9 and GxT 0.6 against 2 / 3.
TEST_F(CellAnalysesTest, UnequalGroupSizeTableFromTheWindow)
{
    CellSizeEntry* w = openSizes(&BrimmeckStartWindow::unequalGroupSizeAction, {2, 3, 2}, {"G", "S", "T"}, 2, 1);
    ASSERT_NE(w, nullptr);
    enterSizesAndScores(w, {"2", "3"}, {"3", "5", "4", "8", "6", "7", "8", "9", "9", "12"});
    ASSERT_EQ(w->AnovaButton->text(), "Anova &Table");
    const QString before = designState();
    QTest::mouseClick(w->AnovaButton, Qt::LeftButton);
    Settle();
    BrimmeckTableWindow* t = table();
    ASSERT_NE(t, nullptr);
    EXPECT_NEAR(shown(t, "G", 2), 29.4, 0.0005);
    EXPECT_NEAR(shown(t, "G", 4), 5.5125, 0.005);
    EXPECT_NEAR(shown(t, "T", 4), 25.35, 0.005);
    EXPECT_NEAR(shown(t, "GxT", 2), 0.6, 0.0005);
    EXPECT_NEAR(shown(t, "Total", 2), 64.9, 0.0005);
    EXPECT_EQ(designState(), before);
}

// Three imputed scores leave the second error term of the worked example
// without df: "Error Condition!", no table, the window back with its
// caption, and the design as it was.
TEST_F(CellAnalysesTest, TooManyImputedScoresShowNoTableAndKeepTheDesign)
{
    CellSizeEntry* w = openSizes(&BrimmeckStartWindow::unequalGroupSizeAction, {2, 3, 2}, {"G", "S", "T"}, 2, 1);
    ASSERT_NE(w, nullptr);
    typeEntries(w, {"2", "3"});
    w->DataOK->click();
    w->AnovaButton->click();
    skipOutlierCheck();
    typeEntries(w, {"3", "5", "4", "8", "6", "7", "8", "9", "9", "12"});
    for (int row : {1, 4, 8})
        clickEntry(w, row, true);
    w->DataOK->click();
    ASSERT_EQ(data().ImputedScoreCount, 3);
    const QString before = designState();
    prompts.clear();
    prompts.answer(MsgBoxAnswer::OK);
    QTest::mouseClick(w->AnovaButton, Qt::LeftButton);
    Settle();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Error Condition!");
    EXPECT_EQ(table(), nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->AnovaButton->text(), "Anova &Table");
    EXPECT_EQ(designState(), before);
}

// A significant attrition test belongs to its problem: after Restart, the
// unweighted-means analysis of a new problem asks nothing.
TEST_F(CellAnalysesTest, ANewProblemForgetsTheLastAttritionTest)
{
    CellSizeEntry* w = attritionSizes2210();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->AnovaButton, Qt::LeftButton);
    Settle();
    ASSERT_NE(table(), nullptr);
    table()->RestartButton->click();
    Settle();
    prompts.clear();
    w = openSizesFromStart(&BrimmeckStartWindow::unweightedMeansAction, {2, 2, 4}, {"A", "B", "Rep"}, 3, 0, MsgBoxAnswer::Yes);
    ASSERT_NE(w, nullptr);
    typeEntries(w, {"2", "3", "1", "2"});
    w->DataOK->click();
    prompts.clear();
    w->AnovaButton->click();
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_TRUE(w->scoreGrid());
}

// One imputed score: the table window shows the reduced df of the second
// error term marked once ("* 2").
TEST_F(CellAnalysesTest, TheImputedDfIsMarkedOnce)
{
    CellSizeEntry* w = openSizes(&BrimmeckStartWindow::unequalGroupSizeAction, {2, 3, 2}, {"G", "S", "T"}, 2, 1);
    ASSERT_NE(w, nullptr);
    typeEntries(w, {"2", "3"});
    w->DataOK->click();
    w->AnovaButton->click();
    skipOutlierCheck();
    typeEntries(w, {"3", "5", "4", "8", "6", "7", "8", "9", "9", "12"});
    clickEntry(w, 4, true);
    w->DataOK->click();
    QTest::mouseClick(w->AnovaButton, Qt::LeftButton);
    Settle();
    BrimmeckTableWindow* t = table();
    ASSERT_NE(t, nullptr);
    QStringList dfs;
    for (int r = 1; r < t->tableGrid->Rows(); ++r)
        if (t->tableGrid->TextMatrix(r, 0).trimmed() == "Error+")
            dfs << t->tableGrid->TextMatrix(r, 1).trimmed();
    EXPECT_EQ(dfs, (QStringList{"3", "* 2"}));
    EXPECT_TRUE(t->legendLabel->text().contains("There was 1 implanted score.  (* = df subtracted)."))
        << t->legendLabel->text().toStdString();
}

// The attrition test as the first step of unweighted means: its table is
// the attrition table, and the window leads on to the scores without a
// question when no source reaches .05 (sizes 2, 2, 2, 1: every F is 1).
TEST_F(CellAnalysesTest, AttritionFirstStepOfUnweightedMeans)
{
    CellSizeEntry* w = openSizes(&BrimmeckStartWindow::unweightedMeansAction, {2, 2, 2}, {"A", "B", "Rep"}, 3, 0, MsgBoxAnswer::No);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->AnovaButton->text(), "&Attrition Anova Table");
    typeEntries(w, {"2", "2", "2", "1"});
    w->DataOK->click();
    QTest::mouseClick(w->AnovaButton, Qt::LeftButton);
    Settle();
    BrimmeckTableWindow* t = table();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), "Attrition Analysis of Variance Table");
    EXPECT_NEAR(shown(t, "A", 4), 1, 0.005);
    prompts.clear();
    w->AnovaButton->click();
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_TRUE(w->scoreGrid());
    EXPECT_TRUE(choices().UnweightedMeansMode);
}
