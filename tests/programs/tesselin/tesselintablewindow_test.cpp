// The ANOVA table window on tables of designs whose sums of squares are
// worked out by hand. Expected p values are Paulson's cube-root
// approximation with the normal tail of Abramowitz and Stegun 26.2.19 (the
// program's stated method), computed separately; the exact tails are given
// beside them.
//
// Two factors D, T (2 levels each) with 2 replicates; cell means
// m = 2, 4, 6, 12 (D fastest) and replicates at m - 1, m + 1:
//   grand mean 6; D means 4, 8 -> SS 4 x (4 + 4) = 32; T means 3, 9 -> 72;
//   interaction residuals +-1 -> 2 x 4 = 8; within 8 x 1 = 8 on 4 df (MS 2);
//   F = 16, 36, 4 on (1, 4): exact p 0.0161, 0.0039, 0.1161 (F(1, 4) is
//   t^2 on 4 df: p = 1 - (3x - x^3) / 2 with x = sqrt(F / (F + 4)));
//   total 120 on 7 df.

#include "tests/programs/tesselin/tablewindowtest.h"

#include "common/problem/factornames.h"
#include "programs/tesselin/anovalisting.h"
#include "programs/tesselin/tesselintablewindow.h"
#include "programs/tesselin/engine/anova.h"
#include "tests/support/blanks.h"

#include <QAction>
#include <QClipboard>
#include <QFontMetrics>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace tesselin;

namespace {

// Subject s (1..3) of a design D x T x S x R: cell means m x s, replicates
// at -1 and +1.
std::vector<double> subjectsDesign(double withinOfSubject2 = 1)
{
    // Scores run with cell fastest, then subject, then replicate, matching the level order 2, 2,
    // 3, 2 given to setProblem: 4 x 3 x 2 = 24 scores. With the default spread, subject 2's first
    // replicates are 3, 7, 11, 23 and the second ones 5, 9, 13, 25. A spread of 0 makes both 4, 8,
    // 12, 24, which leaves that subject with no within variance.
    const double m[] = {2, 4, 6, 12};
    std::vector<double> scores;
    for (int r = 0; r < 2; ++r)
        for (int s = 1; s <= 3; ++s)
            for (int cell = 0; cell < 4; ++cell)
                scores.push_back(m[cell] * s + (r == 0 ? -1 : 1) * (s == 2 ? withinOfSubject2 : 1));
    return scores;
}

// Sets up the two starting points of the tests: a single group table, and the first of three
// subjects' tables with the whole problem kept beside it. Each ends with ComputeAnova, so a test
// that changes the scores afterwards must compute again before it shows the window.
class TesselinTableWindowTest : public TableWindowTest {
protected:
    void groupWithoutSubjects()
    {
        // Choice 3 makes the heading end in "Group" after the label.
        replicatesDesign(kTwoByTwo, 3);
        engine.design.ProblemLabel = QStringLiteral("Drug study");
        ComputeAnova(engine);
    }

    // Individual subjects and group, the first subject's table shown, as
    // the design window leaves it: the whole problem beside the step.
    void firstSubjectOfThree(double withinOfSubject2 = 1)
    {
        setProblem({2, 2, 3, 2}, {"Dose", "Time", "Subj", "Reps"}, subjectsDesign(withinOfSubject2));
        AnalysisSpec& a = engine.analysis;
        // Factor numbers count from 1 in the order of the names above, so 3 is Subj and 4 is Reps.
        a.SubjectsFactor = 3;
        a.ReplicatesFactor = 4;
        a.NumSubjects = 3;
        a.AnalysisChoice = AnalysisChoice::IndividualAndGroup;
        a.IndividualAnalysis = true;
        a.GroupAnalysis = true;
        engine.design.ProblemLabel = QStringLiteral("Exp");
        // The whole problem must be stored before the slice below replaces engine with subject 1's
        // part; the group step and the return to the design need all four factors again.
        problem = engine;
        problem.design = WithFullNames(engine.design);
        engine = SubjectSlice(engine, 1);
        ComputeAnova(engine);
    }

    // Set by each test from ShowTableWindow. Once a step may have closed the window, the tests ask
    // shell.windows for it and no longer read through this pointer.
    TesselinTableWindow* table = nullptr;
};

}  // namespace

TEST_F(TesselinTableWindowTest, ShowsTheTableWithHeadingAndLegend)
{
    groupWithoutSubjects();
    table = ShowTableWindow(windows);
    EXPECT_EQ(table->windowTitle(), QStringLiteral("Analysis of Variance Table"));
    EXPECT_EQ(table->headingLabel->text(), QStringLiteral("Drug study  Group"));
    EXPECT_EQ(table->NextButton->text(), QStringLiteral("&New Problem"));
    EXPECT_EQ(table->CancelButton->text(), QStringLiteral("&Return to Specification Window"));
    // The level counts line up because name and blanks fill 14 characters: Dose is 4 + 10, and
    // (Reps), two longer with its parentheses, is 6 + 8.
    EXPECT_EQ(table->legendLabel->text(), "  Factors\n  Dose" + sp(10) + " 2\n  Time" + sp(10) + " 2\n  (Reps)"
                                         + sp(8) + " 2");
    // The blanks inside the texts are part of what is compared: headings carry trailing ones, and
    // df has a leading one in every row but Total. The rows add up to the last one: df 1 + 1 + 1 +
    // 4 = 7 and SS 32 + 72 + 8 + 8 = 120.
    const QList<QStringList> expected{
        {"Source", "df", "SS  ", "MS  ", "F  ", "  p  "},
        {"D", " 1", "32.00", "32.00", "16.00", "0.016"},
        {"T", " 1", "72.00", "72.00", "36.00", "0.004"},
        {"DxT", " 1", "8.00", "8.00", "4.00", "0.116"},
        {"  Within", " 4", "8.00", "2.00", "", ""},
        {"Total", "7", "120.00", "", "", ""},
    };
    EXPECT_EQ(GridTexts(*table->tableGrid), expected);
    // Saving applies to transformed scores, and this problem has none; the save tests below turn
    // the transform on and use the item.
    EXPECT_FALSE(table->Saveitem->isVisible());
    EXPECT_TRUE(table->PlotsButton->isHidden());
}

TEST_F(TesselinTableWindowTest, CopiesTheTableAsFixedPitchText)
{
    groupWithoutSubjects();
    table = ShowTableWindow(windows);
    table->Copyitem->trigger();
    // Numbers end at the same character in every row: df at 13, SS at 26, MS at 37 and F at 45.
    // The D row, for example, has 2 + 9 + 2 = 13, then 8 + 5 more to reach 26. SS, MS and F stop
    // two characters earlier in the heading row because their texts keep two trailing blanks. The
    // heading ends in a carriage return alone and the legend in a line feed and a carriage return,
    // so the line ends must be kept exactly.
    const QString expected =
        "     Drug study  Group\r"
        "  Factors\n"
        "   Dose    2\n"
        "   Time    2\n"
        "  (Reps)   2\n"
        "\n\r"
        " Source" + sp(4) + "df" + sp(9) + "SS" + sp(9) + "MS" + sp(7) + "F" + sp(7) + "  p\n"
        " D" + sp(9) + " 1" + sp(8) + "32.00" + sp(6) + "32.00" + sp(3) + "16.00" + sp(2) + "0.016\n"
        " T" + sp(9) + " 1" + sp(8) + "72.00" + sp(6) + "72.00" + sp(3) + "36.00" + sp(2) + "0.004\n"
        " DxT" + sp(7) + " 1" + sp(9) + "8.00" + sp(7) + "8.00" + sp(4) + "4.00" + sp(2) + "0.116\n"
        "   Within" + sp(2) + " 4" + sp(9) + "8.00" + sp(7) + "2.00\n"
        " Total" + sp(6) + "7" + sp(7) + "120.00\n";
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
}

TEST_F(TesselinTableWindowTest, SmallFsShowAsNumbersWhenPreferred)
{
    // Set before the window is shown, since the texts are made when the table is filled; a later
    // change leaves them as they are.
    shell.preferences.ShowSmallFs = true;
    // Replicates at m - 3, m + 3: within MS 18, interaction F = 8 / 18.
    std::vector<double> scores = kTwoByTwo;
    // The first four scores are the m - 1 replicates and move to m - 3; the other four move from m
    // + 1 to m + 3. The cell means stay, so only the within SS changes, from 8 x 1 to 8 x 9 = 72
    // on 4 df.
    for (size_t i = 0; i < scores.size(); ++i)
        scores[i] += i < 4 ? -2 : 2;
    // Called for the analysis choice and the label; its scores are then replaced, so the table has
    // to be computed a second time.
    groupWithoutSubjects();
    setProblem({2, 2, 2}, {"Dose", "Time", "Reps"}, scores);
    ComputeAnova(engine);
    table = ShowTableWindow(windows);
    // Row 3 is DxT and column 4 is F, counting from 0 with the heading row included. 8 / 18 =
    // 0.444 shows as 0.44, where without the preference the cell would read "<1".
    EXPECT_EQ(table->tableGrid->TextMatrix(3, 4), QStringLiteral("0.44"));
}

TEST_F(TesselinTableWindowTest, StepsThroughTheSubjectsToTheGroupAndBack)
{
    firstSubjectOfThree();
    table = ShowTableWindow(windows);
    EXPECT_EQ(table->headingLabel->text(), QStringLiteral("Exp  Subject 1"));
    EXPECT_EQ(table->NextButton->text(), QStringLiteral("&Next Subject"));

    // The step is finished when the click returns, so the new heading can be read without settling
    // first.
    QTest::mouseClick(table->NextButton, Qt::LeftButton);
    EXPECT_EQ(table->headingLabel->text(), QStringLiteral("Exp  Subject 2"));
    EXPECT_EQ(table->NextButton->text(), QStringLiteral("&Next Subject"));
    // Subject 2: means doubled, SS x 4; within still 8 on 4 df.
    // F = 64, 144, 16 on (1, 4): exact p .0013, .0003, .0161 (F(1, 4) is
    // t^2 on 4 df: p = 1 - (3x - x^3) / 2 with x = sqrt(F / (F + 4))).
    const QList<QStringList> subject2{
        {"Source", "df", "SS  ", "MS  ", "F  ", "  p  "},
        {"D", " 1", "128.00", "128.00", "64.00", "0.001"},
        {"T", " 1", "288.00", "288.00", "144.00", "<.001"},
        {"DxT", " 1", "32.00", "32.00", "16.00", "0.016"},
        {"  Within", " 4", "8.00", "2.00", "", ""},
        {"Total", "7", "456.00", "", "", ""},
    };
    // The total is a check on the hand-worked rows: 128 + 288 + 32 + 8 = 456.
    EXPECT_EQ(GridTexts(*table->tableGrid), subject2);
    EXPECT_EQ(table->legendLabel->text(), "  Factors\n  Dose" + sp(10) + " 2\n  Time" + sp(10) + " 2\n  (Reps)"
                                         + sp(8) + " 2");

    QTest::mouseClick(table->NextButton, Qt::LeftButton);
    EXPECT_EQ(table->headingLabel->text(), QStringLiteral("Exp  Subject 3"));
    // The caption names the step that comes next, so it changes on the last subject, one click
    // before the group table appears.
    EXPECT_EQ(table->NextButton->text(), QStringLiteral("&Group"));

    QTest::mouseClick(table->NextButton, Qt::LeftButton);
    EXPECT_EQ(table->headingLabel->text(), QStringLiteral("Exp  Group"));
    EXPECT_EQ(table->NextButton->text(), QStringLiteral("&First Subject"));
    // In the group table the parentheses move from Reps to Subj, and Reps is listed as not shown.
    EXPECT_EQ(table->legendLabel->text(), "  Factors\n  Dose" + sp(10) + " 2\n  Time" + sp(10) + " 2\n  (Subj)"
                                         + sp(8) + " 3\n  Reps" + sp(10) + " 2 (not shown)");
    // The group step works on the whole problem, so engine has its fourth factor and the subjects
    // factor back after the three-factor slices.
    EXPECT_EQ(engine.design.NumFactors, 4);
    EXPECT_EQ(engine.analysis.SubjectsFactor, 3);

    QTest::mouseClick(table->NextButton, Qt::LeftButton);
    EXPECT_EQ(table->headingLabel->text(), QStringLiteral("Exp  Subject 1"));
    EXPECT_EQ(table->NextButton->text(), QStringLiteral("&Next Subject"));
    // SS for D is 32.00 for subject 1 and 128.00 for subject 2, so this cell shows that the
    // numbers went back along with the heading.
    EXPECT_EQ(table->tableGrid->TextMatrix(1, 2), QStringLiteral("32.00"));
}

// The step's heading belongs to the table; the problem label the grid and
// the other windows read stays as the user typed it.
TEST_F(TesselinTableWindowTest, StepsLeaveTheProblemLabelAsTyped)
{
    firstSubjectOfThree();
    table = ShowTableWindow(windows);
    QTest::mouseClick(table->NextButton, Qt::LeftButton);
    EXPECT_EQ(table->headingLabel->text(), QStringLiteral("Exp  Subject 2"));
    EXPECT_EQ(engine.design.ProblemLabel, QStringLiteral("Exp"));
    // The listing joins label and step suffix itself. If a step wrote the joined text back into
    // the design, the next one would add its suffix to it and give "Exp  Subject 2  Subject 3".
    EXPECT_EQ(AnovaListingFrom(engine).ProblemLabel, QStringLiteral("Exp  Subject 2"));
    QTest::mouseClick(table->NextButton, Qt::LeftButton);
    QTest::mouseClick(table->NextButton, Qt::LeftButton);
    EXPECT_EQ(table->headingLabel->text(), QStringLiteral("Exp  Group"));
    EXPECT_EQ(engine.design.ProblemLabel, QStringLiteral("Exp"));
    EXPECT_EQ(AnovaListingFrom(engine).ProblemLabel, QStringLiteral("Exp  Group"));
}

TEST_F(TesselinTableWindowTest, LegendAndTableNeverOverlapAtAnySize)
{
    firstSubjectOfThree();
    table = ShowTableWindow(windows);
    settle();
    // Measured after settling, and every scale below is taken from this size, so the rounding of
    // one resize does not carry into the next.
    const QSize loaded = table->size();
    // One more than the line feeds, as the last line has none: 4 for the slice shown here.
    const int lines = int(table->legendLabel->text().count(QLatin1Char('\n'))) + 1;
    for (double scale : {0.6, 0.8, 1.0, 1.3, 1.7}) {
        SCOPED_TRACE(scale);
        table->resize(QSize(int(loaded.width() * scale), int(loaded.height() * scale)));
        settle();
        const QRect legend = table->legendLabel->geometry();
        const QRect grid = table->tableGrid->geometry();
        // The legend's box holds all its lines in the font it now has, and
        // the table starts below it and ends above the buttons.
        EXPECT_GE(legend.height(), lines * QFontMetrics(table->legendLabel->font()).lineSpacing());
        EXPECT_LE(legend.bottom(), grid.top());
        EXPECT_LE(grid.bottom(), table->NextButton->geometry().top());
        // The Total row is in view, or the table scrolls to it.
        const int last = table->tableGrid->rowCount() - 1;
        // The rectangle is relative to the viewport, so its bottom can be compared with the
        // viewport's height directly.
        const QRect total = table->tableGrid->visualRect(table->tableGrid->model()->index(last, 0));
        const bool shown = total.bottom() < table->tableGrid->viewport()->height();
        EXPECT_TRUE(shown || table->tableGrid->verticalScrollBar()->isVisible());
    }
}

TEST_F(TesselinTableWindowTest, StoppedStepReturnsToTheGridWithTheDesignPutBack)
{
    firstSubjectOfThree(0);  // subject 2's replicates agree: no within variance
    table = ShowTableWindow(windows);
    // Queued before the click because the box is answered while the click is still being handled.
    prompts.answer(MsgBoxAnswer::No);
    QTest::mouseClick(table->NextButton, Qt::LeftButton);
    settle();
    ASSERT_EQ(prompts.titles(), QStringList{QStringLiteral("Undefined F-ratio!")});
    EXPECT_EQ(navigator.times(QStringLiteral("showDataEntry")), 1);
    EXPECT_EQ(shell.windows.find<TesselinTableWindow>(), nullptr);
    const Design& d = problem.design;
    EXPECT_EQ(d.NumFactors, 4);
    // 2 x 2 x 3 x 2 scores, the whole problem again and not the 8 of one subject.
    EXPECT_EQ(d.NumScores, 24);
    EXPECT_EQ(problem.analysis.SubjectsFactor, 3);
    EXPECT_EQ(problem.analysis.ReplicatesFactor, 4);
    // FactorNames and FactorLevels are indexed by factor number from 1, so index 3 is the subjects
    // factor.
    EXPECT_EQ(d.FactorNames[3], QStringLiteral("Subj"));
    EXPECT_EQ(d.FactorLevels[3], 3);
    EXPECT_EQ(d.ProblemLabel, QStringLiteral("Exp"));
}

TEST_F(TesselinTableWindowTest, ReturnPutsTheSubjectsFactorBackAndShowsTheDesignWindow)
{
    firstSubjectOfThree();
    table = ShowTableWindow(windows);
    QTest::mouseClick(table->CancelButton, Qt::LeftButton);
    // The window is unloaded through posted events, so it has to settle before the look-up below
    // can find it gone.
    settle();
    EXPECT_EQ(navigator.times(QStringLiteral("showDesignWindow")), 1);
    EXPECT_EQ(problem.design.NumFactors, 4);
    EXPECT_FALSE(problem.analysis.SubjectExtracted);
    EXPECT_EQ(problem.design.ProblemLabel, QStringLiteral("Exp"));
    EXPECT_EQ(shell.windows.find<TesselinTableWindow>(), nullptr);
}

TEST_F(TesselinTableWindowTest, NewProblemAsksToSaveAndStaysWhenCancelled)
{
    groupWithoutSubjects();
    int asked = 0;
    program.saveQuestion = [&] {
        ++asked;
        // The first question is cancelled and the second is not; the assignment also clears the
        // flag the first one left set.
        shell.flags.ExitCancelled = asked == 1;
    };
    table = ShowTableWindow(windows);
    QTest::mouseClick(table->NextButton, Qt::LeftButton);
    settle();
    EXPECT_EQ(navigator.times(QStringLiteral("showStartWindow")), 0);
    EXPECT_EQ(shell.windows.find<TesselinTableWindow>(), table);
    QTest::mouseClick(table->NextButton, Qt::LeftButton);
    settle();
    EXPECT_EQ(navigator.times(QStringLiteral("showStartWindow")), 1);
    EXPECT_EQ(shell.windows.find<TesselinTableWindow>(), nullptr);
    // New Problem goes to the start window without ending the program.
    EXPECT_FALSE(ended);
}

TEST_F(TesselinTableWindowTest, WordMenuCaptionsFollowTheVersion)
{
    groupWithoutSubjects();
    // The captions are set as the window is shown, so each version is stored before its
    // ShowTableWindow call.
    shell.system.WordVersion = 8;
    table = ShowTableWindow(windows);
    EXPECT_EQ(table->NewWinword->text(), QStringLiteral("Print Table to &New Winword 8.0 Document"));
    EXPECT_EQ(table->ExistingWinword->text(), QStringLiteral("Append Table to &Existing Winword 8.0 Document"));
    // Version 0 hides both commands, while -1 below gives a caption that names no version.
    shell.system.WordVersion = 0;
    table = ShowTableWindow(windows);
    EXPECT_FALSE(table->NewWinword->isVisible());
    EXPECT_FALSE(table->ExistingWinword->isVisible());
    shell.system.WordVersion = -1;
    table = ShowTableWindow(windows);
    EXPECT_EQ(table->NewWinword->text(), QStringLiteral("Print &New"));
}

TEST_F(TesselinTableWindowTest, SavesAndAppendsTransformedValues)
{
    QTemporaryDir dir;
    groupWithoutSubjects();
    engine.analysis.AnalysisChoice = AnalysisChoice::IndividualAndGroup;
    engine.transform.KelvornActive = true;
    engine.transform.PolynomialDegree = 5;
    // One value for each of the 8 scores, chosen to show rounding, a whole number, and a small
    // negative that rounds to zero.
    engine.transform.TransformedScores = {1.23449, 2.5, -0.0004, 4, 5, 6, 7, 8.12345};
    shell.flags.DataFilePath = dir.filePath(QStringLiteral("exp.dat"));
    // The proposed name is the data file's with the degree in its extension: exp.dat and degree 5
    // give exp.F05.
    const QString path = dir.filePath(QStringLiteral("exp.F05"));
    table = ShowTableWindow(windows);
    EXPECT_TRUE(table->Saveitem->isVisible());

    prompts.answerFile(path);
    table->Saveitem->trigger();
    ASSERT_EQ(prompts.boxes().size(), 1);
    const RecordedBox& box = prompts.boxes().first();
    EXPECT_EQ(box.kind, RecordedBox::SaveFile);
    EXPECT_EQ(box.title, QStringLiteral("Save File As"));
    EXPECT_EQ(box.initial, path);
    EXPECT_EQ(box.flags, 2054);
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Saving rounds to three decimals: 1.23449 becomes 1.234, and -0.0004 becomes 0 without a
    // minus sign. Each value stands between blanks on a line of its own.
    EXPECT_EQ(saved.readAll(), QByteArray(" 1.234 \r\n 2.5 \r\n 0 \r\n 4 \r\n 5 \r\n 6 \r\n 7 \r\n 8.123 \r\n"));
    // Closed so that the same QFile can be opened again after the append; opening it while still
    // open would fail.
    saved.close();
    EXPECT_EQ(shell.results.TransformedValuesPath, path);
    EXPECT_EQ(table->headingLabel->text(), "   Saving " + path);
    EXPECT_EQ(shell.results.AppendValuesCaption, "Append &Transformed Values to File: (" + path + ")");

    // Calls the timer's handler directly, so the test does not have to wait for the notice to run
    // out.
    table->onSavingNoticeTimeout();
    EXPECT_EQ(table->headingLabel->text(), QStringLiteral("Drug study  Group"));
    EXPECT_FALSE(table->legendLabel->isHidden());

    table->onAppendItemTriggered();
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Appending writes the values unrounded, so the last one is 8.12345 here and 8.123 in the
    // saved part.
    EXPECT_TRUE(saved.readAll().endsWith(" 7 \r\n 8.12345 \r\n"));
}

TEST_F(TesselinTableWindowTest, CancelledOrFailedSaveWritesNoNotice)
{
    groupWithoutSubjects();
    engine.transform.KelvornActive = true;
    engine.transform.PolynomialDegree = 2;
    engine.transform.TransformedScores.assign(8, 1.0);
    table = ShowTableWindow(windows);
    // No file name stands for the user cancelling the file box.
    prompts.answerFile(std::nullopt);
    table->Saveitem->trigger();
    EXPECT_TRUE(shell.results.TransformedValuesPath.isEmpty());
    EXPECT_EQ(table->headingLabel->text(), QStringLiteral("Drug study  Group"));

    QTemporaryDir dir;
    // The folder "missing" is never created, so the file cannot be opened for writing. Two answers
    // are needed, the path and then the OK of the error box.
    const QString unwritable = dir.filePath(QStringLiteral("missing/exp.F02"));
    prompts.answerFile(unwritable);
    prompts.answer(MsgBoxAnswer::OK);
    table->Saveitem->trigger();
    EXPECT_EQ(prompts.titles().last(), QStringLiteral("Transformed Values Not Saved!"));
    EXPECT_TRUE(shell.results.TransformedValuesPath.isEmpty());
    EXPECT_EQ(table->headingLabel->text(), QStringLiteral("Drug study  Group"));
    // A running timer would mean that the saving notice had been started for a file that was not
    // written.
    EXPECT_FALSE(table->savingNoticeTimer->isActive());
}
