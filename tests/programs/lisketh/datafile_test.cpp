// Lisketh's data files and recent files, the user's way: a file saved with
// its design, reopened from the recent list after a new start and through
// Open; a repeated-measures design and one of twelve labelled groups kept
// whole; a file written subject by subject reordered; files of the wrong
// count and damaged records refused with nothing lost.

#include "tests/programs/lisketh/liskethtest.h"

#include "programs/lisketh/comparisons/comparisonsetupwindow.h"
#include "programs/lisketh/comparisons/comparisontablewindow.h"

#include "tests/support/filebytes.h"
#include "tests/support/scorecolumn.h"
#include "tests/support/speciallinks.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QDir>
#include <QTemporaryDir>

#include <sys/stat.h>

using startwindowdriver::Settle;

const auto scoreTexts = SampleScoreTexts;

class LiskethFileTest : public LiskethTest {
protected:
    // Accepts `texts` and saves them as `name`; the file's path.
    QString save(DataGridWindow* grid, const QStringList& texts, const QString& name)
    {
        skipOutlierCheck();
        PasteScores(grid, texts);
        grid->DataOK->click();
        const QString path = dir.filePath(name);
        prompts.answerFile(path);
        grid->SaveItem->trigger();
        Settle();
        return path;
    }
    DataGridWindow* reopenFromList(int entry)
    {
        restart();
        start();
        form->recentFileActions[size_t(entry - 1)]->trigger();
        Settle();
        return program->dataEntry.dataGridWindow();
    }
    void storeRecord(int e, const QString& path, const QString& count, const QString& names, const QString& sizes,
                     const QString& repeated = QStringLiteral("No"))
    {
        const QString key = QStringLiteral("Recent_File%1").arg(e);
        store().setValue(key, path);
        store().setValue(key + "_Probname", "Pilot");
        store().setValue(key + "_Ngroups", count);
        store().setValue(key + "_Repmeasures", repeated);
        store().setValue(key + "_GroupNames", names);
        store().setValue(key + "_Nlevels", sizes);
    }
    QTemporaryDir dir;
};

TEST_F(LiskethFileTest, ASavedFileReopensFromTheRecentListAndFromOpen)
{
    DataGridWindow* grid = openGrid(false, {3, 4, 2}, false, {"Low", "Mid", "High"});
    ASSERT_NE(grid, nullptr);
    const QStringList texts = scoreTexts(9);
    const QString path = save(grid, texts, "pilot.dat");
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_EQ(bytesOf(path), dataFileBytes(texts));
    EXPECT_EQ(store().value("Recent_File1"), path);
    EXPECT_EQ(store().value("Recent_File1_Ngroups"), "3");
    EXPECT_EQ(store().value("Recent_File1_Repmeasures"), "No");
    EXPECT_EQ(store().value("Recent_File1_GroupNames"), "Low,Mid,High");
    EXPECT_EQ(store().value("Recent_File1_Nlevels"), "3,4,2");

    grid = reopenFromList(1);
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->isVisible());
    EXPECT_FALSE(current().RepeatedMeasures);
    EXPECT_TRUE(current().UnequalN);
    EXPECT_EQ(design().ScoresPerGroup, (std::vector<int>{3, 4, 2}));
    EXPECT_EQ(ScoreColumnTexts(grid), texts);
    EXPECT_EQ(grid->scoresGrid->TextMatrix(3, 0), "Mid");
    EXPECT_TRUE(grid->DataOK->isEnabled());
    grid->DataOK->click();
    EXPECT_TRUE(messageBoxes().isEmpty());  // file data are not screened
    EXPECT_EQ(program->problem.scores.ScoreTexts, texts);

    restart();
    grid = openGrid(false, {3, 4, 2}, false, {"Low", "Mid", "High"});
    ASSERT_NE(grid, nullptr);
    prompts.answerFile(path);
    grid->Openitem->trigger();
    Settle();
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_EQ(ScoreColumnTexts(grid), texts);
}

// Groups left without labels are recorded by their letters, and the
// record brings them back as labelled groups A, B and C: after Restart in
// the same run and after a new start.
TEST_F(LiskethFileTest, GroupsWithoutLabelsAreRecordedByTheirLetters)
{
    DataGridWindow* grid = openGrid(false, {3, 4, 2}, false);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->CancelButton->text(), "Re&start");
    const QStringList texts = scoreTexts(9);
    save(grid, texts, "plain.dat");
    EXPECT_EQ(store().value("Recent_File1_GroupNames"), "A,B,C");
    EXPECT_EQ(store().value("Recent_File1_Nlevels"), "3,4,2");

    grid->CancelButton->click();
    Settle();
    form = program->startWindow;
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->recentFileActions[0]->isVisible());
    form->recentFileActions[0]->trigger();
    Settle();
    for (const char* run : {"after Restart", "after a new start"}) {
        SCOPED_TRACE(run);
        grid = program->dataEntry.dataGridWindow();
        ASSERT_NE(grid, nullptr);
        EXPECT_TRUE(design().UseLevelLabels);
        EXPECT_EQ(design().LevelLabels[1], (QStringList{"", "A", "B", "C"}));
        EXPECT_EQ(grid->scoresGrid->TextMatrix(3, 0), "B");
        EXPECT_EQ(ScoreColumnTexts(grid), texts);
        grid = reopenFromList(1);
    }
    EXPECT_TRUE(messageBoxes().isEmpty());
}

// The design type comes back with the file: a repeated-measures file is
// opened as treatments (labelled by the letters the record holds for
// them), and the same file opened in an independent-groups
// problem is questioned as recorded with other parameters.
TEST_F(LiskethFileTest, ARepeatedMeasuresFileComesBackAsTreatments)
{
    DataGridWindow* grid = openGrid(true, {3, 3}, true);
    ASSERT_NE(grid, nullptr);
    const QStringList texts = scoreTexts(6);
    const QString path = save(grid, texts, "within.dat");
    EXPECT_EQ(store().value("Recent_File1_Repmeasures"), "Yes");

    grid = reopenFromList(1);
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(current().RepeatedMeasures);
    EXPECT_EQ(grid->scoresGrid->TextMatrix(3, 0), "B");
    EXPECT_EQ(grid->scoresGrid->TextMatrix(4, 2), "Subject");
    EXPECT_EQ(ScoreColumnTexts(grid), texts);

    restart();
    grid = openGrid(false, {3, 3}, true);
    ASSERT_NE(grid, nullptr);
    prompts.answerFile(path);
    prompts.answer(MsgBoxAnswer::Cancel);
    grid->Openitem->trigger();
    Settle();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "File naming conflict!");
    EXPECT_EQ(ScoreColumnTexts(grid), QStringList(6, QString()));
}

// Twelve groups with labels: more groups than an old record held; a comma
// cannot enter a label, so the record splits back into the same names.
TEST_F(LiskethFileTest, TwelveLabelledGroupsAreSavedAndReopenedWhole)
{
    QStringList names;
    for (const char* n : {"Ant", "Bee", "Cat", "Dog", "Eel", "Fox", "Gnu", "Hen", "Ibis", "Jay", "Kea", "Lynx"})
        names << QString::fromLatin1(n);
    start();
    click(form->designTypeAnswers[0]);
    startwindowdriver::TypeInto(form->countBox, "12");
    click(form->equalSizesAnswers[0]);
    answer(2);
    click(form->labelsAnswers[0]);
    prompts.answer(MsgBoxAnswer::OK);
    startwindowdriver::TypeInto(form->nameBox, "An,t");
    EXPECT_EQ(form->nameBox->text(), "Ant");
    click(form->okButton);
    for (int j = 1; j < 12; ++j) {
        startwindowdriver::TypeInto(form->nameBox, names[j]);
        click(form->okButton);
    }
    click(form->proceedButton);
    Settle();
    DataGridWindow* grid = program->dataEntry.dataGridWindow();
    ASSERT_NE(grid, nullptr);
    const QStringList texts = scoreTexts(24);
    save(grid, texts, "twelve.dat");
    EXPECT_EQ(store().value("Recent_File1_GroupNames"), names.join(','));

    grid = reopenFromList(1);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(design().FactorLevels[1], 12);
    EXPECT_EQ(design().LevelLabels[1].mid(1), names);
    EXPECT_EQ(grid->scoresGrid->TextMatrix(22, 0), "Lynx");
    EXPECT_EQ(ScoreColumnTexts(grid), texts);
}

// A file written subject by subject (s1t1, s1t2, s1t3, s2t1 ...) is read
// into the grid treatment by treatment when the user asks for it.
TEST_F(LiskethFileTest, AFileWithTreatmentsCyclingFirstIsReordered)
{
    const QString path = dir.filePath("bysubject.dat");
    writeBytes(path, dataFileBytes({"11", "12", "13", "21", "22", "23"}));
    DataGridWindow* grid = openGrid(true, {2, 2, 2}, true);
    ASSERT_NE(grid, nullptr);
    prompts.answerFile(path);
    prompts.answer(MsgBoxAnswer::Yes);
    grid->Openitem->trigger();
    Settle();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Data Ordering Option!");
    EXPECT_EQ(ScoreColumnTexts(grid), (QStringList{"11", "21", "12", "22", "13", "23"}));

    // No reads the file as it stands.
    prompts.answerFile(path);
    prompts.answer(MsgBoxAnswer::No);  // the typed data are not saved first
    prompts.answer(MsgBoxAnswer::No);
    grid->Openitem->trigger();
    Settle();
    EXPECT_EQ(ScoreColumnTexts(grid), (QStringList{"11", "12", "13", "21", "22", "23"}));
}

TEST_F(LiskethFileTest, AFileOfTheWrongCountIsRefusedAndNothingIsTaken)
{
    const QString path = dir.filePath("short.dat");
    writeBytes(path, dataFileBytes(scoreTexts(8)));  // the design has 9 scores
    storeRecord(1, path, "3", "Low,Mid,High", "3,4,2");
    start();
    prompts.answer(MsgBoxAnswer::OK);
    form->recentFileActions[0]->trigger();
    Settle();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "File corrupted!");
    EXPECT_EQ(messageBoxes()[0].prompt,
              "The File specification does not match the file.  You will have to start over.");
    ASSERT_NE(program->startWindow, nullptr);
    EXPECT_TRUE(program->startWindow->isVisible());
    EXPECT_TRUE(program->problem.scores.ScoreTexts.isEmpty());

    // Through Open: the numbers told, Abort keeps the grid as it was.
    restart();
    DataGridWindow* grid = openGrid(false, {3, 4, 2}, false, {"Low", "Mid", "High"});
    ASSERT_NE(grid, nullptr);
    typeKeys(grid, "5\r");
    prompts.answer(MsgBoxAnswer::No);  // the typed score is not saved first
    prompts.answer(MsgBoxAnswer::Abort);
    prompts.answerFile(path);
    grid->Openitem->trigger();
    Settle();
    ASSERT_EQ(messageBoxes().size(), 2);
    EXPECT_EQ(messageBoxes()[1].title, "Wrong file selected?");
    EXPECT_EQ(messageBoxes().last().prompt,
              "The number of scores in " + path + " is 8, while the design calls for 9 scores.");
    EXPECT_EQ(grid->scoresGrid->TextMatrix(0, grid->scoreColumn()), "5");
    EXPECT_EQ(grid->scoresGrid->TextMatrix(1, grid->scoreColumn()), "");
}

namespace {

// A file that is no data file, made in the test's folder, with what the
// refusal is to say it is.
struct NotDataFile {
    QString path;
    QString what;  // the refusal's account of the file
};

QList<NotDataFile> makeNotDataFiles(const QTemporaryDir& dir, const SpecialLinks& links)
{
    QList<NotDataFile> cases;
    const QString pipe = dir.filePath("pipe.dat");
    if (::mkfifo(QFile::encodeName(pipe).constData(), 0644) == 0)
        cases.append({pipe, pipe + " is no ordinary file"});
    for (const SpecialLinks::Target& target : links.targets())
        cases.append({target.link, target.node + " is no ordinary file"});
    const QString large = dir.filePath("large.dat");
    writeBytes(large, QByteArray("12.5\r\n").repeated(20 * 1024 * 1024 / 6));  // 20 MB of scores
    cases.append({large, large + " is too large for a data file"});
    const QString oneLine = dir.filePath("oneline.dat");
    writeBytes(oneLine, QByteArray(10 * 1024 * 1024, '7'));
    cases.append({oneLine, oneLine + " is too large for a data file"});
    const QString folder = dir.filePath("scores.dat");
    if (QDir(dir.path()).mkdir("scores.dat"))
        cases.append({folder, folder + " is a folder"});
    return cases;
}

}  // namespace

// Things that are no data file, each made in the test's folder, with what
// the refusal says the file is: a pipe with no writer (which must not hold
// the program), links to a pipe and (as the administrator) to a device node,
// a file larger than any design fills and one of a single long line, a
// folder. Through Open the grid keeps the scores typed in it; from the
// recent list the start window comes back with nothing taken.
TEST_F(LiskethFileTest, AFileThatIsNoDataFileIsRefusedSayingWhatItIs)
{
    const SpecialLinks links(dir.path());
    const QList<NotDataFile> cases = makeNotDataFiles(dir, links);
    ASSERT_EQ(cases.size(), 4 + links.targets().size());
    DataGridWindow* grid = openGrid(false, {3, 4, 2}, false, {"Low", "Mid", "High"});
    ASSERT_NE(grid, nullptr);
    typeKeys(grid, "5\r6\r");
    const QStringList typed = ScoreColumnTexts(grid);
    ASSERT_EQ(typed.mid(0, 3), (QStringList{"5", "6", ""}));
    for (const NotDataFile& c : cases) {
        SCOPED_TRACE(c.what.toStdString());
        prompts.clear();
        prompts.answerFile(c.path);
        prompts.answer(MsgBoxAnswer::OK);
        grid->Openitem->trigger();
        Settle();
        ASSERT_EQ(messageBoxes().size(), 1);
        EXPECT_EQ(messageBoxes()[0].title, "File Not Read!");
        EXPECT_EQ(messageBoxes()[0].prompt,
                  "The file " + c.path + " could not be read (" + c.what + ").  No score has been taken from it.");
        EXPECT_EQ(messageBoxes()[0].buttonsAndIcon, MsgBoxStyle::OKOnly | MsgBoxStyle::Critical);
        EXPECT_EQ(ScoreColumnTexts(grid), typed);
        EXPECT_FALSE(program->shell.flags.DataFromFile);
    }
    for (const NotDataFile& c : cases) {
        SCOPED_TRACE(c.what.toStdString());
        restart();
        storeRecord(1, c.path, "3", "Low,Mid,High", "3,4,2");
        start();
        prompts.answer(MsgBoxAnswer::OK);
        form->recentFileActions[0]->trigger();
        Settle();
        ASSERT_EQ(messageBoxes().size(), 1);
        EXPECT_EQ(messageBoxes()[0].title, "File Not Read!");
        EXPECT_EQ(messageBoxes()[0].prompt,
                  "The file " + c.path + " could not be read (" + c.what + ").  You will have to start over.");
        ASSERT_NE(program->startWindow, nullptr);
        EXPECT_TRUE(program->startWindow->isVisible());
        EXPECT_FALSE(program->shell.flags.DataFromFile);
        EXPECT_TRUE(program->problem.scores.ScoreTexts.isEmpty());
    }
    for (const SpecialLinks::Target& target : links.targets())
        EXPECT_TRUE(links.unchanged(target)) << target.what;
}

// A damaged record stays in the list with the entries after it; choosing
// it says what is wrong and changes nothing, and the others still open.
TEST_F(LiskethFileTest, ADamagedRecordIsRefusedWithItsMessageAndNothingIsLost)
{
    const QString good = dir.filePath("good.dat");
    writeBytes(good, dataFileBytes(scoreTexts(4)));
    struct Case {
        const char* count;
        const char* names;
        const char* sizes;
        const char* title;
        const char* source;
    };
    const Case cases[] = {
        {"", "", "", "Missing Information!", "no group count"},
        {"1", "", "2", "Missing Information!", "one group"},
        {"301", "", "", "Missing Information!", "more groups than the program takes"},
        {"2", ",", "2,1", "File Corrupted!", "a group of one score"},
        {"3", "A,B", "2,2,2", "File Corrupted!", "too few names"},
        {"2", ",", "2,x", "File Corrupted!", "a size that is no number"},
        {"2", ",", "9000,9000", "File Corrupted!", "more scores than the program takes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        restart();
        storeRecord(1, dir.filePath("bad.dat"), c.count, c.names, c.sizes);
        storeRecord(2, good, "2", ",", "2,2", "Yes");
        start();
        EXPECT_EQ(program->shell.recent.RecentFileCount, 2);
        prompts.answer(MsgBoxAnswer::OK);
        form->recentFileActions[0]->trigger();
        Settle();
        ASSERT_EQ(messageBoxes().size(), 1);
        EXPECT_EQ(messageBoxes()[0].title, QString::fromLatin1(c.title));
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(form->designTypeFrame->isVisible());
        EXPECT_EQ(program->dataEntry.dataGridWindow(), nullptr);
        EXPECT_TRUE(design().ScoresPerGroup.empty());
        form->recentFileActions[1]->trigger();
        Settle();
        DataGridWindow* grid = program->dataEntry.dataGridWindow();
        ASSERT_NE(grid, nullptr);
        EXPECT_TRUE(current().RepeatedMeasures);
        EXPECT_EQ(ScoreColumnTexts(grid), scoreTexts(4));
    }
}

// A file's scores changed and accepted, then New Problem on the comparison
// table: either save question can be cancelled, leaving the table and the
// file as they were; No to both starts the new problem.
TEST_F(LiskethFileTest, NewProblemAfterChangedFileDataCanBeCancelled)
{
    DataGridWindow* grid = openGrid(false, {3, 4, 2}, false, {"Low", "Mid", "High"});
    ASSERT_NE(grid, nullptr);
    const QStringList texts = scoreTexts(9);
    const QString path = save(grid, texts, "edited.dat");
    grid = reopenFromList(1);
    ASSERT_NE(grid, nullptr);
    skipOutlierCheck();
    clickScore(grid, 8);
    typeKeys(grid, "\b\b\b\b\b\b\b\b7\r");
    grid->DataOK->click();
    grid->AnovaButton->click();
    Settle();
    auto* setup = program->shell.windows.find<lisketh::ComparisonSetupWindow>();
    ASSERT_NE(setup, nullptr);
    setup->typeOptions[1]->click();
    setup->countBox->setText("1");
    setup->OKButton->click();
    prompts.answer(MsgBoxAnswer::OK);  // the coefficients are valid
    for (const char* c : {"1", "-1", "0"}) {
        setup->valueBox->setText(c);
        setup->NextButton->click();
    }
    setup->NextButton->click();
    setup->ComputeButton->click();
    Settle();
    auto* table = program->shell.windows.find<lisketh::ComparisonTableWindow>();
    ASSERT_NE(table, nullptr);
    prompts.clear();

    const QString update = "The data have changed since the last save.  Do you wish to update the saved file?";
    const QString newFile = "Do you want to save the changed data in a new file?";
    struct Case { QList<int> answers; QStringList asked; };
    for (const Case& c : {Case{{MsgBoxAnswer::Cancel}, {update}},
                          Case{{MsgBoxAnswer::No, MsgBoxAnswer::Cancel}, {update, newFile}}}) {
        SCOPED_TRACE(c.asked.size());
        prompts.clear();
        for (int a : c.answers)
            prompts.answer(a);
        table->RestartButton->click();
        Settle();
        ASSERT_EQ(messageBoxes().size(), c.asked.size());
        for (int i = 0; i < c.asked.size(); ++i) {
            EXPECT_EQ(messageBoxes()[i].prompt, c.asked[i]);
            EXPECT_EQ(messageBoxes()[i].title, "Restart");
            EXPECT_EQ(messageBoxes()[i].buttonsAndIcon, MsgBoxStyle::YesNoCancel);
        }
        ASSERT_EQ(program->shell.windows.find<lisketh::ComparisonTableWindow>(), table);
        EXPECT_TRUE(table->isVisible());
        EXPECT_EQ(program->problem.scores.ScoreTexts.value(8), "7");
    }
    EXPECT_EQ(bytesOf(path), dataFileBytes(texts));

    prompts.clear();
    prompts.answer(MsgBoxAnswer::No);
    prompts.answer(MsgBoxAnswer::No);
    table->RestartButton->click();
    Settle();
    EXPECT_EQ(messageBoxes().size(), 2);
    EXPECT_EQ(program->shell.windows.find<lisketh::ComparisonTableWindow>(), nullptr);
    ASSERT_NE(program->startWindow, nullptr);
    EXPECT_TRUE(program->startWindow->isVisible());
}
