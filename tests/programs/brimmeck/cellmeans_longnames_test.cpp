// Brimmeck's cell means window on a large table with long factor names:
// 9 x 9 levels whose means have five digits before the point, reached the
// user's way (the design questions with the problem's label, the scores
// typed into the grid, Tables and the pair chosen).

#include "tests/programs/brimmeck/twowaytest.h"
#include "tests/support/restoredlook.h"
#include "tests/support/screensizes.h"

#include "tests/support/printedpdf.h"

#include "platform/flexgrid.h"

#include <QLabel>
#include <QPageSize>
#include <QRegularExpression>
#include <QScrollBar>

#include <string>
#include <utility>

namespace {

const QString kColumnName = QStringLiteral("Number of practice trials completed before the first test");
const QString kRowName = QStringLiteral("Intensity of the masking noise delivered through both ears");

// Times in ms of a 9 x 9 design, in grid order (the column factor's level
// j changes fastest, the row factor's level i slowest):
// 19000 + 100 j + 10 i + 5 [i a multiple of 3] + 5 [j a multiple of 3].
std::vector<double> fiveDigitScores()
{
    std::vector<double> scores;
    for (int i = 1; i <= 9; ++i)
        for (int j = 1; j <= 9; ++j)
            scores.push_back(19000 + 100 * j + 10 * i + (i % 3 == 0 ? 5 : 0) + (j % 3 == 0 ? 5 : 0));
    return scores;
}

// The Marginal row by hand: the mean over i of column j is
// 19000 + 100 j + 50 + 5 * 3 / 9 + 5 [j a multiple of 3].
const QStringList kColumnMarginals{"(19151.67)", "(19251.67)", "(19356.67)", "(19451.67)", "(19551.67)",
                                   "(19656.67)", "(19751.67)", "(19851.67)", "(19956.67)"};

// Every corner of the grid, scrolled to as the user scrolls, shows whole
// in the grid's view.
void expectEveryCornerReachable(FlexGrid& grid, const std::string& where)
{
    const QAbstractItemModel& model = *grid.model();
    for (const int row : {0, model.rowCount() - 1})
        for (const int column : {0, model.columnCount() - 1}) {
            const QModelIndex cell = model.index(row, column);
            grid.scrollTo(cell);
            QApplication::processEvents();
            EXPECT_TRUE(grid.viewport()->rect().contains(grid.visualRect(cell)))
                << where << ": row " << row << ", column " << column << " not in view";
        }
    grid.scrollToTop();
    grid.horizontalScrollBar()->setValue(0);
}

// The column factor's names the window is tried with: 57 characters, which
// fit on one line beside the label at every size, and 177, which wrap onto
// two lines or more over the table.
const QString kColumnNames[] = {
    kColumnName,
    kColumnName + QStringLiteral(" counted over every session of the training week with the warm-up trials and"
                                 " the trials repeated after an error included"),
};

}  // namespace

class CellMeansLongNamesTest : public TwoWayTest {
protected:
    // The cell means of the two named factors under the label "Walk B".
    CellMeansWindow* showLongNamedTable(const QString& columnName)
    {
        enterData({9, 9}, {columnName, kRowName}, fiveDigitScores(), QStringLiteral("Walk B"));
        choosePairs({1}, false);
        return showTables();
    }
};

// On a screen of each size the screen tests run on, as the window opened,
// maximized and restored: every mean and every marginal mean shows whole
// (a column as wide as its widest text, the grid scrolling to the columns
// it cannot show at once), and the column factor's name stands clear of
// the problem's label beside it and of the table under it, as every other
// text of the window.
TEST_F(CellMeansLongNamesTest, ScreenSizesShowEveryMarginalWholeAndTheNamesClearOfTheLabel)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    for (const QString& columnName : kColumnNames) {
        SCOPED_TRACE(columnName.size());
        CellMeansWindow* table = showLongNamedTable(columnName);
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->headingLabel->text(), "Walk B");
        ASSERT_EQ(table->columnFactorLabel->text(), columnName);
        ASSERT_EQ(table->rowFactorLabel->text(), kRowName);
        FlexGrid* means = table->Means;
        ASSERT_EQ(means->Rows(), 11);
        ASSERT_EQ(means->Cols(), 11);
        QStringList marginals;
        for (int c = 1; c <= 9; ++c)
            marginals << means->TextMatrix(10, c);
        EXPECT_EQ(marginals, kColumnMarginals);
        CheckOpenedMaximizedAndRestored(table, "the cell means of 9 x 9 with long names",
                                        [table](const std::string& where) {
                                            screensizes::expectWhole(*table, where);
                                            const QRect name = table->columnFactorLabel->geometry();
                                            EXPECT_LT(name.bottom(), table->Means->y()) << where;
                                            expectEveryCornerReachable(*table->Means, where);
                                        });
    }
}

// On a screen of each size the screen tests run on, the window maximized
// and restored comes back exactly as it opened, pixel for pixel, and the
// factors' names stay in a readable font: maximized, the names' fonts grow
// with the window, never below their size as the window opened. A user
// found the row factor's name, 7 lines beside the table as opened, drawn
// in letters 2 to 4 pixels high after a maximize and a restore.
TEST_F(CellMeansLongNamesTest, ScreenSizesRestoreTheWindowAsItOpenedWithTheNamesReadable)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    for (const QString& columnName : kColumnNames) {
        SCOPED_TRACE(columnName.size());
        CellMeansWindow* table = showLongNamedTable(columnName);
        ASSERT_NE(table, nullptr);
        restoredlook::expectRestoredAsShown(*table, {table->rowFactorLabel, table->columnFactorLabel});
    }
}

// On a screen of each size the screen tests run on, the table of 9 x 9 as
// opened, maximized and restored, scrolled to its top as it is shown: the
// Marginal row stands whole in the grid's view, above its foot and its
// scroll bar. A user found it half hidden at the grid's foot on 640 x 480
// maximized until they scrolled.
TEST_F(CellMeansLongNamesTest, ScreenSizesShowTheMarginalRowWholeInTheGrid)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    CellMeansWindow* table = showLongNamedTable(kColumnName);
    ASSERT_NE(table, nullptr);
    CheckOpenedMaximizedAndRestored(table, "the cell means of 9 x 9", [table](const std::string& where) {
        FlexGrid& grid = *table->Means;
        const QModelIndex marginal = grid.model()->index(grid.model()->rowCount() - 1, 1);
        ASSERT_EQ(grid.model()->data(marginal).toString(), kColumnMarginals.first());
        const QRect shown = grid.visualRect(marginal);
        EXPECT_TRUE(grid.viewport()->rect().contains(shown))
            << where << ": the Marginal row at " << shown.y() << " to " << shown.bottom() << " in a view "
            << grid.viewport()->height() << " pixels high";
    });
}

// The table's printout on A4 and on Letter with the row factor named by a
// word of 150 characters and no blank, beside the column factor's name of
// 57 characters or a word of 150 as well: each name is printed whole over
// the lines it needs, each within the printable area as the table's rows
// are, and every number of the table follows them in order (the rows
// broken where the line is full, a number's digits on two lines where that
// falls in it). A user found the row factor's line cut at the paper's edge
// on A4, its last 55 characters not on the page, and running past the
// paper's edge on Letter.
TEST_F(CellMeansLongNamesTest, PrintsFactorNamesOfOneLongWordWithinThePaper)
{
    const QString longRowName = QStringLiteral("IntensityOfTheMaskingNoise").repeated(6).left(150);
    const QString longColumnName = QStringLiteral("NumberOfPracticeTrials").repeated(7).left(150);
    ASSERT_EQ(longRowName.size(), 150);
    ASSERT_EQ(longColumnName.size(), 150);
    for (const QString& columnName : {kColumnName, longColumnName}) {
        SCOPED_TRACE(columnName.size());
        prompts.clear();  // the printer's dialog of the case before
        enterData({9, 9}, {columnName, longRowName}, fiveDigitScores(), QStringLiteral("Walk B"));
        choosePairs({1}, false);
        CellMeansWindow* table = showTables();
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->columnFactorLabel->text(), columnName);
        ASSERT_EQ(table->rowFactorLabel->text(), longRowName);
        // The names' words of no blank, in the order they are printed.
        const QString names = (columnName.contains(QLatin1Char(' ')) ? QString() : columnName) + longRowName;
        static const QRegularExpression numeric(QStringLiteral("^-?[0-9]*\\.?[0-9]+$"));
        QString numbers;
        for (int r = 0; r < table->Means->Rows(); ++r)
            for (int c = 0; c < table->Means->Cols(); ++c)
                for (const QString& word :
                     table->Means->TextMatrix(r, c).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    if (numeric.match(word).hasMatch())
                        numbers += word;
        for (const auto& [paper, name] : {std::pair{QPageSize::A4, "A4"}, std::pair{QPageSize::Letter, "Letter"}}) {
            SCOPED_TRACE(name);
            PaperScope scope(paper);
            const QString pdf =
                sandbox.filePath(QStringLiteral("longnames-%1-%2.pdf").arg(columnName.size()).arg(QLatin1String(name)));
            PrintToPdf(pdf);
            prompts.answerPrinter(true);
            table->Printitem->trigger();
            qunsetenv("PRINTER_PDF");
            const QList<PageOfWords> pages = PrintedWordBoxes(pdf);
            ASSERT_EQ(pages.size(), 1);
            const QRectF printable = QRectF(QPointF(), pages.first().paper)
                                         .adjusted(kPrinterEdgePoints, kPrinterEdgePoints, -kPrinterEdgePoints,
                                                   -kPrinterEdgePoints);
            // The names' lines, down the page: the words of the printout of
            // more than eight letters that are pieces of them, as no other
            // word of the page is.
            QStringList pieces;
            QString printedNumbers;
            for (const auto& [box, text] : pages.first().words) {
                EXPECT_TRUE(printable.contains(box)) << "\"" << text.toStdString() << "\" from " << box.left()
                                                     << " to " << box.right() << " points of "
                                                     << pages.first().paper.width();
                if (text.size() > 8 && names.contains(text))
                    pieces << text;
                else if (numeric.match(text).hasMatch())
                    printedNumbers += text;
            }
            EXPECT_EQ(pieces.join(QString()), names) << pieces.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(printedNumbers, numbers);
            EXPECT_EQ(InkBeyondPrintableArea(pdf), QString());
        }
    }
}
