// The comparison table window's layout as loaded and as the user resizes
// it, each place worked out from the window's rules rather than read back
// from the code. With p(t) = t x LayoutScale / 15, a designed place of t
// twips in pixels on the screen the window loaded on, and hr and wr the
// window's inner height and width over those it loaded with:
//   - every row of both grids, the heading row too, is hr times the rows'
//     designed height, rounded to whole pixels: LayoutScale x 1.1 x the
//     height of "W" in the window's font as loaded, in pixels (the window
//     records it in its own units, as many down the inner area as the
//     window measures in twips, and reads it back in them); no row is
//     lower than its text and the grid line below it;
//   - the table's top is hr p(600); Show Graph's scaled place is
//     hr p(1.1 (600 + 1.5 x 2175)), where the load put it below a table
//     half as tall again as designed;
//   - the table is as tall as its rows and 0.8 of a row more (as loaded:
//     1.3 rows more and 20 of the window's units); when that runs below
//     Show Graph's scaled place it takes 0.99 of the room between its top
//     and that place, and scrolls;
//   - each column is wr times its designed width (22, 6, 16, 15, 10 and 8
//     times u, u = 0.43 of the width of "W" in the loaded font), the grid
//     wr times 80 u, each rounded to whole pixels; when the columns and 10
//     pixels (25 with the scroll bar) need more, every column shrinks by
//     the grid's width over what they need, and the grid takes their new
//     sum and the 10 (25) pixels; a column too narrow for its texts is
//     just as wide as they and their margins, and one wide enough keeps
//     its width (or gives pixels to one too narrow);
//   - the table is centred on the window's width, and Show Graph and
//     Return stand at 1.1 times its bottom edge; New Problem at hr p(5205);
//   - the coefficient grid stays at (wr p(360), hr p(3360)), below Return
//     at hr p(2880); it is as tall as its rows and one more (as loaded:
//     1.3 more and 20 units), as wide as its columns (8 u for the sets, 7 u
//     for each group, times wr, or the texts and their margins where they
//     need more) and 0.4 of its first group's column more.

#include "tests/programs/lisketh/comparisonstest.h"

#include "tests/support/largescreen.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>

#include <array>
#include <cmath>
#include <utility>

using startwindowdriver::Settle;

namespace {

// Seven treatments of three subjects, six comparisons: the table has its
// heading, Subjects, (Treatments), each comparison with its error row and
// Total, sixteen rows.
const QList<double> kSevenTreatments{1, 2, 3, 2, 4, 4, 3, 5, 6, 5, 6, 9, 7, 9, 8, 6, 9, 11, 9, 10, 14};

// The sizes the window is checked at after its load: a small window, the
// test screen's whole size, a large screen's, and the small one again.
const std::array<QSize, 4> kResizes{QSize(606, 416), QSize(800, 600), QSize(1920, 1080), QSize(606, 416)};

// The pixels of the grid's heading and rows within its frame.
int rowsHeight(const FlexGrid* g)
{
    const int heading = g->horizontalHeader()->isHidden() ? 0 : g->horizontalHeader()->height();
    return heading + g->verticalHeader()->length() + 2 * g->frameWidth();
}

int columnsWidth(const FlexGrid* grid)
{
    int sum = 0;
    for (int c = 0; c < grid->Cols(); ++c)
        sum += grid->columnWidth(c);
    return sum;
}

// Pixels column `c` of `grid` needs for its widest text and the cell's
// margins (the item view keeps the focus frame's width and one pixel on
// either side).
double textWidth(const FlexGrid* grid, int c)
{
    const QFontMetrics metrics(grid->font());
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    int widest = 0;
    for (int r = 0; r < grid->Rows(); ++r)
        widest = std::max(widest, metrics.horizontalAdvance(grid->TextMatrix(r, c)));
    return widest + 2.0 * margin;
}

// What the window was loaded with: the screen's scale, the width of "W"
// in each grid's font, and the rows' designed height in pixels.
struct Loaded {
    double scale = 0;
    double tableW = 0;
    double coefficientW = 0;
    double rowPixels = 0;

    double pixels(double twips) const { return twips * scale / 15; }
};

// The window's inner width and height over those it loaded with, each
// measured in the window's own units, and its pixels per unit.
struct Ratios {
    double wr, hr, pixelsPerUnit;
};

Ratios ratiosOf(const lisketh::ComparisonTableWindow* t)
{
    const ProportionalLayout& l = t->layout();
    return {l.innerScaleWidth() / l.DesignWidth, l.innerScaleHeight() / l.DesignHeight,
            t->centralWidget()->height() / l.innerScaleHeight()};
}

}  // namespace

class TableLayoutTest : public LiskethComparisonsTest {
protected:
    lisketh::ComparisonTableWindow* repeatedTable()
    {
        lisketh::ComparisonSetupWindow* w = setUp(true, {3, 3, 3, 3, 3, 3, 3}, kSevenTreatments);
        if (!w)
            return nullptr;
        chooseComparisons(w, 6);
        // Helmert's contrasts: each treatment against those before it.
        for (int j = 1; j <= 6; ++j) {
            QStringList set;
            for (int i = 0; i < 7; ++i)
                set << QString::number(i < j ? 1 : i == j ? -j : 0);
            if (j == 6)
                prompts.answer(MsgBoxAnswer::OK);
            enter(w, set);
        }
        w->ComputeButton->click();
        Settle();
        return tableWindow();
    }
    Loaded loaded(const lisketh::ComparisonTableWindow* t) const
    {
        const double scale = program->shell.layout.LayoutScale;
        return {scale, double(QFontMetrics(t->tableGrid->font()).horizontalAdvance(QLatin1Char('W'))),
                double(QFontMetrics(t->coefficientGrid->font()).horizontalAdvance(QLatin1Char('W'))),
                scale * 1.1 * QFontMetrics(t->font()).height()};
    }
    // The rows' height in pixels for the window's present size: the
    // designed height times hr in whole pixels, or the grid's text and its
    // line where they need more.
    static int expectedRowHeight(const lisketh::ComparisonTableWindow* t, const FlexGrid* g, const Loaded& l)
    {
        return std::max(int(std::lround(ratiosOf(t).hr * l.rowPixels)), QFontMetrics(g->font()).height() + 1);
    }
    // Every row of `g`, its heading too, at the expected height.
    static void expectRows(const lisketh::ComparisonTableWindow* t, const FlexGrid* g, const Loaded& l)
    {
        const int row = expectedRowHeight(t, g, l);
        EXPECT_EQ(g->horizontalHeader()->height(), row) << "heading";
        for (int r = 0; r < g->rowCount(); ++r)
            EXPECT_EQ(g->rowHeight(r), row) << "row " << r + 1;
        EXPECT_GE(row, QFontMetrics(g->font()).height() + 1);
    }
    static void resize(lisketh::ComparisonTableWindow* t, QSize size)
    {
        t->resize(size);
        Settle();
        ASSERT_EQ(t->size(), size);
    }

    // The table view's places (see the top of the file); `asLoaded` for
    // the load's own heights. Gives whether the table scrolls.
    static bool expectTable(const lisketh::ComparisonTableWindow* t, const Loaded& l, bool asLoaded)
    {
        const FlexGrid* g = t->tableGrid;
        const auto [wr, hr, pixelsPerUnit] = ratiosOf(t);
        const double top = hr * l.pixels(600);
        const double graph = hr * l.pixels(1.1 * (600 + 1.5 * 2175));
        expectRows(t, g, l);
        const int rowHeight = expectedRowHeight(t, g, l);
        const double whole = std::max<double>(rowsHeight(g), (g->Rows() + 0.8) * rowHeight);
        const bool cut = top + whole > graph + 1;
        const double passHeight = cut ? 0.99 * (graph - top) : whole;
        const double height = asLoaded && !cut ? (g->Rows() + 1.3) * rowHeight + 20 * pixelsPerUnit : passHeight;
        EXPECT_NEAR(g->y(), top, 1.0);
        EXPECT_NEAR(g->height(), height, 2.0);
        EXPECT_EQ(g->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn, cut);
        if (!cut) {
            EXPECT_GE(g->height(), rowsHeight(g));
        }

        // The scaled columns and grid in whole pixels, narrowed together
        // when the grid is too narrow for the columns and the allowance.
        const double u = 0.43 * l.tableW;
        constexpr std::array<double, 6> units{22, 6, 16, 15, 10, 8};
        std::array<long, 6> widths{};
        long columns = 0;
        for (int c = 0; c < 6; ++c)
            columns += widths[size_t(c)] = std::lround(wr * (units[size_t(c)] * u));
        long width = std::lround(wr * (80 * u));
        const int allowance = cut ? 25 : 10;
        if (width < columns + allowance) {
            const double factor = double(width) / double(columns + allowance);
            columns = 0;
            for (long& w : widths)
                columns += w = std::lround(factor * double(w));
            width = columns + allowance;
        }
        // Then the least change that shows every text whole: a column too
        // narrow takes just its text's width and margins, the pixels from
        // the columns with room to spare where the grid has none left, and
        // the grid widens only when the texts together need more. A column
        // wide enough is never widened.
        double lacking = 0;
        double needed = 0;
        for (int c = 0; c < 6; ++c) {
            const double text = textWidth(g, c);
            lacking += std::max(0.0, text - double(widths[size_t(c)]));
            needed += text;
            if (text > double(widths[size_t(c)])) {
                EXPECT_EQ(g->columnWidth(c), text) << "column " << c;
            } else {
                EXPECT_LE(g->columnWidth(c), widths[size_t(c)]) << "column " << c;
                EXPECT_GE(g->columnWidth(c), text) << "column " << c;
            }
        }
        const double room = double(width - allowance);
        const double columnsShown =
            double(columns) + lacking <= room ? double(columns) + lacking : std::max(room, needed);
        EXPECT_NEAR(columnsWidth(g), columnsShown, 4.0);
        EXPECT_NEAR(g->width(), std::max(double(width), needed + allowance), 4.0);
        EXPECT_NEAR(g->x(), (t->width() - g->width()) / 2.0, 1.0);
        const QStringList cutCells = CutOffCells(*g, g->Cols());
        EXPECT_TRUE(cutCells.isEmpty()) << cutCells.join(QStringLiteral(" | ")).toStdString();

        // The load puts the buttons below the table as its own layout pass
        // left it, before it gives the table its final height.
        const double buttons = 1.1 * (g->y() + (asLoaded ? passHeight : g->height()));
        EXPECT_NEAR(t->GraphButton->y(), buttons, 1.5);
        EXPECT_EQ(t->ReturnButton->y(), t->GraphButton->y());
        EXPECT_NEAR(t->RestartButton->y(), hr * l.pixels(5205), 1.0);
        EXPECT_LE(t->GraphButton->geometry().bottom(), t->RestartButton->y());
        return cut;
    }

    void expectCoefficientView(int groups, bool scrolls);
    // The coefficient view's places (see the top of the file).
    // Gives whether the rows run past New Problem and whether the columns
    // run past the window's right edge.
    static std::pair<bool, bool> expectCoefficients(const lisketh::ComparisonTableWindow* t, const Loaded& l,
                                                    bool asLoaded)
    {
        const FlexGrid* g = t->coefficientGrid;
        const auto [wr, hr, pixelsPerUnit] = ratiosOf(t);
        EXPECT_NEAR(g->x(), wr * l.pixels(360), 1.0);
        EXPECT_NEAR(g->y(), hr * l.pixels(3360), 1.0);
        EXPECT_NEAR(t->ReturnButton->y(), hr * l.pixels(2880), 1.0);
        EXPECT_GT(g->y(), t->ReturnButton->geometry().bottom());
        EXPECT_NEAR(t->RestartButton->y(), hr * l.pixels(5205), 1.0);

        // Ending above New Problem; rows that do not fit there scroll.
        expectRows(t, g, l);
        const int rowHeight = expectedRowHeight(t, g, l);
        const double height = asLoaded ? (g->Rows() + 1.3) * rowHeight + 20 * pixelsPerUnit : (g->Rows() + 1.0) * rowHeight;
        const double room = t->RestartButton->y() - g->y();
        EXPECT_NEAR(g->height(), std::min(height, room), 2.0);
        EXPECT_LE(g->geometry().bottom(), t->RestartButton->y());
        if (rowsHeight(g) <= room) {
            EXPECT_GE(g->height(), rowsHeight(g));
        } else {
            EXPECT_TRUE(g->verticalScrollBar()->isVisible());
        }

        // Each column its scaled width in whole pixels, or its texts' and
        // their margins where they need more.
        const double u = 0.43 * l.coefficientW;
        double columns = 0;
        for (int c = 0; c < g->Cols(); ++c) {
            const double scaled = double(std::lround(wr * ((c == 0 ? 8 : 7) * u)));
            const double width = std::max(scaled, textWidth(g, c));
            EXPECT_EQ(g->columnWidth(c), width) << "column " << c;
            columns += width;
        }
        const double group = g->Cols() > 1 ? g->columnWidth(1) : 0.0;
        // Ending at the window's right edge; columns that do not fit there
        // scroll.
        const double roomWidth = t->centralWidget()->width() - g->x();
        EXPECT_NEAR(g->width(), std::min(columns + 0.4 * group, roomWidth), g->Cols() * 2.5);
        const bool wide = columns + 0.4 * group > roomWidth;
        if (wide) {
            EXPECT_TRUE(g->horizontalScrollBar()->isVisible());
        }
        const QStringList cutCells = CutOffCells(*g, g->Cols());
        EXPECT_TRUE(cutCells.isEmpty()) << cutCells.join(QStringLiteral(" | ")).toStdString();
        return {rowsHeight(g) > room, wide};
    }
};

// The table as loaded, then at each size; sixteen rows do not fit above
// Show Graph in the smaller windows and scroll, and the columns narrow for
// the scroll bar.
TEST_F(TableLayoutTest, ATallTableScrollsAboveShowGraphAtEverySize)
{
    start();
    lisketh::ComparisonTableWindow* t = repeatedTable();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->tableGrid->Rows(), 16);
    EXPECT_EQ(t->tableGrid->TextMatrix(15, 0), "Total");
    const Loaded l = loaded(t);
    {
        SCOPED_TRACE("as loaded");
        EXPECT_TRUE(expectTable(t, l, true));
    }
    for (const QSize size : kResizes) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        resize(t, size);
        const bool cut = expectTable(t, l, false);
        if (size.width() < 1000) {
            EXPECT_TRUE(cut);
        }
    }
}

// Three groups, one comparison: five rows that fit at every size, the
// grid as wide as scaled and the buttons close below it.
TEST_F(TableLayoutTest, AShortTableShowsWholeAtEverySize)
{
    lisketh::ComparisonSetupWindow* w = setUp(false, {3, 3, 3}, kThreeByThree);
    ASSERT_NE(w, nullptr);
    lisketh::ComparisonTableWindow* t = computeOneComparison(w, {"1", "-1", "0"});
    ASSERT_NE(t, nullptr);
    const Loaded l = loaded(t);
    {
        SCOPED_TRACE("as loaded");
        EXPECT_FALSE(expectTable(t, l, true));
    }
    for (const QSize size : kResizes) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        resize(t, size);
        EXPECT_FALSE(expectTable(t, l, false));
    }
}

// The coefficients of trend components over `groups` independent groups
// of three, as loaded and at each size: the grid stays below Return, which
// stays at its scaled place; with `scrolls`, its rows run past New Problem
// and its columns past the window's right edge at every size.
void TableLayoutTest::expectCoefficientView(int groups, bool scrolls)
{
    lisketh::ComparisonTableWindow* t = showTrendCoefficients(groups, 3);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->view(), lisketh::ComparisonView::Coefficients);
    ASSERT_EQ(t->coefficientGrid->Rows(), groups);
    const Loaded l = loaded(t);
    {
        SCOPED_TRACE("as loaded");
        EXPECT_EQ(expectCoefficients(t, l, true), std::make_pair(scrolls, scrolls));
    }
    for (const QSize size : kResizes) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        resize(t, size);
        EXPECT_EQ(expectCoefficients(t, l, false), std::make_pair(scrolls, scrolls));
    }
}

// Four sets over five groups fit above New Problem, with or without the
// blank row below them.
TEST_F(TableLayoutTest, TheCoefficientGridKeepsItsPlaceBelowReturnAtEverySize)
{
    expectCoefficientView(5, false);
}

// Fifteen sets over sixteen groups run past New Problem and past the
// window's right edge, and scroll.
TEST_F(TableLayoutTest, ManyCoefficientSetsScrollWithinTheWindow)
{
    expectCoefficientView(16, true);
}

// The researcher's road: the table, back to the set-up, the coefficients
// over the still shown set-up, a resize, Return, the coefficients again,
// and a second problem from their New Problem. Each showing loads the window afresh at its
// designed size and places; nothing of a resize carries to the next.
TEST_F(TableLayoutTest, EachShowingStartsFromTheDesignedLayout)
{
    lisketh::ComparisonSetupWindow* w = setUp(false, {3, 3, 3}, kThreeByThree);
    ASSERT_NE(w, nullptr);
    lisketh::ComparisonTableWindow* t = computeOneComparison(w, {"1", "-1", "0"});
    ASSERT_NE(t, nullptr);
    const QSize designed = t->size();
    expectTable(t, loaded(t), true);
    t->ReturnButton->click();
    Settle();
    ASSERT_TRUE(w->isVisible());

    w->DisplayButton->click();
    Settle();
    t = tableWindow();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(t->size(), designed);
    const Loaded l = loaded(t);
    expectCoefficients(t, l, true);
    resize(t, QSize(606, 416));
    {
        SCOPED_TRACE("coefficients at 606 x 416");
        expectCoefficients(t, l, false);
    }
    t->ReturnButton->click();
    Settle();
    EXPECT_EQ(tableWindow(), nullptr);
    ASSERT_TRUE(w->isVisible());
    w->DisplayButton->click();
    Settle();
    t = tableWindow();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->size(), designed);
    {
        SCOPED_TRACE("coefficients again");
        expectCoefficients(t, loaded(t), true);
    }

    // A new problem of five treatments from the coefficients' New Problem.
    prompts.answer(MsgBoxAnswer::No);  // the scores are not saved
    t->RestartButton->click();
    Settle();
    EXPECT_EQ(tableWindow(), nullptr);
    form = program->startWindow;
    ASSERT_NE(form, nullptr);
    prompts.clear();
    t = repeatedTable();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->size(), designed);
    ASSERT_EQ(t->tableGrid->Rows(), 16);
    const Loaded second = loaded(t);
    {
        SCOPED_TRACE("second problem as loaded");
        EXPECT_TRUE(expectTable(t, second, true));
    }
    resize(t, QSize(606, 416));
    {
        SCOPED_TRACE("second problem at 606 x 416");
        EXPECT_TRUE(expectTable(t, second, false));
    }
}
