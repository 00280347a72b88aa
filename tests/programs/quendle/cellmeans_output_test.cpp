// Quendle's cell means on the clipboard and the printer, on a two-factor
// design worked by hand: A and B with 2 levels each, subjects with 1 and 2
// scores (3 a cell), the cells A1B1 1 2 3 (mean 2), A2B1 4 5 6 (5), A1B2
// 7 8 9 (8), A2B2 10 11 13 (34/3 = 11.33). Marginals: B1 3.5, B2 29/3 =
// 9.67, A1 5, A2 49/6 = 8.17.

#include "tests/programs/quendle/quendletest.h"

#include "tests/common/output/windowoutputtest.h"

#include "common/results/cellmeanswindow.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

class QuendleCellMeansOutputTest : public QuendleTest {
protected:
    CellMeansWindow* workedExample(const QString& scores = QStringLiteral("1\r2\r3\r4\r5\r6\r7\r8\r9\r10\r11\r13\r"))
    {
        DataGridWindow* grid = openGrid({{2, 2}, 2, {1, 2}}, {QStringLiteral("A"), QStringLiteral("B")});
        if (!grid)
            return nullptr;
        skipOutlierCheck();
        typeKeys(grid, scores);
        grid->DataOK->click();
        QTest::mouseClick(grid->Tables, Qt::LeftButton);
        startwindowdriver::Settle();
        return program->shell.windows.find<CellMeansWindow>();
    }
};

}  // namespace

TEST_F(QuendleCellMeansOutputTest, CopiesTheTableWithABlankAfterEveryCell)
{
    CellMeansWindow* table = workedExample();
    ASSERT_NE(table, nullptr);
    table->Copyitem->trigger();
    // The level numbers stand after a blank.
    const QString expected = QStringLiteral(" A   1  2 Marginal \n"
                                            "B  1 2.0 5.0 (3.5) \n"
                                            " 2 8.0 11.33 (9.67) \n"
                                            "Marginal (5.0) (8.17)  \n");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
}

TEST_F(QuendleCellMeansOutputTest, PrintsTheFactorsAndTheTable)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("means.pdf"));
    outputtest::printToPdf(pdf);
    CellMeansWindow* table = workedExample();
    ASSERT_NE(table, nullptr);
    prompts.answerPrinter(true);
    table->Printitem->trigger();
    EXPECT_EQ(prompts.titles(), QStringList{"Print Cell Means"});
    EXPECT_EQ(outputtest::printedLines(pdf),
              (QStringList{"Cell means, using raw data", "A", "B", "1 2 Marginal", "1 2.0 5.0 (3.5)",
                           "2 8.0 11.33 (9.67)", "Marginal (5.0) (8.17)"}));
}

// Means above a million: the cells A1B1 1234567 1234567.5 1234567.25
// (mean 1234567.25), A2B1 1234568.5 (three times), A1B2 1234566.5, A2B2
// 1234569; marginals B1 1234567.875, B2 1234567.75, A1 1234566.875, A2
// 1234568.75. A marginal's twelve characters overrun its eleven, and the
// next column still starts after a blank.
TEST_F(QuendleCellMeansOutputTest, LongMarginalTextsPrintWithABlankBetweenColumns)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("wide.pdf"));
    outputtest::printToPdf(pdf);
    CellMeansWindow* table = workedExample(QStringLiteral("1234567\r1234567.5\r1234567.25\r1234568.5\r1234568.5\r1234568.5\r"
                                                    "1234566.5\r1234566.5\r1234566.5\r1234569\r1234569\r1234569\r"));
    ASSERT_NE(table, nullptr);
    prompts.answerPrinter(true);
    table->Printitem->trigger();
    EXPECT_EQ(outputtest::printedLines(pdf),
              (QStringList{"Cell means, using raw data", "A", "B", "1 2 Marginal", "1 1234567.25 1234568.5 (1234567.88)",
                           "2 1234566.5 1234569.0 (1234567.75)", "Marginal (1234566.88) (1234568.75)"}));
}
