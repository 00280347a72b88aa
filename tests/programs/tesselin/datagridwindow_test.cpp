// From the start window to the data grid and back: a confirmed design opens
// the grid, a recent file is read into it, and the save question is asked
// for every problem.

#include "tests/programs/tesselin/tesselintest.h"

#include "common/dataentry/datagridwindow.h"
#include "platform/basicerror.h"
#include "platform/flexgrid.h"
#include "platform/helpwindow.h"
#include "programs/tesselin/engine/state.h"
#include "tests/support/largescreen.h"
#include "tests/support/namedpipe.h"
#include "tests/support/speciallinks.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace tesselin;

namespace {

// Fills the first recent-file slot with a problem called Pilot. `names` and `levels` are
// comma-separated lists that must run in parallel, one level count for each name: "Size,Time" with
// "3,2" is a 3 x 2 design. The tests call it before start(), so the program comes up with the
// entry already stored.
void writeRecentFile(SettingsStore& store, const QString& path, const QString& names,
                     const QString& levels)
{
    store.setValue(QStringLiteral("Recent_File1"), path);
    store.setValue(QStringLiteral("Recent_File1_Probname"), QStringLiteral("Pilot"));
    // The factor count comes from the commas, so "Size,Time" with its one comma gives 2; a name
    // must not contain a comma itself.
    store.setValue(QStringLiteral("Recent_File1_NFactors"), QString::number(names.count(u',') + 1));
    store.setValue(QStringLiteral("Recent_File1_FactorNames"), names);
    store.setValue(QStringLiteral("Recent_File1_Nlevels"), levels);
    // Level labels are off by default; a test that wants them overwrites these two keys after the
    // call.
    store.setValue(QStringLiteral("Recent_File1_LevLabels"), QStringLiteral("False"));
    store.setValue(QStringLiteral("Recent_File1_LevelLabels"), QString());
}

// Writes the bytes unchanged: without the Text flag, "\r\n" stays as given on every platform. The
// file is closed when the function returns, so the program reads complete contents.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

class DataGridFlowTest : public TesselinTest {
protected:
    // Asked of the program at each use rather than kept, because a reset or a reload can replace
    // the window.
    DataGridWindow* grid() { return program->dataEntry.dataGridWindow(); }
    // Without a grid this is an empty list, so a comparison fails with a message instead of
    // crashing on a null pointer.
    QStringList scores() { return grid() ? grid()->scoreTexts() : QStringList(); }
    // Answers the design questions and confirms them.
    DataGridWindow* confirmDesign(const QList<int>& levels)
    {
        // Works through `form`, which must point at the start window now shown; after a return to
        // the start window a test has to set `form` again first.
        answerDesign(levels);
        QTest::mouseClick(form->proceedButton, Qt::LeftButton);
        settle();
        return grid();
    }
    // Typing goes on from the grid's current cell, with Enter moving to the next one, so a later
    // call continues where the last one stopped.
    void typeScores(const QStringList& texts)
    {
        for (const QString& text : texts) {
            QTest::keyClicks(grid()->scoresGrid, text);
            QTest::keyClick(grid()->scoresGrid, Qt::Key_Return);
        }
    }
    // Removed with its contents when the fixture is destroyed; the directory itself also serves as
    // a path that is a folder.
    QTemporaryDir files;
};

}  // namespace

TEST_F(DataGridFlowTest, ConfirmingTheDesignOpensTheGridOnIt)
{
    start();
    DataGridWindow* gridWindow = confirmDesign({3, 2});
    ASSERT_NE(gridWindow, nullptr);
    EXPECT_TRUE(gridWindow->isVisible());
    EXPECT_FALSE(form->isVisible());
    // One row for each cell of the design, 3 x 2 = 6. The five columns are a name and a level
    // column for each of the two factors, plus the scores.
    EXPECT_EQ(gridWindow->scoresGrid->Rows(), 6);
    EXPECT_EQ(gridWindow->scoresGrid->Cols(), 5);
    typeScores({"1", "2", "3", "4", "5", "6"});
    gridWindow->DataOK->click();
    EXPECT_TRUE(prompts.boxes().isEmpty());
    EXPECT_EQ(program->engine.cells.CellArray2.values(), (std::vector<double>{1, 2, 3, 4, 5, 6}));
    EXPECT_FALSE(program->shell.flags.NoDataAccepted);
}

// A fault in any handler is shown as the run-time error box; the program
// goes on with the grid and its typed scores, and accepts them afterwards.
TEST_F(DataGridFlowTest, ARunTimeErrorInAHandlerLeavesTheProgramRunningWithItsScores)
{
    start();
    DataGridWindow* gridWindow = confirmDesign({3, 2});
    ASSERT_NE(gridWindow, nullptr);
    // Five of the six scores, so that one cell is left to show that typing still works after the
    // error.
    typeScores({"1", "2", "3", "4", "5"});
    prompts.answer(MsgBoxAnswer::OK);
    // Thrown from the event loop during settle(), not from the test's own call stack, so it takes
    // the path of a fault in a real handler. The answer is queued beforehand because the error box
    // comes up inside settle().
    QTimer::singleShot(0, gridWindow, [] { throw BasicError(BasicError::SubscriptOutOfRange); });
    settle();
    ASSERT_FALSE(prompts.boxes().isEmpty());
    EXPECT_EQ(prompts.boxes().last().prompt, QStringLiteral("Run-time error '9':\n\nSubscript out of range"));
    EXPECT_TRUE(gridWindow->isVisible());
    EXPECT_EQ(scores().mid(0, 5), (QStringList{"1", "2", "3", "4", "5"}));

    // Forgets the error box, so that the next check covers only what Data OK brings up.
    prompts.clear();
    typeScores({"6"});
    gridWindow->DataOK->click();
    EXPECT_TRUE(prompts.boxes().isEmpty());
    EXPECT_EQ(program->engine.cells.CellArray2.values(), (std::vector<double>{1, 2, 3, 4, 5, 6}));
}

TEST_F(DataGridFlowTest, ARecentFileIsReadIntoTheGrid)
{
    const QString path = files.filePath(QStringLiteral("pilot.dat"));
    writeBytes(path, "3.50\r\n0.25\r\n-2\r\n4\r\n5\r\n6\r\n");
    writeRecentFile(store(), path, QStringLiteral("Size,Time"), QStringLiteral("3,2"));
    start();
    form->recentFileActions[0]->trigger();
    settle();
    ASSERT_NE(grid(), nullptr);
    EXPECT_TRUE(grid()->isVisible());
    // The grid shows the number read, not the file's text: "3.50" comes back as "3.5".
    EXPECT_EQ(scores(), (QStringList{"3.5", "0.25", "-2", "4", "5", "6"}));
    EXPECT_EQ(grid()->scoresGrid->TextMatrix(0, 0), QStringLiteral("Size"));
    EXPECT_TRUE(program->shell.flags.DataFromFile);
    EXPECT_FALSE(grid()->Openitem->isEnabled());
    // The heading names the recorded problem, before and after Data OK.
    EXPECT_TRUE(grid()->headingLabel->isVisible());
    EXPECT_EQ(grid()->headingLabel->text(), QStringLiteral("Enter Data for Pilot:"));
    EXPECT_TRUE(grid()->DataOK->isEnabled());
    EXPECT_TRUE(prompts.boxes().isEmpty());
    grid()->DataOK->click();
    EXPECT_EQ(program->engine.scores.Scores, (std::vector<double>{3.5, 0.25, -2, 4, 5, 6}));
    EXPECT_TRUE(grid()->headingLabel->isVisible());
    EXPECT_EQ(grid()->headingLabel->text(), QStringLiteral("Enter Data for Pilot:"));
}

TEST_F(DataGridFlowTest, ARecentFileWithTheWrongCountGoesBackToTheStartWindow)
{
    const QString path = files.filePath(QStringLiteral("short.dat"));
    // Five scores where 3 x 2 levels call for six.
    writeBytes(path, "1\r\n2\r\n3\r\n4\r\n5\r\n");
    writeRecentFile(store(), path, QStringLiteral("A,B"), QStringLiteral("3,2"));
    start();
    prompts.answer(MsgBoxAnswer::OK);
    form->recentFileActions[0]->trigger();
    settle();
    ASSERT_EQ(prompts.titles(), QStringList{QStringLiteral("File corrupted?!")});
    EXPECT_TRUE(prompts.boxes()[0].prompt.startsWith(
        QStringLiteral("   The File specification does not match the file.")));
    EXPECT_TRUE(program->shell.flags.GridNeedsReload);
    ASSERT_NE(program->startWindow, nullptr);
    EXPECT_TRUE(program->startWindow->isVisible());  // a fresh start window
    EXPECT_FALSE(program->startWindow->recentFileActions[0]->isEnabled());
    // Either outcome will do, a grid that is gone or one that is hidden; the first test guards the
    // null pointer.
    EXPECT_FALSE(grid() && grid()->isVisible());
    // The next confirmed design builds the grid anew.
    form = program->startWindow;
    DataGridWindow* fresh = confirmDesign({2, 2});
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->isVisible());
    // 2 x 2 = 4 rows, so nothing remains of the six-cell design that was refused. Building the
    // grid also clears the reload flag.
    EXPECT_EQ(fresh->scoresGrid->Rows(), 4);
    EXPECT_FALSE(program->shell.flags.GridNeedsReload);
}

TEST_F(DataGridFlowTest, ARecentFileWithALineThatIsNotANumberIsRefused)
{
    const QString path = files.filePath(QStringLiteral("na.dat"));
    writeBytes(path, "1\r\n2\r\nNA\r\n4\r\n");
    writeRecentFile(store(), path, QStringLiteral("A,B"), QStringLiteral("2,2"));
    start();
    prompts.answer(MsgBoxAnswer::OK);
    form->recentFileActions[0]->trigger();
    settle();
    ASSERT_EQ(prompts.titles(), QStringList{QStringLiteral("File Corrupted!")});
    EXPECT_TRUE(prompts.boxes()[0].prompt.startsWith(QStringLiteral("Line 3 of ") + path));
    EXPECT_TRUE(program->startWindow->isVisible());
}

// A recent-files entry may name what is no data file: the start window
// comes back with a message that says what the file is, without waiting on
// a pipe or reading a device.
TEST_F(DataGridFlowTest, ARecentFileThatIsNoDataFileIsRefusedSayingWhatItIs)
{
    // The pipe offers four good scores for the 2 x 2 design, so only its being a pipe can cause
    // the refusal.
    NamedPipe pipe("1\r\n2\r\n3\r\n4\r\n");
    const SpecialLinks links;
    // Each case pairs the path in the entry with the words expected in the message's parentheses.
    QList<std::pair<QString, QString>> cases{{pipe.path(), pipe.path() + QStringLiteral(" is no ordinary file")},
                                             {files.path(), files.path() + QStringLiteral(" is a folder")}};
    // The entry names the link, but the reason must name the node that the link leads to.
    for (const SpecialLinks::Target& target : links.targets())
        cases.append({target.link, target.node + QStringLiteral(" is no ordinary file")});
    for (const auto& [path, what] : std::as_const(cases)) {
        SCOPED_TRACE(what.toStdString());
        // Each case gets a fresh program that starts on the entry written just below; the settings
        // store outlives the reset.
        program.reset();
        settle();
        writeRecentFile(store(), path, QStringLiteral("A,B"), QStringLiteral("2,2"));
        start();
        // The recorded boxes outlive the program too; without this the title check would also see
        // those of the cases before.
        prompts.clear();
        prompts.answer(MsgBoxAnswer::OK);
        form->recentFileActions[0]->trigger();
        settle();
        ASSERT_EQ(prompts.titles(), QStringList{QStringLiteral("File Not Read!")});
        EXPECT_EQ(prompts.boxes()[0].prompt, QStringLiteral("The file ") + path + QStringLiteral(" could not be read (")
                                                 + what + QStringLiteral(").  You will have to start over."));
        EXPECT_TRUE(program->startWindow->isVisible());
        EXPECT_TRUE(program->shell.flags.GridNeedsReload);
        EXPECT_FALSE(program->shell.flags.DataFromFile);
    }
}

TEST_F(DataGridFlowTest, AMissingRecentFileCanBeRetriedThenGivenUp)
{
    // The file is never created, so Retry meets the same box again, and the second answer, Cancel,
    // ends the attempt.
    const QString path = files.filePath(QStringLiteral("later.dat"));
    writeRecentFile(store(), path, QStringLiteral("A,B"), QStringLiteral("2,2"));
    start();
    prompts.answer(MsgBoxAnswer::Retry);
    prompts.answer(MsgBoxAnswer::Cancel);
    form->recentFileActions[0]->trigger();
    settle();
    EXPECT_EQ(prompts.titles(),
              (QStringList{QStringLiteral("File Not Found!"), QStringLiteral("File Not Found!")}));
    EXPECT_EQ(prompts.boxes()[0].buttonsAndIcon, MsgBoxStyle::RetryCancel | MsgBoxStyle::Critical);
    EXPECT_TRUE(program->startWindow->isVisible());
    EXPECT_TRUE(program->shell.flags.GridNeedsReload);
}

TEST_F(DataGridFlowTest, TheSaveQuestionIsAskedForEveryProblem)
{
    start();
    confirmDesign({2, 2});
    typeScores({"1", "2", "3", "4"});
    grid()->DataOK->click();
    prompts.answer(MsgBoxAnswer::No);
    grid()->CancelButton->click();  // Restart
    settle();
    EXPECT_EQ(prompts.titles(), QStringList{QStringLiteral("Restart")});
    ASSERT_NE(program->startWindow, nullptr);
    EXPECT_TRUE(program->startWindow->isVisible());
    EXPECT_FALSE(ended);

    // The helpers must now act on the start window that Restart brought up.
    form = program->startWindow;
    confirmDesign({2, 2});
    typeScores({"5", "6", "7", "8"});
    grid()->DataOK->click();
    // Cancel must call off the exit and leave the second problem's scores in the grid.
    prompts.answer(MsgBoxAnswer::Cancel);
    grid()->ExitItem->trigger();
    EXPECT_EQ(prompts.titles().last(), QStringLiteral("Exit"));  // asked again
    EXPECT_FALSE(ended);
    EXPECT_TRUE(grid()->isVisible());
    EXPECT_EQ(scores(), (QStringList{"5", "6", "7", "8"}));
}

TEST_F(DataGridFlowTest, TheRightButtonShowsTheHelpOfTheGridAndItsButtons)
{
    start();
    DataGridWindow* gridWindow = confirmDesign({2, 2});
    ASSERT_NE(gridWindow, nullptr);
    // Sent to the viewport, since that is the child widget that receives the mouse events of a Qt
    // scroll area.
    QTest::mouseClick(gridWindow->scoresGrid->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(lastPopupTopic(), 80);
    typeScores({"1"});  // offers Data OK
    QTest::mouseClick(gridWindow->DataOK, Qt::RightButton);
    EXPECT_EQ(lastPopupTopic(), 40);
    EXPECT_TRUE(prompts.boxes().isEmpty());
}

// The layout draws the grid in a font that grows with the screen, while the
// window keeps its own; the name and level columns are measured in the
// grid's font, so every name and label shows whole, and the names are
// shortened on no screen where they are whole on another.
TEST_F(DataGridFlowTest, TheNameAndLevelColumnsShowTheirTextsWholeOnEveryScreen)
{
    const QString path = files.filePath(QStringLiteral("doses.dat"));
    writeBytes(path, "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n");
    writeRecentFile(store(), path, QStringLiteral("Dosage,Weekday"), QStringLiteral("2,3"));
    store().setValue(QStringLiteral("Use_Level_Labels"), QStringLiteral("True"));
    // Must follow writeRecentFile, which stores "False" under this key.
    store().setValue(QStringLiteral("Recent_File1_LevLabels"), QStringLiteral("True"));
    // A one-letter first label before a wide two-letter one.
    store().setValue(QStringLiteral("Recent_File1_LevelLabels"), QStringLiteral("a,WW,W,MM,lo"));
    for (const QSize screen : {QSize(800, 600), QSize(1600, 1000)}) {
        SCOPED_TRACE(screen.width());
        // A new program for each screen, so the grid is built and its columns measured afresh.
        program.reset();
        settle();
        start();
        // Set before the entry is opened, so that the grid is laid out for this screen from the
        // start.
        UseScreen(program->shell.layout, screen.width(), screen.height());
        form->recentFileActions[0]->trigger();
        settle();
        ASSERT_NE(grid(), nullptr);
        const QStringList cut = CutOffFixedCells(*grid()->scoresGrid);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(" | ")).toStdString();
        // A shortened name would fit its column and pass the check above, so the full names are
        // compared as well.
        EXPECT_EQ(grid()->scoresGrid->TextMatrix(0, 0), QStringLiteral("Dosage"));
        EXPECT_EQ(grid()->scoresGrid->TextMatrix(0, 2), QStringLiteral("Weekday"));
        // The first two labels belong to Dosage and the last three to Weekday. With the first
        // factor running fastest, rows 1 and 2 hold Weekday's level 1, rows 3 and 4 level 2, and
        // row 5 begins level 3, "lo".
        EXPECT_EQ(grid()->scoresGrid->TextMatrix(5, 3), QStringLiteral("lo"));
    }
}
