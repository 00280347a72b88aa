// A researcher's run with two problems of different kinds, walked through
// the program's own windows: every Return, the cell means and the plots and
// back, the data saved, Restart, and the first problem's file reopened from
// the recent list. At each step the windows must show the problem in hand
// and nothing of the one before.
//
// Reference values, worked in exact fractions by hand (each sum of squares
// the sum over the scores of the squared effect, the inclusion-exclusion
// of marginal means; a nested error term the sum of the subject terms it
// pools):
//
// "Alpha": Dosage (2) x Weekday (2) x Lighting (2) x Subjects (2, nested
// under Dosage) x Replicates (2), 32 scores. SS: D 200, S/D = S + DxS =
// 81/8 + 25/8 = 53/4, W 529/8, DxW 169/8, WxS/D = 1/2 + 2 = 5/2, L 1/8,
// DxL 9/8, LxS/D = 1/2 + 1/2 = 1, WxL 2, DxWxL 1/2, WxLxS/D = 1/8 + 1/8 =
// 1/4, total 322 on 31 df. F(1, 2): D 200 / (53/8) = 30.19, W 66.125 / 1.25
// = 52.90, DxW 16.90, L 0.125 / 0.5 = 0.25, DxL 2.25, WxL 2 / 0.125 = 16,
// DxWxL 4. Dosage x Weekday cell means (over lighting, subjects and
// replicates): 51/8, 39/4 (weekday 1), 61/8, 57/4 (weekday 2).
//
// "Beta": Tone (2) x Pitch (2) x Subj (2) x Repeat (2), 16 scores, each
// subject analysed with the repeats as replicates, then the group.
// Subject 1: T 8, P 32, TxP 2, within 10 on 4 df (MS 5/2), total 52;
// F 3.20, 12.80, 0.80. Subject 2: T 2, P 49/2, TxP 1/2, within 5 (MS 5/4),
// total 32; F 1.60, 19.60, 0.40. Group: S 9, T 9, SxT 1, P 225/4, SxP 1/4,
// TxP 9/4, SxTxP 1/4, total 93 on 15 df; F(1, 1) = 9, 225 and 9.
//
// A mean square below 1 gives the table three decimals; halves round away
// from zero. The p column follows the program's approximation and is left
// out of the comparison.

#include "tests/programs/tesselin/designtest.h"

#include "common/dataentry/dataentry.h"
#include "common/dataentry/datagridwindow.h"
#include "common/plot/yaxismodedialog.h"
#include "common/plot/plotwindow.h"
#include "common/plot/pairselectiondialog.h"
#include "common/results/cellmeanswindow.h"
#include "platform/chartcontrol.h"
#include "platform/flexgrid.h"
#include "programs/tesselin/tesselinstartwindow.h"
#include "programs/tesselin/tesselintablewindow.h"
#include "programs/tesselin/nestingdialog.h"
#include "tests/common/results/gridtexts.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tesselin;

namespace {

const std::vector<double> kAlphaScores{6, 9, 6, 14, 6, 8, 8, 12, 7, 12, 8, 16, 6, 11, 8, 15,
                                       7, 9, 7, 14, 6, 8, 8, 15, 6, 10, 7, 13, 7, 11, 9, 15};
const QStringList kAlphaNames{"Dosage", "Weekday", "Lighting", "Subjects", "Replicates"};
const std::vector<double> kBetaScores{5, 6, 9, 9, 5, 7, 10, 11, 4, 5, 6, 12, 8, 7, 9, 11};
const QStringList kBetaNames{"Tone", "Pitch", "Subj", "Repeat"};

const QStringList kHeaderWithoutP{"Source", "df", "SS  ", "MS  ", "F  "};

const QList<QStringList> kAlphaTable{
    kHeaderWithoutP,
    {"D", " 1", "200.000", "200.000", "30.19"},
    {"  Error +", " 2", "13.250", "6.625", ""},
    {"W", " 1", "66.125", "66.125", "52.90"},
    {"DxW", " 1", "21.125", "21.125", "16.90"},
    {"  Error +", " 2", "2.500", "1.250", ""},
    {"L", " 1", "0.125", "0.125", "<1"},
    {"DxL", " 1", "1.125", "1.125", "2.25"},
    {"  Error +", " 2", "1.000", "0.500", ""},
    {"WxL", " 1", "2.000", "2.000", "16.00"},
    {"DxWxL", " 1", "0.500", "0.500", "4.00"},
    {"  Error +", " 2", "0.250", "0.125", ""},
    {"Total", "31", "322.000", "", ""},
};

const QList<QStringList> kBetaSubject1{
    kHeaderWithoutP,
    {"T", " 1", "8.00", "8.00", "3.20"},
    {"P", " 1", "32.00", "32.00", "12.80"},
    {"TxP", " 1", "2.00", "2.00", "<1"},
    {"  Within", " 4", "10.00", "2.50", ""},
    {"Total", "7", "52.00", "", ""},
};

const QList<QStringList> kBetaSubject2{
    kHeaderWithoutP,
    {"T", " 1", "2.000", "2.000", "1.60"},
    {"P", " 1", "24.500", "24.500", "19.60"},
    {"TxP", " 1", "0.500", "0.500", "<1"},
    {"  Within", " 4", "5.000", "1.250", ""},
    {"Total", "7", "32.000", "", ""},
};

const QList<QStringList> kBetaGroup{
    kHeaderWithoutP,
    {"S", " 1", "9.000", "", ""},
    {"T", " 1", "9.000", "9.000", "9.00"},
    {"  SxT", " 1", "1.000", "1.000", ""},
    {"P", " 1", "56.250", "56.250", "225.00"},
    {"  SxP", " 1", "0.250", "0.250", ""},
    {"TxP", " 1", "2.250", "2.250", "9.00"},
    {"  SxTxP", " 1", "0.250", "0.250", ""},
    {"Total", "15", "93.000", "", ""},
};

// The state of a window's options and buttons as the user sees them.
QStringList optionStates(QWidget* window)
{
    QStringList state;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        state << QStringLiteral("%1 %2 shown=%3 enabled=%4 checked=%5")
                     .arg(b->objectName(), b->text())
                     .arg(b->isVisibleTo(window))
                     .arg(b->isEnabled())
                     .arg(b->isChecked());
    }
    for (QGroupBox* box : window->findChildren<QGroupBox*>())
        state << QStringLiteral("%1 '%2' shown=%3").arg(box->objectName(), box->title()).arg(box->isVisibleTo(window));
    return state;
}

// The table's rows without the p column.
QList<QStringList> withoutP(const FlexGrid& grid)
{
    QList<QStringList> rows = GridTexts(grid);
    for (QStringList& row : rows)
        row = row.mid(0, 5);
    return rows;
}

QStringList savedLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("cannot read ") + path};
    QString text = QString::fromLatin1(file.readAll());
    if (text.endsWith(QStringLiteral("\r\n")))
        text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

QStringList scoreTexts(const std::vector<double>& scores)
{
    QStringList out;
    for (double s : scores)
        out << QString::number(s);
    return out;
}

class Journey : public DesignTest {
protected:
    DataGridWindow* grid() { return program->dataEntry.dataGridWindow(); }
    template <class T>
    T* shown()
    {
        T* window = program->shell.windows.find<T>();
        return window && window->isVisible() ? window : nullptr;
    }

    static void press(QAbstractButton* button)
    {
        ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString() << " is not shown";
        ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString() << " is disabled";
        button->click();
        settle();
    }

    // The scores the grid shows in its score column, top to bottom.
    QStringList gridScores()
    {
        DataGridWindow* g = grid();
        QStringList out;
        const int column = 2 * design().NumFactors;
        for (int r = 0; r < g->scoresGrid->Rows(); ++r)
            out << g->scoresGrid->TextMatrix(r, column).trimmed();
        return out;
    }

    // Alpha's analysis: the subjects nested under the dosage groups, the
    // replicates pooled, the group's table; ends on the table window.
    TesselinTableWindow* analyseAlpha()
    {
        press(designWindow->Designate[3]);
        press(designWindow->Designate[4]);
        press(designWindow->AnovType[2]);
        EXPECT_TRUE(designWindow->structureFrame->isVisible()) << "no nesting offered";
        press(designWindow->Structype[1]);
        press(designWindow->NestButton);
        NestingDialog* nesting = shown<NestingDialog>();
        EXPECT_NE(nesting, nullptr);
        if (!nesting)
            return nullptr;
        EXPECT_EQ(nesting->choiceList->item(0)->text(), QStringLiteral("Subjects nested under Dosage"));
        nesting->choiceList->item(0)->setSelected(true);
        press(nesting->OKButton);
        EXPECT_TRUE(designWindow->isVisible());
        press(designWindow->Model[0]);
        press(designWindow->Calculate);
        return shown<TesselinTableWindow>();
    }

    void expectAlphaTable(TesselinTableWindow* table)
    {
        EXPECT_EQ(table->headingLabel->text(), QStringLiteral("Alpha  Group"));
        EXPECT_TRUE(table->legendLabel->text().contains(QStringLiteral("Subjects nested under Dosage")))
            << table->legendLabel->text().toStdString();
        EXPECT_FALSE(table->legendLabel->text().contains(QStringLiteral("Tone")));
        EXPECT_EQ(withoutP(*table->tableGrid), kAlphaTable);
    }

    // Plots of every pair with all y axes between 0 and 20.
    PlotWindow* plotAllPairsBetween0And20()
    {
        choosePlotsOfAllPairsBetween(QStringLiteral("0"), QStringLiteral("20"));
        press(grid()->Graphs);
        return shown<PlotWindow>();
    }

    QTemporaryDir folder;
};

}  // namespace

TEST_F(Journey, BetweenGroupsWithNestingThenRepeatedMeasuresThenTheFirstReopened)
{
    // --- Alpha: between groups, subjects nested under the dosage groups.
    enterProblem(QStringLiteral("Alpha"), {2, 2, 2, 2, 2}, kAlphaNames, kAlphaScores);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(grid()->headingLabel->text().endsWith(QStringLiteral(" for Alpha:")));
    // The grid cut the five names for its columns; the design window names
    // the factors as entered, a name over eight characters by three.
    const QStringList alphaOptions{"Dosage", "Weekday", "Lighting", "Subjects", "Rep"};
    for (int f = 0; f < 5; ++f)
        EXPECT_EQ(designWindow->Designate[size_t(f)]->text(), alphaOptions[f]);

    TesselinTableWindow* table = analyseAlpha();
    ASSERT_NE(table, nullptr);
    expectAlphaTable(table);

    // Return shows the design window as it was left.
    const QStringList leftDesign = optionStates(designWindow);
    press(table->CancelButton);
    ASSERT_TRUE(designWindow->isVisible());
    EXPECT_EQ(optionStates(designWindow), leftDesign);

    // Back to the grid, its cell means and back.
    press(designWindow->CancelButton);
    ASSERT_TRUE(grid()->isVisible());
    whenShown<PairSelectionDialog>([](PairSelectionDialog* dialog) {
        dialog->choiceList->item(1)->setSelected(true);  // Dosage with Weekday
        dialog->OKButton->click();
    });
    press(grid()->Tables);
    CellMeansWindow* means = shown<CellMeansWindow>();
    ASSERT_NE(means, nullptr);
    EXPECT_TRUE(means->headingLabel->text().startsWith(QStringLiteral("Alpha"))) << means->headingLabel->text().toStdString();
    QList<QStringList> body = GridTexts(*means->Means).mid(1);
    for (QStringList& row : body)
        row.removeFirst();
    EXPECT_EQ(body, (QList<QStringList>{{"6.38", "9.75", "(8.06)"},
                                        {"7.63", "14.25", "(10.94)"},
                                        {"(7.0)", "(12.0)", ""}}));
    press(means->CancelButton);
    ASSERT_TRUE(grid()->isVisible());
    const QStringList alphaTexts = scoreTexts(kAlphaScores);
    EXPECT_EQ(gridScores(), alphaTexts);

    // The plots of all pairs, every y axis between the bounds typed.
    PlotWindow* plot = plotAllPairsBetween0And20();
    ASSERT_NE(plot, nullptr);
    EXPECT_TRUE(plot->stepLabel->text().startsWith(QStringLiteral("Alpha"))) << plot->stepLabel->text().toStdString();
    EXPECT_FALSE(plot->plotChart->valueScale().automatic);
    EXPECT_EQ(plot->plotChart->valueScale().minimum, 0);
    EXPECT_EQ(plot->plotChart->valueScale().maximum, 20);
    press(plot->CancelButton);
    ASSERT_TRUE(grid()->isVisible());

    // File > Save writes Alpha's scores.
    const QString alphaPath = folder.filePath(QStringLiteral("alpha.dat"));
    prompts.answerFile(alphaPath);
    grid()->SaveItem->trigger();
    settle();
    EXPECT_EQ(savedLines(alphaPath), alphaTexts);

    // Restart: saved data ask nothing.
    const qsizetype boxesBefore = prompts.messageBoxes().size();
    press(grid()->CancelButton);
    EXPECT_EQ(prompts.messageBoxes().size(), boxesBefore);
    ASSERT_NE(program->startWindow, nullptr);
    EXPECT_TRUE(program->startWindow->isVisible());
    ASSERT_TRUE(prompts.allAnswersUsed());

    // --- Beta: repeated measures, each subject and then the group.
    enterProblem(QStringLiteral("Beta"), {2, 2, 2, 2}, kBetaNames, kBetaScores);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(grid()->headingLabel->text().endsWith(QStringLiteral(" for Beta:")));
    EXPECT_EQ(gridScores(), scoreTexts(kBetaScores));
    // Beta's four names are cut by the grid too; the design window names
    // the factors as entered.
    const QStringList betaCut{"Ton", "Pit", "Sub", "Rep"};
    for (int f = 0; f < 4; ++f) {
        EXPECT_EQ(grid()->scoresGrid->TextMatrix(0, 2 * f), betaCut[f]);
        EXPECT_EQ(designWindow->Designate[size_t(f)]->text(), kBetaNames[f]);
    }
    EXPECT_FALSE(designWindow->Designate[4]->isVisible());
    press(designWindow->Designate[2]);
    press(designWindow->Designate[3]);
    // The user looks at the group's structure questions first, nested and
    // crossed, then settles on each subject and the group; nothing is
    // declared nested in Beta.
    press(designWindow->AnovType[2]);
    press(designWindow->Structype[0]);
    press(designWindow->Structype[1]);
    press(designWindow->AnovType[1]);
    EXPECT_FALSE(designWindow->structureFrame->isVisible());
    press(designWindow->Model[0]);
    press(designWindow->Calculate);
    table = shown<TesselinTableWindow>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->headingLabel->text(), QStringLiteral("Beta  Subject 1"));
    EXPECT_FALSE(table->legendLabel->text().contains(QStringLiteral("nested")));
    EXPECT_EQ(withoutP(*table->tableGrid), kBetaSubject1);
    press(table->NextButton);
    EXPECT_EQ(table->headingLabel->text(), QStringLiteral("Beta  Subject 2"));
    EXPECT_EQ(withoutP(*table->tableGrid), kBetaSubject2);
    press(table->NextButton);
    EXPECT_EQ(table->headingLabel->text(), QStringLiteral("Beta  Group"));
    EXPECT_EQ(withoutP(*table->tableGrid), kBetaGroup);

    // Return shows the design window as it was left, with Beta's names.
    const QStringList leftBeta = optionStates(designWindow);
    press(table->CancelButton);
    ASSERT_TRUE(designWindow->isVisible());
    EXPECT_EQ(optionStates(designWindow), leftBeta);
    press(designWindow->CancelButton);
    ASSERT_TRUE(grid()->isVisible());

    // Restart asks about Beta's unsaved scores; Yes writes them.
    const QString betaPath = folder.filePath(QStringLiteral("beta.dat"));
    prompts.answer(MsgBoxAnswer::Yes);
    prompts.answerFile(betaPath);
    press(grid()->CancelButton);
    ASSERT_FALSE(prompts.messageBoxes().isEmpty());
    EXPECT_EQ(prompts.messageBoxes().last().title, QStringLiteral("Restart"));
    EXPECT_EQ(prompts.messageBoxes().last().prompt,
              QStringLiteral("The data have not been saved in a file.  Do you wish to save the data?"));
    EXPECT_EQ(savedLines(betaPath), scoreTexts(kBetaScores));
    ASSERT_TRUE(prompts.allAnswersUsed());
    form = program->startWindow;
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->isVisible());

    // --- Alpha again, from the recent list: its own design and scores.
    EXPECT_EQ(form->recentFileActions[0]->text(), "&1 " + betaPath);
    EXPECT_EQ(form->recentFileActions[1]->text(), "&2 " + alphaPath);
    form->recentFileActions[1]->trigger();
    settle();
    ASSERT_NE(grid(), nullptr);
    ASSERT_TRUE(grid()->isVisible());
    EXPECT_TRUE(grid()->headingLabel->text().endsWith(QStringLiteral(" for Alpha:")));
    EXPECT_EQ(design().NumFactors, 5);
    for (int f = 1; f <= 5; ++f)
        EXPECT_EQ(design().FactorNames[size_t(f)], kAlphaNames[f - 1]);
    EXPECT_EQ(gridScores(), alphaTexts);
    press(grid()->DataOK);
    press(grid()->AnovaButton);
    designWindow = shown<DesignWindow>();
    ASSERT_NE(designWindow, nullptr);
    for (int f = 0; f < 5; ++f)
        EXPECT_EQ(designWindow->Designate[size_t(f)]->text(), alphaOptions[f]);
    table = analyseAlpha();
    ASSERT_NE(table, nullptr);
    expectAlphaTable(table);
    EXPECT_EQ(table->NextButton->text(), QStringLiteral("&New Problem"));
}

// The other order: Beta's table left at its second subject, then Alpha
// after Restart, left by the table's New Problem, and Beta reopened.
TEST_F(Journey, RepeatedMeasuresLeftMidwayThenNestedGroupsThenTheFirstReopened)
{
    enterProblem(QStringLiteral("Beta"), {2, 2, 2, 2}, kBetaNames, kBetaScores);
    ASSERT_FALSE(HasFatalFailure());
    press(designWindow->Designate[2]);
    press(designWindow->Designate[3]);
    press(designWindow->AnovType[1]);
    press(designWindow->Model[0]);
    press(designWindow->Calculate);
    TesselinTableWindow* table = shown<TesselinTableWindow>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(withoutP(*table->tableGrid), kBetaSubject1);
    press(table->NextButton);
    EXPECT_EQ(table->headingLabel->text(), QStringLiteral("Beta  Subject 2"));
    EXPECT_EQ(withoutP(*table->tableGrid), kBetaSubject2);
    press(table->CancelButton);
    ASSERT_TRUE(designWindow->isVisible());
    press(designWindow->CancelButton);
    ASSERT_TRUE(grid()->isVisible());

    const QString betaPath = folder.filePath(QStringLiteral("beta.dat"));
    prompts.answer(MsgBoxAnswer::Yes);
    prompts.answerFile(betaPath);
    press(grid()->CancelButton);
    EXPECT_EQ(savedLines(betaPath), scoreTexts(kBetaScores));
    ASSERT_TRUE(prompts.allAnswersUsed());

    // Alpha shows none of Beta's steps: its group table and New Problem.
    enterProblem(QStringLiteral("Alpha"), {2, 2, 2, 2, 2}, kAlphaNames, kAlphaScores);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(grid()->headingLabel->text().endsWith(QStringLiteral(" for Alpha:")));
    EXPECT_EQ(gridScores(), scoreTexts(kAlphaScores));
    table = analyseAlpha();
    ASSERT_NE(table, nullptr);
    expectAlphaTable(table);
    EXPECT_EQ(table->NextButton->text(), QStringLiteral("&New Problem"));

    // New Problem asks about Alpha's unsaved scores; No leaves them.
    prompts.answer(MsgBoxAnswer::No);
    press(table->NextButton);
    ASSERT_EQ(prompts.messageBoxes().size(), 2);
    EXPECT_EQ(prompts.messageBoxes().last().title, QStringLiteral("Restart"));
    form = program->startWindow;
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(form->recentFileActions[0]->text(), "&1 " + betaPath);
    EXPECT_FALSE(form->recentFileActions[1]->isVisible());

    // Beta reopened: its design, scores and first subject's table.
    form->recentFileActions[0]->trigger();
    settle();
    ASSERT_NE(grid(), nullptr);
    ASSERT_TRUE(grid()->isVisible());
    EXPECT_TRUE(grid()->headingLabel->text().endsWith(QStringLiteral(" for Beta:")));
    EXPECT_EQ(design().NumFactors, 4);
    EXPECT_EQ(gridScores(), scoreTexts(kBetaScores));
    press(grid()->DataOK);
    press(grid()->AnovaButton);
    designWindow = shown<DesignWindow>();
    ASSERT_NE(designWindow, nullptr);
    EXPECT_FALSE(designWindow->Designate[4]->isVisible());
    press(designWindow->Designate[2]);
    press(designWindow->Designate[3]);
    press(designWindow->AnovType[1]);
    press(designWindow->Model[0]);
    press(designWindow->Calculate);
    table = shown<TesselinTableWindow>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->headingLabel->text(), QStringLiteral("Beta  Subject 1"));
    EXPECT_EQ(table->NextButton->text(), QStringLiteral("&Next Subject"));
    EXPECT_EQ(withoutP(*table->tableGrid), kBetaSubject1);
}
