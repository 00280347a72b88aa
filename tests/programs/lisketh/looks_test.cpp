// What the user sees of Lisketh's windows: the start window's questions in
// from the window's edge, the bold lettering of the comparison windows, and
// the transformation options in line.

#include "tests/programs/lisketh/comparisonstest.h"

#include "common/dataentry/transformationdialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using startwindowdriver::Settle;

// The size question stands in from the window's edge as far as the labels
// question and the label's caption below it, for groups and treatments.
TEST_F(LiskethTest, TheSizeQuestionStandsInLineWithTheQuestionsBelowIt)
{
    for (int type : {0, 1}) {
        SCOPED_TRACE(type);
        restart();
        start();
        click(form->designTypeAnswers[size_t(type)]);
        ASSERT_TRUE(form->answerQuestionLabel->isVisible());
        EXPECT_EQ(form->answerQuestionLabel->x(), form->nameQuestionLabel->x());
        EXPECT_EQ(form->answerQuestionLabel->x(), form->hintLabel->x());
    }
}

// The set-up window and the table window letter their controls in bold,
// as the start window and the grid do.
TEST_F(LiskethComparisonsTest, TheComparisonWindowsLetterTheirControlsInBold)
{
    lisketh::ComparisonSetupWindow* w = setUp(false, {3, 3, 3}, kThreeByThree);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(program->dataEntry.dataGridWindow()->DataOK->font().bold());
    for (QWidget* control : std::initializer_list<QWidget*>{w->countLabel, w->comparisonTypeFrame, w->typeOptions[1],
                                                             w->OKButton, w->ReturnButton}) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_TRUE(control->font().bold());
    }
    chooseComparisons(w, 1);
    prompts.answer(MsgBoxAnswer::OK);  // the coefficients are valid
    enter(w, {"1", "-1", "0"});
    w->ComputeButton->click();
    Settle();
    lisketh::ComparisonTableWindow* table = tableWindow();
    ASSERT_NE(table, nullptr);
    for (QWidget* control : std::initializer_list<QWidget*>{table->GraphButton, table->ReturnButton,
                                                             table->RestartButton, table->tableGrid}) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_TRUE(control->font().bold());
    }
}

// Logarithm, Rank-Order and Arcsin stand in a column on the right: their
// circles share one left edge.
TEST_F(LiskethTest, TheRightHandTransformationsStandInAColumn)
{
    DataGridWindow* grid = openGrid(false, {2, 3, 2}, false);
    ASSERT_NE(grid, nullptr);
    skipOutlierCheck();
    typeKeys(grid, "4\r1\r2\r9\r2\r6\r4\r");
    grid->DataOK->click();
    grid->Transform->click();
    Settle();
    auto* t = program->shell.windows.find<TransformationDialog>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->transformationOptions[0]->text(), "Logarithm");
    EXPECT_EQ(t->transformationOptions[1]->x(), t->transformationOptions[0]->x());
    EXPECT_EQ(t->transformationOptions[2]->x(), t->transformationOptions[0]->x());
    EXPECT_GT(t->transformationOptions[0]->x(), t->transformationOptions[3]->x());
}
