// Saves that the disk or the settings store refuse: a write-protected data
// file is never replaced, and a recent-files list that cannot be stored is
// reported, since the list alone keeps a data file's design.

#include "tests/common/dataentry/datagridtest.h"
#include "tests/support/filesizelimit.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

#include <sys/stat.h>

namespace {

// The write-protected disk's message, with Retry and Cancel.
const QString kWriteProtected = QStringLiteral(
    "The disk called for is write-protected.  Retry after rectification.  Otherwise Cancel to "
    "forego saving.");

// Mode 0444 takes the write bit from the owner too, so the test's own process is refused. The
// kernel does not hold a root process to these bits. encodeName turns the QString into the byte
// form that the C call needs.
void makeReadOnly(const QString& path)
{
    ::chmod(QFile::encodeName(path).constData(), 0444);
}

}  // namespace

TEST_F(DataGridTest, SavingOverAWriteProtectedFileIsRefused)
{
    open({2, 2});
    acceptScores({"1", "2", "3", "4"});
    // The old file holds 5 to 8 while the grid holds 1 to 4, so the byte comparison below would
    // show even a partial overwrite.
    const QString path = writeFile(QStringLiteral("kept.dat"), "5\r\n6\r\n7\r\n8\r\n");
    makeReadOnly(path);
    prompts.answerFile(path);
    // Answers are queued before the trigger, since the command asks for them while it runs: first
    // the file, then Cancel for the message at index 1.
    prompts.answer(MsgBoxAnswer::Cancel);
    form->SaveItem->trigger();
    ASSERT_EQ(prompts.boxes().size(), 2);
    EXPECT_EQ(prompts.boxes()[1].title, QStringLiteral("Disk Not Ready!"));
    EXPECT_EQ(prompts.boxes()[1].prompt, kWriteProtected);
    EXPECT_EQ(prompts.boxes()[1].buttonsAndIcon, MsgBoxStyle::RetryCancel | MsgBoxStyle::Critical);
    EXPECT_EQ(readFile(path), QByteArray("5\r\n6\r\n7\r\n8\r\n"));
    EXPECT_FALSE(flags().DataSaved);
    // A refused save must not put the file on the recent list either.
    EXPECT_EQ(shell.recent.RecentFileCount, 0);
}

TEST_F(DataGridTest, UpdatingAWriteProtectedFileIsRefusedAndTheUserStays)
{
    const QString path = writeFile(QStringLiteral("kept.dat"), "1\r\n2\r\n3\r\n4\r\n");
    makeReadOnly(path);
    open({2, 2});
    prompts.answerFile(path);
    form->Openitem->trigger();
    // The scores as read are accepted first, so that the edit below counts as a change to data
    // that came from the file.
    form->DataOK->click();
    clickRow(0);
    // The backspace removes the "1" in the first row before 9 is typed, leaving 9, 2, 3, 4 in the
    // grid against 1, 2, 3, 4 on disk.
    type(QStringLiteral("\b9"));
    form->DataOK->click();
    prompts.answer(MsgBoxAnswer::Yes);  // update the saved file
    prompts.answer(MsgBoxAnswer::Cancel);
    // Set before the prompt runs, so that cancelling the failed update has an exit to call off,
    // seen below as ExitCancelled.
    flags().ExitRequested = true;
    dataEntry.PromptSaveChanges();
    EXPECT_EQ(prompts.titles().last(), QStringLiteral("Disk Not Ready!"));
    EXPECT_EQ(prompts.boxes().last().prompt, kWriteProtected);
    EXPECT_TRUE(flags().ExitCancelled);
    EXPECT_EQ(readFile(path), QByteArray("1\r\n2\r\n3\r\n4\r\n"));
}

// The data file is small enough to be written; the settings file with the
// design's record is not.
TEST_F(DataGridTest, ARecentFilesListThatCannotBeStoredAfterASaveIsReported)
{
    open({2, 2});
    acceptScores({"1", "2", "3", "4"});
    const QString path = files.filePath(QStringLiteral("saved.dat"));
    prompts.answerFile(path);
    prompts.answer(MsgBoxAnswer::OK);
    {
        // Four scores of three bytes each make 12, well under the limit of 64. The inner block
        // ends the limit's lifetime before the results are checked.
        FileSizeLimit full(64);
        form->SaveItem->trigger();
    }
    ASSERT_EQ(prompts.boxes().size(), 2);
    EXPECT_EQ(prompts.boxes()[1].title, QStringLiteral("Error in Saving!"));
    EXPECT_EQ(prompts.boxes()[1].buttonsAndIcon, MsgBoxStyle::OKOnly);
    EXPECT_TRUE(prompts.boxes()[1].prompt.contains(QStringLiteral("The data have been saved")));
    EXPECT_EQ(readFile(path), QByteArray("1\r\n2\r\n3\r\n4\r\n"));
    // The flag follows the data file, which was written in full, and not the list that failed.
    EXPECT_TRUE(flags().DataSaved);
}

TEST_F(DataGridTest, ARecentFilesListThatCannotBeStoredAfterOpeningIsReported)
{
    const QString path = writeFile(QStringLiteral("opened.dat"), "1\r\n2\r\n3\r\n4\r\n");
    open({2, 2});
    prompts.answerFile(path);
    prompts.answer(MsgBoxAnswer::OK);
    {
        FileSizeLimit full(64);
        form->Openitem->trigger();
    }
    ASSERT_EQ(prompts.boxes().size(), 2);
    EXPECT_EQ(prompts.boxes()[1].title, QStringLiteral("Error in Saving!"));
    // Opening writes no data file, so the message must not claim a save; the scores read stay in
    // the grid all the same.
    EXPECT_FALSE(prompts.boxes()[1].prompt.contains(QStringLiteral("The data have been saved")));
    EXPECT_EQ(gridScores(), (QStringList{"1", "2", "3", "4"}));
}

TEST_F(DataGridTest, UpdatingAFileWhoseFolderIsGoneSaysPathNotFound)
{
    open({2, 2});
    acceptScores({"1", "2", "3", "4"});
    QDir(files.path()).mkdir(QStringLiteral("gone"));
    const QString path = files.filePath(QStringLiteral("gone/typed.dat"));
    prompts.answerFile(path);
    form->SaveItem->trigger();
    // The folder has to exist for the first save and vanish before the update, which then goes to
    // a remembered path with no parent.
    QDir(files.filePath(QStringLiteral("gone"))).removeRecursively();
    clickRow(0);
    type(QStringLiteral("\b5"));
    form->DataOK->click();
    prompts.answer(MsgBoxAnswer::Yes);  // update the saved file
    prompts.answer(MsgBoxAnswer::Cancel);
    flags().ExitRequested = true;
    dataEntry.PromptSaveChanges();
    EXPECT_EQ(prompts.titles().last(), QStringLiteral("Data Not Saved!"));
    EXPECT_TRUE(prompts.boxes().last().prompt.contains(QStringLiteral("(Path not found)")));
    // The failed update must not bring the folder back.
    EXPECT_FALSE(QFileInfo::exists(files.filePath(QStringLiteral("gone"))));
}
