// Quendle's two-way tables from the grid: the shared cell means window on
// the pairs of between factors, its cells and marginals against means
// summed here from the typed scores, whose subjects give unequal numbers
// of scores.

#include "tests/programs/quendle/quendletest.h"

#include "tests/support/whenshown.h"

#include "common/plot/pairselectiondialog.h"
#include "common/results/cellmeanswindow.h"
#include "platform/flexgrid.h"
#include "tests/support/largescreen.h"
#include "tests/support/restoredlook.h"
#include "tests/support/screensizes.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QScrollBar>

#include <utility>

namespace {

using startwindowdriver::Settle;

// A score for grid row r: irregular, so that no two cells share a mean.
double ScoreOfRow(int r)
{
    return 3 + (r * 37) % 19 + 0.25 * (r % 4);
}

// A time in ms for grid row r: five digits before the point.
double FiveDigitScoreOfRow(int r)
{
    return 19000 + 100 * ScoreOfRow(r);
}

// The long factor names a user gave a 9 x 9 design: the column factor's
// of 57 characters, which fits on its line over the table, and of 177,
// which wraps onto lines over it; the row factor's, which wraps beside the
// table.
const QString kLongColumnNames[] = {
    QStringLiteral("Number of practice trials completed before the first test"),
    QStringLiteral("Number of practice trials completed before the first test counted over every session of the"
                   " training week with the warm-up trials and the trials repeated after an error included"),
};
const QString kLongRowName = QStringLiteral("Intensity of the masking noise delivered through both ears");

class QuendleCellMeansTest : public QuendleTest {
protected:
    // The design opened (its factors given `names` where there are any),
    // every score typed and accepted.
    DataGridWindow* enter(const QuendleDesign& d, const QStringList& names = {})
    {
        design_ = d;
        rows_ = GridOrderOf(d);
        grid = openGrid(d, names);
        if (!grid)
            return nullptr;
        skipOutlierCheck();
        for (int r = 0; r < rows_.size(); ++r)
            typeKeys(grid, QString::number(scoreOf_(r)) + QLatin1Char('\r'));
        grid->DataOK->click();
        return grid;
    }
    template <class T>
    void whenShown(std::function<void(T*)> act)
    {
        WhenShown<T>([this] { return program->shell.windows.find<T>(); }, std::move(act), &timers_);
    }
    CellMeansWindow* showTables()
    {
        QTest::mouseClick(grid->Tables, Qt::LeftButton);
        Settle();
        return program->shell.windows.find<CellMeansWindow>();
    }

    // The mean of every typed score whose levels match the given (factor,
    // level) conditions.
    double meanOf(std::initializer_list<std::pair<int, int>> where) const
    {
        return MeanOfRows(rows_, scoreOf_, where);
    }
    static double shown(CellMeansWindow* table, int row, int column)
    {
        QString text = table->Means->TextMatrix(row, column).trimmed();
        if (text.startsWith('(') && text.endsWith(')'))
            text = text.mid(1, text.size() - 2);
        bool ok = false;
        const double value = text.toDouble(&ok);
        EXPECT_TRUE(ok) << "row " << row << " column " << column << ": " << text.toStdString();
        return value;
    }

    // The table on show for the pair (columns, rows): each cell, each
    // marginal, within the rounding to two decimals.
    void expectTable(CellMeansWindow* table, int columns, int rows)
    {
        SCOPED_TRACE(testing::Message() << "columns " << columns << ", rows " << rows);
        const int k = design_.levels[columns - 1];
        const int m = design_.levels[rows - 1];
        ASSERT_EQ(table->Means->Cols(), k + 2);
        ASSERT_EQ(table->Means->Rows(), m + 2);
        const double tolerance = 0.005 + 1e-9;
        for (int j = 1; j <= k; ++j) {
            for (int i = 1; i <= m; ++i)
                EXPECT_NEAR(shown(table, i, j), meanOf({{columns, j}, {rows, i}}), tolerance)
                    << "column " << j << " row " << i;
            EXPECT_NEAR(shown(table, m + 1, j), meanOf({{columns, j}}), tolerance) << "column " << j;
        }
        for (int i = 1; i <= m; ++i)
            EXPECT_NEAR(shown(table, i, k + 1), meanOf({{rows, i}}), tolerance) << "row " << i;
        EXPECT_EQ(table->Means->TextMatrix(m + 1, k + 1), "");
    }

    // The cell means of a 9 x 9 design under the label "Walk B", its
    // factors named `columnName` and `rowName`, its scores of five digits.
    CellMeansWindow* showLongNamedTable(const QString& columnName, const QString& rowName)
    {
        scoreOf_ = FiveDigitScoreOfRow;
        restart();
        start();
        startwindowdriver::TypeInto(form->problemLabelBox, QStringLiteral("Walk B"));
        if (!enter({{9, 9}, 2, {1, 1}}, {columnName, rowName}))
            return nullptr;
        return showTables();
    }

    DataGridWindow* grid = nullptr;
    double (*scoreOf_)(int) = ScoreOfRow;
    QuendleDesign design_;
    QList<GridRowLevels> rows_;
    QObject timers_;
};

}  // namespace

TEST_F(QuendleCellMeansTest, TwoFactorsShowTheirSinglePairAndReturnToTheGridUnchanged)
{
    ASSERT_NE(enter({{2, 3}, 3, {1, 3, 2}}), nullptr);
    const Design before = design();
    const std::vector<double> scores = CurrentScores(program->problem);
    CellMeansWindow* table = showTables();
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(grid->isVisible());
    EXPECT_EQ(program->shell.windows.find<PairSelectionDialog>(), nullptr);
    EXPECT_EQ(table->windowTitle(), "Cell Means");
    // The only pair: Next Set is neither enabled nor shown.
    EXPECT_FALSE(table->Nextpair->isEnabled());
    EXPECT_FALSE(table->Nextpair->isVisible());
    // Factor 1 has fewer levels: it runs across.
    EXPECT_EQ(pairOnShow(), std::make_pair(1, 2));
    expectTable(table, 1, 2);
    // The level numbers stand after a blank.
    EXPECT_EQ(table->Means->TextMatrix(0, 1), " 1");
    EXPECT_EQ(table->Means->TextMatrix(0, 2), " 2");
    EXPECT_EQ(table->Means->TextMatrix(3, 0), " 3");
    EXPECT_TRUE(messageBoxes().isEmpty());

    table->CancelButton->click();
    Settle();
    EXPECT_EQ(program->shell.windows.find<CellMeansWindow>(), nullptr);
    EXPECT_TRUE(grid->isVisible());
    EXPECT_EQ(design().NumFactors, before.NumFactors);
    EXPECT_EQ(design().FactorLevels, before.FactorLevels);
    EXPECT_EQ(design().FactorNames, before.FactorNames);
    EXPECT_EQ(design().ScoresPerSubject, before.ScoresPerSubject);
    EXPECT_EQ(CurrentScores(program->problem), scores);
}

TEST_F(QuendleCellMeansTest, ThreeFactorsStepThroughAllPairsAveragedOverTheThird)
{
    ASSERT_NE(enter({{3, 2, 2}, 2, {2, 1}}), nullptr);
    QStringList offered;
    whenShown<PairSelectionDialog>([&offered](PairSelectionDialog* dialog) {
        for (int row = 0; row < dialog->choiceList->count(); ++row)
            offered << dialog->choiceList->item(row)->text();
        dialog->choiceList->item(0)->setSelected(true);
        dialog->OKButton->click();
    });
    CellMeansWindow* table = showTables();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(offered.size(), 4);
    EXPECT_EQ(offered[0], "All pairs");
    EXPECT_TRUE(table->Nextpair->isEnabled());
    // Factor 1 has more levels than factor 2: the pair is turned round.
    EXPECT_EQ(pairOnShow(), std::make_pair(2, 1));
    expectTable(table, 2, 1);
    for (const std::pair<int, int>& next : {std::make_pair(1, 3), std::make_pair(2, 3)}) {
        table->Nextpair->click();
        Settle();
        ASSERT_EQ(pairOnShow(), next);
        expectTable(table, next.first, next.second);
    }
    EXPECT_TRUE(messageBoxes().isEmpty());
    // Past the last pair: the message once, Next Set disabled and Return
    // to Grid focused, the table kept.
    prompts.answer(MsgBoxAnswer::OK);
    table->Nextpair->click();
    Settle();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Cell Means");
    EXPECT_EQ(messageBoxes()[0].prompt, "The requested set of cell means has been shown.");
    EXPECT_FALSE(table->Nextpair->isEnabled());
    EXPECT_EQ(table->focusWidget(), table->CancelButton);
    EXPECT_EQ(pairOnShow(), std::make_pair(2, 3));
    expectTable(table, 2, 3);
}

// The first table (factor 2 across: two data columns, then the marginal
// column) fits the grid; Next Set keeps the grid as it is and gives every
// column the table at load had its share of the grid's width, so columns 1
// to 3 keep their widths; column 4, new, is the marginal column, as wide as
// a cell showing "Marginal " (the text and the grid's margin on either
// side of it) with column 0.
TEST_F(QuendleCellMeansTest, NextSetKeepsTheFittedGridAndTheColumnsShares)
{
    ASSERT_NE(enter({{3, 2, 2}, 2, {2, 1}}), nullptr);
    whenShown<PairSelectionDialog>([](PairSelectionDialog* dialog) {
        dialog->choiceList->item(0)->setSelected(true);
        dialog->OKButton->click();
    });
    CellMeansWindow* table = showTables();
    ASSERT_NE(table, nullptr);
    FlexGrid* grid = table->Means;
    ASSERT_EQ(grid->Cols(), 4);
    const double twips = grid->twipsPerPixelX();
    double columns = 0;
    std::vector<int> loaded;
    for (int c = 0; c < grid->Cols(); ++c) {
        loaded.push_back(grid->ColWidth(c));
        columns += grid->ColWidth(c);
    }
    // Each data column 0.15 of the grid as designed: the grid, narrower
    // once fitted, holds them at 1.46 times the columns' width.
    EXPECT_NEAR(grid->width() * twips, 1.46 * columns, twips);
    EXPECT_EQ(loaded[1], loaded[2]);
    const QSize fitted = grid->size();

    table->Nextpair->click();
    Settle();
    ASSERT_EQ(pairOnShow(), std::make_pair(1, 3));
    ASSERT_EQ(grid->Cols(), 5);
    EXPECT_EQ(grid->size(), fitted);
    for (int c = 1; c <= 3; ++c)
        EXPECT_NEAR(grid->ColWidth(c), loaded[size_t(c)], 1) << "column " << c;
    const int marginal = QFontMetrics(grid->font()).horizontalAdvance(QStringLiteral("Marginal "))
                         + 2 * CellTextMargin(*grid);
    EXPECT_NEAR(grid->columnWidth(0), marginal, 1);
    EXPECT_NEAR(grid->columnWidth(4), marginal, 1);
    EXPECT_EQ(grid->ColWidth(4), grid->ColWidth(0));
}

TEST_F(QuendleCellMeansTest, ThreeFactorsShowOnlyTheChosenPair)
{
    ASSERT_NE(enter({{2, 2, 3}, 3, {3, 1}}), nullptr);
    whenShown<PairSelectionDialog>([](PairSelectionDialog* dialog) {
        dialog->choiceList->item(3)->setSelected(true);  // the pair of factors 2 and 3
        dialog->OKButton->click();
    });
    CellMeansWindow* table = showTables();
    ASSERT_NE(table, nullptr);
    // One pair chosen of three: Next Set is shown, disabled.
    EXPECT_FALSE(table->Nextpair->isEnabled());
    EXPECT_TRUE(table->Nextpair->isVisible());
    EXPECT_EQ(pairOnShow(), std::make_pair(2, 3));
    expectTable(table, 2, 3);
}

TEST_F(QuendleCellMeansTest, ACancelledPairSelectionKeepsTheGrid)
{
    ASSERT_NE(enter({{2, 2, 2}, 2, {1, 2}}), nullptr);
    whenShown<PairSelectionDialog>([](PairSelectionDialog* dialog) { dialog->CancelButton->click(); });
    EXPECT_EQ(showTables(), nullptr);
    EXPECT_TRUE(grid->isVisible());
}

// Times of five digits in a 9 x 9 design whose factors have long names,
// under the label "Walk B": on a screen of each size the screen tests run
// on, as the window opened, maximized and restored, every mean and every
// marginal mean shows whole (the grid scrolling to the columns and rows it
// cannot show at once), and the table stands clear of the label and of
// Return to Grid under it. The column factor's name of 57 characters fits
// on its line over the table; one of 177 wraps onto lines that the row
// factor's name and the table make room for.
TEST_F(QuendleCellMeansTest, ScreenSizesShowFiveDigitMeansOfALargeTableWhole)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    for (const QString& name : kLongColumnNames) {
        SCOPED_TRACE(name.size());
        CellMeansWindow* table = showLongNamedTable(name, kLongRowName);
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->headingLabel->text(), "Walk B");
        ASSERT_EQ(table->columnFactorLabel->text(), name);
        expectTable(table, 1, 2);
        ExpectWholeOpenedAndMaximized(table, "the cell means of 9 x 9");
    }
}

// On a screen of each size the screen tests run on, the table of 9 x 9
// with the long names maximized and restored comes back in the fit a
// resize gives it, exactly as a resize to its size shows it, pixel for
// pixel, and the names stay in a readable font: never below their size as
// the window opened, maximized or restored.
TEST_F(QuendleCellMeansTest, ScreenSizesRestoreTheLongNamedTableAsAResizeShowsIt)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    for (const QString& name : kLongColumnNames) {
        SCOPED_TRACE(name.size());
        CellMeansWindow* table = showLongNamedTable(name, kLongRowName);
        ASSERT_NE(table, nullptr);
        restoredlook::expectRestoredAsShown(*table, {table->rowFactorLabel, table->columnFactorLabel});
    }
}

// On a screen of each size the screen tests run on, the table of 9 x 9 as
// opened, maximized and restored, scrolled to its top as it is shown: the
// Marginal row stands whole in the grid's view, above its foot and its
// scroll bar.
TEST_F(QuendleCellMeansTest, ScreenSizesShowTheMarginalRowWholeInTheGrid)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    CellMeansWindow* table = showLongNamedTable(kLongColumnNames[0], kLongRowName);
    ASSERT_NE(table, nullptr);
    CheckOpenedMaximizedAndRestored(table, "the cell means of 9 x 9", [table](const std::string& where) {
        FlexGrid& grid = *table->Means;
        ASSERT_EQ(grid.TextMatrix(grid.Rows() - 1, 0), "Marginal");
        const QModelIndex marginal = grid.model()->index(grid.model()->rowCount() - 1, 1);
        const QRect shown = grid.visualRect(marginal);
        EXPECT_TRUE(grid.viewport()->rect().contains(shown))
            << where << ": the Marginal row at " << shown.y() << " to " << shown.bottom() << " in a view "
            << grid.viewport()->height() << " pixels high";
    });
}
