// The save question (Restart, Exit) in the unequal cell size modes asks
// about the Unequal Cell Sizes window's own data set and saves that one in
// its own layout, header included, as the window's Save command does.

#include "tests/programs/brimmeck/sevenscorestest.h"

#include "programs/brimmeck/table/brimmecktablewindow.h"
#include "tests/common/results/gridtexts.h"

#include <QAction>
#include <QTemporaryDir>

using namespace brimmeck;
using startwindowdriver::Settle;

namespace {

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
    // The second score typed again as 9 and accepted.
    void changeSecondScoreTo9(CellSizeEntry* w)
    {
        clickEntry(w, 1);
        type(w, QStringLiteral("\b9"));
        w->DataOK->click();
        ASSERT_EQ(data().ScoreTexts.value(1), "9");
    }
    // Whether the start window of a new problem is shown.
    bool startWindowShown() const { return program->startWindow && program->startWindow->isVisible(); }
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

    CellSizeEntry* again = openSizesFromStart(&BrimmeckStartWindow::unweightedMeansAction, {2, 2, 4}, {"A", "B", "Rep"}, 3, 0,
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
    changeSecondScoreTo9(w);

    restart(w, MsgBoxAnswer::Yes);
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Restart");
    EXPECT_EQ(messageBoxes()[0].prompt, kUpdate);
    EXPECT_EQ(readBytes(path), QByteArray(kSevenScores).replace("\r\n6\r\n", "\r\n9\r\n"));
    EXPECT_TRUE(startWindowShown());
}

// Saved, then another file of the same layout opened and changed: Yes to
// the update rewrites the opened file, and the saved one keeps its scores.
TEST_F(UnequalSaveTest, RestartUpdatesTheFileOpenedNotOneSavedBefore)
{
    CellSizeEntry* w = acceptedScores();
    ASSERT_NE(w, nullptr);
    QTemporaryDir dir;
    const QString saved = dir.filePath("saved.dat");
    prompts.answerFile(saved);
    w->saveitem->trigger();
    ASSERT_EQ(readBytes(saved), kSevenScores);
    const QString other = dir.filePath("other.dat");
    const QByteArray otherScores = QByteArray(kSevenScores).replace("\r\n-2\r\n", "\r\n-3\r\n");
    writeFile(other, otherScores);
    prompts.clear();
    prompts.answerFile(other);
    w->Openitem->trigger();
    ASSERT_EQ(entries(w).value(2), "-3");
    w->DataOK->click();
    changeSecondScoreTo9(w);

    restart(w, MsgBoxAnswer::Yes);
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].prompt, kUpdate);
    EXPECT_EQ(readBytes(other), QByteArray(otherScores).replace("\r\n6\r\n", "\r\n9\r\n"));
    EXPECT_EQ(readBytes(saved), kSevenScores);
}

// An equal cell size file read into the data grid and never accepted
// leaves nothing behind that keeps the next problem's unequal data from
// being saved.
TEST_F(UnequalSaveTest, AnUnacceptedGridFileDoesNotHoldBackTheNextProblemsSave)
{
    QTemporaryDir dir;
    const QString equal = dir.filePath("equal.dat");
    writeFile(equal, "1\r\n2\r\n3\r\n4\r\n");
    DataGridWindow* grid = openGrid({2, 2});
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

// The journey of an unweighted-means problem: saved, begun again, reopened
// from the recent files and analysed as the run that saved it would.
// Cells (A, B) of the seven scores: a1b1 4.5 6 (mean 5.25), a2b1 -2,
// a1b2 8, a2b2 3.25 7 5 (mean 61/12); by hand from the means,
// SS A = (5.25 + 8 + 2 - 61/12)^2 / 4 = 25.840, SS B = (8 + 61/12 - 5.25
// + 2)^2 / 4 = 24.174, SS AxB = (5.25 + 2 - 8 + 61/12)^2 / 4 = 4.694; each
// MS is SS / df times the harmonic mean of the sizes,
// 4 / (1/2 + 1 + 1 + 1/3) = 24/17: A 36.480, B 34.127, AxB 6.627.
TEST_F(UnequalSaveTest, AReopenedUnweightedMeansFileIsAnalysedByUnweightedMeans)
{
    CellSizeEntry* w = acceptedScores();
    ASSERT_NE(w, nullptr);
    QTemporaryDir dir;
    const QString path = dir.filePath("journey.dat");
    prompts.clear();
    prompts.answerFile(path);
    w->saveitem->trigger();
    ASSERT_EQ(readBytes(path), kSevenScores);
    restart(w, MsgBoxAnswer::No);
    ASSERT_TRUE(startWindowShown());

    prompts.clear();
    prompts.answer(MsgBoxAnswer::Yes);
    program->startWindow->unweightedMeansAction->trigger();
    program->startWindow->recentFileActions[0]->trigger();
    Settle();
    CellSizeEntry* reopened = program->shell.windows.find<CellSizeEntry>();
    ASSERT_NE(reopened, nullptr);
    ASSERT_EQ(entries(reopened), kTyped);
    skipOutlierCheck();
    reopened->DataOK->click();
    ASSERT_TRUE(reopened->AnovaButton->isEnabled());
    ASSERT_EQ(reopened->AnovaButton->text(), "Anova &Table");
    QTest::mouseClick(reopened->AnovaButton, Qt::LeftButton);
    Settle();
    BrimmeckTableWindow* table = program->shell.windows.find<BrimmeckTableWindow>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->windowTitle(), "Unweighted Means Analysis of Variance Table");
    const QList<QStringList> texts = GridTexts(*table->tableGrid);
    ASSERT_GE(texts.size(), 4);
    EXPECT_EQ(texts[1].mid(0, 4), (QStringList{"A", " 1", "25.84", "36.48"}));
    EXPECT_EQ(texts[2].mid(0, 4), (QStringList{"B", " 1", "24.17", "34.13"}));
    EXPECT_EQ(texts[3].mid(0, 4), (QStringList{"AxB", " 1", "4.69", "6.63"}));
}

// The unweighted-means table says once it stands over scores accepted again
// since it was made: the note on its bias comes when the table window is
// activated after the scores were edited and accepted again in the Unequal
// Cell Sizes window, which stays open beside the table, and not when the
// table first shows.
TEST_F(UnequalSaveTest, TheTableOverScoresAcceptedAgainNotesTheBiasOfUnweightedMeans)
{
    CellSizeEntry* w = acceptedScores();
    ASSERT_NE(w, nullptr);
    prompts.clear();
    QTest::mouseClick(w->AnovaButton, Qt::LeftButton);
    Settle();
    BrimmeckTableWindow* table = program->shell.windows.find<BrimmeckTableWindow>();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->windowTitle(), "Unweighted Means Analysis of Variance Table");
    for (const RecordedBox& box : messageBoxes())
        EXPECT_NE(box.title, "Nonorthogonal Analysis");

    typeEntries(w, kTyped);
    ASSERT_TRUE(w->DataOK->isEnabled());
    skipOutlierCheck();
    w->DataOK->click();
    Settle();
    ASSERT_TRUE(table->isVisible());
    prompts.clear();
    prompts.answer(MsgBoxAnswer::OK);
    QEvent activation(QEvent::WindowActivate);
    QApplication::sendEvent(table, &activation);
    Settle();
    ASSERT_EQ(messageBoxes().size(), 1u);
    const RecordedBox note = messageBoxes()[0];
    EXPECT_EQ(note.title, "Nonorthogonal Analysis");
    EXPECT_EQ(note.prompt, "     The method of unweighted means yields statistical tests that are slighly biased. "
                           "\n\r      You may wish to use a more stringent significance level, such as .025 "
                           "for a nominal .05 test.");
    EXPECT_EQ(note.buttonsAndIcon, MsgBoxStyle::OKOnly | MsgBoxStyle::Information);
}
