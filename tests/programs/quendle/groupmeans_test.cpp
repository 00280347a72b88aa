// Quendle's group means: with a single between factor the grid's two-way
// tables command shows each group's mean and standard deviation in the
// cell means window, which copies and prints them.
//
// Worked by hand: three groups, subjects with 1, 3 and 2 scores (6 a
// group), the scores
//   group 1: 1 2 3 4 5 6              mean 3.5, SD sqrt(17.5 / 5) = 1.8708
//   group 2: 10 10 10 10 10 10        mean 10,  SD 0
//   group 3: .5 1.5 2 2.5 3.5 4.5     mean 14.5 / 6 = 2.41667,
//            SD sqrt(10.208333 / 5) = 1.42887
// shown at two decimals in the table number format.

#include "tests/programs/quendle/quendletest.h"

#include "tests/common/output/windowoutputtest.h"
#include "tests/support/filebytes.h"
#include "tests/support/largescreen.h"
#include "tests/support/screensizes.h"

#include "common/results/cellmeanswindow.h"
#include "platform/flexgrid.h"
#include "common/shell/levellabelsdialog.h"

#include <QAction>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cmath>

namespace {

using startwindowdriver::Settle;

const QString kScores = QStringLiteral("1\r2\r3\r4\r5\r6\r10\r10\r10\r10\r10\r10\r.5\r1.5\r2\r2.5\r3.5\r4.5\r");

class QuendleGroupMeansTest : public QuendleTest {
protected:
    // The worked example typed and accepted, and the two-way tables asked
    // for; with `labels`, the groups get them at the design questions.
    CellMeansWindow* workedExample(const QStringList& labels = {})
    {
        const QuendleDesign d{{3}, 3, {1, 3, 2}};
        if (labels.isEmpty()) {
            grid = openGrid(d, {QStringLiteral("Dose")});
        } else {
            store().setValue("Use_Level_Labels", "True");
            answerDesign(d, {QStringLiteral("Dose")});
            QTest::mouseClick(form->proceedButton, Qt::LeftButton);
            Settle();
            auto* labeler = program->shell.windows.find<LevelLabelsDialog>();
            if (!labeler)
                return nullptr;
            for (const QString& label : labels) {
                startwindowdriver::TypeInto(labeler->labelBox, label);
                QTest::keyClick(labeler->labelBox, Qt::Key_Return);
            }
            QTest::mouseClick(labeler->FinishedButton, Qt::LeftButton);
            Settle();
            QTest::mouseClick(form->proceedButton, Qt::LeftButton);
            Settle();
            grid = program->dataEntry.dataGridWindow();
        }
        if (!grid)
            return nullptr;
        skipOutlierCheck();
        typeKeys(grid, kScores);
        grid->DataOK->click();
        return showTables();
    }
    CellMeansWindow* showTables()
    {
        QTest::mouseClick(grid->Tables, Qt::LeftButton);
        Settle();
        return program->shell.windows.find<CellMeansWindow>();
    }
    static QList<QStringList> shownRows(CellMeansWindow* table)
    {
        QList<QStringList> rows;
        for (int r = 0; r < table->Means->Rows(); ++r) {
            QStringList row;
            for (int c = 0; c < table->Means->Cols(); ++c)
                row << table->Means->TextMatrix(r, c);
            rows << row;
        }
        return rows;
    }

    DataGridWindow* grid = nullptr;
};

}  // namespace

TEST_F(QuendleGroupMeansTest, OneFactorShowsEachGroupsMeanAndStandardDeviation)
{
    CellMeansWindow* table = workedExample();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_FALSE(grid->isVisible());
    EXPECT_EQ(table->windowTitle(), "Group Means");
    EXPECT_FALSE(table->columnFactorLabel->isVisible());
    EXPECT_FALSE(table->rowFactorLabel->isVisible());
    EXPECT_FALSE(table->Nextpair->isVisible());
    EXPECT_EQ(table->Means->FixedRows(), 0);
    EXPECT_EQ(table->Means->FixedCols(), 0);
    EXPECT_EQ(shownRows(table), (QList<QStringList>{{"Group", "n", "Mean ", "St. Dev."},
                                                     {" 1", "6", "3.50", "1.87"},
                                                     {" 2", "6", "10.00", "0.00"},
                                                     {" 3", "6", "2.42", "1.43"}}));

    table->CancelButton->click();
    Settle();
    EXPECT_EQ(program->shell.windows.find<CellMeansWindow>(), nullptr);
    EXPECT_TRUE(grid->isVisible());
}

// The columns are designed 30, 10, 24 and 24 quarters of the width of "W"
// (in the grid's font) wide and ask for 1.46 times their widths; the designed grid is narrower,
// so it keeps its width and every column narrows by (grid width - column
// 0) / (room - column 0). The grid is 1.4 times its row heights high.
// Made wider by half, the window gives the grid its share of the new width
// and the columns their shares of the grid, and fits the grid again to
// 1.05 times its columns: 1.05 x 1.5 times the columns' width at load.
// It is then 1.5 times its row heights high.
TEST_F(QuendleGroupMeansTest, TheGridFitsItsColumnsAndRowsAndKeepsTheirSharesOnResizing)
{
    CellMeansWindow* table = workedExample();
    ASSERT_NE(table, nullptr);
    FlexGrid* grid = table->Means;
    const double twipsX = grid->twipsPerPixelX();
    const double twipsY = grid->twipsPerPixelY();
    const auto columnsWidth = [&] {
        double sum = 0;
        for (int c = 0; c < grid->Cols(); ++c)
            sum += grid->ColWidth(c);
        return sum;
    };
    const auto rowsHeight = [&] {
        double sum = 0;
        for (int r = 0; r < grid->Rows(); ++r)
            sum += grid->RowHeight(r);
        return sum;
    };
    const double quarter = QFontMetrics(grid->font()).horizontalAdvance(QLatin1Char('W')) * twipsX / 4;
    const double designed[] = {std::round(30 * quarter), std::round(10 * quarter), std::round(24 * quarter),
                               std::round(24 * quarter)};
    const double room = 1.46 * (designed[0] + designed[1] + designed[2] + designed[3]);
    const double gridWidth = grid->width() * twipsX;
    ASSERT_LT(gridWidth, room);
    const double narrowing = (gridWidth - designed[0]) / (room - designed[0]);
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(grid->ColWidth(c), designed[c] * narrowing, twipsX) << "column " << c;
    EXPECT_NEAR(grid->height() * twipsY, 1.4 * rowsHeight(), twipsY);
    const double loadedColumns = columnsWidth();

    table->resize(table->width() * 3 / 2, table->height());
    Settle();
    const double widthRatio = program->shell.layout.WidthRatio;
    EXPECT_NEAR(widthRatio, 1.5, 0.01);
    EXPECT_NEAR(grid->width() * twipsX, 1.05 * columnsWidth(), twipsX);
    EXPECT_NEAR(grid->width() * twipsX, 1.05 * loadedColumns * widthRatio, 4 * twipsX);
    EXPECT_NEAR(double(grid->ColWidth(1)) / grid->ColWidth(0), designed[1] / designed[0], 0.02);
    EXPECT_NEAR(grid->height() * twipsY, 1.5 * rowsHeight(), twipsY);
}

// The window fits its grid anew at every resize, by other factors than at
// load: the restore check names it among the windows whose resize has a
// look of its own. On a screen of each size the screen tests run on, the
// group means show whole as the window opened, maximized and restored,
// and the window comes back in that look.
TEST_F(QuendleGroupMeansTest, ScreenSizesShowTheGroupMeansWholeAndRestoreThemInTheResizesFit)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    CellMeansWindow* table = workedExample();
    ASSERT_NE(table, nullptr);
    const resizelooks::ResizeLook* look = resizelooks::resizeLookOf(*table);
    ASSERT_NE(look, nullptr) << table->objectName().toStdString();
    EXPECT_TRUE(QString::fromLatin1(look->difference).contains(QLatin1String("1.05")));
    ExpectWholeOpenedAndMaximized(table, "the group means");
}

// The grid's font grows with the screen, and the columns with it: on every
// screen each heading ("St. Dev." with its period) and number shows whole.
TEST_F(QuendleGroupMeansTest, EveryTextShowsWholeOnEveryScreen)
{
    for (const QSize screen : {QSize(640, 480), QSize(800, 600), QSize(1280, 1024), QSize(1920, 1080)}) {
        SCOPED_TRACE(screen.width());
        program.reset();
        Settle();
        form = nullptr;
        start();
        UseScreen(program->shell.layout, screen.width(), screen.height());
        CellMeansWindow* table = workedExample();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->Means->TextMatrix(0, 3), "St. Dev.");
        const QStringList cut = CutOffCells(*table->Means, table->Means->Cols());
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(" | ")).toStdString();
        table->CancelButton->click();
        Settle();
    }
}

TEST_F(QuendleGroupMeansTest, LevelLabelsStandAfterTwoBlanks)
{
    CellMeansWindow* table = workedExample({"lo", "md", "hi"});
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(shownRows(table), (QList<QStringList>{{"Group", "n", "Mean ", "St. Dev."},
                                                     {"  lo", "6", "3.50", "1.87"},
                                                     {"  md", "6", "10.00", "0.00"},
                                                     {"  hi", "6", "2.42", "1.43"}}));
    table->Copyitem->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "Group\tn\tMean \tSt. Dev.\t\n  lo\t6\t3.50\t1.87\t\n  md\t6\t10.00\t0.00\t\n  hi\t6\t2.42\t1.43\t\n");
}

TEST_F(QuendleGroupMeansTest, CopiesEveryCellWithATabAfterIt)
{
    CellMeansWindow* table = workedExample();
    ASSERT_NE(table, nullptr);
    table->Copyitem->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "Group\tn\tMean \tSt. Dev.\t\n 1\t6\t3.50\t1.87\t\n 2\t6\t10.00\t0.00\t\n 3\t6\t2.42\t1.43\t\n");
}

TEST_F(QuendleGroupMeansTest, PrintsTheGroupMeansUnderTheirHeading)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("groups.pdf"));
    outputtest::printToPdf(pdf);
    CellMeansWindow* table = workedExample();
    ASSERT_NE(table, nullptr);
    prompts.answerPrinter(true);
    table->Printitem->trigger();
    EXPECT_EQ(prompts.titles(), QStringList{"Print Group Means"});
    EXPECT_EQ(outputtest::printedLines(pdf),
              (QStringList{"Group means, using raw data", "Group n Mean St. Dev.", "1 6 3.50 1.87", "2 6 10.00 0.00",
                           "3 6 2.42 1.43"}));
}

// The problem label heads the copy once and the printout twice (before and
// after the change to the fixed-pitch font).
TEST_F(QuendleGroupMeansTest, TheProblemLabelHeadsTheCopyAndThePrintout)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("groups.dat"));
    writeBytes(data, dataFileBytes(kScores.split(QLatin1Char('\r'), Qt::SkipEmptyParts)));
    storeRecentFile(data, "Pilot", "Dose,Time,Subj", "3,3,3", "1,3,2");
    grid = openRecentFile();
    ASSERT_NE(grid, nullptr);
    skipOutlierCheck();
    grid->DataOK->click();
    CellMeansWindow* table = showTables();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->headingLabel->text(), "Pilot");
    table->Copyitem->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "Pilot\nGroup\tn\tMean \tSt. Dev.\t\n 1\t6\t3.50\t1.87\t\n 2\t6\t10.00\t0.00\t\n 3\t6\t2.42\t1.43\t\n");
    const QString pdf = dir.filePath(QStringLiteral("groups.pdf"));
    outputtest::printToPdf(pdf);
    prompts.answerPrinter(true);
    table->Printitem->trigger();
    EXPECT_EQ(outputtest::printedLines(pdf),
              (QStringList{"Pilot", "Pilot", "Group means, using raw data", "Group n Mean St. Dev.", "1 6 3.50 1.87",
                           "2 6 10.00 0.00", "3 6 2.42 1.43"}));
}

// The window's close box runs the exit routine: the unsaved data's question
// first, whose Cancel keeps the window, then the end of the program.
TEST_F(QuendleGroupMeansTest, TheCloseBoxEndsTheProgramAfterTheSaveQuestion)
{
    CellMeansWindow* table = workedExample();
    ASSERT_NE(table, nullptr);
    prompts.clear();
    prompts.answer(MsgBoxAnswer::Cancel);
    EXPECT_FALSE(table->close());
    Settle();
    EXPECT_FALSE(ended);
    EXPECT_EQ(prompts.titles(), QStringList{"Exit"});
    EXPECT_TRUE(table->isVisible());
    prompts.answer(MsgBoxAnswer::No);
    EXPECT_TRUE(table->close());
    Settle();
    EXPECT_TRUE(ended);
}

// Two groups of 8000 whole scores near a million, read from a data file:
//   group 1: 1000000 + 0, 1, 2, 4 in turn: mean 1000001.75, SD
//            sqrt(2000 (1.75^2 + .75^2 + .25^2 + 2.25^2) / 7999)
//            = sqrt(17500 / 7999) = 1.47911;
//   group 2: 1000010 + 0, 1, 2, 3, 5 in turn: mean 1000012.2, SD
//            sqrt(1600 (2.2^2 + 1.2^2 + .2^2 + .8^2 + 2.8^2) / 7999)
//            = sqrt(23680 / 7999) = 1.72057.
// The table's format holds seven significant digits, so the means show as
// 1000002.00 and 1000012.00. Totals kept in single precision would give
// 999961.79 and 999962.24 (summed so in python), and the SDs nothing near.
TEST_F(QuendleGroupMeansTest, GroupsOfScoresNearAMillionKeepTheirMeansAndDeviations)
{
    QTemporaryDir dir;
    QStringList texts;
    const int first[] = {0, 1, 2, 4};
    const int second[] = {0, 1, 2, 3, 5};
    for (int k = 0; k < 8000; ++k)
        texts << QString::number(1000000 + first[k % 4]);
    for (int k = 0; k < 8000; ++k)
        texts << QString::number(1000010 + second[k % 5]);
    const QString path = dir.filePath(QStringLiteral("million.dat"));
    writeBytes(path, dataFileBytes(texts));
    QStringList perSubject;
    for (int s = 0; s < 80; ++s)
        perSubject << QStringLiteral("100");
    storeRecentFile(path, "", "Dose,Time,Subj", "2,100,80", perSubject.join(','));
    grid = openRecentFile();
    ASSERT_NE(grid, nullptr);
    skipOutlierCheck();
    grid->DataOK->click();
    ASSERT_TRUE(grid->Tables->isEnabled());
    CellMeansWindow* table = showTables();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(shownRows(table), (QList<QStringList>{{"Group", "n", "Mean ", "St. Dev."},
                                                     {" 1", "8000", "1000002.00", "1.48"},
                                                     {" 2", "8000", "1000012.00", "1.72"}}));
}
