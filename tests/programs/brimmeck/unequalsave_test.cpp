// The save question (Restart, Exit) in the unequal cell size modes asks
// about the Unequal Cell Sizes window's own data set and saves that one in
// its own layout, header included, as the window's Save command does.

#include "tests/programs/brimmeck/sevenscorestest.h"

#include <QAction>
#include <QTemporaryDir>

using namespace brimmeck;
using startwindowdriver::Settle;

namespace {

const QString kNotSaved =
    QStringLiteral("The data have not been saved in a file.  Do you wish to save the data?");
const QString kUpdate =
    QStringLiteral("The data have changed since the last save.  Do you wish to update the saved file?");

}  // namespace

class UnequalSaveTest : public SevenScoresTest {
protected:
    // Restart in the window, the save question answered with `answer` and,
    // when a file is asked for, `path`.
    void restart(CellSizeEntry* w, int answer, const std::optional<QString>& path = std::nullopt)
    {
        prompts.clear();
        prompts.answer(answer);
        if (path)
            prompts.answerFile(*path);
        w->RestartButton->click();
        Settle();
    }
    // Whether the start window of a new problem is shown.
    bool startWindowShown() const { return program->form1 && program->form1->isVisible(); }
};

// Yes writes what File > Save writes, and the file opens again in a new
// problem of the same design with its sizes and its imputed score.
TEST_F(UnequalSaveTest, RestartSavesTheAcceptedScoresUnderTheirHeader)
{
    CellSizeEntry* w = acceptedScores();
    ASSERT_NE(w, nullptr);
    QTemporaryDir dir;
    const QString path = dir.filePath("restart.dat");
    restart(w, MsgBoxAnswer::Yes, path);
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Restart");
    EXPECT_EQ(messageBoxes()[0].prompt, kNotSaved);
    EXPECT_EQ(readBytes(path), kSevenScores);
    ASSERT_TRUE(startWindowShown());

    CellSizeEntry* again = openSizesFromStart(&Form1::unweighteditem, {2, 2, 4}, {"A", "B", "Rep"}, 3, 0,
                                              MsgBoxAnswer::Yes);
    ASSERT_NE(again, nullptr);
    skipOutlierCheck();
    typeEntries(again, {"1", "1", "1", "1"});
    again->DataOK->click();
    again->AnovaButton->click();
    prompts.clear();
    prompts.answerFile(path);
    again->Openitem->trigger();
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_EQ(entries(again), kTyped);
    EXPECT_TRUE(again->imputedMark(4));
    again->DataOK->click();
    EXPECT_EQ(data().CellSizes, (std::vector<int>{2, 1, 1, 3}));
    EXPECT_EQ(data().ScoreTexts, (QStringList{"4.5", "6", "-2", "8", "3.25I", "7", "5"}));
}

// Saved with File > Save, the second score changed from 6 to 9 and
// accepted: Yes to the update rewrites the file in place in the same layout.
TEST_F(UnequalSaveTest, RestartUpdatesTheSavedFileWithTheChangedScore)
{
    CellSizeEntry* w = acceptedScores();
    ASSERT_NE(w, nullptr);
    QTemporaryDir dir;
    const QString path = dir.filePath("saved.dat");
    prompts.answerFile(path);
    w->saveitem->trigger();
    ASSERT_EQ(readBytes(path), kSevenScores);
    clickEntry(w, 1);
    type(w, QStringLiteral("\b9"));
    w->DataOK->click();
    ASSERT_EQ(data().ScoreTexts.value(1), "9");

    restart(w, MsgBoxAnswer::Yes);
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Restart");
    EXPECT_EQ(messageBoxes()[0].prompt, kUpdate);
    EXPECT_EQ(readBytes(path), QByteArray(kSevenScores).replace("\r\n6\r\n", "\r\n9\r\n"));
    EXPECT_TRUE(startWindowShown());
}

// An equal cell size file read into the data grid and never accepted
// leaves nothing behind that keeps the next problem's unequal data from
// being saved.
TEST_F(UnequalSaveTest, AnUnacceptedGridFileDoesNotHoldBackTheNextProblemsSave)
{
    QTemporaryDir dir;
    const QString equal = dir.filePath("equal.dat");
    writeFile(equal, "1\r\n2\r\n3\r\n4\r\n");
    Form2* grid = openGrid({2, 2});
    ASSERT_NE(grid, nullptr);
    prompts.answerFile(equal);
    grid->Openitem->trigger();
    ASSERT_EQ(grid->scoreTexts(), (QStringList{"1", "2", "3", "4"}));
    prompts.clear();
    grid->CancelButton->click();  // Restart: a file read and not edited is not asked about
    Settle();
    ASSERT_TRUE(messageBoxes().isEmpty());
    ASSERT_TRUE(startWindowShown());

    CellSizeEntry* w = acceptedScoresFromStart();
    ASSERT_NE(w, nullptr);
    const QString path = dir.filePath("unequal.dat");
    restart(w, MsgBoxAnswer::Yes, path);
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].prompt, kNotSaved);
    EXPECT_EQ(readBytes(path), kSevenScores);
    EXPECT_TRUE(startWindowShown());
}
