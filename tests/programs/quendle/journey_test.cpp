// Two Quendle problems in one run, walked the way a researcher walks them:
// the first problem's table, means and graph, each with its Return, a save
// and Restart; a second problem of another kind; then Restart and the first
// problem's file reopened from the recent list, and last a problem given no
// label. At every step the window on show must hold the problem in hand,
// and nothing of the others.
//
// First problem, "Pilot": one between factor Medication of 2 levels, 2 time
// periods, subjects with 1 and 2 scores; the scores 1 | 3 5 and 6 | 8 10.
// Worked by hand: G = 33, C = 33^2 / 6 = 181.5, sum of squares 235, so the
// total is 53.5 on 5 df. Group totals 9 and 24 of 3 scores each: 657 / 3 =
// 219, M 37.5 on 1 df. Subject totals 1, 8, 6, 18 over 1, 2, 1, 2 scores:
// 1 + 32 + 36 + 162 = 231, so subjects within groups 231 - 219 = 12 on 2 df
// (MS 6) and the residual 235 - 231 = 4 on 2 df. F = 37.5 / 6 = 6.25; with
// 1 and 2 df, F is t^2 on 2 df, whose two-sided tail is
// 1 - t / sqrt(2 + t^2) = 1 - sqrt(6.25 / 8.25) = .12961.
// Group means 3 and 8, each with SD 2.
//
// Second problem, "Field study": Age of 3 levels by Sex of 2, 2 time
// periods, subjects with 2 and 1 scores. In each cell of mean m the first
// subject scores m, m + 2 and the second m - 2, with m
//           Sex 1  Sex 2
//   Age 1     4      6
//   Age 2     6     10
//   Age 3     8      8
// Grand mean 7. Age means 5, 8, 8 over 6 scores: A = 6 (4 + 1 + 1) = 36 on
// 2 df (MS 18, F 3). Sex means 6, 8 over 9 scores: S = 9 (1 + 1) = 18 on 1
// df (F 3). Cells 3 (9 + 1 + 1 + 1 + 9 + 1) = 66, so AxS = 12 on 2 df
// (MS 6, F 1). In each cell the subjects' totals give 2 (m + 1)^2 + (m -
// 2)^2 = 3 m^2 + 6 against the cell's 3 m^2: subjects within cells 6 x 6 =
// 36 on 12 - 6 = 6 df (MS 6); the scores' squares 3 m^2 + 8 leave a
// residual of 6 x 2 = 12 on 18 - 12 = 6 df. Total 66 + 36 + 12 = 114 on 17
// df. The tails with 2 numerator df are (1 + 2F / 6)^-3: .125 for A, 27 /
// 64 = .421875 for AxS; S's, with 1 and 6 df, is that of |t| > sqrt 3 on 6
// df, .13397 (R: pf(3, 1, 6, lower.tail = FALSE)).

#include "tests/programs/quendle/plottest.h"

#include "tests/support/filebytes.h"
#include "tests/support/scorecolumn.h"

#include "common/results/cellmeanswindow.h"
#include "programs/quendle/table/quendletablewindow.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>

namespace {

using quendle::QuendleTableWindow;
using startwindowdriver::Settle;

const QuendleDesign kPilot{{2}, 2, {1, 2}};
const QStringList kPilotScores{"1", "3", "5", "6", "8", "10"};

const QuendleDesign kField{{3, 2}, 2, {2, 1}};
// Grid order: time, then subject, then Age, then Sex.
const QStringList kFieldScores{"4", "6", "2", "6", "8",  "4", "8", "10", "6",
                               "6", "8", "4", "10", "12", "8", "8", "10", "6"};

class QuendleJourneyTest : public QuendlePlotTest {
protected:
    // The start window's questions answered under the problem label `label`.
    void answerLabelledDesign(const QString& label, const QuendleDesign& d, const QStringList& names)
    {
        if (!form)
            start();
        startwindowdriver::TypeInto(form->problemLabelBox, label);
        answerDesign(d, names);
    }
    // The design answered and the grid opened from the start window on show.
    DataGridWindow* openLabelledGrid(const QString& label, const QuendleDesign& d, const QStringList& names)
    {
        answerLabelledDesign(label, d, names);
        QTest::mouseClick(form->proceedButton, Qt::LeftButton);
        Settle();
        grid = program->dataEntry.dataGridWindow();
        return grid;
    }
    void typeScores(const QStringList& texts)
    {
        skipOutlierCheck();
        for (const QString& t : texts)
            typeKeys(grid, t + QLatin1Char('\r'));
        grid->DataOK->click();
    }
    QuendleTableWindow* showTable()
    {
        QTest::mouseClick(grid->AnovaButton, Qt::LeftButton);
        Settle();
        return program->shell.windows.find<QuendleTableWindow>();
    }
    CellMeansWindow* showMeans()
    {
        QTest::mouseClick(grid->Tables, Qt::LeftButton);
        Settle();
        return program->shell.windows.find<CellMeansWindow>();
    }
    // Each window that follows a new problem is built anew: the start
    // window on show after a Restart.
    void takeStartWindow()
    {
        form = program->startWindow;
        grid = nullptr;
    }

    static QList<QStringList> rowsOf(FlexGrid* g, int columns)
    {
        QList<QStringList> rows;
        for (int r = 0; r < g->Rows(); ++r) {
            QStringList row;
            for (int c = 0; c < columns; ++c)
                row << g->TextMatrix(r, c);
            rows << row;
        }
        return rows;
    }
    // The table's rows without the p column, which the table's
    // approximation gives to within .005.
    static QList<QStringList> tableRows(QuendleTableWindow* table) { return rowsOf(table->tableGrid, 5); }
    static void expectP(QuendleTableWindow* table, int row, double exact)
    {
        const QString p = table->tableGrid->TextMatrix(row, 5);
        EXPECT_NEAR(p.toDouble(), exact, 0.0055) << "row " << row << ": " << p.toStdString();
    }
    // The texts of the grid's name columns in its first row: factor, level,
    // factor, level ...
    QStringList nameColumns() const
    {
        QStringList texts;
        for (int c = 0; c < grid->scoreColumn(); ++c)
            texts << grid->scoresGrid->TextMatrix(0, c);
        return texts;
    }
    QStringList titles() const
    {
        QStringList texts;
        for (const RecordedBox& box : messageBoxes())
            texts << box.title + QStringLiteral(": ") + box.prompt;
        return texts;
    }

    // The first problem from its grid to its Restart; its file holds the
    // scores as they stand at the Restart.
    void walkPilot(const QString& path);
    // The second problem from the start window to its table's New Problem,
    // which saves it in `path`.
    void walkFieldStudy(const QString& path);
    // The first problem reopened from the start window's recent list.
    void reopenPilot(const QString& pilotPath, const QString& fieldPath);
    // Restart from the reopened problem's grid and a new problem given no
    // label.
    void startUnlabelled();

    QTemporaryDir dir;
    // The first problem's name columns as its grid showed them.
    QStringList pilotNames_;
};

void QuendleJourneyTest::walkPilot(const QString& path)
{
    SCOPED_TRACE("Pilot");
    ASSERT_NE(openLabelledGrid("Pilot", kPilot, {"Medication"}), nullptr);
    EXPECT_EQ(grid->headingLabel->text().right(11), " for Pilot:");
    // A slip at the last score, saved before it is seen.
    QStringList slipped = kPilotScores;
    slipped.last() = QStringLiteral("100");
    typeScores(slipped);
    prompts.answerFile(path);
    grid->SaveItem->trigger();
    Settle();
    EXPECT_EQ(bytesOf(path), dataFileBytes(slipped));
    // The saving notice stands over the grid until its timer's tick.
    grid->onSavingTimerElapsed();
    clickScore(grid, 5);
    typeKeys(grid, QStringLiteral("\b\b\b10\r"));
    grid->DataOK->click();
    ASSERT_EQ(ScoreColumnTexts(grid), kPilotScores);
    // The grid has no room for the whole name: it shows the first three
    // letters, and a design window would name the factor by them too.
    pilotNames_ = nameColumns();
    EXPECT_EQ(pilotNames_, (QStringList{"Subj", "1", "Time", "1", "Med", "1"}));
    // The saving notice took the heading's place and was taken down: the
    // heading names the problem again.
    const QString heading = grid->headingLabel->text();
    const bool headingShown = grid->headingLabel->isVisible();
    EXPECT_EQ(heading, QStringLiteral("Enter Data for Pilot:"));
    EXPECT_TRUE(headingShown);

    QuendleTableWindow* table = showTable();
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(grid->isVisible());
    EXPECT_EQ(table->windowTitle(), " 1-Way QUENDLE Analysis of Variance");
    EXPECT_EQ(table->headingLabel->text(), "Pilot");
    EXPECT_TRUE(table->legendLabel->text().contains("Medication")) << table->legendLabel->text().toStdString();
    EXPECT_EQ(tableRows(table), (QList<QStringList>{{"Source", "df", "SS  ", "MS  ", "F  "},
                                                     {"M", " 1", "37.50", "37.50", "6.25"},
                                                     {"(Residual)", " 2", "4.00", "", ""},
                                                     {"  Error", " 2", "12.00", "6.00", ""},
                                                     {"Total", " 5", "53.50", "", ""}}));
    expectP(table, 1, 0.12961);

    // Each Return shows the grid as it was left: its label, names, scores
    // and commands.
    auto expectGridAsLeft = [&](const char* from) {
        SCOPED_TRACE(from);
        Settle();
        ASSERT_EQ(program->dataEntry.dataGridWindow(), grid);
        EXPECT_TRUE(grid->isVisible());
        EXPECT_EQ(grid->headingLabel->text(), heading);
        EXPECT_EQ(grid->headingLabel->isVisible(), headingShown);
        EXPECT_EQ(nameColumns(), pilotNames_);
        EXPECT_EQ(ScoreColumnTexts(grid), kPilotScores);
        EXPECT_TRUE(grid->AnovaButton->isEnabled());
        EXPECT_TRUE(grid->Tables->isEnabled());
        EXPECT_TRUE(grid->Graphs->isEnabled());
    };
    table->CancelButton->click();
    expectGridAsLeft("table");

    CellMeansWindow* means = showMeans();
    ASSERT_NE(means, nullptr);
    EXPECT_EQ(means->windowTitle(), "Group Means");
    EXPECT_EQ(means->headingLabel->text(), "Pilot");
    EXPECT_EQ(rowsOf(means->Means, 4), (QList<QStringList>{{"Group", "n", "Mean ", "St. Dev."},
                                                           {" 1", "3", "3.00", "2.00"},
                                                           {" 2", "3", "8.00", "2.00"}}));
    means->CancelButton->click();
    expectGridAsLeft("group means");

    PlotWindow* plot = showPlot();
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->windowTitle(), "Group Means");
    EXPECT_EQ(plot->plotChart->title(), "Pilot");
    ASSERT_EQ(plot->plotChart->rowCount(), 2);
    EXPECT_EQ(plot->plotChart->data(1, 1), 3.0);
    EXPECT_EQ(plot->plotChart->data(2, 1), 8.0);
    // Ends of the y axis the user designates, holding every score.
    prompts.answerInput(QStringLiteral("0"));
    prompts.answerInput(QStringLiteral("20"));
    plot->Presetitem->trigger();
    EXPECT_FALSE(plot->plotChart->valueScale().automatic);
    EXPECT_EQ(plot->plotChart->valueScale().maximum, 20.0);
    plot->CancelButton->click();
    expectGridAsLeft("graph");
    EXPECT_TRUE(messageBoxes().isEmpty()) << titles().join('\n').toStdString();

    // The corrected score came after the save: Restart asks to update the
    // file, and Yes writes the scores in force.
    prompts.answer(MsgBoxAnswer::Yes);
    QTest::mouseClick(grid->CancelButton, Qt::LeftButton);
    Settle();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Restart");
    EXPECT_EQ(messageBoxes()[0].prompt,
              "The data have changed since the last save.  Do you wish to update the saved file?");
    EXPECT_EQ(bytesOf(path), dataFileBytes(kPilotScores));
    prompts.clear();
}

void QuendleJourneyTest::walkFieldStudy(const QString& path)
{
    SCOPED_TRACE("Field study");
    takeStartWindow();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->problemLabelBox->text(), "");
    ASSERT_NE(openLabelledGrid("Field study", kField, {"Age", "Sex"}), nullptr);
    EXPECT_EQ(grid->headingLabel->text().right(17), " for Field study:");
    EXPECT_FALSE(grid->headingLabel->text().contains("Pilot"));
    // Names of three letters are never cut: the grid shows them whole and
    // keeps no cut names for them.
    EXPECT_EQ(nameColumns(), (QStringList{"Subj", "1", "Time", "1", "Age", "1", "Sex", "1"}));
    EXPECT_FALSE(program->dataEntry.state.CutFactorNames.has_value());
    typeScores(kFieldScores);
    ASSERT_EQ(ScoreColumnTexts(grid), kFieldScores);

    QuendleTableWindow* table = showTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->windowTitle(), " 2-Way QUENDLE Analysis of Variance");
    EXPECT_EQ(table->headingLabel->text(), "Field study");
    const QString legend = table->legendLabel->text();
    EXPECT_TRUE(legend.contains("Age") && legend.contains("Sex")) << legend.toStdString();
    EXPECT_FALSE(legend.contains("Medication")) << legend.toStdString();
    EXPECT_EQ(tableRows(table), (QList<QStringList>{{"Source", "df", "SS  ", "MS  ", "F  "},
                                                     {"A", " 2", "36.00", "18.00", "3.00"},
                                                     {"S", " 1", "18.00", "18.00", "3.00"},
                                                     {"AxS", " 2", "12.00", "6.00", "1.00"},
                                                     {"(Residual)", " 6", "12.00", "", ""},
                                                     {"  Error", " 6", "36.00", "6.00", ""},
                                                     {"Total", " 17", "114.00", "", ""}}));
    expectP(table, 1, 0.125);
    expectP(table, 2, 0.13397);
    expectP(table, 3, 0.421875);
    table->CancelButton->click();
    Settle();
    EXPECT_TRUE(grid->isVisible());
    EXPECT_EQ(ScoreColumnTexts(grid), kFieldScores);

    // The single pair: Sex, of fewer levels, across; Age down.
    CellMeansWindow* means = showMeans();
    ASSERT_NE(means, nullptr);
    EXPECT_EQ(means->windowTitle(), "Cell Means");
    EXPECT_EQ(means->headingLabel->text(), "Field study");
    EXPECT_EQ(means->columnFactorLabel->text(), "Sex");
    EXPECT_EQ(means->rowFactorLabel->text(), "Age");
    const double cells[3][2] = {{4, 6}, {6, 10}, {8, 8}};
    for (int age = 1; age <= 3; ++age)
        for (int sex = 1; sex <= 2; ++sex)
            EXPECT_EQ(means->Means->TextMatrix(age, sex).trimmed().toDouble(), cells[age - 1][sex - 1])
                << "Age " << age << ", Sex " << sex;
    means->CancelButton->click();
    Settle();
    EXPECT_TRUE(grid->isVisible());

    // The plot starts on its automatic scale: the first problem's
    // designated ends are gone with it.
    PlotWindow* plot = showPlot();
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(pairOnShow(), std::make_pair(1, 2));
    EXPECT_EQ(plot->plotChart->title(), "Cell Means for Age x Sex");
    EXPECT_FALSE(plot->stepLabel->text().contains("Pilot"));
    EXPECT_TRUE(plot->plotChart->valueScale().automatic);
    EXPECT_EQ(plot->Presetitem->text(), "&Designate Min and Max");
    ASSERT_EQ(plot->plotChart->rowCount(), 3);
    ASSERT_EQ(plot->plotChart->columnCount(), 2);
    for (int age = 1; age <= 3; ++age)
        for (int sex = 1; sex <= 2; ++sex)
            EXPECT_EQ(plot->plotChart->data(age, sex), cells[age - 1][sex - 1]) << "Age " << age << ", Sex " << sex;
    plot->CancelButton->click();
    Settle();
    EXPECT_TRUE(grid->isVisible());
    EXPECT_TRUE(messageBoxes().isEmpty()) << titles().join('\n').toStdString();

    // New Problem from the table: never saved, so the question offers a
    // save, and Yes writes this problem's scores.
    table = showTable();
    ASSERT_NE(table, nullptr);
    prompts.answer(MsgBoxAnswer::Yes);
    prompts.answerFile(path);
    table->RestartButton->click();
    Settle();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Restart");
    EXPECT_EQ(messageBoxes()[0].prompt, "The data have not been saved in a file.  Do you wish to save the data?");
    EXPECT_EQ(bytesOf(path), dataFileBytes(kFieldScores));
    prompts.clear();
}

void QuendleJourneyTest::reopenPilot(const QString& pilotPath, const QString& fieldPath)
{
    SCOPED_TRACE("Pilot reopened");
    takeStartWindow();
    ASSERT_NE(form, nullptr);
    // The newest save heads the list.
    ASSERT_TRUE(form->recentFileActions[1]->isVisible());
    EXPECT_TRUE(form->recentFileActions[0]->text().contains(QFileInfo(fieldPath).fileName()));
    EXPECT_TRUE(form->recentFileActions[1]->text().contains(QFileInfo(pilotPath).fileName()));
    form->recentFileActions[1]->trigger();
    Settle();
    grid = program->dataEntry.dataGridWindow();
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->isVisible());
    EXPECT_TRUE(messageBoxes().isEmpty()) << titles().join('\n').toStdString();
    EXPECT_EQ(grid->headingLabel->text().right(11), " for Pilot:");
    EXPECT_EQ(nameColumns(), pilotNames_);
    EXPECT_EQ(ScoreColumnTexts(grid), kPilotScores);
    EXPECT_EQ(design().ScoresPerSubject, (std::vector<int>{1, 2}));

    skipOutlierCheck();
    grid->DataOK->click();
    QuendleTableWindow* table = showTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->windowTitle(), " 1-Way QUENDLE Analysis of Variance");
    EXPECT_EQ(table->headingLabel->text(), "Pilot");
    const QString legend = table->legendLabel->text();
    EXPECT_TRUE(legend.contains("Medication")) << legend.toStdString();
    EXPECT_FALSE(legend.contains("Age") || legend.contains("Sex")) << legend.toStdString();
    EXPECT_EQ(tableRows(table), (QList<QStringList>{{"Source", "df", "SS  ", "MS  ", "F  "},
                                                     {"M", " 1", "37.50", "37.50", "6.25"},
                                                     {"(Residual)", " 2", "4.00", "", ""},
                                                     {"  Error", " 2", "12.00", "6.00", ""},
                                                     {"Total", " 5", "53.50", "", ""}}));
    table->CancelButton->click();
    Settle();

    CellMeansWindow* means = showMeans();
    ASSERT_NE(means, nullptr);
    EXPECT_EQ(means->windowTitle(), "Group Means");
    EXPECT_EQ(means->headingLabel->text(), "Pilot");
    means->CancelButton->click();
    Settle();
    PlotWindow* plot = showPlot();
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->plotChart->title(), "Pilot");
    EXPECT_TRUE(plot->plotChart->valueScale().automatic);
    EXPECT_EQ(plot->Presetitem->text(), "&Designate Min and Max");
    plot->CancelButton->click();
    Settle();
}

void QuendleJourneyTest::startUnlabelled()
{
    SCOPED_TRACE("a problem without a label");
    // The reopened file is unchanged: Restart has nothing to ask.
    QTest::mouseClick(grid->CancelButton, Qt::LeftButton);
    Settle();
    EXPECT_TRUE(messageBoxes().isEmpty()) << titles().join('\n').toStdString();
    takeStartWindow();
    ASSERT_NE(form, nullptr);
    answerDesign({{2}, 2, {1, 1}}, {"Dose"});
    QTest::mouseClick(form->proceedButton, Qt::LeftButton);
    Settle();
    grid = program->dataEntry.dataGridWindow();
    ASSERT_NE(grid, nullptr);
    const QString heading = grid->headingLabel->text();
    EXPECT_TRUE(heading.endsWith(':')) << heading.toStdString();
    EXPECT_FALSE(heading.contains(" for ")) << heading.toStdString();
    EXPECT_EQ(nameColumns(), (QStringList{"Subj", "1", "Time", "1", "Dose", "1"}));
    EXPECT_EQ(ScoreColumnTexts(grid), (QStringList{"", "", "", ""}));
}

}  // namespace

TEST_F(QuendleJourneyTest, TwoProblemsAndAReopenedFileEachShowOnlyTheirOwnDesignScoresAndResults)
{
    const QString pilotPath = dir.filePath("pilot.dat");
    const QString fieldPath = dir.filePath("field.dat");
    walkPilot(pilotPath);
    if (HasFatalFailure())
        return;
    walkFieldStudy(fieldPath);
    if (HasFatalFailure())
        return;
    reopenPilot(pilotPath, fieldPath);
    if (HasFatalFailure())
        return;
    startUnlabelled();
}

// The other way round: a problem of three between factors whose plots the
// user chooses (two pairs, every plot on the range of all the scores),
// Restart, then a problem of one factor, whose graph is its group means on
// the chart's own scale and whose tables are its group means. The means
// expected are summed from the typed scores (QuendlePlotTest::meanOf).
TEST_F(QuendleJourneyTest, ChosenPairsAndYAxisModeGiveWayToTheNextProblemsGroupMeans)
{
    start();
    startwindowdriver::TypeInto(form->problemLabelBox, QStringLiteral("Survey"));
    ASSERT_NE(enter({{2, 2, 2}, 2, {2, 1}}), nullptr);
    PlotWindow* plot = showPlot({1, 2}, 2);
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(pairOnShow(), std::make_pair(1, 2));
    EXPECT_EQ(plot->plotChart->title(), "Cell Means for A x B");
    expectPairMeans(plot, 1, 2);
    // Every plot from the smallest to the largest score typed.
    const double smallest = *std::min_element(scores_.cbegin(), scores_.cend());
    const double largest = *std::max_element(scores_.cbegin(), scores_.cend());
    EXPECT_FALSE(plot->plotChart->valueScale().automatic);
    EXPECT_EQ(plot->plotChart->valueScale().minimum, smallest);
    EXPECT_EQ(plot->plotChart->valueScale().maximum, largest);
    EXPECT_TRUE(plot->Nextpair->isEnabled());
    plot->Nextpair->click();
    EXPECT_EQ(pairOnShow(), std::make_pair(1, 3));
    expectPairMeans(plot, 1, 3);
    EXPECT_EQ(plot->plotChart->valueScale().minimum, smallest);
    EXPECT_EQ(plot->plotChart->valueScale().maximum, largest);
    plot->CancelButton->click();
    Settle();
    ASSERT_TRUE(grid->isVisible());

    // Never saved: Restart offers a save, and No gives the scores up.
    prompts.answer(MsgBoxAnswer::No);
    QTest::mouseClick(grid->CancelButton, Qt::LeftButton);
    Settle();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Restart");
    EXPECT_EQ(messageBoxes()[0].prompt, "The data have not been saved in a file.  Do you wish to save the data?");
    prompts.clear();

    takeStartWindow();
    ASSERT_NE(form, nullptr);
    startwindowdriver::TypeInto(form->problemLabelBox, QStringLiteral("Follow-up"));
    ASSERT_NE(enter({{3}, 2, {2, 1}}), nullptr);
    EXPECT_EQ(grid->headingLabel->text().right(15), " for Follow-up:");
    plot = showPlot();
    ASSERT_NE(plot, nullptr);
    // No pair to choose and no y-axis mode to ask: the group means on the
    // chart's own scale, which the user may designate.
    EXPECT_EQ(program->shell.windows.find<PairSelectionDialog>(), nullptr);
    EXPECT_EQ(program->shell.windows.find<YAxisModeDialog>(), nullptr);
    EXPECT_EQ(plot->windowTitle(), "Group Means");
    EXPECT_EQ(plot->plotChart->title(), "Follow-up");
    EXPECT_TRUE(plot->plotChart->valueScale().automatic);
    EXPECT_TRUE(plot->Presetitem->isVisible());
    EXPECT_FALSE(plot->Nextpair->isVisible() && plot->Nextpair->isEnabled());
    ASSERT_EQ(plot->plotChart->rowCount(), 3);
    for (int level = 1; level <= 3; ++level)
        EXPECT_NEAR(plot->plotChart->data(level, 1), meanOf({{1, level}}), 1e-12) << "level " << level;
    plot->CancelButton->click();
    Settle();

    CellMeansWindow* means = showMeans();
    ASSERT_NE(means, nullptr);
    EXPECT_EQ(means->windowTitle(), "Group Means");
    EXPECT_EQ(means->headingLabel->text(), "Follow-up");
    ASSERT_EQ(means->Means->Rows(), 4);
    for (int level = 1; level <= 3; ++level)
        EXPECT_NEAR(means->Means->TextMatrix(level, 2).toDouble(), meanOf({{1, level}}), 0.005 + 1e-9)
            << "level " << level;
    EXPECT_TRUE(messageBoxes().isEmpty()) << titles().join('\n').toStdString();
}
