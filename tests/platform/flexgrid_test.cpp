// The grid control: shape, texts, the current cell outside the fixed cells,
// scrolling by top row, sizes in twips and the key and mouse events.

#include "platform/basicerror.h"
#include "platform/flexgrid.h"
#include "platform/flexgridmodel.h"
#include "tests/support/errornumber.h"

#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A grid of `rows` x 3 with two fixed columns, shown on the screen.
struct ShownGrid {
    explicit ShownGrid(int rows, int fixedCols = 2)
    {
        grid.resize(300, 200);
        grid.setCols(3);
        grid.setRows(rows);
        grid.setFixedCols(fixedCols);
        grid.show();
        QTest::qWait(1);
    }
    FlexGrid grid;
};

}  // namespace

TEST(FlexGrid, KeepsTextsByRowAndColumn)
{
    FlexGrid grid;
    grid.setCols(5);
    grid.setRows(12);
    EXPECT_EQ(grid.Rows(), 12);
    EXPECT_EQ(grid.Cols(), 5);
    grid.setTextMatrix(11, 4, QStringLiteral("3.5"));
    EXPECT_EQ(grid.TextMatrix(11, 4), QStringLiteral("3.5"));
    EXPECT_EQ(grid.TextMatrix(0, 0), QString());  // never written
    EXPECT_EQ(errorNumberOf([&] { grid.TextMatrix(12, 0); }), FlexGrid::InvalidRowValue);
    EXPECT_EQ(errorNumberOf([&] { grid.setTextMatrix(0, 5, {}); }), FlexGrid::InvalidColValue);
}

// A text far longer than any column is wide keeps all its characters in the
// cell; the cell shows its first ones only.
TEST(FlexGrid, AVeryLongTextIsKeptWholeAndShownInPart)
{
    FlexGrid grid;
    grid.setCols(1);
    grid.setRows(2);
    const QString digits = QString(100000, QLatin1Char('9'));
    grid.setTextMatrix(1, 0, digits);
    EXPECT_EQ(grid.TextMatrix(1, 0), digits);
    const QModelIndex cell = grid.model()->index(1 - grid.FixedRows(), 0);
    EXPECT_EQ(grid.model()->data(cell, Qt::DisplayRole).toString(), digits.left(FlexGridModel::kLongestShownText));
}

// A cell written with the number its text shows keeps the number until its
// text is written again, by any means, or its row leaves the grid.
TEST(FlexGrid, ACellKeepsTheNumberItsTextWasWrittenFor)
{
    FlexGrid grid;
    grid.setCols(2);
    grid.setRows(3);
    grid.setTextMatrix(0, 1, QStringLiteral("0.00"), 0.0004);
    grid.setTextMatrix(1, 1, QStringLiteral("0.693"), 0.6931471805599453);
    grid.setTextMatrix(2, 1, QStringLiteral("0.50"), 0.5);
    EXPECT_EQ(grid.CellNumber(0, 1), 0.0004);
    EXPECT_EQ(grid.CellNumber(1, 1), 0.6931471805599453);
    EXPECT_EQ(grid.CellNumber(0, 0), std::nullopt);

    grid.setTextMatrix(0, 1, QStringLiteral("0.00"));  // the same text, typed
    EXPECT_EQ(grid.CellNumber(0, 1), std::nullopt);
    grid.setRow(1);
    grid.setCol(1);
    grid.setText(QStringLiteral("0.7"));
    EXPECT_EQ(grid.CellNumber(1, 1), std::nullopt);

    grid.setRows(2);
    grid.setRows(3);
    EXPECT_EQ(grid.TextMatrix(2, 1), QString());
    EXPECT_EQ(grid.CellNumber(2, 1), std::nullopt);

    // A column that follows a rule shows the rule's texts, with no number.
    grid.setTextMatrix(0, 1, QStringLiteral("0.00"), 0.0004);
    grid.setColumnTexts(1, [](int row) { return QString::number(row); });
    EXPECT_EQ(grid.CellNumber(0, 1), std::nullopt);
    EXPECT_EQ(errorNumberOf([&] { grid.CellNumber(3, 1); }), FlexGrid::InvalidRowValue);
}

TEST(FlexGrid, AFixedRowIsTheHeadingAndKeepsItsTexts)
{
    FlexGrid grid;
    grid.setCols(3);
    grid.setRows(4);
    grid.setTextMatrix(0, 1, QStringLiteral("df"));
    grid.setTextMatrix(1, 1, QStringLiteral("2"));
    grid.setFixedRows(1);
    EXPECT_EQ(grid.Rows(), 4);  // the heading counts as a row
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.TextMatrix(0, 1), QStringLiteral("df"));
    EXPECT_EQ(grid.horizontalHeaderItem(1)->text(), QStringLiteral("df"));
    EXPECT_EQ(grid.horizontalHeaderItem(0)->text(), QString());  // not a column number
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("2"));
    EXPECT_EQ(grid.Row(), 1);  // the current cell is below the heading
    EXPECT_EQ(errorNumberOf([&] { grid.setRow(0); }), FlexGrid::InvalidRowValue);
}

TEST(FlexGrid, TheCurrentCellStaysOutOfTheFixedColumns)
{
    ShownGrid shown(5);
    FlexGrid& grid = shown.grid;
    EXPECT_EQ(errorNumberOf([&] { grid.setCol(1); }), FlexGrid::InvalidColValue);
    grid.setRow(3);
    EXPECT_EQ(grid.Col(), 2);
    grid.setText(QStringLiteral("7"));
    EXPECT_EQ(grid.TextMatrix(3, 2), QStringLiteral("7"));
    // A click on a fixed cell makes the row's first free cell current.
    const QRect fixedCell = grid.visualRect(grid.model()->index(1, 0));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, fixedCell.center());
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.RowSel(), 1);
    // Left from the first free column goes nowhere.
    QTest::keyClick(&grid, Qt::Key_Left);
    EXPECT_EQ(grid.Col(), 2);
}

TEST(FlexGrid, TopRowScrollsAndRefusesRowsItDoesNotHave)
{
    ShownGrid shown(100);
    FlexGrid& grid = shown.grid;
    grid.setTopRow(13);
    EXPECT_EQ(grid.TopRow(), 13);
    grid.setRow(50);  // setting the current row does not scroll
    EXPECT_EQ(grid.TopRow(), 13);
    EXPECT_EQ(errorNumberOf([&] { grid.setTopRow(100); }), FlexGrid::InvalidRowValue);
    EXPECT_EQ(errorNumberOf([&] { grid.setTopRow(-1); }), FlexGrid::InvalidRowValue);
}

TEST(FlexGrid, WidthsAndHeightsAreInTwips)
{
    FlexGrid grid;
    grid.setCols(2);
    grid.setRows(2);
    // 15 twips to the pixel on the test screen (96 dots per inch).
    grid.setColWidth(1, 1250);
    EXPECT_EQ(grid.ColWidth(1), 1250);
    EXPECT_EQ(grid.columnWidth(1), 83);
    grid.setRowHeight(1, 450);
    EXPECT_EQ(grid.RowHeight(1), 450);
    EXPECT_EQ(grid.rowHeight(1), 30);
    // The heading row too, whatever its font asks for.
    grid.setFixedRows(1);
    grid.setRowHeight(0, 150);
    EXPECT_EQ(grid.RowHeight(0), 150);
    EXPECT_EQ(grid.horizontalHeader()->maximumHeight(), 10);
}

TEST(FlexGrid, KeyDownComesFirstAndCanStopTheGridsOwnMove)
{
    ShownGrid shown(10);
    FlexGrid& grid = shown.grid;
    grid.setRow(4);
    QList<int> downs;
    QList<int> presses;
    bool stopArrows = false;
    QObject::connect(&grid, &FlexGrid::KeyDown, [&](int& code, int) {
        downs << code;
        if (stopArrows)
            code = 0;
    });
    QObject::connect(&grid, &FlexGrid::KeyPress, [&](int& ascii) { presses << ascii; });

    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.Row(), 5);
    stopArrows = true;
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.Row(), 5);
    QTest::keyClick(&grid, Qt::Key_5);
    QTest::keyClick(&grid, Qt::Key_Period);
    QTest::keyClick(&grid, Qt::Key_Return);
    QTest::keyClick(&grid, Qt::Key_Backspace);
    QTest::keyClick(&grid, Qt::Key_Delete);
    // Key codes: Down 40, "5" 53, "." 190, Enter 13, Backspace 8, Delete 46;
    // characters: "5" 53, "." 46, Enter 13, Backspace 8; Delete types none.
    EXPECT_EQ(downs, (QList<int>{40, 40, 53, 190, 13, 8, 46}));
    EXPECT_EQ(presses, (QList<int>{53, 46, 13, 8}));
}

TEST(FlexGrid, AClickReportsMouseUpThenClick)
{
    ShownGrid shown(5, 1);
    FlexGrid& grid = shown.grid;
    QStringList events;
    QObject::connect(&grid, &FlexGrid::MouseUp,
                     [&](int button, int, double, double) { events << QString::number(button); });
    QObject::connect(&grid, &FlexGrid::Click, [&] { events << QStringLiteral("click"); });
    const QRect cell = grid.visualRect(grid.model()->index(2, 1));
    QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, cell.center());
    EXPECT_EQ(grid.Row(), 0);  // the right button does not move the cursor
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(events, (QStringList{QStringLiteral("2"), QStringLiteral("1"),
                                   QStringLiteral("click")}));
}

TEST(FlexGrid, AlignmentFollowsTheColumn)
{
    FlexGrid grid;
    grid.setCols(2);
    grid.setRows(2);
    grid.setFixedRows(1);
    grid.setColAlignment(1, FlexAlign::RightCenter);
    EXPECT_EQ(grid.ColAlignment(1), FlexAlign::RightCenter);
    EXPECT_EQ(grid.FixedAlignment(1), FlexAlign::RightCenter);  // unless set apart
    grid.setFixedAlignment(1, FlexAlign::CenterCenter);
    EXPECT_EQ(grid.horizontalHeaderItem(1)->textAlignment(),
              int(Qt::AlignHCenter | Qt::AlignVCenter));
    EXPECT_EQ(grid.ColAlignment(0), FlexAlign::General);
}

TEST(FlexGrid, AComputedColumnShowsItsRuleUntilACellIsWritten)
{
    FlexGrid grid;
    grid.setCols(2);
    grid.setRows(6);
    grid.setColumnTexts(0, [](int row) { return QString::number(row % 3 + 1); });
    EXPECT_EQ(grid.TextMatrix(4, 0), QStringLiteral("2"));
    grid.setTextMatrix(4, 0, QStringLiteral("x"));
    grid.setTextMatrix(5, 0, QString());
    EXPECT_EQ(grid.TextMatrix(4, 0), QStringLiteral("x"));
    EXPECT_EQ(grid.TextMatrix(5, 0), QString());  // an empty text is a text too
    EXPECT_EQ(grid.TextMatrix(3, 0), QStringLiteral("1"));
    grid.setTextMatrix(4, 0, QStringLiteral("2"));  // the rule's own text again
    EXPECT_EQ(grid.TextMatrix(4, 0), QStringLiteral("2"));
    grid.setRows(9);  // rows added later follow the rule
    EXPECT_EQ(grid.TextMatrix(8, 0), QStringLiteral("3"));
    EXPECT_EQ(grid.TextMatrix(8, 1), QString());
    EXPECT_EQ(errorNumberOf([&] { grid.setColumnTexts(2, {}); }), FlexGrid::InvalidColValue);
}

TEST(FlexGrid, ColoursStayWithTheirCellWhenTheFirstRowBecomesTheHeading)
{
    FlexGrid grid;
    grid.setCols(2);
    grid.setRows(3);
    grid.setForeColorAt(2, 1, Qt::red);
    EXPECT_EQ(grid.ForeColorAt(2, 1), QColor(Qt::red));
    EXPECT_FALSE(grid.ForeColorAt(1, 1).isValid());  // the grid's own colour
    grid.setFixedRows(1);
    EXPECT_EQ(grid.ForeColorAt(2, 1), QColor(Qt::red));
    grid.setRows(2);  // the coloured row goes with the rows taken away
    grid.setRows(3);
    EXPECT_FALSE(grid.ForeColorAt(2, 1).isValid());
}

TEST(FlexGrid, TheCurrentCellKeepsItsRowWhenTheFirstRowBecomesTheHeading)
{
    FlexGrid grid;
    grid.setCols(2);
    grid.setRows(4);
    grid.setRow(2);
    grid.setCol(1);
    grid.setFixedRows(1);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 1);
}
