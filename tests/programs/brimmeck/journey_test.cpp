// A researcher's run through Brimmeck: two problems of different kinds in
// one run, each with its own label, every window left and come back to,
// Restart between them, and the first problem's file reopened from the
// recent list. At each step the windows must show the problem in hand and
// nothing of the other one.
//
// The first problem, "Pilot": A (2) x B (2) x Rep (3), independent groups,
// the scores of tablereference::kSubjectScores (factor 1 fastest):
//   cells a1b1 3 4 2, a2b1 5 6 5, a1b2 6 8 7, a2b2 9 12 10;
//   cell means 3, 16/3, 7, 31/3; grand total 77.
// Worked by hand from the totals (a1 30, a2 47; b1 25, b2 52; cells 9, 16,
// 21, 31): SS(A) = 3109/6 - 5929/12 = 289/12 = 24.083, SS(B) = 729/12 =
// 60.75, SS(cells) = 1027/12, SS(AxB) = 9/12 = 0.75, within the cells 28/3
// on 8 df (MS 7/6), so F(A) = 20.643, F(B) = 52.071, F(AxB) = 0.643.
//
// The second problem, "Groups": unequal group sizes, G (2) with S (the
// subjects, 2 and 3 a group) nested under it, at T (2) trials; scores by
// group, trial, subject: G1 T1 3 5, T2 4 8; G2 T1 6 7 8, T2 9 9 12.
// Worked by hand (total 71, sum of squares 569, correction 504.1):
//   total 64.9; subjects' totals 7 13 15 16 20 give between subjects 45.4;
//   groups' totals 20 (4 scores) and 51 (6) give G 29.4, so S/G 16 on 3 df;
//   trials' totals 29 and 42 give T 16.9; the cells (8, 12 of 2 scores;
//   21, 30 of 3) give 46.9, so GxT 0.6; within subjects 19.5 leaves
//   TxS/G 2 on 3 df. F(G) = 29.4 / (16/3) = 5.5125, F(T) = 16.9 / (2/3) =
//   25.35, F(GxT) = 0.9. Cell means 4, 6 (G1) and 7, 10 (G2).
//
// The unweighted means problem, "Cells": A (2) x B (2) with Rep (4) set
// aside, sizes 2, 3, 1, 2 (A fastest), scores 3 5 | 4 6 8 | 7 | 2 5: cell
// means 4, 6, 7, 3.5, harmonic mean n 4 / (1/2 + 1/3 + 1 + 1/2) = 12/7.
// The sums of squares of the cell means about their marginals: A
// 2 (.375^2 + .375^2) = .5625, AxB 4 x 1.375^2 = 7.5625, each mean square
// that times 12/7; within the cells 2 + 8 + 0 + 4.5 = 14.5 on 4 df (MS
// 3.625), so F(AxB) = 7.5625 x 12/7 / 3.625 = 3.576.

#include "tests/programs/brimmeck/cellsizestest.h"
#include "tests/programs/brimmeck/tablewindowtest.h"
#include "tests/support/whenshown.h"

#include "common/plot/yaxismodedialog.h"
#include "common/plot/plotwindow.h"
#include "common/plot/pairselectiondialog.h"
#include "common/results/cellmeanswindow.h"
#include "platform/chartcontrol.h"
#include "tests/common/results/gridtexts.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>

#include <optional>

using namespace brimmeck;
using namespace tablereference;
using startwindowdriver::Settle;
using startwindowdriver::TypeInto;

namespace {

// The first problem's scores as the grid shows them and its file holds
// them: one a line, as typed.
const QStringList kPilotTexts{"3", "5", "6", "9", "4", "6", "8", "12", "2", "5", "7", "10"};
const QByteArray kPilotFile = "3\r\n5\r\n6\r\n9\r\n4\r\n6\r\n8\r\n12\r\n2\r\n5\r\n7\r\n10\r\n";

const QStringList kGroupsScores{"3", "5", "4", "8", "6", "7", "8", "9", "9", "12"};
// The unequal layout of the second problem: the designated factor (S, 2),
// the grouping factor (G, 1), the crossed factor (T, 3), two groups of 2
// and 3, then the scores as typed.
const QByteArray kGroupsFile =
    "Unequal N\r\n 2 \r\n 1 \r\n 3 \r\n 2 \r\n 2 \r\n 3 \r\n"
    "3\r\n5\r\n4\r\n8\r\n6\r\n7\r\n8\r\n9\r\n9\r\n12\r\n";

const QStringList kCellsScores{"3", "5", "4", "6", "8", "7", "2", "5"};
// The unequal layout of the unweighted means problem: the designated
// factor (Rep, 3), four cells of 2, 3, 1 and 2, then the scores as typed.
const QByteArray kCellsFile =
    "Unequal N\r\n 3 \r\n 4 \r\n 2 \r\n 3 \r\n 1 \r\n 2 \r\n"
    "3\r\n5\r\n4\r\n6\r\n8\r\n7\r\n2\r\n5\r\n";

class JourneyTest : public TableWindowTest, public CellSizesTest {
protected:
    // A new problem's label typed in the start window on the screen.
    void typeLabel(const QString& label)
    {
        form = program->startWindow;
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(form->isVisible());
        TypeInto(form->problemLabelBox, label);
    }
    bool startWindowShown() const { return program->startWindow && program->startWindow->isVisible(); }

    // Restart by `button` on data never saved: the one question is the
    // not-saved one, answered Yes with `path` named in the save dialog.
    void restartSavingTo(QAbstractButton* button, const QString& path)
    {
        prompts.clear();
        prompts.answer(MsgBoxAnswer::Yes);
        prompts.answerFile(path);
        button->click();
        Settle();
        ASSERT_EQ(messageBoxes().size(), 1);
        EXPECT_EQ(messageBoxes()[0].title, "Restart");
        EXPECT_EQ(messageBoxes()[0].prompt, kNotSaved);
    }

    // The pair selection answered with `row`; for plots of all pairs
    // (row 0) the y-axis mode answered with bounds 0 and 20.
    void choosePair(int row, bool designatedBounds)
    {
        WhenShown<PairSelectionDialog>([this] { return program->shell.windows.find<PairSelectionDialog>(); },
                            [row](PairSelectionDialog* dialog) {
                                dialog->choiceList->item(row)->setSelected(true);
                                dialog->OKButton->click();
                            },
                            &timers_);
        if (!designatedBounds)
            return;
        prompts.answerInput(QStringLiteral("0"));
        prompts.answerInput(QStringLiteral("20"));
        WhenShown<YAxisModeDialog>([this] { return program->shell.windows.find<YAxisModeDialog>(); },
                            [](YAxisModeDialog* dialog) {
                                dialog->rangeMethodOptions[2]->click();
                                dialog->GraphButton->click();
                            },
                            &timers_);
    }
    // The button clicked: the window of class T it leads to; none when it
    // opens none.
    template <class T>
    T* clickFor(QAbstractButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        Settle();
        return program->shell.windows.find<T>();
    }
    // The means grid's inner cells, rows by columns, as numbers.
    static std::vector<std::vector<double>> shownMeans(CellMeansWindow* table)
    {
        std::vector<std::vector<double>> rows;
        for (int r = 1; r < table->Means->Rows() - 1; ++r) {
            rows.emplace_back();
            for (int c = 1; c < table->Means->Cols() - 1; ++c)
                rows.back().push_back(table->Means->TextMatrix(r, c).toDouble());
        }
        return rows;
    }
    // rows[i][j]: the value drawn at abscissa level i + 1 on curve j + 1.
    static void expectChart(PlotWindow* plot, const std::vector<std::vector<double>>& rows)
    {
        ASSERT_EQ(plot->plotChart->rowCount(), int(rows.size()));
        ASSERT_EQ(plot->plotChart->columnCount(), int(rows[0].size()));
        for (size_t i = 0; i < rows.size(); ++i)
            for (size_t j = 0; j < rows[i].size(); ++j)
                EXPECT_NEAR(plot->plotChart->data(int(i + 1), int(j + 1)), rows[i][j], 1e-9)
                    << "level " << i + 1 << " curve " << j + 1;
    }
    // The recent-list entry of the start window that names `path`; -1 when
    // none shows it.
    int recentEntryOf(const QString& path) const
    {
        for (size_t i = 0; i < form->recentFileActions.size(); ++i)
            if (form->recentFileActions[i]->isVisible() && form->recentFileActions[i]->text().endsWith(path))
                return int(i);
        return -1;
    }

    // The table window's Return.
    void returnFromTable()
    {
        BrimmeckTableWindow* table = program->shell.windows.find<BrimmeckTableWindow>();
        ASSERT_NE(table, nullptr);
        table->CancelButton->click();
        Settle();
    }
    // An F ratio below 1 is shown as "<1".
    static void expectF(BrimmeckTableWindow* table, int row, double f)
    {
        if (f < 1)
            EXPECT_EQ(cell(table, row, 4).trimmed(), "<1");
        else
            EXPECT_NEAR(value(table, row, 4), f, 0.005);
    }
    // The first problem's table against the hand-worked values, under its
    // label.
    void expectPilotTable(BrimmeckTableWindow* table)
    {
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->headingLabel->text(), "Pilot");
        struct Row {
            const char* source;
            int df;
            double ss;
            double f;  // NAN: no F ratio
        };
        const Row rows[] = {
            {"A", 1, 289.0 / 12, 289.0 / 12 / (7.0 / 6)},
            {"B", 1, 60.75, 60.75 / (7.0 / 6)},
            {"AxB", 1, 0.75, 0.75 / (7.0 / 6)},
            {"Within", 8, 28.0 / 3, NAN},
        };
        for (const Row& r : rows) {
            SCOPED_TRACE(r.source);
            const int at = rowOf(table, r.source);
            ASSERT_GT(at, 0);
            EXPECT_EQ(value(table, at, 1), r.df);
            EXPECT_NEAR(value(table, at, 2), r.ss, 0.005);
            if (!std::isnan(r.f))
                expectF(table, at, r.f);
        }
    }
    // The second problem's table against the hand-worked values, under
    // its label; its two error terms, in order, S/G and TxS/G.
    void expectGroupsTable(BrimmeckTableWindow* table)
    {
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->headingLabel->text(), "Groups");
        struct Row {
            const char* source;
            int df;
            double ss;
            double f;
        };
        const Row rows[] = {
            {"G", 1, 29.4, 5.5125},
            {"T", 1, 16.9, 25.35},
            {"GxT", 1, 0.6, 0.9},
        };
        for (const Row& r : rows) {
            SCOPED_TRACE(r.source);
            const int at = rowOf(table, r.source);
            ASSERT_GT(at, 0);
            EXPECT_EQ(value(table, at, 1), r.df);
            EXPECT_NEAR(value(table, at, 2), r.ss, 0.0005);
            expectF(table, at, r.f);
        }
        std::vector<double> errorSS;
        for (int r = 1; r < table->tableGrid->Rows(); ++r)
            if (cell(table, r, 0).trimmed().startsWith("Error"))
                errorSS.push_back(value(table, r, 2));
        ASSERT_EQ(errorSS.size(), 2u);
        EXPECT_NEAR(errorSS[0], 16, 0.0005);
        EXPECT_NEAR(errorSS[1], 2, 0.0005);
        const int total = rowOf(table, "Total");
        ASSERT_GT(total, 0);
        EXPECT_NEAR(value(table, total, 2), 64.9, 0.0005);
    }

    // The unweighted means problem's table, under its label.
    void expectCellsTable(BrimmeckTableWindow* table)
    {
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->headingLabel->text(), "Cells");
        const int a = rowOf(table, "A");
        const int ab = rowOf(table, "AxB");
        const int within = rowOf(table, "Within");
        ASSERT_GT(a, 0);
        ASSERT_GT(ab, 0);
        ASSERT_GT(within, 0);
        EXPECT_NEAR(value(table, a, 2), 0.5625, 0.0005);
        EXPECT_NEAR(value(table, ab, 3), 7.5625 * 12 / 7, 0.0005);
        expectF(table, ab, 7.5625 * 12 / 7 / 3.625);
        EXPECT_EQ(value(table, within, 1), 4);
        EXPECT_NEAR(value(table, within, 2), 14.5, 0.0005);
    }

    // The first problem, from the start window to Restart: its data
    // accepted and analysed, every window left and come back to, its scores
    // saved in `path`.
    void walkPilot(const QString& path);
    // The second problem, from the start window to Restart with its data
    // saved in `path`.
    void walkGroups(const QString& path);
    // The first problem's file reopened from the recent list: its grid,
    // its design window and its table.
    void reopenPilot(const QString& path);
};

void JourneyTest::walkPilot(const QString& path)
{
    start();
    typeLabel(QStringLiteral("Pilot"));
    DesignWindow* design = acceptScores({2, 2, 3}, {"A", "B", "Rep"}, kSubjectScores);
    ASSERT_NE(design, nullptr);
    DataGridWindow* grid = program->dataEntry.dataGridWindow();
    EXPECT_EQ(grid->headingLabel->text(), "Enter Data for Pilot:");
    EXPECT_EQ(grid->scoreTexts(), kPilotTexts);

    // Prepare Table hides the design window; Return shows it as it was.
    BrimmeckTableWindow* table = prepareTable(design, 0, 3);
    EXPECT_FALSE(design->isVisible());
    expectPilotTable(table);
    ASSERT_NE(table, nullptr);
    table->CancelButton->click();
    Settle();
    ASSERT_EQ(program->shell.windows.find<DesignWindow>(), design);
    EXPECT_TRUE(design->isVisible());
    EXPECT_TRUE(design->AnovType[0]->isChecked());
    for (int f = 1; f <= 3; ++f)
        EXPECT_EQ(design->Designate[size_t(f - 1)]->isChecked(), f == 3) << f;
    EXPECT_EQ(design->designationFrame->title(), "Designate the Replicates Factor:");

    // Back to the grid; Show Graph of all pairs with the y axis between
    // bounds 0 and 20, the first pair A x B: a1 3 and 7, a2 16/3 and 31/3.
    design->CancelButton->click();
    Settle();
    ASSERT_TRUE(grid->isVisible());
    choosePair(0, true);
    PlotWindow* plot = clickFor<PlotWindow>(grid->Graphs);
    ASSERT_NE(plot, nullptr);
    EXPECT_FALSE(grid->isVisible());
    const ChartControl::ValueScale scale = plot->plotChart->valueScale();
    EXPECT_FALSE(scale.automatic);
    EXPECT_EQ(scale.minimum, 0);
    EXPECT_EQ(scale.maximum, 20);
    expectChart(plot, {{3, 7}, {16.0 / 3, 31.0 / 3}});
    plot->CancelButton->click();
    Settle();
    ASSERT_TRUE(grid->isVisible());
    EXPECT_EQ(grid->headingLabel->text(), "Enter Data for Pilot:");

    // Show Means of A x B under the label, A across and B down, and back.
    choosePair(1, false);
    CellMeansWindow* means = clickFor<CellMeansWindow>(grid->Tables);
    ASSERT_NE(means, nullptr);
    EXPECT_EQ(means->headingLabel->text(), "Pilot");
    EXPECT_EQ(means->columnFactorLabel->text(), "A");
    EXPECT_EQ(means->rowFactorLabel->text(), "B");
    const std::vector<std::vector<double>> shown = shownMeans(means);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NEAR(shown[0][0], 3, 0.005);
    EXPECT_NEAR(shown[0][1], 16.0 / 3, 0.005);
    EXPECT_NEAR(shown[1][0], 7, 0.005);
    EXPECT_NEAR(shown[1][1], 31.0 / 3, 0.005);
    means->CancelButton->click();
    Settle();
    ASSERT_TRUE(grid->isVisible());

    // File > Save writes the scores as typed; Restart then asks nothing.
    prompts.clear();
    prompts.answerFile(path);
    grid->SaveItem->trigger();
    Settle();
    EXPECT_EQ(readBytes(path), kPilotFile);
    prompts.clear();
    grid->CancelButton->click();
    Settle();
    EXPECT_TRUE(messageBoxes().isEmpty());
    ASSERT_TRUE(startWindowShown());
}

void JourneyTest::reopenPilot(const QString& path)
{
    form = program->startWindow;
    const int entry = recentEntryOf(path);
    ASSERT_GE(entry, 0);
    prompts.clear();
    form->recentFileActions[size_t(entry)]->trigger();
    Settle();
    EXPECT_TRUE(messageBoxes().isEmpty());
    DataGridWindow* grid = program->dataEntry.dataGridWindow();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->isVisible());
    EXPECT_EQ(grid->headingLabel->text(), "Enter Data for Pilot:");
    EXPECT_EQ(grid->scoreTexts(), kPilotTexts);
    EXPECT_EQ(design().NumFactors, 3);
    EXPECT_EQ(design().FactorNames[1], "A");
    EXPECT_EQ(design().FactorNames[2], "B");
    EXPECT_EQ(design().FactorNames[3], "Rep");
    EXPECT_EQ(design().FactorLevels[3], 3);
}

void JourneyTest::walkGroups(const QString& path)
{
    typeLabel(QStringLiteral("Groups"));
    prompts.answer(MsgBoxAnswer::OK);
    form->unequalGroupSizeAction->trigger();
    prompts.clear();
    const QStringList names{"G", "S", "T"};
    for (int f = 0; f < 3; ++f)
        startwindowdriver::AnswerFactor(form, f == 1 ? 3 : 2, names[f]);
    QTest::mouseClick(form->proceedButton, Qt::LeftButton);
    Settle();
    DesignWindow* design = program->shell.windows.find<DesignWindow>();
    ASSERT_NE(design, nullptr);
    // Nothing of the first problem's analysis is chosen in the new one.
    for (int f = 1; f <= 3; ++f)
        EXPECT_FALSE(design->Designate[size_t(f - 1)]->isChecked()) << f;
    design->Designate[1]->click();
    chooseNesting(design, "S", "G");
    CellSizeEntry* w = clickFor<CellSizeEntry>(design->Calculate);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Unequal Group Sizes");
    EXPECT_EQ(w->instructionLabel->text(), "Enter the number of S in each group for Groups:");
    enterSizesAndScores(w, {"2", "3"}, kGroupsScores);
    // The group-size score grid's heading names no problem.
    EXPECT_EQ(w->instructionLabel->text(), "Enter Data:");
    EXPECT_EQ(entries(w), kGroupsScores);
    const QString before = designState();

    BrimmeckTableWindow* table = clickFor<BrimmeckTableWindow>(w->AnovaButton);
    expectGroupsTable(table);
    ASSERT_NE(table, nullptr);
    table->CancelButton->click();
    Settle();
    ASSERT_TRUE(w->isVisible());

    // Show Means: T across, G down; the trial marginals weigh the five
    // subjects alike (29/5, 42/5).
    CellMeansWindow* means = clickFor<CellMeansWindow>(w->MeansButton);
    ASSERT_NE(means, nullptr);
    EXPECT_EQ(means->headingLabel->text(), "Groups");
    EXPECT_EQ(GridTexts(*means->Means), (QList<QStringList>{{"", " 1", " 2", "Marginal"},
                                                           {" 1", "4.0", "6.0", "(5.0)"},
                                                           {" 2", "7.0", "10.0", "(8.5)"},
                                                           {"Marginal", "(5.8)", "(8.4)", ""}}));
    means->CancelButton->click();
    Settle();
    ASSERT_TRUE(w->isVisible());

    // Show Graph: no plot command of this problem has chosen a y-axis
    // mode, so the first problem's bounds are not used and none offered.
    PlotWindow* plot = clickFor<PlotWindow>(w->GraphButton);
    ASSERT_NE(plot, nullptr);
    EXPECT_TRUE(plot->plotChart->valueScale().automatic);
    EXPECT_FALSE(plot->Presetitem->isVisible());
    expectChart(plot, {{4, 7}, {6, 10}});
    plot->CancelButton->click();
    Settle();
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->instructionLabel->text(), "Enter Data:");
    EXPECT_EQ(entries(w), kGroupsScores);
    EXPECT_EQ(designState(), before);

    // After the plot, the table and the means still carry this problem's
    // label.
    table = clickFor<BrimmeckTableWindow>(w->AnovaButton);
    expectGroupsTable(table);
    ASSERT_NE(table, nullptr);
    table->CancelButton->click();
    Settle();
    means = clickFor<CellMeansWindow>(w->MeansButton);
    ASSERT_NE(means, nullptr);
    EXPECT_EQ(means->headingLabel->text(), "Groups");
    means->CancelButton->click();
    Settle();
    ASSERT_TRUE(w->isVisible());

    // Restart: the unequal data set was never saved; Yes writes it with
    // its header.
    restartSavingTo(w->RestartButton, path);
    EXPECT_EQ(readBytes(path), kGroupsFile);
    ASSERT_TRUE(startWindowShown());
}

// Pilot (equal N) saved and Restart; its file reopened from the recent
// list and left unaccepted, Restart; Groups (unequal group sizes) analysed,
// plotted and saved at Restart; Pilot reopened again and analysed anew.
TEST_F(JourneyTest, TwoProblemsOfDifferentKindsEachShowOnlyTheirOwnDataAndLabel)
{
    QTemporaryDir dir;
    const QString pilot = dir.filePath("pilot.dat");
    const QString groups = dir.filePath("groups.dat");

    walkPilot(pilot);
    ASSERT_FALSE(HasFatalFailure());

    // The file read into the grid and never accepted: Restart asks nothing.
    reopenPilot(pilot);
    ASSERT_FALSE(HasFatalFailure());
    prompts.clear();
    program->dataEntry.dataGridWindow()->CancelButton->click();
    Settle();
    EXPECT_TRUE(messageBoxes().isEmpty());
    ASSERT_TRUE(startWindowShown());

    walkGroups(groups);
    ASSERT_FALSE(HasFatalFailure());

    // Pilot again: its own design, scores and label, analysed on a design
    // window that shows nothing of Groups' choices.
    reopenPilot(pilot);
    ASSERT_FALSE(HasFatalFailure());
    DataGridWindow* grid = program->dataEntry.dataGridWindow();
    skipOutlierCheck();
    grid->DataOK->click();
    Settle();
    DesignWindow* design = anovaDesignFromGrid();
    ASSERT_NE(design, nullptr);
    for (int f = 1; f <= 3; ++f)
        EXPECT_FALSE(design->Designate[size_t(f - 1)]->isChecked()) << f;
    EXPECT_FALSE(choices().NestingSpecified);
    expectPilotTable(prepareTable(design, 0, 3));
}

// Cells (unweighted means) analysed, plotted and saved by File > Save,
// Restart; Pilot (equal N) analysed and plotted, saved at Restart in the
// grid's layout; Cells reopened from the recent list in its mode with its
// own sizes and scores.
TEST_F(JourneyTest, AnUnequalProblemThenAnEqualOneAndTheUnequalFileReopened)
{
    QTemporaryDir dir;
    const QString cells = dir.filePath("cells.dat");
    const QString pilot = dir.filePath("pilot.dat");

    start();
    typeLabel(QStringLiteral("Cells"));
    CellSizeEntry* w = openSizesFromStart(&BrimmeckStartWindow::unweightedMeansAction, {2, 2, 4}, {"A", "B", "Rep"}, 3, 0,
                                          MsgBoxAnswer::Yes);
    ASSERT_NE(w, nullptr);
    enterSizesAndScores(w, {"2", "3", "1", "2"}, kCellsScores);
    EXPECT_EQ(w->instructionLabel->text(), "Enter Data for Cells:");
    BrimmeckTableWindow* table = clickFor<BrimmeckTableWindow>(w->AnovaButton);
    expectCellsTable(table);
    ASSERT_NE(table, nullptr);
    table->CancelButton->click();
    Settle();
    ASSERT_TRUE(w->isVisible());
    PlotWindow* plot = clickFor<PlotWindow>(w->GraphButton);
    ASSERT_NE(plot, nullptr);
    expectChart(plot, {{4, 7}, {6, 3.5}});
    plot->CancelButton->click();
    Settle();
    ASSERT_TRUE(w->isVisible());
    expectCellsTable(clickFor<BrimmeckTableWindow>(w->AnovaButton));
    returnFromTable();
    prompts.clear();
    prompts.answerFile(cells);
    w->saveitem->trigger();
    EXPECT_EQ(readBytes(cells), kCellsFile);
    prompts.clear();
    w->RestartButton->click();
    Settle();
    EXPECT_TRUE(messageBoxes().isEmpty());
    ASSERT_TRUE(startWindowShown());

    // Pilot: the grid's data set is the one in force, saved without a
    // header.
    typeLabel(QStringLiteral("Pilot"));
    DesignWindow* designWindow = acceptScores({2, 2, 3}, {"A", "B", "Rep"}, kSubjectScores);
    ASSERT_NE(designWindow, nullptr);
    DataGridWindow* grid = program->dataEntry.dataGridWindow();
    EXPECT_EQ(grid->headingLabel->text(), "Enter Data for Pilot:");
    expectPilotTable(prepareTable(designWindow, 0, 3));
    returnFromTable();
    ASSERT_TRUE(designWindow->isVisible());
    designWindow->CancelButton->click();
    Settle();
    ASSERT_TRUE(grid->isVisible());
    choosePair(1, false);
    plot = clickFor<PlotWindow>(grid->Graphs);
    ASSERT_NE(plot, nullptr);
    expectChart(plot, {{3, 7}, {16.0 / 3, 31.0 / 3}});
    plot->CancelButton->click();
    Settle();
    ASSERT_TRUE(grid->isVisible());
    restartSavingTo(grid->CancelButton, pilot);
    EXPECT_EQ(readBytes(pilot), kPilotFile);
    ASSERT_TRUE(startWindowShown());

    // Cells again, from the recent list in the unweighted means mode.
    form = program->startWindow;
    prompts.answer(MsgBoxAnswer::Yes);
    form->unweightedMeansAction->trigger();
    prompts.clear();
    const int entry = recentEntryOf(cells);
    ASSERT_GE(entry, 0);
    form->recentFileActions[size_t(entry)]->trigger();
    Settle();
    EXPECT_TRUE(messageBoxes().isEmpty());
    w = program->shell.windows.find<CellSizeEntry>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(entries(w), kCellsScores);
    EXPECT_EQ(design().FactorNames[3], "Rep");
    EXPECT_EQ(design().FactorLevels[3], 4);
    EXPECT_EQ(choices().DesignatedFactor, 3);
    skipOutlierCheck();
    w->DataOK->click();
    EXPECT_EQ(data().CellSizes, (std::vector<int>{2, 3, 1, 2}));
}

}  // namespace
