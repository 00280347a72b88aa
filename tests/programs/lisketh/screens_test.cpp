// Lisketh's windows on screens from 640 to 1920 pixels wide: every caption,
// question, option and button, and every cell of the grids, shows whole.

#include "tests/programs/lisketh/comparisonstest.h"

#include "common/dataentry/screeningdialog.h"
#include "common/dataentry/transformationdialog.h"
#include "common/plot/plotwindow.h"
#include "tests/support/cuttexts.h"
#include "tests/support/largescreen.h"
#include "tests/support/screensizes.h"

using startwindowdriver::Settle;
using startwindowdriver::TypeInto;

namespace {

const QSize kScreens[] = {{640, 480}, {1280, 1024}, {1920, 1080}};

void expectWhole(const QWidget* window, const char* stage)
{
    SCOPED_TRACE(stage);
    QStringList cut = CutTexts(*window);
    // Empty cells (a grid's unlabelled column) have nothing to cut.
    cut.removeIf([](const QString& entry) { return entry.endsWith(QStringLiteral(": ")); });
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(" | ")).toStdString();
}

// Empty cells (the group number's column beside labels) have nothing to
// cut.
void expectWholeCells(const FlexGrid* grid, const char* stage)
{
    SCOPED_TRACE(stage);
    QStringList cut = CutOffCells(*grid, grid->Cols());
    cut.removeIf([](const QString& cell) { return cell.endsWith(QStringLiteral(": ")); });
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(" | ")).toStdString();
}

}  // namespace

class LiskethScreensTest : public LiskethComparisonsTest {
protected:
    // A run on `screen` whose start window is loaded for it (a new problem
    // after a first one).
    void startOn(QSize screen)
    {
        restart();
        start();
        UseScreen(program->shell.layout, screen.width(), screen.height());
        DataGridWindow* grid = openGrid(false, {2, 2}, true);
        ASSERT_NE(grid, nullptr);
        grid->CancelButton->click();
        Settle();
        form = program->startWindow;
        ASSERT_NE(form, nullptr);
    }
};

// The start window through its questions, the grid, and its transformation
// and screening windows.
TEST_F(LiskethScreensTest, TheStartWindowAndTheGridShowEveryTextWhole)
{
    for (const QSize screen : kScreens) {
        SCOPED_TRACE(screen.width());
        startOn(screen);
        ASSERT_NE(form, nullptr);
        expectWhole(form, "opened");
        form->designTypeAnswers[1]->click();
        expectWhole(form, "treatments");
        form->designTypeAnswers[0]->click();
        TypeInto(form->countBox, "3");
        expectWhole(form, "equal sizes asked");
        form->equalSizesAnswers[1]->click();
        for (int n : {3, 4, 3})
            answer(n);
        expectWhole(form, "labels asked");
        form->labelsAnswers[0]->click();
        expectWhole(form, "first label");
        for (const char* name : {"Placebo", "Low dose", "High dose"}) {
            TypeInto(form->nameBox, name);
            click(form->okButton);
        }
        expectWhole(form, "confirmation");
        click(form->proceedButton);
        Settle();
        DataGridWindow* grid = program->dataEntry.dataGridWindow();
        ASSERT_NE(grid, nullptr);
        expectWhole(grid, "grid");
        expectWholeCells(grid->scoresGrid, "grid cells");
        skipOutlierCheck();
        typeKeys(grid, "1\r2\r3\r4\r5\r6\r7\r8\r9\r10\r");
        grid->DataOK->click();
        grid->Transform->click();
        Settle();
        auto* transform = program->shell.windows.find<TransformationDialog>();
        ASSERT_NE(transform, nullptr);
        expectWhole(transform, "transformation");
        transform->CancelButton->click();
        Settle();
        grid->screenDataButton->click();
        Settle();
        auto* screening = program->shell.windows.find<ScreeningDialog>();
        ASSERT_NE(screening, nullptr);
        QTest::mouseClick(screening->ruleOptions[3], Qt::LeftButton);
        expectWhole(screening, "screening");
        screening->CancelButton->click();
        Settle();
    }
}

// The set-up window, the comparison table, the graph of the means and the
// coefficients.
TEST_F(LiskethScreensTest, TheComparisonWindowsShowEveryTextWhole)
{
    for (const QSize screen : kScreens) {
        SCOPED_TRACE(screen.width());
        restart();
        start();
        UseScreen(program->shell.layout, screen.width(), screen.height());
        lisketh::ComparisonSetupWindow* w = setUp(true, {3, 3, 3, 3}, {1, 2, 3, 2, 4, 4, 3, 5, 6, 5, 6, 9});
        ASSERT_NE(w, nullptr);
        expectWhole(w, "set-up");
        chooseAllComponents(w);
        expectWhole(w, "trends");
        w->RedefineButton->click();
        chooseComparisons(w, 2);
        expectWhole(w, "comparisons");
        enter(w, {"1", "-1", "0", "0"});
        prompts.answer(MsgBoxAnswer::OK);
        enter(w, {"1", "1", "-2", "0"});
        w->ComputeButton->click();
        Settle();
        lisketh::ComparisonTableWindow* t = tableWindow();
        ASSERT_NE(t, nullptr);
        expectWhole(t, "table");
        expectWholeCells(t->tableGrid, "table cells");
        QTest::mouseClick(t->GraphButton, Qt::LeftButton);
        Settle();
        auto* graph = program->shell.windows.find<PlotWindow>();
        ASSERT_NE(graph, nullptr);
        expectWhole(graph, "graph");
        graph->CancelButton->click();
        Settle();
        ASSERT_TRUE(t->isVisible());
        t->ReturnButton->click();
        Settle();
        w->DisplayButton->click();
        Settle();
        t = tableWindow();
        ASSERT_NE(t, nullptr);
        expectWhole(t, "coefficients");
        expectWholeCells(t->coefficientGrid, "coefficient cells");
        t->ReturnButton->click();
        Settle();
    }
}

// The design type's prompt and answers, and the equal-sizes and labels
// answers, take the font the window's layout gives its questions on each
// screen: smaller on a small screen, larger on a large one.
TEST_F(LiskethScreensTest, TheAnswersTakeTheQuestionsFontOnEveryScreen)
{
    for (const QSize screen : {QSize(640, 480), QSize(1920, 1080)}) {
        SCOPED_TRACE(screen.width());
        startOn(screen);
        ASSERT_NE(form, nullptr);
        const QFont questions = form->countQuestionLabel->font();
        for (const QWidget* w : std::initializer_list<const QWidget*>{
                 form->designTypePrompt, form->designTypeAnswers[0], form->designTypeAnswers[1],
                 form->equalSizesAnswers[0], form->equalSizesAnswers[1], form->labelsAnswers[0],
                 form->labelsAnswers[1]}) {
            EXPECT_EQ(w->font().pointSizeF(), questions.pointSizeF()) << w->objectName().toStdString();
            EXPECT_EQ(w->font().family(), questions.family()) << w->objectName().toStdString();
        }
    }
}

// On a screen of each size the screen tests run on, opened and maximized:
// the design type, then the questions of independent groups with the
// equal-sizes answers, the labels question, and the grid they open.
TEST_F(LiskethScreensTest, ScreenSizesShowTheQuestionsAndTheGridWholeOpenedAndMaximized)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    start();
    ExpectWholeOpenedAndMaximized(form, "the design type");
    click(form->designTypeAnswers[0]);
    TypeInto(form->countBox, QStringLiteral("3"));
    ExpectStartWindowAndNextWhole(
        form,
        [this] {
            click(form->equalSizesAnswers[0]);
            answer(4);
        },
        form->proceedButton, [this] { return program->dataEntry.dataGridWindow(); });
}
