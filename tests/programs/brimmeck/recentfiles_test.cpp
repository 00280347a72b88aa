// Brimmeck's recent-files record: eight factors written and read back under
// "Brimmeck_Setup", a damaged record dropped, and an entry's file checked
// against the unequal cell size mode when it is chosen.

#include "tests/programs/brimmeck/brimmecktest.h"

#include "common/dataentry/datagridwindow.h"
#include "common/shell/recentfiles.h"
#include "platform/prompter.h"
#include "programs/brimmeck/engine/brimmeckstate.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>

using namespace startwindowdriver;

namespace {

// An entry as the writer stores it, its seven values.
void storeEntry(SettingsStore& store, int e, const QString& path, const QString& names,
                const QString& levels, const QString& count)
{
    // The entry number goes into the key, so entry 2 is kept under "Recent_File2",
    // "Recent_File2_Nlevels" and so on. Count, names and levels are passed as separate strings,
    // which lets a test store an entry whose parts disagree.
    const QString name = QStringLiteral("Recent_File%1").arg(e);
    store.setValue(name, path);
    store.setValue(name + "_Probname", "Pilot");
    store.setValue(name + "_NFactors", count);
    store.setValue(name + "_FactorNames", names);
    store.setValue(name + "_Nlevels", levels);
    // "False" goes with the empty label list below: these entries have no level labels.
    store.setValue(name + "_LevLabels", "False");
    store.setValue(name + "_LevelLabels", "");
}

}  // namespace

// The record goes from a Design to the store and back into a fresh list, with the stored text
// checked in between, so an error in writing can be told from an error in reading.
TEST(BrimmeckRecentFiles, AnEightFactorRecordIsWrittenAndReadBack)
{
    SettingsSandbox sandbox;
    Design design;
    design.NumFactors = 8;
    design.ProblemLabel = "Eight";
    design.UseLevelLabels = true;
    const QStringList names{"Age", "Block", "Cue", "Dose", "Era", "Form", "Grade", "Hand"};
    for (int f = 1; f <= 8; ++f) {
        design.FactorNames[size_t(f)] = names[f - 1];
        design.FactorLevels[size_t(f)] = f == 8 ? 3 : 2;
        // Position 0 is an unused empty string because levels count from 1. mid(0, 3) therefore
        // gives two labels, a and b, and mid(0, 4) for the eighth factor gives a, b and c. The
        // uneven last factor shows whether the labels are split at the right places.
        design.LevelLabels[size_t(f)] = QStringList{QString(), "a", "b", "c"}.mid(0, f == 8 ? 4 : 3);
    }
    RecentFileList list;
    ProblemFlags flags;
    flags.SavedFilePath = "/data/eight.dat";
    list.RecentFileCount = 1;
    UpdateRecentFiles(list, DesignRecord(design), flags);
    SettingsStore store("Brimmeck_Setup");
    SaveRecentFiles(store, list);

    EXPECT_EQ(store.value("Recent_File1_FactorNames"), "Age,Block,Cue,Dose,Era,Form,Grade,Hand");
    EXPECT_EQ(store.value("Recent_File1_Nlevels"), "2,2,2,2,2,2,2,3");
    EXPECT_EQ(store.value("Recent_File1_LevLabels"), "True");
    // The labels of the eight factors run together with no mark between factors: 7 x 2 + 3 = 17 of
    // them. They can be divided again only with the level counts stored under "_Nlevels".
    EXPECT_EQ(store.value("Recent_File1_LevelLabels"), "a,b,a,b,a,b,a,b,a,b,a,b,a,b,a,b,c");

    // A second, empty list is filled here, so what follows comes from the store and not from the
    // list that was saved.
    RecentFileList read;
    ReadRecentFiles(store, brimmeck::kMaxScores, read, brimmeck::kMaxFactors);
    ASSERT_EQ(read.RecentFileCount, 1);
    const RecentFile& entry = read.entry(1);
    EXPECT_EQ(entry.Path, "/data/eight.dat");
    EXPECT_EQ(entry.ProblemLabel, "Eight");
    EXPECT_EQ(entry.FactorNames, names);
    EXPECT_EQ(entry.Levels, (QList<int>{2, 2, 2, 2, 2, 2, 2, 3}));
    EXPECT_TRUE(entry.HasLabels);
    // The entry's label lists count from 0 and have no empty first string, unlike the Design's:
    // index 7 is the eighth factor, whose three labels close the stored text.
    EXPECT_EQ(entry.LevelLabels[7], (QStringList{"a", "b", "c"}));
    EXPECT_EQ(read.RecentFileCaptions[0], "&1 /data/eight.dat");
}

TEST_F(BrimmeckTest, ADamagedRecordIsDroppedAtStartUp)
{
    storeEntry(store(), 1, "/data/a.dat", "A,B,C,D,E,F,G,H", "2,2,2,2,2,2,2,2", "8");
    // Two names for three factors: the entry and those after it are dropped.
    storeEntry(store(), 2, "/data/b.dat", "A,B", "2,2,2", "3");
    // This entry is consistent in itself, with two names, two levels and a count of 2. It is lost
    // because it follows the damaged one.
    storeEntry(store(), 3, "/data/c.dat", "A,B", "2,2", "2");
    // The store has to be filled before start(), since the record is read at start-up.
    start();
    EXPECT_EQ(program->shell.recent.RecentFileCount, 1);
    EXPECT_TRUE(form->recentFilesSeparator->isVisible());
    EXPECT_TRUE(form->recentFileActions[0]->isVisible());
    EXPECT_EQ(form->recentFileActions[0]->text(), "&1 /data/a.dat");
    EXPECT_FALSE(form->recentFileActions[1]->isVisible());
    EXPECT_FALSE(form->recentFileActions[2]->isVisible());
}

TEST_F(BrimmeckTest, ARecentFileMustFitTheUnequalCellSizeMode)
{
    QTemporaryDir dir;
    const QString unequal = dir.filePath("unequal.dat");
    const QString ordinary = dir.filePath("ordinary.dat");
    const QString empty = dir.filePath("empty.dat");
    // After the heading and the 3 come the number of cells (1), that cell's size (2) and its two
    // scores.
    writeFile(unequal, "Unequal N\r\n 3 \r\n 1 \r\n 2 \r\n1\r\n2\r\n");
    writeFile(ordinary, "1\r\n2\r\n3\r\n4\r\n");
    writeFile(empty, "");
    storeEntry(store(), 1, unequal, "A,B,C", "2,2,2", "3");
    storeEntry(store(), 2, ordinary, "Dose,Time", "2,2", "2");
    storeEntry(store(), 3, empty, "Dose,Time", "2,2", "2");
    start();

    // Answers are queued before the action is triggered, because the box is asked for and answered
    // while the trigger runs. No unequal cell size mode has been chosen at this point, so the
    // unequal file is the one that does not fit.
    prompts.answer(MsgBoxAnswer::OK);
    form->recentFileActions[0]->trigger();
    ASSERT_EQ(prompts.boxes().size(), 1);
    EXPECT_EQ(prompts.boxes()[0].title, "Incorrect File?");
    EXPECT_EQ(prompts.boxes()[0].prompt,
              "The file you have selected contains an unequal N data set.  If you want to access "
              "this file, please invoke the desired choice from the Unequal Cell Size Menu prior "
              "to selecting the file.");

    prompts.answer(MsgBoxAnswer::Yes);
    form->unweightedMeansAction->trigger();
    // Switching the mode on asks a question of its own, answered with Yes above. Clearing here
    // leaves the count of boxes below to the file's message alone.
    prompts.clear();
    prompts.answer(MsgBoxAnswer::OK);
    form->recentFileActions[1]->trigger();
    ASSERT_EQ(prompts.boxes().size(), 1);
    EXPECT_EQ(prompts.boxes()[0].prompt,
              "The file you have selected does not contain an unequal N data set.  If you do not "
              "wish to conduct an unequal group size analysis, de-select the choice from the "
              "Unequal Cell Size Menu.\n\rOtherwise, please choose another file or use manual "
              "entry.");

    prompts.clear();
    prompts.answer(MsgBoxAnswer::OK);
    // The mode is still on, but an empty file gets the message about corruption and not the one
    // about a missing unequal N data set.
    form->recentFileActions[2]->trigger();
    ASSERT_EQ(prompts.boxes().size(), 1);
    EXPECT_EQ(prompts.boxes()[0].title, "File Corrupted!");
    // Nothing moved in the list.
    EXPECT_EQ(program->shell.recent.entry(1).Path, unequal);
}

// An unequal cell size data set whose header does not fit its entry's
// design (one cell where Age x Block gives six) is refused with a word, and
// the list, the design and the start window stay as they were.
TEST_F(BrimmeckTest, AnUnequalEntryThatDoesNotFitItsDesignIsRefusedAndChangesNothing)
{
    QTemporaryDir dir;
    const QString ordinary = dir.filePath("ordinary.dat");
    const QString unequal = dir.filePath("unequal.dat");
    writeFile(ordinary, "1\r\n2\r\n3\r\n4\r\n");
    writeFile(unequal, "Unequal N\r\n 3 \r\n 1 \r\n 2 \r\n1\r\n2\r\n");
    storeEntry(store(), 1, ordinary, "Dose,Time", "2,2", "2");
    // The entry is placed second so that a wrong move to the top would show. Its first two factors
    // need 3 x 2 = 6 cell sizes, while the file announces one.
    storeEntry(store(), 2, unequal, "Age,Block,Cue", "3,2,2", "3");
    start();
    prompts.answer(MsgBoxAnswer::Yes);
    form->unweightedMeansAction->trigger();
    prompts.clear();
    // The copies are taken after the mode is switched on, so the comparisons below cover just what
    // choosing the file does.
    const Design before = design();
    const QString pathBefore = program->shell.flags.DataFilePath;

    prompts.answer(MsgBoxAnswer::OK);
    form->recentFileActions[1]->trigger();
    Settle();
    ASSERT_EQ(prompts.boxes().size(), 1);
    // This title is not the "File Corrupted!" of an empty file: here the heading is right and the
    // sizes fail to fit the design.
    EXPECT_EQ(prompts.boxes()[0].title, "File corrupted?!");
    EXPECT_EQ(prompts.boxes()[0].prompt,
              "The file called for has not been saved appropriately for an unweighted means "
              "analysis.\n\rYou will have to start over.");
    EXPECT_EQ(program->shell.recent.entry(1).Path, ordinary);
    EXPECT_EQ(program->shell.recent.entry(2).Path, unequal);
    // The stored order is checked as well as the one in memory, since a successful choice rewrites
    // both.
    EXPECT_EQ(store().value("Recent_File1"), ordinary);
    EXPECT_EQ(form->recentFileActions[0]->text(), "&1 " + ordinary);
    EXPECT_EQ(design().NumFactors, before.NumFactors);
    EXPECT_EQ(design().FactorNames, before.FactorNames);
    EXPECT_EQ(design().FactorLevels, before.FactorLevels);
    EXPECT_EQ(design().NumScores, before.NumScores);
    EXPECT_EQ(design().ProblemLabel, before.ProblemLabel);
    EXPECT_EQ(program->shell.flags.DataFilePath, pathBefore);
    EXPECT_FALSE(program->shell.flags.OpenedFromRecent);
    // A successful choice leaves startWindow null, so finding the same form here shows that the
    // refusal came before the start window was given up.
    ASSERT_EQ(program->startWindow, form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->unweightedMeansAction->isChecked());
}

TEST_F(BrimmeckTest, ChoosingAnEntryRestoresItsDesignAndMovesItToTheTop)
{
    QTemporaryDir dir;
    const QString first = dir.filePath("first.dat");
    const QString second = dir.filePath("second.dat");
    writeFile(first, "1\r\n2\r\n3\r\n4\r\n");
    // Six scores fill the 3 x 2 design of the second entry, as four fill the 2 x 2 of the first.
    // NumScores must therefore become 6 below.
    writeFile(second, "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n");
    storeEntry(store(), 1, first, "Dose,Time", "2,2", "2");
    storeEntry(store(), 2, second, "Age,Block", "3,2", "2");
    start();
    form->recentFileActions[1]->trigger();
    EXPECT_TRUE(prompts.boxes().isEmpty());
    EXPECT_EQ(design().NumFactors, 2);
    EXPECT_EQ(design().FactorNames[1], "Age");
    EXPECT_EQ(design().NumScores, 6);
    EXPECT_EQ(program->shell.recent.entry(1).Path, second);
    EXPECT_EQ(program->shell.recent.entry(2).Path, first);
    // The new order is already in the store, without waiting for the program to close.
    EXPECT_EQ(store().value("Recent_File1"), second);
    // The data grid reads the entry's file.
    Settle();
    ASSERT_NE(program->dataEntry.dataGridWindow(), nullptr);
    EXPECT_TRUE(program->dataEntry.dataGridWindow()->isVisible());
    EXPECT_EQ(program->startWindow, nullptr);  // the start window is unloaded
}

TEST_F(BrimmeckTest, AMissingRecentFileOffersRetryAndCancelEndsTheCommand)
{
    QTemporaryDir dir;
    // The path lies in a real folder, but no file is written there, so the retry fails as the
    // first attempt did.
    const QString gone = dir.filePath("gone.dat");
    storeEntry(store(), 1, gone, "Dose,Time", "2,2", "2");
    start();
    // The two answers are used in the order given: Retry for the first box, Cancel for the second.
    prompts.answer(MsgBoxAnswer::Retry);
    prompts.answer(MsgBoxAnswer::Cancel);
    form->recentFileActions[0]->trigger();
    ASSERT_EQ(prompts.boxes().size(), 2);  // asked again after Retry
    EXPECT_EQ(prompts.boxes()[0].title, "File Not Found!");
    EXPECT_EQ(prompts.boxes()[0].buttonsAndIcon,
              MsgBoxStyle::RetryCancel | MsgBoxStyle::Critical);
    EXPECT_EQ(prompts.boxes()[0].prompt,
              "The file called for cannot be found.  If you can rectify the situation (for "
              "example, by inserting the correct diskette), then Retry after rectification.  "
              "Otherwise Cancel to start over.");
    // Cancel leaves the user at the start window, with nothing marked as opened from the list.
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(program->shell.flags.OpenedFromRecent);
}
