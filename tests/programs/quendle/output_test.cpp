// Quendle's data printed and written to a new Word document through the
// shared output: every row with its subject, time period and levels, then
// the score.

#include "tests/programs/quendle/quendletest.h"

#include "tests/common/output/windowoutputtest.h"

#include <QAction>
#include <QTemporaryDir>

TEST_F(QuendleTest, PrintDataPrintsEachScoreWithItsSubjectTimeAndLevel)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("grid.pdf");
    outputtest::printToPdf(pdf);
    DataGridWindow* grid = openGrid({{2}, 2, {2, 1}}, {"A"});
    ASSERT_NE(grid, nullptr);
    skipOutlierCheck();
    typeKeys(grid, "12.5\r3\r4\r5\r6\r7\r");
    grid->DataOK->click();
    prompts.answerPrinter(true);
    grid->PrintItem->trigger();
    // Name and number run together, then two blanks and the score.
    EXPECT_EQ(outputtest::printedLines(pdf),
              QStringList({"Raw Data", "Subj1 Time1 A1 12.5", "Subj1 Time2 A1 3", "Subj2 Time1 A1 4",
                           "Subj1 Time1 A2 5", "Subj1 Time2 A2 6", "Subj2 Time1 A2 7"}));
}

TEST_F(QuendleTest, TheGridGoesToANewWordDocumentAsATable)
{
    SystemState probe;
    outputtest::WordVersionScope word(probe, 12);
    QTemporaryDir dir;
    DataGridWindow* grid = openGrid({{2}, 2, {1, 1}}, {"A"});
    ASSERT_NE(grid, nullptr);
    skipOutlierCheck();
    typeKeys(grid, "4\r5\r6\r7\r");
    grid->DataOK->click();
    const QString path = dir.filePath("scores.docx");
    prompts.answerFile(path);
    grid->NewWinword->trigger();
    EXPECT_TRUE(messageBoxes().isEmpty());
    ASSERT_TRUE(QFile::exists(path));
    const QStringList outline = docxtest::outline(*docxtest::reopen(path));
    EXPECT_TRUE(outline.contains(QStringLiteral(
        "T:Subj|1|Time|1|A|1|4/Subj|2|Time|1|A|1|5/Subj|1|Time|1|A|2|6/Subj|2|Time|1|A|2|7")))
        << outline.join(" ; ").toStdString();
}
