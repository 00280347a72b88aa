// The data files of the unequal cell sizes window: the accepted scores
// saved with their "Unequal N" header, read back by the Open command and by
// the start window's recent-files list, and every damaged file refused with
// its message while the entries, the sizes and the design stay as they were.

#include "tests/programs/brimmeck/cellsizestest.h"

#include "common/shell/recentfiles.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QFile>
#include <QTemporaryDir>

using namespace brimmeck;
using startwindowdriver::Settle;

namespace {

// Sizes 2, 1, 1, 3 of A (2) x B (2) with Replicates (4) as factor 3, and
// seven scores, the fifth imputed: written out by hand from the layout.
const QByteArray kSevenScores =
    "Unequal N\r\n 3 \r\n 4 \r\n 2 \r\n 1 \r\n 1 \r\n 3 \r\n4.5\r\n6\r\n-2\r\n8\r\n3.25I\r\n7\r\n5\r\n";
// The same seven scores as the grid shows them. The file marks the fifth as imputed with a
// trailing I, while the grid gives 3.25 as its text and keeps the mark apart, so comparing entries
// says nothing of the mark.
const QStringList kTyped{"4.5", "6", "-2", "8", "3.25", "7", "5"};

// Describes the file in slot 1 of the recent-files list. The tests fill the store before they open
// the start window. The path is only recorded here; the caller writes the file itself.
void storeUnequalEntry(SettingsStore& store, const QString& path)
{
    store.setValue("Recent_File1", path);
    store.setValue("Recent_File1_Probname", "Pilot");
    store.setValue("Recent_File1_NFactors", "3");
    store.setValue("Recent_File1_FactorNames", "A,B,Rep");
    // Two levels of A times two of B give the 4 cells that the file's header counts. The last 4
    // here is the level of Replicates, which equals the cell count only by chance.
    store.setValue("Recent_File1_Nlevels", "2,2,4");
    store.setValue("Recent_File1_LevLabels", "False");
    store.setValue("Recent_File1_LevelLabels", "");
}

}  // namespace

// The tests share one way to reach accepted scores and one way to show that nothing moved: take a
// snapshot with kept(), run the command, and hand the snapshot to expectKept().
class UnequalFilesTest : public CellSizesTest {
protected:
    // Unweighted means on the design above, the sizes accepted, the score
    // grid laid out and the scores typed and accepted.
    CellSizeEntry* acceptedScores()
    {
        CellSizeEntry* w = openSizes(&Form1::unweighteditem, {2, 2, 4}, {"A", "B", "Rep"}, 3, 0, MsgBoxAnswer::Yes);
        // GoogleTest's ASSERT macros need a function that returns void, so a window that did not
        // open is passed back as null and the calling test asserts on it.
        if (!w)
            return nullptr;
        skipOutlierCheck();
        typeEntries(w, {"2", "1", "1", "3"});
        w->DataOK->click();
        // Data OK and this button serve two phases. The first Data OK accepts the sizes, this
        // click lays out 2 + 1 + 1 + 3 = 7 score rows, and the second Data OK accepts the scores.
        // Typing the scores any earlier would put them in the size grid.
        w->AnovaButton->click();
        typeEntries(w, kTyped);
        // Rows count from 0, so 4 is the fifth score. The mark has to be set before Data OK,
        // because the accepted text carries it, as 3.25I.
        clickEntry(w, 4, true);
        w->DataOK->click();
        return w;
    }
    // What a refused file must leave alone.
    struct Kept {
        // The texts in the grid, which can differ from the accepted scoreTexts below until Data OK
        // is clicked.
        QStringList entries;
        std::vector<int> sizes;
        QStringList scoreTexts;
        int numScores = 0;
        // Indexed by factor number, so factor 1 is at index 1.
        std::array<int, kFactorSlots> levels{};
        int designated = 0;
    };
    // Holds copies, so later changes in the window do not reach a snapshot already taken. The
    // values must follow the order of the fields: entries and scoreTexts have the same type, and
    // swapping them would still compile.
    Kept kept(CellSizeEntry* w)
    {
        return {entries(w), data().CellSizes, data().ScoreTexts, design().NumScores, design().FactorLevels,
                choices().DesignatedFactor};
    }
    // Compares field by field with EXPECT, so one run reports every field that changed. Imputed
    // marks in the grid are not part of the snapshot; a test that needs them checks imputedMark()
    // itself.
    void expectKept(CellSizeEntry* w, const Kept& before)
    {
        const Kept now = kept(w);
        EXPECT_EQ(now.entries, before.entries);
        EXPECT_EQ(now.sizes, before.sizes);
        EXPECT_EQ(now.scoreTexts, before.scoreTexts);
        EXPECT_EQ(now.numScores, before.numScores);
        EXPECT_EQ(now.levels, before.levels);
        EXPECT_EQ(now.designated, before.designated);
    }
};

TEST_F(UnequalFilesTest, SavedScoresCarryTheHeaderAndOpenBackIntoTheGrid)
{
    CellSizeEntry* w = acceptedScores();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(messageBoxes().isEmpty());
    QTemporaryDir dir;
    const QString path = dir.filePath("seven.dat");
    // The answer is queued first because the command asks for the file name while trigger() is
    // running.
    prompts.answerFile(path);
    w->saveitem->trigger();
    EXPECT_EQ(readBytes(path), kSevenScores);
    EXPECT_EQ(program->shell.recent.entry(1).Path, path);

    // Emptying the seven rows first makes sure that the scores found after Open came from the
    // file.
    w->Clearitem->trigger();
    EXPECT_EQ(entries(w), QStringList(7, QString()));
    prompts.clear();
    prompts.answerFile(path);
    w->Openitem->trigger();
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_EQ(entries(w), kTyped);
    for (int r = 0; r < 7; ++r)
        EXPECT_EQ(w->imputedMark(r), r == 4) << "row " << r;
    EXPECT_TRUE(w->DataOK->isEnabled());
    // Scores read from a file count as entered but not accepted: the analysis stays closed until
    // Data OK has passed them.
    EXPECT_FALSE(w->AnovaButton->isEnabled());
    w->DataOK->click();
    EXPECT_EQ(data().ScoreTexts, (QStringList{"4.5", "6", "-2", "8", "3.25I", "7", "5"}));
    EXPECT_EQ(data().CellSizes, (std::vector<int>{2, 1, 1, 3}));
    EXPECT_EQ(design().NumScores, 7);
    EXPECT_EQ(choices().DesignatedFactor, 3);
    EXPECT_EQ(design().FactorLevels[1], 2);
    // The level of Replicates stays 4 although the largest cell holds only 3 scores; opening the
    // file does not derive it from the sizes.
    EXPECT_EQ(design().FactorLevels[3], 4);
}

// A file with other sizes replaces the window's sizes and lays the grid out
// for them.
TEST_F(UnequalFilesTest, OpeningAFileWithOtherSizesLaysTheGridOutForThem)
{
    CellSizeEntry* w = acceptedScores();
    ASSERT_NE(w, nullptr);
    QTemporaryDir dir;
    const QString path = dir.filePath("four.dat");
    // Factor 3, four cells, one score in each, so four score lines follow. The second is imputed.
    writeFile(path, "Unequal N\r\n 3 \r\n 4 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n9\r\n8I\r\n7\r\n6\r\n");
    prompts.clear();
    prompts.answerFile(path);
    w->Openitem->trigger();
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_EQ(entries(w), (QStringList{"9", "8", "7", "6"}));
    EXPECT_TRUE(w->imputedMark(1));
    // The first factor changes fastest: A 1 B 1, A 2 B 1, A 1 B 2, A 2 B 2. With one score per
    // cell, row 3 is the fourth cell.
    EXPECT_EQ(rowText(w, 3), "A 2 B 2 Score 1");
    EXPECT_EQ(data().CellSizes, (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(design().NumScores, 4);
}

TEST_F(UnequalFilesTest, DamagedFilesAreRefusedAndNothingChanges)
{
    const QString unweightedRefusal = QStringLiteral(
        "The file called for has not been saved appropriately for an unweighted means analysis."
        "\n\rYou will have to start over.");
    const QString countRefusal = QStringLiteral(
        "   The File specification does not match the file.  The number of scores in the file is not "
        "equal to the number generated by the factorial structure.  You will have to start over.\n\r"
        "   If the design calls for unequal group sizes, please click the appropriate Unequal Cell "
        "Size option before trying to invoke the recent Files list.");
    // The cell count in the header is held against the design, not only against the lines that
    // follow: 2 x 2 gives 4, so a file that says 5 is refused.
    const struct {
        QByteArray bytes;
        // A header that ends too early has a title of its own, which differs from the others in
        // capitals and punctuation, so the exact text matters.
        const char* title;
        QString message;
        const char* why;
    } cases[] = {
        {QByteArray(kSevenScores).replace("Unequal N", "Unequal n"), "File corrupted?!", unweightedRefusal,
         "the header in lower case"},
        {QByteArray(kSevenScores).replace("Unequal N", "1.5"), "File corrupted?!", unweightedRefusal,
         "an equal cell size file"},
        {QByteArray(kSevenScores).replace("5\r\n", ""), "File corrupted?!", countRefusal, "six scores for seven"},
        {kSevenScores + "1\r\n", "File corrupted?!", countRefusal, "eight scores for seven"},
        {"Unequal N\r\n 3 \r\n 4 \r\n 2 \r\n 1 \r\n", "File Corrupted!",
         "The file parameters are not correct (for example, the number of levels is wrong).  You will have to "
         "start over.",
         "a header cut off after two of four sizes"},
        {QByteArray(kSevenScores).replace(" 3 \r\n 4 \r\n", " 3 \r\n 5 \r\n"), "File corrupted?!",
         unweightedRefusal, "five cells where the design has four"},
    };
    CellSizeEntry* w = acceptedScores();
    ASSERT_NE(w, nullptr);
    QTemporaryDir dir;
    const QString path = dir.filePath("damaged.dat");
    // One window and one snapshot serve all the cases, so a change left behind by one refusal
    // would also show in the cases after it.
    const Kept before = kept(w);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        writeFile(path, c.bytes);
        // Drops the previous case's message, so that the count of one below belongs to this file
        // alone.
        prompts.clear();
        prompts.answerFile(path);
        prompts.answer(MsgBoxAnswer::OK);
        w->Openitem->trigger();
        ASSERT_EQ(messageBoxes().size(), 1);
        EXPECT_EQ(messageBoxes()[0].title, c.title);
        EXPECT_EQ(messageBoxes()[0].prompt, c.message);
        expectKept(w, before);
        EXPECT_TRUE(w->imputedMark(4));
        // A refused file must not take the first place in the recent-files list.
        EXPECT_NE(program->shell.recent.entry(1).Path, path);
    }
}

TEST_F(UnequalFilesTest, ACancelledOpenOrSaveChangesNothing)
{
    CellSizeEntry* w = acceptedScores();
    ASSERT_NE(w, nullptr);
    const Kept before = kept(w);
    prompts.clear();
    prompts.answerFile(std::nullopt);
    w->Openitem->trigger();
    expectKept(w, before);
    // The prompts are not cleared between the two commands, so the check for message boxes at the
    // end covers both.
    prompts.answerFile(std::nullopt);
    w->saveitem->trigger();
    expectKept(w, before);
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_EQ(program->shell.recent.RecentFileCount, 0);
}

// Entries changed after Data OK (cleared, here) are not what the file would
// hold.
TEST_F(UnequalFilesTest, ChangedEntriesMustBeAcceptedBeforeTheyAreSaved)
{
    CellSizeEntry* w = acceptedScores();
    ASSERT_NE(w, nullptr);
    QTemporaryDir dir;
    const QString path = dir.filePath("edited.dat");
    w->Clearitem->trigger();
    // The Save command stays enabled after Clear, so the refusal has to come from the command
    // itself.
    ASSERT_TRUE(w->saveitem->isEnabled());
    prompts.clear();
    // With a file name ready, a save that wrongly went through could write its file, which gives
    // the check for a missing file its meaning.
    prompts.answerFile(path);
    prompts.answer(MsgBoxAnswer::OK);
    w->saveitem->trigger();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Data Not Accepted!");
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(UnequalFilesTest, ARecentUnequalFileOpensInTheWindowWithItsScores)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("recent.dat");
    writeFile(path, kSevenScores);
    storeUnequalEntry(store(), path);
    start();
    prompts.answer(MsgBoxAnswer::Yes);
    // The unequal analysis is chosen before the list is used; the list entry holds names and
    // levels but nothing that says the sizes are unequal.
    form->unweighteditem->trigger();
    prompts.clear();
    // The menu array counts from 0 and the stored slots from 1, so this is Recent_File1.
    form->mnuLastFile[0]->trigger();
    Settle();
    EXPECT_TRUE(messageBoxes().isEmpty());
    auto* w = program->shell.windows.find<CellSizeEntry>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(design().NumFactors, 3);
    EXPECT_EQ(choices().DesignatedFactor, 3);
    EXPECT_EQ(entries(w), kTyped);
    EXPECT_TRUE(w->imputedMark(4));
    // The cells take rows 0-1, 2, 3 and 4-6, so row 6 is the third score of the last cell.
    EXPECT_EQ(rowText(w, 6), "A 2 B 2 Score 3");
    EXPECT_FALSE(w->Designitem->menuAction()->isVisible());
    EXPECT_FALSE(w->Openitem->isEnabled());
    EXPECT_EQ(w->DataOK->text(), "Data &OK");
    EXPECT_TRUE(w->DataOK->isEnabled());
    // Unlike after Open in the window, the caption is checked here before Data OK: it is already
    // that of the analysis.
    EXPECT_EQ(w->AnovaButton->text(), "Anova &Table");
    EXPECT_EQ(program->shell.flags.DataFilePath, path);
    skipOutlierCheck();
    w->DataOK->click();
    EXPECT_EQ(data().ScoreTexts, (QStringList{"4.5", "6", "-2", "8", "3.25I", "7", "5"}));
}

TEST_F(UnequalFilesTest, ADamagedRecentUnequalFileIsRefusedAndTheStartWindowStays)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("recent.dat");
    writeFile(path, QByteArray(kSevenScores).replace("5\r\n", ""));
    storeUnequalEntry(store(), path);
    start();
    prompts.answer(MsgBoxAnswer::Yes);
    form->unweighteditem->trigger();
    prompts.clear();
    // Taken after the analysis is chosen, so only changes made by opening the file can show up
    // below.
    const Design before = design();
    prompts.answer(MsgBoxAnswer::OK);
    form->mnuLastFile[0]->trigger();
    Settle();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "File corrupted?!");
    EXPECT_EQ(program->shell.windows.find<CellSizeEntry>(), nullptr);
    EXPECT_EQ(design().NumFactors, before.NumFactors);
    EXPECT_EQ(design().FactorLevels, before.FactorLevels);
    EXPECT_EQ(design().NumScores, before.NumScores);
    EXPECT_FALSE(program->shell.flags.OpenedFromRecent);
    EXPECT_TRUE(form->isVisible());
}

// The list records the chosen file with another design (levels 3, 2, 4):
// Cancel reads nothing, No reads the file and records the current design
// for it, Yes copies the data under a new name and reads that.
TEST_F(UnequalFilesTest, AFileListedWithAnotherDesignAsksHowToName)
{
    const struct {
        int answer;
        // Whether the file's scores end up in the grid.
        bool read;
        bool copied;
    } cases[] = {
        {MsgBoxAnswer::Cancel, false, false},
        {MsgBoxAnswer::No, true, false},
        {MsgBoxAnswer::Yes, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        QTemporaryDir dir;
        const QString path = dir.filePath("listed.dat");
        const QString copy = dir.filePath("renamed.dat");
        writeFile(path, kSevenScores);
        storeUnequalEntry(store(), path);
        // Must follow storeUnequalEntry, which writes 2,2,4 under the same key.
        store().setValue("Recent_File1_Nlevels", "3,2,4");
        CellSizeEntry* w = openSizes(&Form1::unweighteditem, {2, 2, 4}, {"A", "B", "Rep"}, 3, 0, MsgBoxAnswer::Yes);
        ASSERT_NE(w, nullptr);
        skipOutlierCheck();
        // Sizes of 1 give a grid of four rows, and no scores are typed, so seven filled rows
        // afterwards can only come from the file.
        typeEntries(w, {"1", "1", "1", "1"});
        w->DataOK->click();
        w->AnovaButton->click();
        const Kept before = kept(w);
        prompts.clear();
        prompts.answerFile(path);
        prompts.answer(c.answer);
        // Only Yes asks for a second file name. The answers are queued in the order the command
        // needs them: the file, the choice, the name of the copy.
        if (c.copied)
            prompts.answerFile(copy);
        w->Openitem->trigger();
        ASSERT_GE(messageBoxes().size(), 1);
        EXPECT_EQ(messageBoxes()[0].title, "File naming conflict!");
        EXPECT_EQ(messageBoxes().size(), 1);
        if (!c.read) {
            expectKept(w, before);
            // After Cancel the list keeps the conflicting levels, so the same question would arise
            // for this file again.
            EXPECT_EQ(program->shell.recent.entry(1).Levels, (QList<int>{3, 2, 4}));
        } else {
            EXPECT_EQ(entries(w), kTyped);
            EXPECT_TRUE(w->imputedMark(4));
            const QString opened = c.copied ? copy : path;
            EXPECT_EQ(program->shell.flags.DataFilePath, opened);
            EXPECT_EQ(program->shell.recent.entry(1).Path, opened);
            EXPECT_EQ(program->shell.recent.entry(1).Levels, (QList<int>{2, 2, 4}));
        }
        // The source file keeps its bytes whatever the answer; Yes writes to the copy.
        EXPECT_EQ(readBytes(path), kSevenScores);
        EXPECT_EQ(QFile::exists(copy), c.copied);
        if (c.copied) {
            EXPECT_EQ(readBytes(copy), kSevenScores);
        }
        // Each case gets a fresh run. The start window pointer is cleared along with the program
        // so that it is not used after the program has gone.
        program.reset();
        form = nullptr;
        Settle();
    }
}

// Subjects (5) nested under Groups (3) and crossed with Trials (2): group
// sizes 2, 1, 3 give 6 subjects, 12 scores.
TEST_F(UnequalFilesTest, ARecentGroupSizeFileOpensWithItsGroupingAndCrossedFactors)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("groups.dat");
    // This header has two more numbers than the unweighted means one: designated factor 2,
    // grouping factor 1, crossed factor 3, then the count of 3 groups and their sizes 2, 1, 3.
    QByteArray bytes = "Unequal N\r\n 2 \r\n 1 \r\n 3 \r\n 3 \r\n 2 \r\n 1 \r\n 3 \r\n";
    QStringList scores;
    // The scores run from 11 to 22 with no value repeated, so a score in the wrong place is
    // noticed.
    for (int i = 1; i <= 12; ++i)
        scores << QString::number(10 + i);
    bytes += scores.join("\r\n").toLatin1() + "\r\n";
    writeFile(path, bytes);
    store().setValue("Recent_File1", path);
    store().setValue("Recent_File1_Probname", "Pilot");
    store().setValue("Recent_File1_NFactors", "3");
    store().setValue("Recent_File1_FactorNames", "Groups,Subjects,Trials");
    // The 5 is the level of Subjects in the design; the groups in the file hold at most 3.
    store().setValue("Recent_File1_Nlevels", "3,5,2");
    store().setValue("Recent_File1_LevLabels", "False");
    store().setValue("Recent_File1_LevelLabels", "");
    start();
    prompts.answer(MsgBoxAnswer::OK);
    form->groupitem->trigger();
    prompts.clear();
    form->mnuLastFile[0]->trigger();
    Settle();
    EXPECT_TRUE(messageBoxes().isEmpty());
    auto* w = program->shell.windows.find<CellSizeEntry>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(choices().DesignatedFactor, 2);
    EXPECT_EQ(data().GroupingFactor, 1);
    EXPECT_EQ(data().CrossedFactor, 3);
    EXPECT_EQ(data().CellSizes, (std::vector<int>{2, 1, 3}));
    // 2 + 1 + 3 = 6 subjects, each with 2 trials.
    EXPECT_EQ(design().NumScores, 12);
    EXPECT_EQ(entries(w), scores);
    skipOutlierCheck();
    w->DataOK->click();
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_EQ(data().ScoreTexts, scores);
    // Group 3, trial 2, subject 3: the last row.
    EXPECT_EQ(data().FullCellArray.at({3, 3, 2}), 22);
}
