// The cell means window on designs whose cell means are chosen by hand:
// replicates sit symmetrically around each cell's mean, so each mean and
// each marginal (a plain average of the cell means) can be read off.

#include "tests/common/results/resultswindowtest.h"

#include "common/results/cellmeanswindow.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>

namespace {

// Opens the cell means window on small designs, works its buttons and menu items, and compares
// what it shows, copies and prints with means known beforehand. A test first sets up the design,
// either groupDesign or subjectDesign, and then opens the window, which reads the problem, the
// analysis and the listed pairs. Stepping changes the heading, the table and the current factors
// kept in windows, while the design itself has to come out unchanged. Answers to dialogs are
// queued in prompts before the click that raises them.
const QList<QStringList> kGroupTable{
    {"", "1", "2", "Marginal"},
    {"1", "11.0", "21.0", "(16.0)"},
    {"2", "12.0", "22.0", "(17.0)"},
    {"3", "13.0", "23.0", "(18.0)"},
    {"Marginal", "(12.0)", "(22.0)", ""},
};

// Adds to the shared results fixture a design with three subjects, whose tables differ by a plain
// factor, so that a table shown for the wrong subject is noticed.
class CellMeansTest : public ResultsWindowTest {
protected:
    // D (2) x T (3) x S (3) x R (2): subject s's cell (d, t) has mean
    // s x (10 d + t), replicates at -1 and +1.
    void subjectDesign(int choice)
    {
        // Factor 1 cycles fastest in the score list, so dose is the innermost loop and the
        // replicates the outermost. The list starts 10, 20, 11, 21: cells 11, 21, 12 and 22 of
        // subject 1, each less 1 for the first replicate.
        std::vector<double> scores;
        for (int r = 0; r < 2; ++r)
            for (int s = 1; s <= 3; ++s)
                for (int t = 1; t <= 3; ++t)
                    for (int d = 1; d <= 2; ++d)
                        scores.push_back(s * (10 * d + t) + (r == 0 ? -1 : 1));
        setProblem({2, 3, 3, 2}, {"Dose", "Time", "Subj", "Reps"}, scores);
        // Levels are counted from 1, so each label list begins with an unused null string.
        problem.design.UseLevelLabels = true;
        problem.design.LevelLabels[3] = QStringList{QString(), "ab", "cd", "ef"};
        problem.design.LevelLabels[2] = QStringList{QString(), "lo", "md", "hi"};
        problem.design.LevelLabels[1] = QStringList{QString(), "x", "y"};
        // These are factor numbers, counted from 1 in the order given to setProblem: 3 is Subj and
        // 4 is Reps.
        analysis.subjectsFactor = 3;
        analysis.replicatesFactor = 4;
        // With 1 the window goes round the subjects only; with 2 the group follows the last
        // subject.
        analysis.choice = AnalysisChoice(choice);
        problem.design.ProblemLabel = QStringLiteral("Exp");
        // The second pair includes the replicates factor, so its rows show the replicates apart
        // instead of averaging them away.
        pairs({{1, 2}, {2, 4}});
    }

    // Set by each test when it opens the window. Once CancelButton has closed the window the
    // pointer must not be used, so the last test asks the shell instead.
    CellMeansWindow* window = nullptr;
};

}  // namespace

TEST_F(CellMeansTest, ShowsTheGroupTableWithMarginals)
{
    groupDesign();
    window = ShowCellMeansWindow(windows);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Cell Means"));
    // A cell is 10 d + t, so dose 2 at time 3 gives 23. The marginals average the cells: (11 + 21)
    // / 2 = 16 for the first row, (11 + 12 + 13) / 3 = 12 for the first column.
    EXPECT_EQ(GridTexts(*window->Means), kGroupTable);
    EXPECT_EQ(window->columnFactorLabel->text(), QStringLiteral("Dose"));
    EXPECT_EQ(window->rowFactorLabel->text(), QStringLiteral("Time"));
    EXPECT_EQ(window->headingLabel->text(), QStringLiteral("Exp  Group"));
    EXPECT_FALSE(window->Nextpair->isEnabled());  // a single pair
    EXPECT_TRUE(window->NextSubjectButton->isHidden());
}

TEST_F(CellMeansTest, CopiesTheTableWithTheFactorNames)
{
    groupDesign();
    window = ShowCellMeansWindow(windows);
    window->Copyitem->trigger();
    // The copy names the factors by one letter, D and T, where the window's labels show Dose and
    // Time. Each cell is followed by a blank, so the empty corner cell leaves two blanks at the
    // end of the last line.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Exp  Group\n"
                                                                   " D  1 2 Marginal \n"
                                                                   "T 1 11.0 21.0 (16.0) \n"
                                                                   "2 12.0 22.0 (17.0) \n"
                                                                   "3 13.0 23.0 (18.0) \n"
                                                                   "Marginal (12.0) (22.0)  \n"));
}

TEST_F(CellMeansTest, PrintsThePageInFixedColumns)
{
    const QString pdf = sandbox.filePath(QStringLiteral("means.pdf"));
    // Has to be set before Printitem is triggered, because it names the file the printout goes to.
    qputenv("PRINTER_PDF", QFile::encodeName(pdf));
    groupDesign();
    window = ShowCellMeansWindow(windows);
    prompts.answerPrinter(true);
    window->Printitem->trigger();
    // Exactly one box means that the print dialog was not followed by a message. The test stops
    // here otherwise, since first() needs a box to return.
    ASSERT_EQ(prompts.boxes().size(), 1);
    EXPECT_EQ(prompts.boxes().first().title, QStringLiteral("Print Cell Means"));

    QProcess pdftotext;
    // The -layout option keeps the cells of a table row on one line, and the final "-" sends the
    // text to standard output, where it is read below.
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // False if pdftotext could not be started or took more than 20 seconds; the comparison would
    // then have no text to work on.
    ASSERT_TRUE(pdftotext.waitForFinished(20000));
    QStringList printed;
    // Folding the blanks leaves the order of the cells to be checked but not their columns, and
    // turns the two blanks of "Exp  Group" into one.
    for (const QString& line : QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\n'))
        if (!line.trimmed().isEmpty())
            printed << line.simplified();
    EXPECT_EQ(printed, (QStringList{"Exp Group", "Exp Group", "Cell means, using raw data", "D", "T",
                                    "1 2 Marginal", "1 11.0 21.0 (16.0)", "2 12.0 22.0 (17.0)",
                                    "3 13.0 23.0 (18.0)", "Marginal (12.0) (22.0)"}));
}

TEST_F(CellMeansTest, CancelledPrintDialogPrintsNothing)
{
    groupDesign();
    window = ShowCellMeansWindow(windows);
    prompts.answerPrinter(false);
    window->Printitem->trigger();
    EXPECT_EQ(prompts.boxes().size(), 1);  // the dialog, and no message after it
}

TEST_F(CellMeansTest, StepsThroughTheSubjectsAndTheGroup)
{
    subjectDesign(2);
    window = ShowCellMeansWindow(windows);
    EXPECT_FALSE(window->NextSubjectButton->isHidden());
    // The next pair stays out of reach until the subjects and the group have all been shown for
    // this one.
    EXPECT_FALSE(window->Nextpair->isEnabled());
    EXPECT_EQ(window->headingLabel->text(), QStringLiteral("Exp  Subject 1"));
    // Subject 1 has the factor 1, so the numbers are those of kGroupTable, with level labels in
    // place of level numbers.
    EXPECT_EQ(GridTexts(*window->Means), (QList<QStringList>{
                                             {"", "x", "y", "Marginal"},
                                             {"lo", "11.0", "21.0", "(16.0)"},
                                             {"md", "12.0", "22.0", "(17.0)"},
                                             {"hi", "13.0", "23.0", "(18.0)"},
                                             {"Marginal", "(12.0)", "(22.0)", ""},
                                         }));

    QTest::mouseClick(window->NextSubjectButton, Qt::LeftButton);
    EXPECT_EQ(window->headingLabel->text(), QStringLiteral("Exp  Subject 2"));
    EXPECT_EQ(window->Means->TextMatrix(1, 1), QStringLiteral("22.0"));
    // The button names what its next click will show, so its text changes one step ahead of the
    // heading.
    EXPECT_EQ(window->NextSubjectButton->text(), QStringLiteral("&Next Subject"));
    QTest::mouseClick(window->NextSubjectButton, Qt::LeftButton);
    EXPECT_EQ(window->headingLabel->text(), QStringLiteral("Exp  Subject 3"));
    EXPECT_EQ(window->NextSubjectButton->text(), QStringLiteral("&Group"));
    QTest::mouseClick(window->NextSubjectButton, Qt::LeftButton);
    // The group's means average the subjects: x 2.
    EXPECT_EQ(window->headingLabel->text(), QStringLiteral("Exp  Group"));
    // The subjects' factors 1, 2 and 3 average to 2, so the group's cells equal subject 2's and
    // only the heading tells the two tables apart.
    EXPECT_EQ(window->Means->TextMatrix(1, 1), QStringLiteral("22.0"));
    // Row 4 is the marginal row, after the heading and three times: dose 2 averages (21 + 22 + 23)
    // / 3 = 22, doubled to 44.
    EXPECT_EQ(window->Means->TextMatrix(4, 2), QStringLiteral("(44.0)"));
    EXPECT_EQ(window->NextSubjectButton->text(), QStringLiteral("&First Subject"));
    EXPECT_TRUE(window->Nextpair->isEnabled());

    // The design is whole again after every table, labels of the Subjects
    // factor included.
    const Design& d = problem.design;
    EXPECT_EQ(d.NumFactors, 4);
    EXPECT_EQ(d.NumScores, 36);
    EXPECT_EQ(analysis.subjectsFactor, 3);
    EXPECT_EQ(analysis.replicatesFactor, 4);
    EXPECT_EQ(d.LevelLabels[3], (QStringList{QString(), "ab", "cd", "ef"}));
    // FactorNames keeps the one-letter name, although the design was set up with "Subj".
    EXPECT_EQ(d.FactorNames[3], QStringLiteral("S"));
    EXPECT_EQ(d.ProblemLabel, QStringLiteral("Exp"));
}

TEST_F(CellMeansTest, NextSetTakesTheNextPairInItsOwnOrientation)
{
    subjectDesign(1);
    window = ShowCellMeansWindow(windows);
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(window->NextSubjectButton, Qt::LeftButton);  // subjects 2, 3, then 1
    // The button is enabled only after the round of subjects is complete, and a click on a
    // disabled button would do nothing.
    ASSERT_TRUE(window->Nextpair->isEnabled());
    QTest::mouseClick(window->Nextpair, Qt::LeftButton);
    // Pair (T, R) of subject 1: T along the columns (3 levels, up to four
    // keep their place), R down the rows; replicate means m -+ 1 averaged
    // over D: (11 + 21) / 2 = 16 for T = 1.
    EXPECT_EQ(window->columnFactorLabel->text(), QStringLiteral("Time"));
    EXPECT_EQ(window->rowFactorLabel->text(), QStringLiteral("Reps"));
    EXPECT_EQ(window->Means->TextMatrix(0, 1), QStringLiteral("lo"));
    // The first replicate lies 1 below each mean: (10 + 20) / 2 = 15. The second lies 1 above: (12
    // + 22) / 2 = 17.
    EXPECT_EQ(window->Means->TextMatrix(1, 1), QStringLiteral("15.0"));
    EXPECT_EQ(window->Means->TextMatrix(2, 1), QStringLiteral("17.0"));
    EXPECT_EQ(window->headingLabel->text(), QStringLiteral("Exp  Subject 1"));
    // The abscissa factor is the one along the columns and the curve factor the one down the rows,
    // both by factor number.
    EXPECT_EQ(windows.AbscissaFactor, 2);
    EXPECT_EQ(windows.CurveFactor, 4);

    // Queued now because the last Nextpair click finds no pair left and raises a message. The
    // second round of subjects has to come first, to enable the button for this pair.
    prompts.answer(MsgBoxAnswer::OK);
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(window->NextSubjectButton, Qt::LeftButton);
    QTest::mouseClick(window->Nextpair, Qt::LeftButton);
    EXPECT_EQ(prompts.titles(), QStringList{QStringLiteral("Cell Means")});
    EXPECT_EQ(prompts.boxes().first().prompt, QStringLiteral("The requested set of cell means has been shown."));
    EXPECT_FALSE(window->Nextpair->isEnabled());
}

// The scores are all 1, as only the orientation is tested. The pair is turned on opening, whereas
// in the test before, Nextpair left a three-level factor along the columns beside one with two
// levels.
TEST_F(CellMeansTest, TheFactorWithMoreLevelsRunsDownTheRows)
{
    // T (3 levels) first: the load turns the pair so that D (2) runs along.
    setProblem({3, 2, 2}, {"Time", "Dose", "Reps"}, std::vector<double>(12, 1.0));
    analysis.subjectsFactor = kNoFactor;
    analysis.replicatesFactor = 3;
    analysis.choice = AnalysisChoice::Group;
    pairs({{1, 2}});
    window = ShowCellMeansWindow(windows);
    EXPECT_EQ(window->columnFactorLabel->text(), QStringLiteral("Dose"));
    EXPECT_EQ(window->rowFactorLabel->text(), QStringLiteral("Time"));
    // Three times between the heading and the marginal row make 5 rows; two doses between the
    // label and marginal columns make 4 columns.
    EXPECT_EQ(window->Means->Rows(), 5);
    EXPECT_EQ(window->Means->Cols(), 4);
    // The turn is recorded in windows too: the pair was listed as 1, 2 and now stands as 2, 1.
    EXPECT_EQ(windows.AbscissaFactor, 2);
    EXPECT_EQ(windows.CurveFactor, 1);
}

TEST_F(CellMeansTest, ReturnShowsTheGrid)
{
    groupDesign();
    window = ShowCellMeansWindow(windows);
    QTest::mouseClick(window->CancelButton, Qt::LeftButton);
    // Lets the closing finish before the shell is asked whether the window is still there.
    settle();
    EXPECT_EQ(navigator.times(QStringLiteral("showDataEntry")), 1);
    EXPECT_EQ(shell.windows.find<CellMeansWindow>(), nullptr);
}
