// Brimmeck's data files in both layouts, as crafted files hold them: a line
// that is the imputed mark alone is a line that is not a score, a mark
// belongs to its own item, and a pipe is no data file, whether the file is
// opened in the grid or named by a recent-files entry.

#include "tests/programs/brimmeck/brimmecktest.h"

#include "common/dataentry/datagridwindow.h"
#include "platform/prompter.h"
#include "programs/brimmeck/shell/brimmeckdatafile.h"
#include "tests/support/filebytes.h"
#include "tests/support/namedpipe.h"
#include "tests/support/sourcefiles.h"

#include <QAction>

using namespace brimmeck;
using startwindowdriver::Settle;

namespace {

// The name is joined to the data folder as Latin-1 text, so the fixture names passed here must
// stay within that character set.
QString dataFixture(const char* name)
{
    return FixturePath(QStringLiteral("data/") + QLatin1String(name));
}

// Two factors of two levels; the unequal layout has the second designated,
// two cells of at most two scores.
DataFileExpectation twoByTwo(bool unequal)
{
    // One expectation serves both layouts, since 2 x 2 levels with one score each and two cells of
    // at most two scores both come to 4. In the unequal case that is an upper limit rather than an
    // exact count.
    DataFileExpectation e;
    e.unequal = unequal;
    e.unweighted = unequal;
    e.Levels = {2, 2};
    e.NumScores = 4;
    return e;
}

// A recent-files entry for a 2 x 2 design of factors Dose and Time.
void recordTwoByTwo(SettingsStore& store, const QString& path)
{
    // The tests call this before start(), so the entry is already in the store when the program
    // comes up. The counts must agree with each other: two factors, two names and two level
    // numbers.
    store.setValue("Recent_File1", path);
    store.setValue("Recent_File1_Probname", "Pilot");
    store.setValue("Recent_File1_NFactors", "2");
    store.setValue("Recent_File1_FactorNames", "Dose,Time");
    store.setValue("Recent_File1_Nlevels", "2,2");
    store.setValue("Recent_File1_LevLabels", "False");
    store.setValue("Recent_File1_LevelLabels", "");
}

}  // namespace

TEST(BrimmeckDataFile, ALineThatIsTheMarkAloneIsRefusedNamingItsLineInBothLayouts)
{
    const struct {
        const char* fixture;
        bool unequal;
        int line;
    } cases[] = {
        {"lone-mark.dat", false, 2},
        {"lone-mark-unequal.dat", true, 7},  // after the five header lines
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const DataFileReading read =
            ReadBrimmeckDataBytes(bytesOf(dataFixture(c.fixture)), "x.dat", twoByTwo(c.unequal));
        EXPECT_FALSE(read.accepted);
        EXPECT_EQ(read.title, "File corrupted?!");
        // The message carries the display name passed as the second argument, not the path the
        // bytes came from.
        EXPECT_EQ(read.message, QStringLiteral("Line %1 of x.dat, \"I\", is not a number.  The file "
                                               "cannot be read as a data file; no score has been "
                                               "taken from it.")
                                    .arg(c.line));
        // A refusal is whole: scores read ahead of the bad line must not be left behind for a
        // caller to use.
        EXPECT_TRUE(read.Scores.empty());
    }
}

TEST(BrimmeckDataFile, AMarkBelongsToItsOwnItemOnly)
{
    const DataFileReading read =
        ReadBrimmeckDataBytes(bytesOf(dataFixture("mark-on-second-item.dat")), "x.dat", twoByTwo(false));
    ASSERT_TRUE(read.accepted) << read.message.toStdString();
    EXPECT_EQ(read.Scores, (std::vector<double>{1, 2, 3, 4}));
    // The flags run parallel to the scores, so the mark on the second item sets index 1 alone. A
    // mark carried over to a neighbour would show at index 0 or 2.
    EXPECT_EQ(read.Imputed, (std::vector<bool>{false, true, false, false}));
    // The texts kept for display are the bare numbers, with the mark split off into the flags.
    EXPECT_EQ(read.data.ScoreTexts, (QStringList{"1", "2", "3", "4"}));
}

TEST(BrimmeckDataFile, APipeIsNoDataFile)
{
    // The content would make a complete 2 x 2 data set, so the refusal can rest only on the kind
    // of file and not on what it holds.
    NamedPipe pipe("1\r\n2\r\n3\r\n4\r\n");
    const QString what = pipe.path() + " is no ordinary file";
    const DataFileReading read = ReadBrimmeckDataFile(pipe.path(), twoByTwo(false));
    EXPECT_FALSE(read.accepted);
    EXPECT_EQ(read.title, "File Not Read!");
    EXPECT_EQ(read.message,
              "The file " + pipe.path() + " could not be read (" + what + ").  No score has been taken from it.");
    // The other two readers must refuse the pipe as well, giving the bare reason without the
    // sentence that the full reading wraps round it.
    const FirstDataFileItem first = ReadFirstDataFileItem(pipe.path());
    EXPECT_EQ(first.item, std::nullopt);
    EXPECT_EQ(first.notDataFileText, what);
    EXPECT_EQ(ReadMarkedDataFile(pipe.path()).notDataFileText, what);
}

TEST_F(BrimmeckTest, OpenRefusesALoneMarkAndMarksOnlyTheMarkedItem)
{
    DataGridWindow* grid = openGrid({2, 2});
    ASSERT_NE(grid, nullptr);
    const QString lone = dataFixture("lone-mark.dat");
    // Both answers are queued ahead of the trigger, because the file dialog and the message box
    // come up while the action runs.
    prompts.answerFile(lone);
    prompts.answer(MsgBoxAnswer::OK);
    grid->Openitem->trigger();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "File Corrupted!");
    EXPECT_TRUE(messageBoxes()[0].prompt.startsWith("Line 2 of " + lone + ", \"I\", is not a number."))
        << messageBoxes()[0].prompt.toStdString();
    // Four empty texts, one for each row of the 2 x 2 grid: the refused file has left nothing in
    // it.
    EXPECT_EQ(grid->scoreTexts(), QStringList(4, QString()));

    // Clearing drops the box recorded for the refused file, so that the check for no boxes below
    // speaks of the second opening alone.
    prompts.clear();
    prompts.answerFile(dataFixture("mark-on-second-item.dat"));
    grid->Openitem->trigger();
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_EQ(grid->scoreTexts(), QStringList({"1", "2", "3", "4"}));
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(grid->imputedMark(r), r == 1) << "row " << r;
}

TEST_F(BrimmeckTest, ARecentFileWithALoneMarkIsRefusedNamingItsLine)
{
    const QString lone = dataFixture("lone-mark.dat");
    recordTwoByTwo(store(), lone);
    start();
    prompts.answer(MsgBoxAnswer::OK);
    // Index 0 is the entry stored as Recent_File1, since the actions count from zero and the
    // settings keys from one.
    form->recentFileActions[0]->trigger();
    Settle();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "File Corrupted!");
    EXPECT_TRUE(messageBoxes()[0].prompt.startsWith("Line 2 of " + lone + ", \"I\", is not a number."))
        << messageBoxes()[0].prompt.toStdString();
    // After the refusal the flags must not claim that the data came from a file, and the grid
    // stays due for a reload.
    EXPECT_TRUE(program->shell.flags.GridNeedsReload);
    EXPECT_FALSE(program->shell.flags.DataFromFile);
}

TEST_F(BrimmeckTest, ARecentFileMarksOnlyTheMarkedItemOfALine)
{
    recordTwoByTwo(store(), dataFixture("mark-on-second-item.dat"));
    start();
    form->recentFileActions[0]->trigger();
    Settle();
    EXPECT_TRUE(messageBoxes().isEmpty());
    // No grid was opened by hand here; the recent entry alone has to bring it up, with its design
    // taken from the stored settings.
    DataGridWindow* grid = program->dataEntry.dataGridWindow();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->scoreTexts(), QStringList({"1", "2", "3", "4"}));
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(grid->imputedMark(r), r == 1) << "row " << r;
}

TEST_F(BrimmeckTest, ARecentFileThatIsAPipeIsRefusedWithoutWaiting)
{
    // Opening or reading a pipe can block until its other end acts, so a program that treated it
    // as a plain file could hang here instead of failing a check.
    NamedPipe pipe("1\r\n2\r\n3\r\n4\r\n");
    recordTwoByTwo(store(), pipe.path());
    start();
    prompts.answer(MsgBoxAnswer::OK);
    form->recentFileActions[0]->trigger();
    Settle();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "File Not Read!");
    // The reason is the one the reader gives, but the ending differs: from the recent list the
    // user is told to start over, not that no score was taken.
    EXPECT_EQ(messageBoxes()[0].prompt, "The file " + pipe.path() + " could not be read (" + pipe.path()
                                            + " is no ordinary file).  You will have to start over.");
    EXPECT_FALSE(program->shell.flags.DataFromFile);
}
