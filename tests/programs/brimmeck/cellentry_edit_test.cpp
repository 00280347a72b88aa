// Editing in the unequal cell sizes window: keys refused as typed, pasted
// lists refused whole, the copy of the entries, Clear All Entries, and the
// window's proportions after a resize.

#include "tests/programs/brimmeck/cellsizestest.h"

#include "platform/beep.h"
#include "tests/support/largescreen.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>

using namespace brimmeck;
using startwindowdriver::Settle;

class CellEntryEditTest : public CellSizesTest {
protected:
    // The size grid of unweighted means on A (2) x B (2), four replicates.
    CellSizeEntry* sizeGrid()
    {
        return openSizes(&BrimmeckStartWindow::unweightedMeansAction, {2, 2, 4}, {"A", "B", "Rep"}, 3, 0, MsgBoxAnswer::Yes);
    }
};

namespace {

struct KeysCase {
    const char* keys;
    const char* text;  // the cell afterwards
    int beeps;
};

// Typed into an empty cell.
const KeysCase kKeys[] = {
    {"1.5.", "1.5", 1},   // a second point
    {"-3", "-3", 0},
    {"3-", "3", 1},       // a sign after the first character
    {"1,5", "15", 1},     // a comma would split the entry in the data file
    {"ab", "", 0},        // letters type nothing
    {"x", "x", 0},        // a place held for a score to come
    {"5x", "5", 1},
    {"12\b", "1", 0},
};

}  // namespace

TEST_F(CellEntryEditTest, KeysThatCannotMakeANumberAreRefusedAsTyped)
{
    CellSizeEntry* w = sizeGrid();
    ASSERT_NE(w, nullptr);
    int row = 0;
    for (const KeysCase& c : kKeys) {
        SCOPED_TRACE(c.keys);
        const int before = beepCount();
        type(w, QString::fromLatin1(c.keys));
        EXPECT_EQ(w->entryGrid->TextMatrix(row, w->entryColumn()), c.text);
        EXPECT_EQ(beepCount() - before, c.beeps);
        EXPECT_TRUE(w->DataOK->isEnabled());
        if (row < 3) {
            type(w, "\r");
            ++row;
        } else {
            QTest::keyClick(w->entryGrid, Qt::Key_Delete);
        }
    }
}

TEST_F(CellEntryEditTest, APastedListIsRefusedWholeAndNothingIsLost)
{
    CellSizeEntry* w = sizeGrid();
    ASSERT_NE(w, nullptr);
    typeEntries(w, {"2", "3"});
    const QStringList typed{"2", "3", "", ""};
    struct Case {
        const char* clipboard;
        const char* title;
        const char* prompt;
    };
    const Case cases[] = {
        {"1\r\n2\r\n3\r\n4\r\n1\r\n", "Error",
         "The data on the clipboard will not fit into the specified factorial structure."},
        {"1\n2\na\n", "Error",
         "The clipboard contains non-numerical characters.  These cannot be pasted.  This problem may arise "
         "because the Clipboard data is not a vertical list of scores."},
        {"1\t2\n", "Error",
         "The clipboard contains non-numerical characters.  These cannot be pasted.  This problem may arise "
         "because the Clipboard data is not a vertical list of scores."},
        {"", "Error", "The clipboard is empty!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        prompts.clear();
        prompts.answer(MsgBoxAnswer::OK);
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.clipboard));
        w->Pasteitem->trigger();
        ASSERT_EQ(messageBoxes().size(), 1);
        EXPECT_EQ(messageBoxes()[0].title, c.title);
        EXPECT_EQ(messageBoxes()[0].prompt, c.prompt);
        EXPECT_EQ(entries(w), typed);
    }
}

TEST_F(CellEntryEditTest, APasteFillsFromTheClickedEmptyRowOrReplacesAllFromTheTop)
{
    CellSizeEntry* w = sizeGrid();
    ASSERT_NE(w, nullptr);
    typeEntries(w, {"2", "3"});
    clickEntry(w, 1);
    prompts.answer(MsgBoxAnswer::OK);
    QGuiApplication::clipboard()->setText(QStringLiteral("4\n"));
    w->Pasteitem->trigger();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Wait");
    EXPECT_EQ(entries(w), (QStringList{"2", "3", "", ""}));

    prompts.clear();
    clickEntry(w, 2);
    QGuiApplication::clipboard()->setText(QStringLiteral("4\r\n1\r\n\r\n"));
    w->Pasteitem->trigger();
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_EQ(entries(w), (QStringList{"2", "3", "4", "1"}));

    clickEntry(w, 0);
    QGuiApplication::clipboard()->setText(QStringLiteral("1\n1\n"));
    w->Pasteitem->trigger();
    EXPECT_EQ(entries(w), (QStringList{"1", "1", "", ""}));
    EXPECT_TRUE(w->DataOK->isEnabled());
}

// The entries 5, empty, 7 and empty, each ended by a line feed.
TEST_F(CellEntryEditTest, CopyPutsEachEntryOnItsOwnLine)
{
    CellSizeEntry* w = sizeGrid();
    ASSERT_NE(w, nullptr);
    typeEntries(w, {"5", "", "7"});
    w->copyitem->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "5\n\n7\n\n");
}

// Sizes accepted, then edited again: Data OK checks the sizes once more
// rather than reading the size grid as scores.
TEST_F(CellEntryEditTest, SizesEditedAfterTheirAcceptanceAreCheckedAgain)
{
    CellSizeEntry* w = sizeGrid();
    ASSERT_NE(w, nullptr);
    typeEntries(w, {"2", "3", "4", "4"});
    w->DataOK->click();
    ASSERT_TRUE(w->ScorePhase);
    clickEntry(w, 3);
    QTest::keyClick(w->entryGrid, Qt::Key_Delete);
    type(w, "9");
    prompts.answer(MsgBoxAnswer::OK);
    w->DataOK->click();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Too many scores specified!");
    EXPECT_EQ(w->entryGrid->Row(), 3);
    EXPECT_FALSE(w->scoreGrid());
    EXPECT_FALSE(w->AnovaButton->isEnabled());
}

TEST_F(CellEntryEditTest, ClearingTheSizesTakesBackTheirAcceptance)
{
    CellSizeEntry* w = sizeGrid();
    ASSERT_NE(w, nullptr);
    typeEntries(w, {"2", "3", "4", "4"});
    w->DataOK->click();
    ASSERT_EQ(design().NumScores, 13);
    w->Clearitem->trigger();
    EXPECT_EQ(entries(w), QStringList(4, QString()));
    EXPECT_FALSE(w->ScorePhase);
    EXPECT_EQ(design().NumScores, 16);
    EXPECT_FALSE(w->DataOK->isEnabled());
    EXPECT_FALSE(w->AnovaButton->isEnabled());
}

// Every control keeps its share of the window's inner area and every grid
// column its share of the grid, in the size phase and the score phase.
TEST_F(CellEntryEditTest, AResizeKeepsTheProportions)
{
    CellSizeEntry* w = sizeGrid();
    ASSERT_NE(w, nullptr);
    w->onActivated();
    for (int phase = 0; phase < 2; ++phase) {
        SCOPED_TRACE(phase == 0 ? "sizes" : "scores");
        if (phase == 1) {
            typeEntries(w, {"2", "3", "4", "4"});
            w->DataOK->click();
            w->AnovaButton->click();
            ASSERT_TRUE(w->scoreGrid());
        }
        QWidget* inner = w->centralWidget();
        const QSize before = inner->size();
        const QRect grid = w->entryGrid->geometry();
        const QRect anova = w->AnovaButton->geometry();
        const double font = w->AnovaButton->font().pointSizeF();
        std::vector<double> shares;
        for (int c = 0; c < w->entryGrid->Cols(); ++c)
            shares.push_back(double(w->entryGrid->ColWidth(c)) / (w->entryGrid->width() * w->entryGrid->twipsPerPixelX()));
        w->resize(w->width() + before.width() / 2, w->height() + before.height() / 5);
        Settle();
        const double wr = double(inner->width()) / before.width();
        const double hr = double(inner->height()) / before.height();
        ASSERT_GT(wr, 1.3);
        for (const auto& [now, was] : {std::pair{w->entryGrid->geometry(), grid}, std::pair{w->AnovaButton->geometry(), anova}}) {
            EXPECT_NEAR(now.x(), was.x() * wr, 2);
            EXPECT_NEAR(now.width(), was.width() * wr, 2);
            EXPECT_NEAR(now.y(), was.y() * hr, 2);
            EXPECT_NEAR(now.height(), was.height() * hr, 2);
        }
        // Fonts grow by 0.7 of the width's ratio and 0.3 of the height's.
        EXPECT_NEAR(w->AnovaButton->font().pointSizeF(), font * (0.7 * wr + 0.3 * hr), 0.15 * font);
        const double gridTwips = w->entryGrid->width() * w->entryGrid->twipsPerPixelX();
        for (int c = 0; c < w->entryGrid->Cols(); ++c)
            EXPECT_NEAR(w->entryGrid->ColWidth(c) / gridTwips, shares[size_t(c)], 0.005) << "column " << c;
        w->resize(w->width() - before.width() / 2, w->height() - before.height() / 5);
        Settle();
    }
}

// On a large screen the scores' column starts wider than 125 twips a
// character, and the grid's font needs more than that for each digit: a
// long score typed there never narrows the column, and shows whole.
TEST_F(CellEntryEditTest, ALongScoreShowsWholeOnALargeScreen)
{
    start();
    UseScreen(program->shell.layout, 2560, 1440);
    CellSizeEntry* w = openSizesFromStart(&BrimmeckStartWindow::unweightedMeansAction, {2, 2, 4}, {"A", "B", "Rep"}, 3,
                                          0, MsgBoxAnswer::Yes);
    ASSERT_NE(w, nullptr);
    typeEntries(w, {"2", "3", "4", "4"});
    w->DataOK->click();
    w->AnovaButton->click();
    ASSERT_TRUE(w->scoreGrid());
    const int before = w->entryGrid->ColWidth(w->entryColumn());
    type(w, "1000000000");
    const int ten = w->entryGrid->ColWidth(w->entryColumn());
    EXPECT_GE(ten, before);
    EXPECT_GE(ten, 1250);
    type(w, "0000000000000000");
    const QStringList cut = CutOffCells(*w->entryGrid, w->entryGrid->Cols());
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(" | ")).toStdString();
}
