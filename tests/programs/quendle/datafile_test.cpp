// Quendle's data files and recent files, the user's way: a file saved with
// its design, reopened from the recent list (also after a new start) and
// through Open; files that do not fit, and a file that cannot be read,
// refused with nothing of them taken.

#include "tests/support/filebytes.h"
#include "tests/support/scorecolumn.h"
#include "tests/programs/quendle/quendletest.h"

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
    QTemporaryDir dir;
};

TEST_F(QuendleFileTest, ASavedFileReopensFromTheRecentListAndFromOpen)
{
    Form2* grid = openGrid(kDesign, {"Drug", "Age"});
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
    ASSERT_TRUE(form->mnuLastFile[0]->isVisible());
    form->mnuLastFile[0]->trigger();
    Settle();
    grid = program->dataEntry.form2();
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->isVisible());
    EXPECT_EQ(design().ScoresPerSubject, (std::vector<int>{3, 1}));
    EXPECT_EQ(design().NumScores, 16);
    EXPECT_EQ(ScoreColumnTexts(grid), texts);
    EXPECT_EQ(grid->Grid1->TextMatrix(3, 1), "2");  // row 3: subject 2, time 1
    EXPECT_EQ(grid->Grid1->TextMatrix(3, 3), "1");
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
    struct Case {
        QByteArray bytes;
        const char* title;
        const char* start;
        const char* source;
    };
    const QStringList texts = scoreTexts();
    const Case cases[] = {
        {dataFileBytes(texts) + "7\r\n", "File corrupted?!", "   The File specification does not match",
         "one score too many"},
        {dataFileBytes(texts.mid(1)), "File corrupted?!", "   The File specification does not match",
         "one score too few"},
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
        form->mnuLastFile[0]->trigger();
        Settle();
        ASSERT_EQ(messageBoxes().size(), 1);
        EXPECT_EQ(messageBoxes()[0].title, QString::fromLatin1(c.title));
        EXPECT_TRUE(messageBoxes()[0].prompt.startsWith(QString::fromLatin1(c.start)))
            << messageBoxes()[0].prompt.toStdString();
        ASSERT_NE(program->form1, nullptr);
        EXPECT_TRUE(program->form1->isVisible());
        Form2* grid = program->dataEntry.form2();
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
        EXPECT_FALSE(form->mnuLastFile[0]->isVisible());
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
    form->mnuLastFile[0]->trigger();
    Settle();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_TRUE(program->form1 && program->form1->isVisible());
    EXPECT_TRUE(program->problem.scores.ScoreTexts.isEmpty());

    // Through Open: one message, the grid as it was.
    program.reset();
    Settle();
    form = nullptr;
    prompts.clear();
    Form2* grid = openGrid(kDesign);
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
    EXPECT_EQ(grid->Grid1->TextMatrix(0, grid->scoreColumn()), "5");
    EXPECT_EQ(grid->Grid1->TextMatrix(1, grid->scoreColumn()), "");
}

TEST_F(QuendleFileTest, AMissingRecentFileOffersRetryAndCancelShowsTheStartWindowAgain)
{
    const QString path = dir.filePath("moved.dat");
    storeRecord(path);
    start();
    prompts.answer(MsgBoxAnswer::Retry);   // reads again: still missing
    prompts.answer(MsgBoxAnswer::Cancel);
    form->mnuLastFile[0]->trigger();
    Settle();
    ASSERT_EQ(messageBoxes().size(), 2);
    for (const RecordedBox& box : messageBoxes())
        EXPECT_EQ(box.title, "File Not Found!");
    // The start window was unloaded for the grid: a fresh one is shown.
    ASSERT_NE(program->form1, nullptr);
    EXPECT_TRUE(program->form1->isVisible());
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
    SettingsStore& s = store();
    s.setValue("Recent_File2", second);
    s.setValue("Recent_File2_Probname", "");
    s.setValue("Recent_File2_NFactors", "3");
    s.setValue("Recent_File2_FactorNames", "Group,Time,Subj");
    s.setValue("Recent_File2_Nlevels", "3,2,2");
    s.setValue("Recent_File2_Numscores", "2,2");
    s.setValue("Recent_File2_LevLabels", "False");
    start();
    ASSERT_TRUE(form->mnuLastFile[1]->isVisible());
    form->mnuLastFile[1]->trigger();
    startwindowdriver::Settle();
    Form2* grid = program->dataEntry.form2();
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_EQ(design().NumFactors, 3);
    EXPECT_EQ(design().ScoresPerSubject, (std::vector<int>{2, 2}));
    EXPECT_EQ(ScoreColumnTexts(grid), twelve);
    EXPECT_EQ(grid->Grid1->TextMatrix(2, 1), "2");  // 3 x (2 + 2) rows: row 2 is subject 2
    SettingsStore reread(QStringLiteral("Quendle_Setup"));
    EXPECT_EQ(reread.value("Recent_File1"), second);
    EXPECT_EQ(reread.value("Recent_File1_Numscores"), "2,2");
    EXPECT_EQ(reread.value("Recent_File2"), first);
    EXPECT_EQ(reread.value("Recent_File2_Numscores"), "3,1");
    EXPECT_EQ(reread.value("Recent_File2_Nlevels"), "2,2,3,2");
}
