// Quendle's data files and recent files, the user's way: a file saved with
// its design, reopened from the recent list (also after a new start) and
// through Open; recent files that do not fit, and a file that cannot be
// read, refused with nothing of them taken; a file of the wrong count
// opened into the grid taken on the user's word; the group-means commands
// as a recent file leaves them.

#include "tests/support/filebytes.h"
#include "tests/support/helptopics.h"
#include "tests/support/scorecolumn.h"
#include "tests/programs/quendle/quendletest.h"

#include "common/results/cellmeanswindow.h"
#include "tests/support/sourcefiles.h"

#include <QAction>
#include <QDir>
#include <QTemporaryDir>

using startwindowdriver::Settle;

namespace {

const QuendleDesign kDesign{{2, 2}, 3, {3, 1}};  // 2 x 2 x (3 + 1) = 16 scores

QStringList scoreTexts()
{
    QStringList texts;
    for (int r = 0; r < 16; ++r)
        texts << QString::number(20 + r % 5) + (r % 3 ? QString() : QStringLiteral(".25"));
    return texts;
}

}  // namespace

class QuendleFileTest : public QuendleTest {
protected:
    // A recent-files record of kDesign naming `path`, as a save leaves it.
    void storeRecord(const QString& path, const QString& scoresPerSubject = QStringLiteral("3,1"))
    {
        SettingsStore& s = store();
        s.setValue("Recent_File1", path);
        s.setValue("Recent_File1_Probname", "Pilot");
        s.setValue("Recent_File1_NFactors", "4");
        s.setValue("Recent_File1_FactorNames", "Drug,Age,Time,Subj");
        s.setValue("Recent_File1_Nlevels", "2,2,3,2");
        s.setValue("Recent_File1_Numscores", scoresPerSubject);
        s.setValue("Recent_File1_LevLabels", "False");
    }
    // Recent-files entry `entry` naming `path`, of one between factor
    // "Group" with 3 levels, 2 periods and 2 subjects of 2 scores: 12 scores.
    void storeGroupRecord(int entry, const QString& path)
    {
        SettingsStore& s = store();
        const QString key = QStringLiteral("Recent_File%1").arg(entry);
        s.setValue(key, path);
        s.setValue(key + "_Probname", "");
        s.setValue(key + "_NFactors", "3");
        s.setValue(key + "_FactorNames", "Group,Time,Subj");
        s.setValue(key + "_Nlevels", "3,2,2");
        s.setValue(key + "_Numscores", "2,2");
        s.setValue(key + "_LevLabels", "False");
    }
    QTemporaryDir dir;
};

TEST_F(QuendleFileTest, ASavedFileReopensFromTheRecentListAndFromOpen)
{
    DataGridWindow* grid = openGrid(kDesign, {"Drug", "Age"});
    ASSERT_NE(grid, nullptr);
    skipOutlierCheck();
    const QStringList texts = scoreTexts();
    for (const QString& t : texts)
        typeKeys(grid, t + QLatin1Char('\r'));
    grid->DataOK->click();
    const QString path = dir.filePath("pilot.dat");
    prompts.answerFile(path);
    grid->SaveItem->trigger();
    Settle();
    EXPECT_EQ(readBytes(path), dataFileBytes(texts));
    EXPECT_EQ(store().value("Recent_File1"), path);
    EXPECT_EQ(store().value("Recent_File1_NFactors"), "4");
    EXPECT_EQ(store().value("Recent_File1_FactorNames"), "Drug,Age,Time,Subj");
    EXPECT_EQ(store().value("Recent_File1_Nlevels"), "2,2,3,2");
    EXPECT_EQ(store().value("Recent_File1_Numscores"), "3,1");

    // A new start reads the record and the file back.
    program.reset();
    Settle();
    start();
    ASSERT_TRUE(form->recentFileActions[0]->isVisible());
    form->recentFileActions[0]->trigger();
    Settle();
    grid = program->dataEntry.dataGridWindow();
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->isVisible());
    EXPECT_EQ(design().ScoresPerSubject, (std::vector<int>{3, 1}));
    EXPECT_EQ(design().NumScores, 16);
    EXPECT_EQ(ScoreColumnTexts(grid), texts);
    EXPECT_EQ(grid->scoresGrid->TextMatrix(3, 1), "2");  // row 3: subject 2, time 1
    EXPECT_EQ(grid->scoresGrid->TextMatrix(3, 3), "1");
    grid->DataOK->click();
    EXPECT_TRUE(grid->AnovaButton->isEnabled());

    // Open in a new problem of the same design.
    program.reset();
    Settle();
    form = nullptr;
    grid = openGrid(kDesign, {"Drug", "Age"});
    ASSERT_NE(grid, nullptr);
    prompts.answerFile(path);
    grid->Openitem->trigger();
    Settle();
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_EQ(ScoreColumnTexts(grid), texts);
}

TEST_F(QuendleFileTest, RecentFilesThatDoNotFitAreRefusedAndNothingIsTaken)
{
    // A count that differs from the design's is Quendle's own message, the
    // whole text: it names no option that Quendle does not have.
    struct Case {
        QByteArray bytes;
        const char* title;
        const char* start;
        const char* source;
    };
    const char* const wrongCount = "The File specification does not match the file.  You will have to start over.";
    const QStringList texts = scoreTexts();
    const Case cases[] = {
        {dataFileBytes(texts) + "7\r\n", "Initialization file corrupted!", wrongCount, "one score too many"},
        {dataFileBytes(texts.mid(1)), "Initialization file corrupted!", wrongCount, "one score too few"},
        {"Unequal N\r\n" + dataFileBytes(texts), "File Corrupted!", "Line 1 of ",
         "another program's layout with a header"},
        {dataFileBytes(texts.mid(0, 5)) + "3,5,x\r\n" + dataFileBytes(texts.mid(6)), "File Corrupted!",
         "Line 6 of ", "a line of several items, one no number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        program.reset();
        Settle();
        prompts.clear();
        const QString path = dir.filePath("bad.dat");
        writeFile(path, c.bytes);
        storeRecord(path);
        start();
        prompts.answer(MsgBoxAnswer::OK);
        form->recentFileActions[0]->trigger();
        Settle();
        ASSERT_EQ(messageBoxes().size(), 1);
        EXPECT_EQ(messageBoxes()[0].title, QString::fromLatin1(c.title));
        const QString prompt = messageBoxes()[0].prompt;
        if (QLatin1String(c.start) == QLatin1String(wrongCount)) {
            EXPECT_EQ(prompt, QString::fromLatin1(wrongCount));
            EXPECT_EQ(messageBoxes()[0].buttonsAndIcon, MsgBoxStyle::OKOnly | MsgBoxStyle::Critical);
        } else {
            EXPECT_TRUE(prompt.startsWith(QString::fromLatin1(c.start))) << prompt.toStdString();
        }
        ASSERT_NE(program->startWindow, nullptr);
        EXPECT_TRUE(program->startWindow->isVisible());
        DataGridWindow* grid = program->dataEntry.dataGridWindow();
        EXPECT_TRUE(grid == nullptr || !grid->isVisible());
        EXPECT_TRUE(program->problem.scores.ScoreTexts.isEmpty());
    }
}

TEST_F(QuendleFileTest, ARecordOfTheWrongLayoutIsDroppedAtStartUp)
{
    const QString path = dir.filePath("pilot.dat");
    writeFile(path, dataFileBytes(scoreTexts()));
    // Scores per subject that do not match two subjects, or exceed the
    // three periods, or are missing.
    for (const QString& perSubject : {QStringLiteral("3"), QStringLiteral("4,1"), QString()}) {
        SCOPED_TRACE(perSubject.toStdString());
        program.reset();
        Settle();
        storeRecord(path, perSubject);
        start();
        EXPECT_FALSE(form->recentFileActions[0]->isVisible());
        EXPECT_EQ(program->shell.recent.RecentFileCount, 0);
    }
}

TEST_F(QuendleFileTest, AFileThatCannotBeReadIsRefusedWithoutEndlessRetries)
{
    // A folder in place of the data file: it exists but cannot be read.
    const QString path = dir.filePath("folder.dat");
    ASSERT_TRUE(QDir().mkdir(path));
    storeRecord(path);
    start();
    prompts.answer(MsgBoxAnswer::Cancel);
    form->recentFileActions[0]->trigger();
    Settle();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_TRUE(program->startWindow && program->startWindow->isVisible());
    EXPECT_TRUE(program->problem.scores.ScoreTexts.isEmpty());

    // Through Open: one message, the grid as it was.
    program.reset();
    Settle();
    form = nullptr;
    prompts.clear();
    DataGridWindow* grid = openGrid(kDesign);
    ASSERT_NE(grid, nullptr);
    typeKeys(grid, "5\r");
    const QString other = dir.filePath("other.dat");
    ASSERT_TRUE(QDir().mkdir(other));
    prompts.answer(MsgBoxAnswer::OK);
    prompts.answerFile(other);
    grid->Openitem->trigger();
    Settle();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "File Not Read!");
    EXPECT_EQ(grid->scoresGrid->TextMatrix(0, grid->scoreColumn()), "5");
    EXPECT_EQ(grid->scoresGrid->TextMatrix(1, grid->scoreColumn()), "");
}

TEST_F(QuendleFileTest, AMissingRecentFileOffersRetryAndCancelShowsTheStartWindowAgain)
{
    const QString path = dir.filePath("moved.dat");
    storeRecord(path);
    start();
    prompts.answer(MsgBoxAnswer::Retry);   // reads again: still missing
    prompts.answer(MsgBoxAnswer::Cancel);
    form->recentFileActions[0]->trigger();
    Settle();
    ASSERT_EQ(messageBoxes().size(), 2);
    for (const RecordedBox& box : messageBoxes())
        EXPECT_EQ(box.title, "File Not Found!");
    // The start window was unloaded for the grid: a fresh one is shown.
    ASSERT_NE(program->startWindow, nullptr);
    EXPECT_TRUE(program->startWindow->isVisible());
    EXPECT_TRUE(program->problem.scores.ScoreTexts.isEmpty());
}

TEST_F(QuendleFileTest, ChoosingTheSecondEntryRestoresItsScoresPerSubjectAndMovesItToTheTop)
{
    const QString first = dir.filePath("first.dat");
    const QString second = dir.filePath("second.dat");
    writeFile(first, dataFileBytes(scoreTexts()));
    QStringList twelve;
    for (int r = 1; r <= 12; ++r)
        twelve << QString::number(r);
    writeFile(second, dataFileBytes(twelve));
    storeRecord(first);
    storeGroupRecord(2, second);
    start();
    ASSERT_TRUE(form->recentFileActions[1]->isVisible());
    form->recentFileActions[1]->trigger();
    startwindowdriver::Settle();
    DataGridWindow* grid = program->dataEntry.dataGridWindow();
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_EQ(design().NumFactors, 3);
    EXPECT_EQ(design().ScoresPerSubject, (std::vector<int>{2, 2}));
    EXPECT_EQ(ScoreColumnTexts(grid), twelve);
    EXPECT_EQ(grid->scoresGrid->TextMatrix(2, 1), "2");  // 3 x (2 + 2) rows: row 2 is subject 2
    SettingsStore reread(QStringLiteral("Quendle_Setup"));
    EXPECT_EQ(reread.value("Recent_File1"), second);
    EXPECT_EQ(reread.value("Recent_File1_Numscores"), "2,2");
    EXPECT_EQ(reread.value("Recent_File2"), first);
    EXPECT_EQ(reread.value("Recent_File2_Numscores"), "3,1");
    EXPECT_EQ(reread.value("Recent_File2_Nlevels"), "2,2,3,2");
}

// A recent file of one between factor names the two group-means commands
// as read from a file, disabled until Data OK; the tables command shows the
// group means. A design of two between factors keeps the two-way captions,
// and a problem of one factor answered after Restart has the captions of a
// grid loaded empty.
TEST_F(QuendleFileTest, ARecentFileOfOneBetweenFactorNamesTheGroupMeansCommandsAsRead)
{
    const QString oneFactor = dir.filePath("group.dat");
    QStringList twelve;
    for (int r = 1; r <= 12; ++r)
        twelve << QString::number(r);
    writeFile(oneFactor, dataFileBytes(twelve));
    storeGroupRecord(1, oneFactor);
    start();
    form->recentFileActions[0]->trigger();
    Settle();
    DataGridWindow* grid = program->dataEntry.dataGridWindow();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->isVisible());
    EXPECT_EQ(grid->Tables->text(), "&Show Group Means");
    EXPECT_EQ(grid->Graphs->text(), "&Graph Group Means");
    EXPECT_FALSE(grid->Tables->isEnabled());
    EXPECT_FALSE(grid->Graphs->isEnabled());
    grid->DataOK->click();
    EXPECT_TRUE(grid->Tables->isEnabled());
    EXPECT_TRUE(grid->Graphs->isEnabled());
    EXPECT_EQ(grid->Tables->text(), "&Show Group Means");
    QTest::mouseClick(grid->Tables, Qt::LeftButton);
    Settle();
    CellMeansWindow* means = program->shell.windows.find<CellMeansWindow>();
    ASSERT_NE(means, nullptr);
    EXPECT_EQ(means->windowTitle(), "Group Means");
    means->CancelButton->click();
    Settle();
    EXPECT_EQ(grid->Graphs->text(), "&Graph Group Means");

    // The file is unchanged: Restart asks nothing.
    QTest::mouseClick(grid->CancelButton, Qt::LeftButton);
    Settle();
    EXPECT_TRUE(messageBoxes().isEmpty());
    form = program->startWindow;
    ASSERT_NE(form, nullptr);
    grid = openGrid({{2}, 2, {1, 1}});
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->Tables->text(), "Show Group &Means...");
    EXPECT_EQ(grid->Graphs->text(), "Show &Graph...");

    // Two between factors read from a file: the two-way captions.
    program.reset();
    Settle();
    const QString twoFactors = dir.filePath("pilot.dat");
    writeFile(twoFactors, dataFileBytes(scoreTexts()));
    storeRecord(twoFactors);
    start();
    form->recentFileActions[0]->trigger();
    Settle();
    grid = program->dataEntry.dataGridWindow();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->Tables->text(), "Show Two-&Way Tables...");
    EXPECT_EQ(grid->Graphs->text(), "Show Two-Way &Graphs...");
}

// A file of the wrong count opened into the grid is not refused: the user
// is asked, and Ignore fills the grid from the first row on. The help's
// section on data files names both questions as the windows ask them.
TEST_F(QuendleFileTest, TheHelpTellsWhatAFileOfTheWrongCountBrings)
{
    DataGridWindow* grid = openGrid(kDesign, {"Drug", "Age"});
    ASSERT_NE(grid, nullptr);
    const QStringList texts = scoreTexts();
    const QString path = dir.filePath("short.dat");
    writeFile(path, dataFileBytes(texts.mid(0, 15)));
    prompts.answer(MsgBoxAnswer::Ignore);
    prompts.answerFile(path);
    grid->Openitem->trigger();
    Settle();
    ASSERT_EQ(messageBoxes().size(), 1);
    const RecordedBox asked = messageBoxes()[0];
    EXPECT_EQ(asked.buttonsAndIcon & 7, MsgBoxStyle::AbortRetryIgnore);
    QStringList shown = ScoreColumnTexts(grid);
    EXPECT_EQ(shown.mid(0, 15), texts.mid(0, 15));
    EXPECT_EQ(shown[15], "");

    const QString help = helptopics::ReadText(SourcePath(QStringLiteral("programs/quendle/Quendle.html")));
    const qsizetype start = help.indexOf(QStringLiteral("name=\"data-files\""));
    ASSERT_GE(start, 0);
    const QString section = help.mid(start, help.indexOf(QStringLiteral("<h2"), start) - start);
    for (const QString& told : {asked.title, QStringLiteral("Abort"), QStringLiteral("Ignore"),
                                QStringLiteral("Retry"), QStringLiteral("Initialization file corrupted!")})
        EXPECT_TRUE(section.contains(told)) << told.toStdString();
    EXPECT_FALSE(section.contains(QStringLiteral("does not fit is refused")));
}
