// Darrowin's data printed and written to a new Word document through the
// shared output: each score with its group and its number in the group.

#include "tests/programs/darrowin/darrowintest.h"

#include "tests/common/output/windowoutputtest.h"

#include <QAction>
#include <QTemporaryDir>

TEST_F(DarrowinTest, PrintDataPrintsEachScoreWithItsGroupAndNumber)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("grid.pdf");
    outputtest::printToPdf(pdf);
    DataGridWindow* grid = openGrid({2, 3}, false);
    ASSERT_NE(grid, nullptr);
    skipOutlierCheck();
    typeKeys(grid, "12.5\r3\r4\r5\r6\r");
    grid->DataOK->click();
    prompts.answerPrinter(true);
    grid->PrintItem->trigger();
    // The group's name on its first row, its number, "Score" and the
    // score's number in the group, then two blanks and the score.
    EXPECT_EQ(outputtest::printedLines(pdf),
              QStringList({"Raw Data", "Group 1 Score 1 12.5", "1 Score 2 3", "Group 2 Score 1 4",
                           "2 Score 2 5", "2 Score 3 6"}));
}

TEST_F(DarrowinTest, TheGridGoesToANewWordDocumentAsATable)
{
    SystemState probe;
    outputtest::WordVersionScope word(probe, 12);
    QTemporaryDir dir;
    DataGridWindow* grid = openGrid({2, 2}, true, {"Low", "High"});
    ASSERT_NE(grid, nullptr);
    skipOutlierCheck();
    typeKeys(grid, "4\r5\r6\r7\r");
    grid->DataOK->click();
    const QString path = dir.filePath("scores.docx");
    prompts.answerFile(path);
    grid->NewWinword->trigger();
    EXPECT_TRUE(messageBoxes().isEmpty());
    ASSERT_TRUE(QFile::exists(path));
    // The table holds the grid's texts as shown: each score's number with
    // its leading blank.
    const QStringList outline = docxtest::outline(*docxtest::reopen(path));
    EXPECT_TRUE(outline.contains(QStringLiteral(
        "T:Low||Score| 1|4/||Score| 2|5/High||Score| 1|6/||Score| 2|7")))
        << outline.join(" ; ").toStdString();
}
