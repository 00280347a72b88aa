// Darrowin's data files and recent files, the user's way: a file saved with
// its groups, reopened from the recent list after a new start and through
// Open, a design of 300 groups kept whole; damaged records and preference
// values dropped at start-up, and files of the wrong count refused.

#include "tests/support/filebytes.h"
#include "tests/support/scorecolumn.h"
#include "tests/programs/darrowin/darrowintest.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using startwindowdriver::Settle;

namespace {

// Saves and reopens scores through the grid, and compares the file's bytes and the Recent_File
// keys in the store with what went in. Other tests skip the save and write those keys with
// storeRecord(), which lets them give start-up a damaged record or one that disagrees with its
// file. Such records must be stored before start(), because the recent list is read then. The
// store and the files outlive restart(), so a reopened file is seen by a fresh program. The shared
// design has three labelled groups, recorded as "3,4,2" and "Low,Mid,High".
const QList<int> kSizes{3, 4, 2};  // 9 scores
const QStringList kNames{"Low", "Mid", "High"};
const auto scoreTexts = SampleScoreTexts;

}  // namespace

// Adds to the window fixture a folder for data files and a way to write recent-list entries
// without saving anything.
class DarrowinFileTest : public DarrowinTest {
protected:
    // Entry `e` of the list as a save writes it.
    void storeRecord(int e, const QString& path, const QString& count, const QString& names,
                     const QString& sizes)
    {
        // Entry 1 uses Recent_File1 for the path and Recent_File1_Ngroups and its fellows for the
        // design. Counts and sizes are passed as texts so that a test can store values no save
        // would write, such as "2,x".
        const QString key = QStringLiteral("Recent_File%1").arg(e);
        store().setValue(key, path);
        store().setValue(key + "_Probname", "Pilot");
        store().setValue(key + "_Ngroups", count);
        store().setValue(key + "_GroupNames", names);
        store().setValue(key + "_Nlevels", sizes);
    }
    // GoogleTest builds a new fixture for each test, so the files do not pass from one test to
    // another, yet they last through restart() within a test.
    QTemporaryDir dir;
};

TEST_F(DarrowinFileTest, ASavedFileReopensFromTheRecentListAndFromOpen)
{
    DataGridWindow* grid = openGrid(kSizes, false, kNames);
    ASSERT_NE(grid, nullptr);
    skipOutlierCheck();
    const QStringList texts = scoreTexts(9);
    for (const QString& t : texts)
        typeKeys(grid, t + QLatin1Char('\r'));
    grid->DataOK->click();
    const QString path = dir.filePath("pilot.dat");
    // The file name is queued before Save is triggered, as the file prompt is answered during that
    // call.
    prompts.answerFile(path);
    grid->SaveItem->trigger();
    Settle();
    EXPECT_EQ(bytesOf(path), dataFileBytes(texts));
    EXPECT_EQ(store().value("Recent_File1"), path);
    EXPECT_EQ(store().value("Recent_File1_Ngroups"), "3");
    EXPECT_EQ(store().value("Recent_File1_GroupNames"), "Low,Mid,High");
    EXPECT_EQ(store().value("Recent_File1_Nlevels"), "3,4,2");

    // A new start has nothing of the old run in memory, so the design and scores checked below can
    // come only from the store and the file.
    restart();
    start();
    ASSERT_TRUE(form->recentFileActions[0]->isVisible());
    form->recentFileActions[0]->trigger();
    Settle();
    grid = program->dataEntry.dataGridWindow();
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->isVisible());
    EXPECT_EQ(design().ScoresPerGroup, (std::vector<int>{3, 4, 2}));
    EXPECT_EQ(ScoreColumnTexts(grid), texts);
    EXPECT_EQ(grid->scoresGrid->TextMatrix(3, 0), "Mid");  // group 2 starts at row 3
    // Groups 1 and 2 fill rows 0 to 6, so row 8, the last of the nine, is the second score of
    // group 3. The number is shown with a leading space.
    EXPECT_EQ(grid->scoresGrid->TextMatrix(8, 3), " 2");
    grid->DataOK->click();
    EXPECT_TRUE(grid->AnovaButton->isEnabled());

    restart();
    // The other way back: the design is answered again through the questions, and Open then brings
    // only the scores into a grid that already exists.
    grid = openGrid(kSizes, false, kNames);
    ASSERT_NE(grid, nullptr);
    prompts.answerFile(path);
    grid->Openitem->trigger();
    Settle();
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_EQ(ScoreColumnTexts(grid), texts);
}

TEST_F(DarrowinFileTest, ADesignOfThreeHundredGroupsIsSavedAndReopenedWhole)
{
    // 300 groups of 2 give 600 scores: the greatest number of groups, each at its smallest size.
    const QList<int> sizes(300, 2);
    DataGridWindow* grid = openGrid(sizes, true);
    ASSERT_NE(grid, nullptr);
    skipOutlierCheck();
    const QStringList texts = scoreTexts(600);
    PasteScores(grid, texts);
    grid->DataOK->click();
    ASSERT_TRUE(grid->SaveItem->isEnabled());
    const QString path = dir.filePath("large.dat");
    prompts.answerFile(path);
    grid->SaveItem->trigger();
    Settle();
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_EQ(store().value("Recent_File1_Ngroups"), "300");
    // Counts the sizes in the record, so a list cut short in the store would be noticed before the
    // file is reopened.
    EXPECT_EQ(store().value("Recent_File1_Nlevels").split(',').size(), 300);

    restart();
    start();
    ASSERT_TRUE(form->recentFileActions[0]->isVisible());
    form->recentFileActions[0]->trigger();
    Settle();
    grid = program->dataEntry.dataGridWindow();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(design().FactorLevels[1], 300);
    EXPECT_EQ(design().ScoresPerGroup, std::vector<int>(300, 2));
    EXPECT_EQ(ScoreColumnTexts(grid), texts);
    // Row 599 is the last of the 600. Without labels, column 1 holds the group number, here 300.
    EXPECT_EQ(grid->scoresGrid->TextMatrix(599, 1), " 300");
}

TEST_F(DarrowinFileTest, DamagedRecordsAndPreferencesAreDroppedAtStartUpWithNothingElseLost)
{
    const QString good = dir.filePath("good.dat");
    // Four scores fit the good record below, two groups of two, so that entry must still open
    // after the bad one is dropped.
    writeBytes(good, dataFileBytes(scoreTexts(4)));
    struct Case {
        const char* count;
        const char* names;
        const char* sizes;
        const char* source;
    };
    // Each row breaks the record in one way that its source names. "," is sound for two groups, as
    // it splits into two empty names and means no labels; "A," names one group and not the other.
    // "9000,9000" asks for 18000 scores, over the limit of 16352.
    const Case cases[] = {
        {"301", "", "", "more groups than the program takes"},
        {"1", "", "2", "one group"},
        {"-3", ",,", "2,2,2", "a negative count"},
        {"99999999999", "", "2,2", "a count beyond any integer"},
        {"3", "A,B", "2,2,2", "too few names"},
        {"2", ",", "2,1", "a group of one score"},
        {"2", ",", "2", "too few sizes"},
        {"2", "A,", "2,2", "one name missing"},
        {"2", ",", "9000,9000", "more scores than the program takes"},
        {"2", ",", "2,x", "a size that is no number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        restart();
        // The good entry stands beside the bad one, to show that dropping entry 2 leaves entry 1
        // usable.
        storeRecord(1, good, "2", ",", "2,2");
        storeRecord(2, dir.filePath("bad.dat"), c.count, c.names, c.sizes);
        // None of these texts may stop the start. "Maybe" ends as unchecked and "-1" as checked,
        // while "True" turns its option on and the lower-case "true" does not.
        store().setValue("Run_Maximized", "Maybe");
        store().setValue("OutlierCheck", "-1");
        store().setValue("ShowFsCheck", "True");
        store().setValue("Mean", "true");
        start();
        EXPECT_EQ(program->shell.recent.RecentFileCount, 1);
        EXPECT_TRUE(form->recentFileActions[0]->isVisible());
        EXPECT_FALSE(form->recentFileActions[1]->isVisible());
        EXPECT_FALSE(form->runMaximizedAction->isChecked());
        EXPECT_TRUE(form->outlierCheckAction->isChecked());
        EXPECT_TRUE(form->showSmallFsAction->isChecked());
        EXPECT_FALSE(form->meanResponseAction->isChecked());
        // Being listed is not enough: the surviving entry is opened and its four scores are read
        // back.
        form->recentFileActions[0]->trigger();
        Settle();
        DataGridWindow* grid = program->dataEntry.dataGridWindow();
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(ScoreColumnTexts(grid), scoreTexts(4));
    }
}

TEST_F(DarrowinFileTest, AFileOfTheWrongCountIsRefusedAndNothingIsTaken)
{
    const QString path = dir.filePath("short.dat");
    writeBytes(path, dataFileBytes(scoreTexts(8)));  // the design has 9 scores
    storeRecord(1, path, "3", "Low,Mid,High", "3,4,2");
    start();
    prompts.answer(MsgBoxAnswer::OK);
    form->recentFileActions[0]->trigger();
    Settle();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "File corrupted!");
    EXPECT_EQ(messageBoxes()[0].prompt,
              "The File specification does not match the file.  You will have to start over.");
    ASSERT_NE(program->startWindow, nullptr);
    EXPECT_TRUE(program->startWindow->isVisible());
    // The eight scores that could be read are not kept either; a refused file leaves the problem
    // without scores.
    EXPECT_TRUE(program->problem.scores.ScoreTexts.isEmpty());

    // Through Open: refused, the grid as it was.
    restart();
    DataGridWindow* grid = openGrid(kSizes, false, kNames);
    ASSERT_NE(grid, nullptr);
    typeKeys(grid, "5\r");
    prompts.answer(MsgBoxAnswer::No);  // the typed score is not saved first
    // Boxes and file prompts are queued apart. The order at run time is the question about saving,
    // the file choice, then the box about the count, which Abort ends.
    prompts.answer(MsgBoxAnswer::Abort);
    prompts.answerFile(path);
    grid->Openitem->trigger();
    Settle();
    ASSERT_EQ(messageBoxes().size(), 2);
    EXPECT_EQ(messageBoxes()[1].title, "Wrong file selected?");
    EXPECT_TRUE(messageBoxes()[1].prompt.endsWith("is 8, while the design calls for 9 scores."));
    // The typed 5 is still in row 0 and row 1 is still blank, so none of the file's eight scores
    // reached the grid.
    EXPECT_EQ(grid->scoresGrid->TextMatrix(0, grid->scoreColumn()), "5");
    EXPECT_EQ(grid->scoresGrid->TextMatrix(1, grid->scoreColumn()), "");
}

TEST_F(DarrowinFileTest, ARecentFileThatCannotBeReadIsRefusedOnce)
{
    // A folder in place of the data file: it exists but cannot be read.
    const QString path = dir.filePath("folder.dat");
    ASSERT_TRUE(QDir().mkdir(path));
    storeRecord(1, path, "3", "Low,Mid,High", "3,4,2");
    start();
    // One answer for one box: the failed read must not be reported a second time on the way back
    // to the start window.
    prompts.answer(MsgBoxAnswer::Cancel);
    form->recentFileActions[0]->trigger();
    Settle();
    ASSERT_EQ(messageBoxes().size(), 1);
    ASSERT_NE(program->startWindow, nullptr);
    EXPECT_TRUE(program->startWindow->isVisible());
    EXPECT_TRUE(program->problem.scores.ScoreTexts.isEmpty());
}
