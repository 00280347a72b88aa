// The comparison table window's layout as the user resizes it: the table
// as tall as its rows (with some room below the last), centred, its
// columns filling it, and Show Graph and Return below it at 1.1 times its
// bottom edge; a table too tall for the window scrolls, and one the window
// has room for is shown whole.

#include "tests/programs/lisketh/comparisonstest.h"

#include "tests/support/largescreen.h"

#include <QHeaderView>
#include <QScrollBar>

#include <cmath>

using startwindowdriver::Settle;

namespace {

// Five treatments of three subjects, four comparisons: the table has its
// heading, Subjects, (Treatments), each comparison with its error row and
// Total, twelve rows.
const QList<double> kFiveTreatments{1, 2, 3, 2, 4, 4, 3, 5, 6, 5, 6, 9, 7, 9, 8};

// The height of the grid's heading and rows within its frame.
int rowsHeight(const FlexGrid* g)
{
    const int heading = g->horizontalHeader()->isHidden() ? 0 : g->horizontalHeader()->sizeHint().height();
    return heading + g->verticalHeader()->length() + 2 * g->frameWidth();
}

int columnsWidth(const FlexGrid* grid)
{
    int sum = 0;
    for (int c = 0; c < grid->Cols(); ++c)
        sum += grid->columnWidth(c);
    return sum;
}

}  // namespace

class TableLayoutTest : public LiskethComparisonsTest {
protected:
    lisketh::ComparisonTableWindow* repeatedTable()
    {
        lisketh::ComparisonSetupWindow* w = setUp(true, {3, 3, 3, 3, 3}, kFiveTreatments);
        if (!w)
            return nullptr;
        chooseComparisons(w, 4);
        enter(w, {"1", "-1", "0", "0", "0"});
        enter(w, {"1", "1", "-2", "0", "0"});
        enter(w, {"1", "1", "1", "-3", "0"});
        prompts.answer(MsgBoxAnswer::OK);
        enter(w, {"1", "1", "1", "1", "-4"});
        w->ComputeButton->click();
        Settle();
        return tableWindow();
    }
    // Every row is shown (no scroll bar), or, when the window has no room
    // for them, the table scrolls; the buttons stand at 1.1 times the
    // table's bottom; the table is centred and its columns fill most of it.
    static void expectLaidOut(lisketh::ComparisonTableWindow* t, bool whole)
    {
        const FlexGrid* g = t->tableGrid;
        if (whole) {
            EXPECT_GE(g->height(), rowsHeight(g));
            EXPECT_FALSE(g->verticalScrollBar()->isVisible());
        } else {
            EXPECT_LT(g->height(), rowsHeight(g));
            EXPECT_TRUE(g->verticalScrollBar()->isVisible());
        }
        // The buttons below the table and above New Problem, at 1.1 times
        // the table's bottom where they fit there.
        const int bottom = g->y() + g->height();
        const QPushButton* graph = t->GraphButton;
        EXPECT_GT(graph->y(), bottom);
        EXPECT_LE(graph->y() + graph->height(), t->RestartButton->y());
        if (1.1 * bottom + graph->height() < t->RestartButton->y() - g->verticalHeader()->defaultSectionSize()) {
            EXPECT_NEAR(graph->y(), 1.1 * bottom, 1.0);
        }
        EXPECT_EQ(t->ReturnButton->y(), graph->y());
        const int areaWidth = t->centralWidget()->width();
        EXPECT_NEAR(g->x(), (areaWidth - g->width()) / 2.0, 1.0);
        EXPECT_GE(columnsWidth(g), 0.85 * g->viewport()->width());
        EXPECT_LE(columnsWidth(g), g->viewport()->width());
        const QStringList cut = CutOffCells(*g, g->Cols());
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(" | ")).toStdString();
    }
};

TEST_F(TableLayoutTest, TheWholeTableShowsWhenTheWindowHasRoom)
{
    start();
    UseScreen(program->shell.layout, 1920, 1200);
    lisketh::ComparisonTableWindow* t = repeatedTable();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->tableGrid->Rows(), 12);
    EXPECT_EQ(t->tableGrid->TextMatrix(11, 0), "Total");
    {
        SCOPED_TRACE("as loaded");
        expectLaidOut(t, true);
    }
    t->resize(1920, 1150);
    Settle();
    {
        SCOPED_TRACE("at full size");
        expectLaidOut(t, true);
    }
}

TEST_F(TableLayoutTest, ATableTooTallForTheWindowScrollsAboveTheButtons)
{
    start();
    lisketh::ComparisonTableWindow* t = repeatedTable();
    ASSERT_NE(t, nullptr);
    t->resize(t->width(), 260);
    Settle();
    expectLaidOut(t, false);
    // The whole table again once the window is tall enough.
    t->resize(t->width(), 700);
    Settle();
    expectLaidOut(t, true);
}

// Three groups, one comparison: a short table, and the buttons close
// below it.
TEST_F(TableLayoutTest, AShortTableKeepsTheButtonsCloseBelowIt)
{
    lisketh::ComparisonSetupWindow* w = setUp(false, {3, 3, 3}, kThreeByThree);
    ASSERT_NE(w, nullptr);
    lisketh::ComparisonTableWindow* t = computeOneComparison(w, {"1", "-1", "0"});
    ASSERT_NE(t, nullptr);
    expectLaidOut(t, true);
    const FlexGrid* g = t->tableGrid;
    EXPECT_LE(g->height(), rowsHeight(g) + g->verticalHeader()->defaultSectionSize());
    t->resize(2 * t->width(), t->height());
    Settle();
    expectLaidOut(t, true);
}
