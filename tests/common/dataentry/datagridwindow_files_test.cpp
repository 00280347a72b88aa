// The data grid's files and clipboard: opening a data file, saving, the
// save question, and copying and pasting the score column.

#include "tests/common/dataentry/datagridtest.h"
#include "tests/support/speciallinks.h"
#include "tests/support/unwritablefolder.h"

#include "common/output/wordcommands.h"
#include "common/wordout/worddocumentchoice.h"
#include "common/shell/hiddenhelperwindow.h"
#include "common/shell/exitroutine.h"
#include "platform/basic.h"
#include "platform/settingsstore.h"
#include "tests/support/sourcefiles.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Each arg() fills the lowest-numbered marker still left, so the calls must keep the order path,
// count, design size. With 5 and 4 the text reads "is 5, while the design calls for 4 scores."
QString wrongCount(const QString& path, int count, int n)
{
    return QStringLiteral("The number of scores in %1 is %2, while the design calls for %3 "
                          "scores.")
        .arg(path)
        .arg(count)
        .arg(n);
}

}  // namespace

// The grid shows the values read and not the file's own spelling: 3.50 becomes 3.5 and 1E3 becomes
// 1000. Rows follow the order of the lines.
TEST_F(DataGridTest, OpeningADataFileFillsTheGridWithItsValues)
{
    open({2, 2});
    const QString path = writeFile(QStringLiteral("four.dat"), "3.50\r\n0.25\r\n-2\r\n1E3\r\n");
    // The path is handed over before the command runs, since the file dialog asks for it inside
    // trigger().
    prompts.answerFile(path);
    form->Openitem->trigger();
    EXPECT_EQ(prompts.boxes().size(), 1);  // the dialog only
    EXPECT_EQ(prompts.boxes()[0].title, QStringLiteral("Open File"));
    EXPECT_EQ(gridScores(), (QStringList{"3.5", "0.25", "-2", "1000"}));
    EXPECT_TRUE(flags().DataFromFile);
    EXPECT_EQ(flags().DataFilePath, path);
    EXPECT_TRUE(form->DataOK->isEnabled());
    // Reading a file does not accept its scores: the analysis stays off until Data OK is pressed.
    EXPECT_FALSE(form->AnovaButton->isEnabled());
    EXPECT_EQ(shell.recent.entry(1).Path, path);
    // Data from a file are accepted without the outlier questions.
    form->DataOK->click();
    // Still the one box from the open, so Data OK asked nothing.
    EXPECT_EQ(prompts.boxes().size(), 1);
    EXPECT_EQ(problem.scores.Scores, (std::vector<double>{3.5, 0.25, -2, 1000}));
}

// Scores with more than seven significant digits keep them in the grid, in
// the accepted scores and in the file saved again.
TEST_F(DataGridTest, ScoresWithMoreThanSevenDigitsKeepThemThroughOpenAndSave)
{
    open({2, 2});
    // The first two numbers have nine significant digits each. 0.1 has no exact binary form, so it
    // also shows that the text comes back short, with no stray digits at the end.
    const QString path = writeFile(QStringLiteral("long.dat"),
                                   "1000000.25\r\n1234.56789\r\n0.1\r\n2\r\n");
    prompts.answerFile(path);
    form->Openitem->trigger();
    EXPECT_EQ(gridScores(), (QStringList{"1000000.25", "1234.56789", "0.1", "2"}));
    form->DataOK->click();
    EXPECT_EQ(problem.scores.Scores, (std::vector<double>{1000000.25, 1234.56789, 0.1, 2}));
    const QString again = files.filePath(QStringLiteral("long-again.dat"));
    prompts.answerFile(again);
    form->SaveItem->trigger();
    // The bytes equal those of the file opened, so the trip through grid, accepted scores and
    // saving changed nothing.
    EXPECT_EQ(readFile(again), QByteArray("1000000.25\r\n1234.56789\r\n0.1\r\n2\r\n"));
}

// Three opens in the same window, each starting from the scores the one before left. Abort keeps
// the grid, Ignore takes as many scores as the design holds, and a file that is too short fills
// the first rows and warns.
TEST_F(DataGridTest, AFileWithTheWrongNumberOfScoresIsQuestioned)
{
    open({2, 2});
    typeScores({"9", "9", "9", "9"});
    const QString five = writeFile(QStringLiteral("five.dat"), "1\r\n2\r\n3\r\n4\r\n5\r\n");
    prompts.answerFile(five);
    prompts.answer(MsgBoxAnswer::Abort);
    form->Openitem->trigger();
    // The dialog and the count question, and no save question, although scores had been typed:
    // they were not accepted yet.
    ASSERT_EQ(prompts.boxes().size(), 2);
    EXPECT_EQ(prompts.boxes()[1].title, QStringLiteral("Wrong file selected?"));
    EXPECT_EQ(prompts.boxes()[1].prompt, wrongCount(five, 5, 4));
    EXPECT_EQ(prompts.boxes()[1].buttonsAndIcon,
              MsgBoxStyle::AbortRetryIgnore | MsgBoxStyle::Critical);
    EXPECT_EQ(gridScores(), (QStringList{"9", "9", "9", "9"}));  // Abort: unchanged

    prompts.answerFile(five);
    prompts.answer(MsgBoxAnswer::Ignore);
    form->Openitem->trigger();
    // The design has 2 × 2 = 4 cells, so the fifth score is dropped.
    EXPECT_EQ(gridScores(), (QStringList{"1", "2", "3", "4"}));  // the first four

    const QString two = writeFile(QStringLiteral("two.dat"), "7\r\n8\r\n");
    // The replies are listed in the order the boxes come up: two for the save question, the file,
    // the count, and last the warning.
    prompts.answer(MsgBoxAnswer::No);  // the save question: neither update
    prompts.answer(MsgBoxAnswer::No);  // nor save in a new file
    prompts.answerFile(two);
    prompts.answer(MsgBoxAnswer::Retry);
    prompts.answer(MsgBoxAnswer::OK);
    form->Openitem->trigger();
    EXPECT_EQ(prompts.titles().last(), QStringLiteral("Danger!"));
    // The two scores of the file replace rows 0 and 1, while 3 and 4 remain from the file opened
    // before. Such a mixed column is why the warning appears.
    EXPECT_EQ(gridScores(), (QStringList{"7", "8", "3", "4"}));  // the rest as they were
    EXPECT_EQ(form->CurrentRow, 2);  // waiting on the first row left unfilled
}

TEST_F(DataGridTest, AFileWithALineThatIsNotANumberIsRefused)
{
    open({2, 2});
    const QString path = writeFile(QStringLiteral("na.dat"), "1\r\n2\r\nNA\r\n4\r\n");
    prompts.answerFile(path);
    prompts.answer(MsgBoxAnswer::OK);
    form->Openitem->trigger();
    ASSERT_EQ(prompts.boxes().size(), 2);
    EXPECT_EQ(prompts.boxes()[1].title, QStringLiteral("File Corrupted!"));
    EXPECT_TRUE(prompts.boxes()[1].prompt.startsWith(QStringLiteral("Line 3 of ") + path));
    EXPECT_EQ(gridScores(), QStringList(4, QString()));
    EXPECT_FALSE(flags().DataFromFile);
}

// 1e39 would fit a double, which is what the accepted scores are held in, so the range allowed for
// a score is narrower than the type. The message quotes the text of the line, and the grid stays
// blank instead of showing a 0 that could pass for a real score.
TEST_F(DataGridTest, AFileWithAScoreBeyondTheRangeIsRefusedNotShownAsZero)
{
    open({2, 2});
    const QString path = FixturePath(QStringLiteral("data/out-of-range.dat"));
    prompts.answerFile(path);
    prompts.answer(MsgBoxAnswer::OK);
    form->Openitem->trigger();
    ASSERT_EQ(prompts.boxes().size(), 2);
    EXPECT_EQ(prompts.boxes()[1].title, QStringLiteral("File Corrupted!"));
    EXPECT_TRUE(prompts.boxes()[1].prompt.startsWith(QStringLiteral("Line 3 of ") + path
                                                     + QStringLiteral(", \"1e39\", is a number beyond")))
        << prompts.boxes()[1].prompt.toStdString();
    EXPECT_EQ(gridScores(), QStringList(4, QString()));
    EXPECT_FALSE(flags().DataFromFile);
}

// With a lone carriage return as line end, a reader that looks for line feeds would see one long
// line. The four values must come out as they do from a file with the usual line ends, with no
// question about the count.
TEST_F(DataGridTest, AFileWithCarriageReturnLineEndsIsRead)
{
    open({2, 2});
    const QString path = FixturePath(QStringLiteral("data/cr-only.dat"));
    prompts.answerFile(path);
    form->Openitem->trigger();
    EXPECT_EQ(prompts.boxes().size(), 1);  // the dialog only
    EXPECT_EQ(gridScores(), (QStringList{"3.5", "0.25", "-2", "1000"}));
}

TEST_F(DataGridTest, AFileThatCannotBeReadIsReported)
{
    open({2, 2});
    // The path is in the test's folder but no file is written there, so the read itself fails
    // after the dialog has accepted the name.
    const QString missing = files.filePath(QStringLiteral("gone.dat"));
    prompts.answerFile(missing);
    prompts.answer(MsgBoxAnswer::OK);
    form->Openitem->trigger();
    ASSERT_EQ(prompts.boxes().size(), 2);
    EXPECT_EQ(prompts.boxes()[1].title, QStringLiteral("File Not Read!"));
    EXPECT_TRUE(prompts.boxes()[1].prompt.contains(missing));
    EXPECT_FALSE(flags().DataFromFile);
}

// Saving writes the texts as they were typed, so 3.50 and .5 keep their form, unlike values read
// from a file, which are shown as numbers. Each score ends with CR LF, the last one included.
TEST_F(DataGridTest, SavingWritesTheAcceptedTextsAndRecordsTheFile)
{
    design().ProblemLabel = QStringLiteral("Pilot");
    open({2, 2});
    acceptScores({"3.50", "-2", ".5", "7"});
    // Kept before saving, because the notice borrows this label and has to give it back.
    const QString heading = form->headingLabel->text();
    const QString path = files.filePath(QStringLiteral("pilot.dat"));
    prompts.answerFile(path);
    form->SaveItem->trigger();
    ASSERT_EQ(prompts.boxes().size(), 1);
    EXPECT_EQ(prompts.boxes()[0].title, QStringLiteral("Save File (As)"));
    EXPECT_EQ(readFile(path), QByteArray("3.50\r\n-2\r\n.5\r\n7\r\n"));
    EXPECT_TRUE(flags().DataSaved);
    EXPECT_FALSE(flags().DataChanged);
    EXPECT_EQ(flags().SavedFilePath, path);
    EXPECT_EQ(shell.recent.entry(1).Path, path);
    // The list is written to the settings as part of the save, not left for the end of the
    // program.
    EXPECT_EQ(shell.settings().value(QStringLiteral("Recent_File1")), path);
    // The "Saving" notice stands over the grid until the timer takes it
    // down; the heading is back in its place.
    EXPECT_TRUE(flags().SavingShown);
    EXPECT_FALSE(form->scoresGrid->isVisible());
    EXPECT_EQ(form->headingLabel->text(), QStringLiteral("   Saving ") + path);
    EXPECT_TRUE(form->savingIcon->isVisible());
    EXPECT_FALSE(form->savingIcon->pixmap().isNull());
    // The handler is called directly, so the test does not wait for the timer.
    form->onSavingTimerElapsed();
    EXPECT_FALSE(flags().SavingShown);
    EXPECT_TRUE(form->scoresGrid->isVisible());
    EXPECT_TRUE(form->headingLabel->isVisible());
    EXPECT_EQ(form->headingLabel->text(), heading);
    // Checks the heading that was kept above. Without this, a wrong heading put back unchanged
    // would pass the comparison.
    EXPECT_TRUE(heading.startsWith(QStringLiteral("Enter Data")) && heading.endsWith(QLatin1Char(':')))
        << heading.toStdString();
}

// Opening a file the list holds below the top, then saving under another
// listed one: each goes to the top, and no file is listed twice.
TEST_F(DataGridTest, OpeningOrSavingAListedFileListsItOnce)
{
    open({2, 2});
    QStringList listed;
    for (const char* name : {"first.dat", "second.dat", "third.dat"})
        listed << writeFile(QLatin1String(name), "1\r\n2\r\n3\r\n4\r\n");
    // Entries are counted from 1 and the paths from 0, hence the e - 1.
    for (int e = 1; e <= 3; ++e) {
        // The entries carry the current design, so opening one of them raises no question about a
        // file that belongs to another problem.
        RecentFile entry = navigator.designRecord();
        entry.Path = listed[e - 1];
        shell.recent.entry(e) = entry;
    }
    shell.recent.RecentFileCount = 3;
    // Reads the list afresh at each call, so one helper serves for the state after the open and
    // after the save.
    auto listedPaths = [this] {
        QStringList paths;
        for (int e = 1; e <= shell.recent.RecentFileCount; ++e)
            paths << shell.recent.entry(e).Path;
        return paths;
    };

    prompts.answerFile(listed[2]);
    form->Openitem->trigger();
    EXPECT_EQ(gridScores(), (QStringList{"1", "2", "3", "4"}));
    // Third moves from the bottom to the top, and the other two keep their order below it.
    EXPECT_EQ(listedPaths(), (QStringList{listed[2], listed[0], listed[1]}));

    // Saving takes accepted scores, so Data OK comes between the open and the save.
    form->DataOK->click();
    prompts.answerFile(listed[1]);
    form->SaveItem->trigger();
    // From third, first, second, a save under second gives second, third, first. The list still
    // has three entries, so the old place of the file was given up.
    EXPECT_EQ(listedPaths(), (QStringList{listed[1], listed[2], listed[0]}));
    EXPECT_EQ(shell.settings().value(QStringLiteral("Recent_File3")), listed[0]);
}

// A save through a link to a pipe or a device node is refused: the message
// names what the link leads to, and the node stays as it was.
TEST_F(DataGridTest, ASaveThroughALinkToAPipeOrADeviceIsRefusedNamingIt)
{
    open({2, 2});
    acceptScores({"1", "2", "3", "4"});
    const SpecialLinks links;
    for (const SpecialLinks::Target& target : links.targets()) {
        SCOPED_TRACE(target.what);
        // Forgets the boxes of the target before, so that the count of two and the index 1 below
        // hold for each target.
        prompts.clear();
        prompts.answerFile(target.link);
        // Cancel ends the attempt. No other file name is given for a second one.
        prompts.answer(MsgBoxAnswer::Cancel);
        form->SaveItem->trigger();
        ASSERT_EQ(prompts.boxes().size(), 2);
        EXPECT_EQ(prompts.boxes()[1].title, QStringLiteral("Data Not Saved!"));
        EXPECT_TRUE(prompts.boxes()[1].prompt.contains(target.node + QStringLiteral(" is no ordinary file")))
            << prompts.boxes()[1].prompt.toStdString();
        EXPECT_FALSE(flags().DataSaved);
        // The refusal has to come before anything is written, and this compares the node itself,
        // not just the message.
        EXPECT_TRUE(links.unchanged(target));
    }
}

TEST_F(DataGridTest, ASaveThatCannotBeWrittenIsAFailureAndKeepsTheOldFile)
{
    open({2, 2});
    acceptScores({"1", "2", "3", "4"});
    // The old file holds 5 to 8 and the grid 1 to 4, so even a partly written file would be
    // noticed.
    UnwritableFolder folder("5\r\n6\r\n7\r\n8\r\n");
    prompts.answerFile(folder.oldFilePath());
    prompts.answer(MsgBoxAnswer::Cancel);
    {
        // The barrier lasts to the end of this block, so the save runs under it while the checks
        // afterwards do not.
        WriteBarrier barrier;
        form->SaveItem->trigger();
    }
    ASSERT_EQ(prompts.boxes().size(), 2);
    EXPECT_EQ(prompts.boxes()[1].title, QStringLiteral("Data Not Saved!"));
    EXPECT_TRUE(prompts.boxes()[1].prompt.contains(QStringLiteral("have not been saved")));
    EXPECT_EQ(prompts.boxes()[1].buttonsAndIcon, MsgBoxStyle::RetryCancel | MsgBoxStyle::Critical);
    EXPECT_FALSE(flags().DataSaved);
    // The notice that covers the grid belongs to a save that worked. After a failure the grid must
    // stay in view, or the user could not go on.
    EXPECT_FALSE(flags().SavingShown);
    EXPECT_TRUE(form->scoresGrid->isVisible());
    EXPECT_EQ(folder.oldFileBytes(), QByteArray("5\r\n6\r\n7\r\n8\r\n"));
    // A file that was not written must not enter the recent list.
    EXPECT_EQ(shell.recent.RecentFileCount, 0);
}

// Cancel at the question takes back the whole restart: the window stays, the scores stay and no
// start window opens. The question also counts as unanswered, so the next attempt to leave asks
// again.
TEST_F(DataGridTest, RestartWithUnsavedDataCanBeCancelled)
{
    open({2, 2});
    acceptScores({"1", "2", "3", "4"});
    prompts.answer(MsgBoxAnswer::Cancel);
    form->CancelButton->click();
    ASSERT_EQ(prompts.boxes().size(), 1);
    EXPECT_EQ(prompts.boxes()[0].title, QStringLiteral("Restart"));
    EXPECT_EQ(prompts.boxes()[0].prompt,
              QStringLiteral("The data have not been saved in a file.  Do you wish to save the "
                             "data?"));
    EXPECT_EQ(prompts.boxes()[0].buttonsAndIcon, MsgBoxStyle::YesNoCancel);
    EXPECT_TRUE(shell.windows.isLoaded(form));
    EXPECT_FALSE(flags().ExitCancelled);
    EXPECT_FALSE(flags().SavePromptAnswered);  // a cancel answers nothing
    EXPECT_EQ(gridScores(), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(startWindowShown(), 0);
}

// Yes promises a save, and closing the file dialog breaks that promise. Going on would lose the
// scores, so the restart stops just as it does with Cancel at the question itself.
TEST_F(DataGridTest, ACancelledSaveDialogAfterYesCountsAsCancel)
{
    open({2, 2});
    acceptScores({"1", "2", "3", "4"});
    prompts.answer(MsgBoxAnswer::Yes);
    // No file name: the dialog is dismissed.
    prompts.answerFile(std::nullopt);
    form->CancelButton->click();
    EXPECT_TRUE(shell.windows.isLoaded(form));
    EXPECT_EQ(startWindowShown(), 0);
    EXPECT_TRUE(shell.helperWindow() != nullptr);
}

TEST_F(DataGridTest, NoAtTheSaveQuestionStartsOverAndKeepsTheHelperWindow)
{
    open({2, 2});
    acceptScores({"1", "2", "3", "4"});
    prompts.answer(MsgBoxAnswer::No);
    form->CancelButton->click();
    // Lets the closing finish before the checks. From here on the window is looked up through
    // dataEntry, since the one that form pointed to is gone.
    settle();
    EXPECT_EQ(dataEntry.dataGridWindow(), nullptr);
    EXPECT_EQ(startWindowShown(), 1);
    // Starting over is not leaving the program, so the helper window, which holds the file
    // dialogs, has to survive it.
    EXPECT_FALSE(flags().ExitRequested);
    EXPECT_TRUE(shell.windows.isLoaded(shell.helperWindow()));
}

TEST_F(DataGridTest, TypedDataSavedAndThenChangedAreOfferedAgain)
{
    open({2, 2});
    acceptScores({"1", "2", "3", "4"});
    const QString path = files.filePath(QStringLiteral("typed.dat"));
    prompts.answerFile(path);
    form->SaveItem->trigger();
    clickRow(0);
    // Backspace takes off the 1 and 5 is typed in its place, so the first score differs from the
    // saved file.
    type(QStringLiteral("\b5"));
    // The changed score has to be accepted again, or the save would be refused.
    form->DataOK->click();
    prompts.answer(MsgBoxAnswer::Yes);  // update the saved file
    // Makes the question come as part of leaving the program, with "Exit" as its title instead of
    // "Restart".
    flags().ExitRequested = true;
    dataEntry.PromptSaveChanges();
    // The save dialog from before and the question. The update goes to the known file without a
    // second dialog.
    ASSERT_EQ(prompts.boxes().size(), 2);
    EXPECT_EQ(prompts.boxes()[1].title, QStringLiteral("Exit"));
    EXPECT_EQ(prompts.boxes()[1].prompt,
              QStringLiteral("The data have changed since the last save.  Do you wish to update "
                             "the saved file?"));
    EXPECT_EQ(readFile(path), QByteArray("5\r\n2\r\n3\r\n4\r\n"));
    EXPECT_TRUE(flags().SavePromptAnswered);
}

// A recent entry chosen earlier in the problem (whose file could not be
// read) stays where it is when another file is opened: the opened file
// goes to the top.
TEST_F(DataGridTest, AnOpenedFileGoesToTheTopWhateverEntryWasChosenBefore)
{
    open({2, 2});
    QStringList listed;
    for (const char* name : {"a.dat", "b.dat", "c.dat"}) {
        // These names are listed but no files are written for them, as befits entries whose file
        // is gone.
        listed << files.filePath(QLatin1String(name));
        RecentFile entry = navigator.designRecord();
        entry.Path = listed.last();
        shell.recent.entry(int(listed.size())) = entry;
    }
    shell.recent.RecentFileCount = 3;
    flags().RecentFileIndex = 3;  // c.dat was chosen, and its file was gone
    const QString opened = writeFile(QStringLiteral("y.dat"), "1\r\n2\r\n3\r\n4\r\n");
    prompts.answerFile(opened);
    form->Openitem->trigger();
    QStringList paths;
    for (int e = 1; e <= shell.recent.RecentFileCount; ++e)
        paths << shell.recent.entry(e).Path;
    // All three old entries move down by one, and c.dat is neither moved up nor replaced, although
    // the index still pointed at it when the file was opened.
    EXPECT_EQ(paths, (QStringList{opened, listed[0], listed[1], listed[2]}));
}

// Typed scores saved, then another file opened into the grid and changed:
// the update goes to the opened file, and the saved one keeps its scores.
TEST_F(DataGridTest, AnUpdateAfterAnOpenRewritesTheOpenedFileNotOneSavedBefore)
{
    // The file an update goes to has to follow the grid. Saving first sets it to typed.dat, then
    // opening moves it to other.dat, and the edit after that belongs to the second.
    open({2, 2});
    acceptScores({"1", "2", "3", "4"});
    const QString typed = files.filePath(QStringLiteral("typed.dat"));
    prompts.answerFile(typed);
    form->SaveItem->trigger();
    const QString other = writeFile(QStringLiteral("other.dat"), "6\r\n7\r\n8\r\n9\r\n");
    prompts.answerFile(other);
    // No save question comes up here, because the typed scores have just been saved.
    form->Openitem->trigger();
    ASSERT_EQ(gridScores(), (QStringList{"6", "7", "8", "9"}));
    EXPECT_EQ(shell.recent.entry(1).Path, other);
    form->DataOK->click();
    clickRow(0);
    type(QStringLiteral("\b5"));
    form->DataOK->click();
    prompts.answer(MsgBoxAnswer::Yes);  // update the saved file
    flags().ExitRequested = true;
    dataEntry.PromptSaveChanges();
    EXPECT_EQ(prompts.boxes().last().prompt,
              QStringLiteral("The data have changed since the last save.  Do you wish to update "
                             "the saved file?"));
    // Both files are read back: this one shows that the update arrived, and the next that it did
    // not also overwrite the earlier data.
    EXPECT_EQ(readFile(other), QByteArray("5\r\n7\r\n8\r\n9\r\n"));
    EXPECT_EQ(readFile(typed), QByteArray("1\r\n2\r\n3\r\n4\r\n"));
}

// An edit that was not followed by Data OK has not been checked, so Yes to saving does not write
// it. A second box explains this, and No there keeps the user in the grid.
TEST_F(DataGridTest, ScoresEditedAfterDataOKAreNotSavedUnchecked)
{
    open({2, 2});
    acceptScores({"1", "2", "3", "4"});
    clickRow(1);
    type(QStringLiteral("\b8"));
    prompts.answer(MsgBoxAnswer::Yes);
    prompts.answer(MsgBoxAnswer::No);  // back to the grid
    // The same rule holds without an exit under way, as when the user starts over.
    flags().ExitRequested = false;
    dataEntry.PromptSaveChanges();
    ASSERT_EQ(prompts.boxes().size(), 2);
    EXPECT_EQ(prompts.boxes()[1].title, QStringLiteral("Data Not Accepted!"));
    EXPECT_TRUE(flags().ExitCancelled);  // the user stays to press Data OK
    EXPECT_FALSE(flags().DataSaved);
}

TEST_F(DataGridTest, AnUpdateThatCannotBeWrittenKeepsTheUserInTheProgram)
{
    // The folder's file is opened as the data file, so the later update is aimed at a place that
    // will refuse it.
    UnwritableFolder folder("1\r\n2\r\n3\r\n4\r\n");
    open({2, 2});
    prompts.answerFile(folder.oldFilePath());
    form->Openitem->trigger();
    form->DataOK->click();
    clickRow(0);
    type(QStringLiteral("\b9"));
    form->DataOK->click();
    prompts.answer(MsgBoxAnswer::Yes);
    prompts.answer(MsgBoxAnswer::Cancel);
    flags().ExitRequested = true;
    {
        // Set up just for the exit: the open and the edits before it run without the barrier.
        WriteBarrier barrier;
        ExitProgram(shell);
    }
    // The update was asked for and failed, and Cancel declined another try. Leaving now would lose
    // the change, so the exit has to stop and the old file has to keep its four scores.
    EXPECT_EQ(prompts.titles().last(), QStringLiteral("Data Not Saved!"));
    EXPECT_TRUE(shell.windows.isLoaded(form));  // the exit was abandoned
    EXPECT_EQ(folder.oldFileBytes(), QByteArray("1\r\n2\r\n3\r\n4\r\n"));
}

// The save question comes before the file dialog, so the user decides about the old scores first.
// With Cancel the Open File dialog does not even appear, which is why just one box is recorded.
TEST_F(DataGridTest, OpenAsksToSaveTypedScoresBeforeReplacingThem)
{
    open({2, 2});
    acceptScores({"1", "2", "3", "4"});
    const QString other = writeFile(QStringLiteral("other.dat"), "5\r\n6\r\n7\r\n8\r\n");

    prompts.answer(MsgBoxAnswer::Cancel);  // stay: nothing is replaced
    form->Openitem->trigger();
    ASSERT_EQ(prompts.boxes().size(), 1);
    EXPECT_EQ(prompts.boxes()[0].prompt,
              QStringLiteral("The data have not been saved in a file.  Do you wish to save the "
                             "data?"));
    EXPECT_EQ(prompts.boxes()[0].buttonsAndIcon, MsgBoxStyle::YesNoCancel);
    EXPECT_EQ(gridScores(), (QStringList{"1", "2", "3", "4"}));

    const QString saved = files.filePath(QStringLiteral("typed.dat"));
    // The replies in the order they are needed: Yes to saving, a name for the typed scores, then
    // the file to open.
    prompts.answer(MsgBoxAnswer::Yes);
    prompts.answerFile(saved);
    prompts.answerFile(other);
    form->Openitem->trigger();
    // Box 0 is left from the cancelled try and box 1 is the second save question, so the two
    // dialogs are boxes 2 and 3. The save must come first, or the opened scores would be the ones
    // written.
    EXPECT_EQ(prompts.boxes()[2].title, QStringLiteral("Save File (As)"));
    EXPECT_EQ(prompts.boxes()[3].title, QStringLiteral("Open File"));
    EXPECT_EQ(readFile(saved), QByteArray("1\r\n2\r\n3\r\n4\r\n"));
    EXPECT_EQ(gridScores(), (QStringList{"5", "6", "7", "8"}));
    EXPECT_FALSE(flags().SavePromptAnswered);  // the file's scores are asked about again
}

// Data that cannot be saved must not trap the user in the window, so the refusal offers a way on:
// Yes goes on and gives the scores up.
TEST_F(DataGridTest, IgnoredWrongCountThenRestartCanGoOnWithoutSaving)
{
    // Typed scores, then five scores from a file for a design of four, taken
    // with Ignore and never accepted: they cannot be saved, and the user may
    // still start over.
    open({2, 2});
    typeScores({"9", "9", "9", "9"});
    const QString five = writeFile(QStringLiteral("five.dat"), "1\r\n2\r\n3\r\n4\r\n5\r\n");
    prompts.answerFile(five);
    prompts.answer(MsgBoxAnswer::Ignore);
    form->Openitem->trigger();
    prompts.answer(MsgBoxAnswer::Yes);  // save, or update the file
    prompts.answer(MsgBoxAnswer::Yes);  // go on without saving
    form->CancelButton->click();
    settle();
    // The open dialog, the count question, the restart question and the refusal.
    ASSERT_EQ(prompts.boxes().size(), 4);
    EXPECT_EQ(prompts.boxes()[2].title, QStringLiteral("Restart"));
    const RecordedBox& refusal = prompts.boxes().last();
    EXPECT_EQ(refusal.title, QStringLiteral("Data Not Accepted!"));
    EXPECT_EQ(refusal.buttonsAndIcon, MsgBoxStyle::YesNo | MsgBoxStyle::Exclamation);
    EXPECT_TRUE(refusal.prompt.contains(QStringLiteral("cannot be saved")));
    EXPECT_EQ(startWindowShown(), 1);
    EXPECT_EQ(dataEntry.dataGridWindow(), nullptr);
    // The grid holds four of the file's five scores. An update would have cut off the fifth, so
    // the file must be untouched.
    EXPECT_EQ(readFile(five), QByteArray("1\r\n2\r\n3\r\n4\r\n5\r\n"));
}

// Each kind of file remembers its last name by itself. If they shared one, a Word document could
// be proposed as the place to save scores.
TEST_F(DataGridTest, EachKindOfFileDialogKeepsItsOwnNameAndFolder)
{
    open({2, 2});
    acceptScores({"1", "2", "3", "4"});
    // A Word document chosen first.
    const QString table = files.filePath(QStringLiteral("table_a.docx"));
    prompts.answerFile(table);
    // The callback just runs the dialog and writes no document: what matters is the name that it
    // leaves behind.
    RunWordCommand(shell, WordDialog::Save, [](WordOutputState&, const FileChooser& choose) {
        choose({QStringLiteral("Save As"), QStringLiteral("Word Documents (*.docx)|*.docx"),
                QStringLiteral("docx"), {}, 0});
    });
    // The data dialog proposes no Word document and opens in the documents
    // folder; a name typed without an extension is saved as a data file.
    prompts.answerFile(files.filePath(QStringLiteral("studyA")));
    form->SaveItem->trigger();
    // Box 0 is the Word dialog, so the data dialog is box 1.
    const RecordedBox& save = prompts.boxes()[1];
    EXPECT_EQ(save.title, QStringLiteral("Save File (As)"));
    EXPECT_EQ(save.initial, QString());
    EXPECT_EQ(save.directory, DocumentsFolder());
    const QString saved = files.filePath(QStringLiteral("studyA.dat"));
    EXPECT_EQ(flags().SavedFilePath, saved);
    EXPECT_EQ(readFile(saved), QByteArray("1\r\n2\r\n3\r\n4\r\n"));
    // Each dialog proposes its own kind's last file.
    EXPECT_EQ(shell.helperWindow()->fileDialog(FileKind::Data).FileName, saved);
    EXPECT_EQ(shell.helperWindow()->fileDialog(FileKind::Word).FileName, table);
    EXPECT_EQ(shell.helperWindow()->fileDialog(FileKind::TransformedValues).FileName, QString());
    // This kind has not been used, so it still has no name and starts in the documents folder.
    EXPECT_EQ(shell.helperWindow()->fileDialog(FileKind::TransformedValues).InitDir, DocumentsFolder());
}

// Runs a data save, a data open and a Word save one after the other, and then compares the
// recorded dialogs with the table in that order. The two later dialogs are dismissed, since
// opening them is enough to record their help settings.
TEST_F(DataGridTest, FileDialogsHaveAHelpButtonOnTheirTopic)
{
    open({2, 2});
    acceptScores({"1", "2", "3", "4"});
    prompts.answerFile(files.filePath(QStringLiteral("saved.dat")));
    form->SaveItem->trigger();
    prompts.answerFile(std::nullopt);
    form->Openitem->trigger();
    prompts.answerFile(std::nullopt);
    RunWordCommand(shell, WordDialog::Save, [](WordOutputState&, const FileChooser& choose) {
        choose(NewWordDocumentDialog());
    });
    struct Case {
        QString title;
        int topic;
    };
    const Case cases[] = {{QStringLiteral("Save File (As)"), 70}, {QStringLiteral("Open File"), 60},
                          {QStringLiteral("Save As"), 60}};
    // The data were saved just before the open, so no question comes between the dialogs. An
    // assertion is used because the loop below indexes the boxes by position.
    ASSERT_EQ(prompts.boxes().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const RecordedBox& box = prompts.boxes()[i];
        SCOPED_TRACE(box.title.toStdString());
        EXPECT_EQ(box.title, cases[i].title);
        // Tests the one bit, as a dialog may carry other flags beside it.
        EXPECT_TRUE(box.flags & FileDialogFlags::HelpButton);
        EXPECT_EQ(box.helpFile, shell.system.HelpFilePath);
        EXPECT_EQ(box.helpContext, cases[i].topic);
    }
}

// The close box counts as leaving the program, hence the title "Exit", where the button in the
// window asks under "Restart". QWidget::close() returns false when the window refuses to close.
TEST_F(DataGridTest, TheCloseBoxWithCancelLeavesTheWindowOpen)
{
    open({2, 2});
    acceptScores({"1", "2", "3", "4"});
    prompts.answer(MsgBoxAnswer::Cancel);
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(prompts.titles(), QStringList{QStringLiteral("Exit")});
}

TEST_F(DataGridTest, CopyPutsTheScoresOnTheClipboardOnePerLine)
{
    open({2, 2});
    typeScores({"3.50", "-2"});
    // The entry row is 2 here. The first Enter leaves it blank, and .5 goes into row 3.
    type(QStringLiteral("\r.5\r"));
    form->CopyItem->trigger();
    // The blank row becomes an empty line, so the scores below it keep their places when the list
    // is pasted elsewhere. The texts are copied as typed, 3.50 included, and lines end with a bare
    // line feed.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("3.50\n-2\n\n.5\n"));
}

TEST_F(DataGridTest, PasteTakesLineFeedOrCarriageReturnLists)
{
    open({2, 2});
    QGuiApplication::clipboard()->setText(QStringLiteral("1\n2\n3\n4\n"));
    form->PasteItem->trigger();
    EXPECT_EQ(gridScores(), (QStringList{"1", "2", "3", "4"}));
    EXPECT_TRUE(form->DataOK->isEnabled());
    // CR LF has to count as one line end. Taken as two, it would put a blank between the scores
    // and the list would no longer fit. This paste also starts at the top again and replaces the
    // full column without asking.
    QGuiApplication::clipboard()->setText(QStringLiteral("5\r\n6\r\n7\r\n8\r\n"));
    form->PasteItem->trigger();
    EXPECT_EQ(gridScores(), (QStringList{"5", "6", "7", "8"}));
    EXPECT_TRUE(prompts.boxes().isEmpty());
}

// A paste goes in line by line and stops at the first thing it cannot take, so what came before
// stays in the grid.
TEST_F(DataGridTest, PasteRefusesColumnsAndLetters)
{
    open({2, 2});
    struct Case {
        const char* clip;
        const char* message;
        // The column after the paste. The cases share one window, so each starts from what the one
        // before left.
        QStringList after;
    };
    // In the first case the tab after 1 stops the paste with one score in. In the second, 1 and 2
    // go in before the letters. In the third, four scores fill the design and the fifth raises the
    // message.
    const Case cases[] = {
        {"1\t2\n3\t4\n",
         "The clipboard contains non-numerical characters.  These cannot be pasted.  This problem "
         "may arise because the Clipboard data is not a vertical list of scores.",
         {"1", "", "", ""}},
        {"1\n2\nthree\n",
         "The clipboard contains non-numerical characters.  These cannot be pasted.  This problem "
         "may arise because the Clipboard data is not a vertical list of scores.",
         {"1", "2", "", ""}},
        {"1\n2\n3\n4\n5\n", "The data on the clipboard will not fit into the specified factorial "
                            "structure.",
         {"1", "2", "3", "4"}},
        {"", "The clipboard is empty!", {"1", "2", "3", "4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        // Starts the record afresh, so that box 0 is the one this case raised.
        prompts.clear();
        prompts.answer(MsgBoxAnswer::OK);
        QGuiApplication::clipboard()->setText(QLatin1String(c.clip));
        form->PasteItem->trigger();
        ASSERT_EQ(prompts.boxes().size(), 1);
        EXPECT_EQ(prompts.boxes()[0].title, QStringLiteral("Error"));
        EXPECT_EQ(prompts.boxes()[0].prompt, QLatin1String(c.message));
        EXPECT_EQ(gridScores(), c.after);
    }
}

TEST_F(DataGridTest, PasteFromAClickedRowOverwritesTheRowsBelow)
{
    open({2, 2});
    // The typing leaves 9, a blank, 8 and 7, so row 1 is free for the paste.
    typeScores({"9"});
    type(QStringLiteral("\r"));
    typeScores({"8", "7"});
    clickRow(1);
    QGuiApplication::clipboard()->setText(QStringLiteral("3\n5\n"));
    form->PasteItem->trigger();
    // The paste starts at the clicked row 1: 3 fills the blank, 5 replaces the 8, and 7 lies
    // beyond the two pasted lines and stays.
    EXPECT_EQ(gridScores(), (QStringList{"9", "3", "5", "7"}));
    // A clicked row that holds a score is refused.
    prompts.answer(MsgBoxAnswer::OK);
    // Row 1 now holds the 3 just pasted, so the same command is refused this time. Just the
    // starting row is guarded in this way, as the rows below it were overwritten above.
    form->PasteItem->trigger();
    ASSERT_EQ(prompts.boxes().size(), 1);
    EXPECT_EQ(prompts.boxes()[0].title, QStringLiteral("Wait"));
}

TEST_F(DataGridTest, CtrlVInTheGridPastesAndCtrlCCopies)
{
    open({2, 2});
    form->activateWindow();
    // The shortcuts are meant to work while the grid has the focus, so it is given the focus
    // before each key.
    form->scoresGrid->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("1\n2\n3\n4\n"));
    QTest::keyClick(form->scoresGrid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(gridScores(), (QStringList{"1", "2", "3", "4"}));
    form->DataOK->click();
    // The clipboard still holds the same four lines from the paste. Without clearing it, the check
    // would pass even if Ctrl+C did nothing.
    QGuiApplication::clipboard()->clear();
    form->scoresGrid->setFocus();
    QTest::keyClick(form->scoresGrid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1\n2\n3\n4\n"));
}

// The recent list holds `path` alone, recorded for the problem "Before" of
// factors A and B with `levels`: another design than the grid's.
static void listAlone(RecentFileList& recent, const QString& path, const QList<int>& levels)
{
    RecentFile earlier;
    earlier.Path = path;
    earlier.ProblemLabel = QStringLiteral("Before");
    earlier.FactorCount = 2;
    earlier.FactorNames = {QStringLiteral("A"), QStringLiteral("B")};
    earlier.Levels = levels;
    // Takes the place of whatever stood in entry 1. Setting the count to 1 then leaves any further
    // entries out of the list.
    recent.entry(1) = earlier;
    recent.RecentFileCount = 1;
}

// A listed file belongs to the problem it was recorded with. Opening it for another design asks
// first: Yes works on a copy and leaves the original to its problem, and Cancel reads nothing.
TEST_F(DataGridTest, AFileRecordedWithAnotherDesignIsCopiedOrTakenOver)
{
    design().ProblemLabel = QStringLiteral("Now");
    open({2, 2});
    const QString path = writeFile(QStringLiteral("shared.dat"), "1\r\n2.50\r\n3\r\n4\r\n");
    // The levels equal those of the grid, so the conflict comes from the label and the factor
    // names and not from the number of scores.
    listAlone(shell.recent, path, {2, 2});

    // Yes: the file is copied under a new name, which the grid then reads.
    const QString copy = files.filePath(QStringLiteral("copy.dat"));
    prompts.answerFile(path);
    prompts.answer(MsgBoxAnswer::Yes);
    prompts.answerFile(copy);
    form->Openitem->trigger();
    ASSERT_GE(prompts.boxes().size(), 3);
    EXPECT_EQ(prompts.boxes()[1].title, QStringLiteral("File naming conflict!"));
    EXPECT_EQ(prompts.boxes()[1].buttonsAndIcon,
              MsgBoxStyle::YesNoCancel | MsgBoxStyle::Exclamation);
    // The copy keeps the spelling 2.50 of the original, while the grid, which shows values, has
    // 2.5.
    EXPECT_EQ(readFile(copy), QByteArray("1\r\n2.50\r\n3\r\n4\r\n"));  // as written
    EXPECT_EQ(flags().DataFilePath, copy);
    EXPECT_EQ(gridScores(), (QStringList{"1", "2.5", "3", "4"}));
    EXPECT_EQ(shell.recent.entry(1).Path, copy);
    // The copy is recorded for the grid's own problem, so opening it later raises no conflict.
    EXPECT_EQ(shell.recent.entry(1).ProblemLabel, QStringLiteral("Now"));

    // Cancel: nothing is read.
    prompts.clear();
    // Empties the grid first, so that scores read in spite of Cancel would show.
    form->Clearitem->trigger();
    prompts.answerFile(path);
    prompts.answer(MsgBoxAnswer::Cancel);
    form->Openitem->trigger();
    EXPECT_EQ(gridScores(), QStringList(4, QString()));
    EXPECT_EQ(flags().DataFilePath, QString());
}

// Yes on a listed file with more scores than the design: the copy asks, as
// the open does, before it leaves any score out; Abort copies nothing and
// Ignore copies the scores the design holds.
TEST_F(DataGridTest, ACopyUnderANewNameAsksBeforeLeavingScoresOut)
{
    design().ProblemLabel = QStringLiteral("Now");
    open({2, 2});
    // Six scores fit the recorded design of 3 × 2 but not the grid's 2 × 2, so the conflict is
    // followed by the question about the count.
    const QString path = writeFile(QStringLiteral("six.dat"), "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n");
    listAlone(shell.recent, path, {3, 2});
    const QString copy = files.filePath(QStringLiteral("four.dat"));

    prompts.answerFile(path);
    prompts.answer(MsgBoxAnswer::Yes);
    prompts.answer(MsgBoxAnswer::Abort);
    form->Openitem->trigger();
    // The count is asked before the new name. With Abort no name is needed, so none is supplied in
    // this first round.
    ASSERT_EQ(prompts.boxes().size(), 3);  // the open dialog, the conflict, the count
    EXPECT_EQ(prompts.boxes()[2].title, QStringLiteral("Wrong file selected?"));
    EXPECT_EQ(prompts.boxes()[2].prompt,
              QStringLiteral("The number of scores in ") + path
                  + QStringLiteral(" is 6, while the design calls for 4 scores."));
    EXPECT_EQ(prompts.boxes()[2].buttonsAndIcon, MsgBoxStyle::AbortRetryIgnore | MsgBoxStyle::Critical);
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_EQ(gridScores(), QStringList(4, QString()));
    // The list is unchanged too: the file is still there under its old problem.
    EXPECT_EQ(shell.recent.entry(1).Path, path);

    prompts.clear();
    prompts.answerFile(path);
    prompts.answer(MsgBoxAnswer::Yes);
    prompts.answer(MsgBoxAnswer::Ignore);
    // Needed this time, as Ignore goes on to ask for the name of the copy.
    prompts.answerFile(copy);
    form->Openitem->trigger();
    // The copy holds the first four scores, so it fits the design and can be read into the grid
    // without another question.
    EXPECT_EQ(readFile(copy), QByteArray("1\r\n2\r\n3\r\n4\r\n"));
    EXPECT_EQ(gridScores(), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(flags().DataFilePath, copy);
}
