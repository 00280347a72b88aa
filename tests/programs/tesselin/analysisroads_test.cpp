// Each way an analysis goes from the design window, to its end, a stop at
// a question or a refusal, leaves the problem the grid holds as it was: the
// design's factors, levels, names (whole, as typed: the one-letter names of
// the tables are computed for the runs) and level labels, the scores and
// the working cell array.
//
// Dose (2) x Time (2) x Subjects (3) x Replicates (2), typed into the grid;
// the polynomial's roads on Dose (4) x Time (2) x Subjects (2) x
// Replicates (2), whose interaction has the three df a polynomial needs;
// the source selection's on Dose x Time x Leg x Subjects x Replicates, all
// of two levels.

#include "tests/programs/tesselin/designtest.h"

#include "common/dataentry/dataentry.h"
#include "common/dataentry/datagridwindow.h"
#include "programs/tesselin/tesselinstartwindow.h"
#include "programs/tesselin/designwindow.h"
#include "programs/tesselin/tesselintablewindow.h"
#include "programs/tesselin/kelvornwindow.h"
#include "programs/tesselin/monanovawindow.h"
#include "programs/tesselin/nestingdialog.h"
#include "programs/tesselin/sourceselectiondialog.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace tesselin;

namespace {

struct ProblemParts {
    int numFactors = 0;
    std::vector<int> levels;
    QStringList fullNames;
    QStringList names;
    bool namesShortened = false;
    std::array<QStringList, kFactorSlots> labels;
    int numScores = 0;
    std::vector<double> scores;
    std::vector<double> cells;
    QString label;
    int subjects = 0;
    int replicates = 0;
};

class AnalysisRoads : public DesignTest {
protected:
    // The start window's questions, the scores typed into the grid and
    // accepted, then the design window with the Subjects and Replicates
    // factors designated.
    void openProblem(const std::vector<double>& scores, const QList<int>& levels = {2, 2, 3, 2},
                     const QStringList& names = {"Dose", "Time", "Subjects", "Replicates"})
    {
        enterProblem(QStringLiteral("Exp"), levels, names, scores);
        ASSERT_NE(designWindow, nullptr);
        const qsizetype subjects = names.indexOf(QStringLiteral("Subjects"));
        designWindow->Designate[size_t(subjects)]->click();
        designWindow->Designate[size_t(subjects + 1)]->click();
        before = parts();
    }

    // Scores of no pattern (the first digits of pi), so that every error
    // term has variance; `flat` lists subjects whose two replicates agree,
    // leaving their tables without within variance. A subject has
    // `subjectCells` cells: 4 of Dose (2) x Time (2) in 3 subjects, 8 of
    // Dose (4) x Time (2) in 2 subjects.
    static std::vector<double> scores(const std::vector<int>& flat = {}, int subjectCells = 4)
    {
        std::vector<double> values{3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, 3,
                                   2, 3, 8, 4, 6, 2, 6, 4, 3, 3, 8, 3, 2, 7, 9, 5};
        values.resize(subjectCells == 4 ? 24 : 32);
        // Grid row (cell of Dose x Time) + subjectCells (s - 1) + (half the
        // scores) r holds subject s's cell.
        const size_t secondReplicate = values.size() / 2;
        for (int s : flat)
            for (int cell = 0; cell < subjectCells; ++cell)
                values[secondReplicate + size_t(subjectCells * (s - 1) + cell)] =
                    values[size_t(subjectCells * (s - 1) + cell)];
        return values;
    }

    ProblemParts parts() const
    {
        const EngineState& e = program->engine;
        const Design& d = e.design;
        ProblemParts p;
        p.numFactors = d.NumFactors;
        for (int f = 1; f <= d.NumFactors; ++f) {
            p.levels.push_back(d.FactorLevels[size_t(f)]);
            p.fullNames << ListedFactorName(d, f);
            p.names << d.FactorNames[size_t(f)];
        }
        p.namesShortened = d.NamesShortened;
        p.labels = d.LevelLabels;
        p.numScores = d.NumScores;
        p.scores = e.scores.Scores;
        p.cells = WorkingCellArray(e).values();
        p.label = d.ProblemLabel;
        p.subjects = e.analysis.SubjectsFactor;
        p.replicates = e.analysis.ReplicatesFactor;
        return p;
    }

    void expectUnchanged() const
    {
        const ProblemParts after = parts();
        EXPECT_EQ(after.numFactors, before.numFactors);
        EXPECT_EQ(after.levels, before.levels);
        EXPECT_EQ(after.fullNames, before.fullNames);
        EXPECT_EQ(after.names, before.fullNames);
        EXPECT_FALSE(after.namesShortened);
        EXPECT_EQ(after.labels, before.labels);
        EXPECT_EQ(after.numScores, before.numScores);
        EXPECT_EQ(after.scores, before.scores);
        EXPECT_EQ(after.cells, before.cells);
        EXPECT_EQ(after.label, before.label);
        EXPECT_EQ(after.subjects, before.subjects);
        EXPECT_EQ(after.replicates, before.replicates);
        EXPECT_FALSE(program->engine.analysis.SubjectExtracted);
    }

    // While a result window is open the program's problem stays as the grid
    // holds it: whole, its names as typed, its working cells the
    // untransformed scores; the window shows a step of its own.
    void expectWholeWhileShown() const
    {
        expectUnchanged();
        EngineState untransformed = program->engine;
        FillCellsFromScores(untransformed);
        EXPECT_EQ(WorkingCellArray(program->engine).values(), WorkingCellArray(untransformed).values());
    }

    TesselinTableWindow* calculate()
    {
        designWindow->Model[0]->click();
        designWindow->Calculate->click();
        settle();
        return program->shell.windows.find<TesselinTableWindow>();
    }

    // Back from the table to the design window.
    void returnToDesign(TesselinTableWindow* table)
    {
        QTest::mouseClick(table->CancelButton, Qt::LeftButton);
        settle();
        EXPECT_EQ(program->shell.windows.find<TesselinTableWindow>(), nullptr);
    }

    // The transformation `residual` (0 polynomial, 1 monotone) of the
    // individual subjects and the group, chosen in the design window.
    void chooseTransformation(int residual)
    {
        designWindow->AnovType[1]->click();
        designWindow->Model[0]->click();
        designWindow->Residual[size_t(residual)]->click();
        designWindow->TransformationButton->click();
        settle();
    }

    // The polynomial of degree 2, each run showing only its final table.
    KelvornWindow* openPolynomial(const std::vector<double>& values)
    {
        openProblem(values, {4, 2, 2, 2});
        chooseTransformation(0);
        KelvornWindow* kelvorn = program->shell.windows.find<KelvornWindow>();
        if (kelvorn) {
            kelvorn->Criterion[2]->click();
            retype(kelvorn->CriterionValue, QStringLiteral("2"));
            kelvorn->View[1]->click();
        }
        return kelvorn;
    }

    static void retype(QLineEdit* box, const QString& text)
    {
        box->clear();
        typeInto(box, text);
    }

    // The monotone transformation's run of the step its caption names.
    void runMonotone(MonanovaWindow* monanova)
    {
        prompts.clear();
        prompts.answer(MsgBoxAnswer::OK);
        monanova->CalculateButton->click();
        settle();
        ASSERT_EQ(prompts.titles().size(), 1);
        EXPECT_TRUE(prompts.titles().front().startsWith(QStringLiteral("MONANOVA finished for Exp  ")));
    }

    // The user presses `button` and declines to go on at the question of
    // an F ratio without error variance: back at the grid with no table.
    void stopAtTheQuestion(QAbstractButton* button)
    {
        prompts.answer(MsgBoxAnswer::No);
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
        EXPECT_EQ(prompts.titles(), QStringList{QStringLiteral("Undefined F-ratio!")});
        EXPECT_EQ(program->shell.windows.find<TesselinTableWindow>(), nullptr);
    }

    ProblemParts before;
};

}  // namespace

TEST_F(AnalysisRoads, GroupTableAndReturnLeaveTheProblem)
{
    openProblem(scores());
    designWindow->AnovType[2]->click();
    TesselinTableWindow* table = calculate();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->headingLabel->text(), QStringLiteral("Exp  Group"));
    expectWholeWhileShown();
    returnToDesign(table);
    expectUnchanged();
}

TEST_F(AnalysisRoads, EverySubjectThenTheGroupLeaveTheProblem)
{
    openProblem(scores());
    designWindow->AnovType[1]->click();
    TesselinTableWindow* table = calculate();
    ASSERT_NE(table, nullptr);
    const QStringList headings{"Exp  Subject 2", "Exp  Subject 3", "Exp  Group", "Exp  Subject 1"};
    for (const QString& heading : headings) {
        QTest::mouseClick(table->NextButton, Qt::LeftButton);
        settle();
        EXPECT_EQ(table->headingLabel->text(), heading);
        expectWholeWhileShown();
    }
    returnToDesign(table);
    expectUnchanged();
}

// Subject 1 has no within variance: the user declines to go on and is back
// at the grid.
TEST_F(AnalysisRoads, StopAtTheFirstSubjectsQuestionLeavesTheProblem)
{
    openProblem(scores({1}));
    designWindow->AnovType[0]->click();
    prompts.answer(MsgBoxAnswer::No);
    EXPECT_EQ(calculate(), nullptr);
    EXPECT_EQ(prompts.titles(), QStringList{QStringLiteral("Undefined F-ratio!")});
    expectUnchanged();
}

// The same stop on the way from subject 1 to subject 2's table.
TEST_F(AnalysisRoads, StopAtALaterStepLeavesTheProblem)
{
    openProblem(scores({2}));
    designWindow->AnovType[0]->click();
    TesselinTableWindow* table = calculate();
    ASSERT_NE(table, nullptr);
    expectWholeWhileShown();
    stopAtTheQuestion(table->NextButton);
    expectUnchanged();
}

// A working cell array that does not match the design is refused with a
// message; the design window comes back with the problem as it was.
TEST_F(AnalysisRoads, RefusedAnalysisLeavesTheProblem)
{
    openProblem(scores());
    designWindow->AnovType[0]->click();
    program->engine.cells.CellArray4 = CellArray({2, 2, 2, 2});
    before = parts();
    prompts.answer(MsgBoxAnswer::OK);
    EXPECT_EQ(calculate(), nullptr);
    EXPECT_EQ(prompts.titles(), QStringList{QStringLiteral("Analysis not completed!")});
    EXPECT_TRUE(designWindow->isVisible());
    expectUnchanged();
}

// The polynomial of each subject, of the group and of the first subject
// again, stepped from the table window, then back to the design window.
TEST_F(AnalysisRoads, PolynomialStepsLeaveTheProblem)
{
    KelvornWindow* kelvorn = openPolynomial(scores({}, 8));
    ASSERT_NE(kelvorn, nullptr);
    prompts.answer(MsgBoxAnswer::OK);
    kelvorn->ReturnButton->click();
    settle();
    TesselinTableWindow* table = program->shell.windows.find<TesselinTableWindow>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->headingLabel->text(), QStringLiteral("Exp  Subject 1"));
    for (const QString heading : {"Exp  Subject 2", "Exp  Group", "Exp  Subject 1"}) {
        prompts.answer(MsgBoxAnswer::OK);
        QTest::mouseClick(table->NextButton, Qt::LeftButton);
        settle();
        table = program->shell.windows.find<TesselinTableWindow>();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->headingLabel->text(), heading);
        expectWholeWhileShown();
    }
    EXPECT_EQ(prompts.titles(), QStringList(4, QStringLiteral("Final requested degree!")));
    returnToDesign(table);
    expectUnchanged();
}

// A degree the polynomial cannot have is refused; the user then leaves the
// polynomial window for the design window.
TEST_F(AnalysisRoads, RefusedDegreeThenCancelLeaveTheProblem)
{
    KelvornWindow* kelvorn = openPolynomial(scores({}, 8));
    ASSERT_NE(kelvorn, nullptr);
    retype(kelvorn->CriterionValue, QStringLiteral("1"));
    prompts.answer(MsgBoxAnswer::OK);
    kelvorn->ReturnButton->click();
    EXPECT_EQ(prompts.titles(), QStringList{QStringLiteral("Incorrect input value!")});
    EXPECT_TRUE(kelvorn->isVisible());
    kelvorn->CancelButton->click();
    settle();
    EXPECT_EQ(program->shell.windows.find<KelvornWindow>(), nullptr);
    EXPECT_TRUE(designWindow->isVisible());
    expectUnchanged();
}

// Subject 1 has no within variance: the user declines to go on with its
// polynomial and is back at the grid.
TEST_F(AnalysisRoads, PolynomialStopAtTheFirstSubjectsQuestionLeavesTheProblem)
{
    KelvornWindow* kelvorn = openPolynomial(scores({1}, 8));
    ASSERT_NE(kelvorn, nullptr);
    stopAtTheQuestion(kelvorn->ReturnButton);
    expectUnchanged();
}

// The monotone transformation of each subject and of the group, the table
// of the group's run, and back through the transformation's window to the
// design window.
TEST_F(AnalysisRoads, MonotoneStepsLeaveTheProblem)
{
    openProblem(scores());
    chooseTransformation(1);
    MonanovaWindow* monanova = program->shell.windows.find<MonanovaWindow>();
    ASSERT_NE(monanova, nullptr);
    for (const char* caption : {"&Next Subject", "&Next Subject", "&Group", "&First Subject"}) {
        runMonotone(monanova);
        EXPECT_EQ(monanova->CalculateButton->text(), caption);
        expectWholeWhileShown();
    }
    monanova->AnovaButton->click();
    settle();
    TesselinTableWindow* table = program->shell.windows.find<TesselinTableWindow>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->headingLabel->text(), QStringLiteral("Exp  Group; Transformed by MONANOVA"));
    expectWholeWhileShown();
    QTest::mouseClick(table->CancelButton, Qt::LeftButton);
    settle();
    ASSERT_TRUE(monanova->isVisible());
    monanova->CancelButton->click();
    settle();
    EXPECT_TRUE(designWindow->isVisible());
    expectUnchanged();
}

// A parameter out of its range is refused after a subject's run; the user
// leaves the transformation's window for the design window.
TEST_F(AnalysisRoads, MonotoneRefusedParameterLeavesTheProblem)
{
    openProblem(scores());
    chooseTransformation(1);
    MonanovaWindow* monanova = program->shell.windows.find<MonanovaWindow>();
    ASSERT_NE(monanova, nullptr);
    runMonotone(monanova);
    expectWholeWhileShown();
    prompts.clear();
    prompts.answer(MsgBoxAnswer::OK);
    monanova->Adjustbutton->click();
    retype(monanova->minimumStressBox, QStringLiteral("0"));
    monanova->Adjustbutton->click();
    EXPECT_EQ(prompts.titles(), QStringList{QStringLiteral("Incorrect Parameter")});
    monanova->CancelButton->click();
    settle();
    EXPECT_TRUE(designWindow->isVisible());
    expectUnchanged();
}

// Subject 1 has no within variance: the user declines to go on with the
// table of its transformed scores and is back at the grid.
TEST_F(AnalysisRoads, MonotoneTableStopLeavesTheProblem)
{
    openProblem(scores({1}));
    chooseTransformation(1);
    MonanovaWindow* monanova = program->shell.windows.find<MonanovaWindow>();
    ASSERT_NE(monanova, nullptr);
    runMonotone(monanova);
    expectWholeWhileShown();
    prompts.clear();
    stopAtTheQuestion(monanova->AnovaButton);
    EXPECT_EQ(program->shell.windows.find<MonanovaWindow>(), nullptr);
    expectUnchanged();
}

// The subjects differ only by a constant, so the group's error terms have no
// variance: the user steps through every subject, declines to go on at the
// group's question and is back at the grid.
TEST_F(AnalysisRoads, StopAtTheGroupStepLeavesTheProblem)
{
    std::vector<double> values(24);
    for (int r = 0; r < 2; ++r)
        for (int s = 0; s < 3; ++s)
            for (int t = 0; t < 2; ++t)
                for (int d = 0; d < 2; ++d) {
                    const double mean = 1 + d + 2 * t + 3 * s + 2 * d * t;
                    const double spread = 1 + (d + t + s) % 2;
                    values[size_t(d + 2 * t + 4 * s + 12 * r)] = r == 0 ? mean + spread : mean - spread;
                }
    openProblem(values);
    designWindow->AnovType[1]->click();
    TesselinTableWindow* table = calculate();
    ASSERT_NE(table, nullptr);
    for (int press = 0; press < 2; ++press) {
        QTest::mouseClick(table->NextButton, Qt::LeftButton);
        settle();
    }
    EXPECT_EQ(table->headingLabel->text(), QStringLiteral("Exp  Subject 3"));
    EXPECT_TRUE(prompts.titles().isEmpty());
    expectWholeWhileShown();
    stopAtTheQuestion(table->NextButton);
    expectUnchanged();
}

// Subjects nested under Dose, declared in the nesting dialog; the group's
// table and back to the design window.
TEST_F(AnalysisRoads, NestingDialogThenTheGroupTableLeaveTheProblem)
{
    openProblem(scores());
    designWindow->AnovType[2]->click();
    designWindow->Structype[1]->click();
    designWindow->NestButton->click();
    settle();
    NestingDialog* nesting = program->shell.windows.find<NestingDialog>();
    ASSERT_NE(nesting, nullptr);
    ASSERT_EQ(nesting->choiceList->item(0)->text(), QStringLiteral("Subjects nested under Dose"));
    nesting->choiceList->item(0)->setSelected(true);
    nesting->OKButton->click();
    settle();
    ASSERT_TRUE(designWindow->isVisible());
    expectUnchanged();
    TesselinTableWindow* table = calculate();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->headingLabel->text(), QStringLiteral("Exp  Group"));
    expectWholeWhileShown();
    returnToDesign(table);
    expectUnchanged();
}

// Three substantive factors: the monotone transformation asks for its
// factors in the source selection dialog; one subject's run, then back to
// the design window.
TEST_F(AnalysisRoads, SourceSelectionThenAMonotoneRunLeaveTheProblem)
{
    openProblem(scores({}, 8), {2, 2, 2, 2, 2}, {"Dose", "Time", "Leg", "Subjects", "Replicates"});
    bool chosen = false;
    QTimer::singleShot(0, [&] {
        SourceSelectionDialog* dialog = program->shell.windows.find<SourceSelectionDialog>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->choiceList->item(1)->text(), QStringLiteral("Dose"));
        dialog->choiceList->item(0)->setSelected(true);
        chosen = true;
        dialog->OKButton->click();
    });
    chooseTransformation(1);
    ASSERT_TRUE(chosen);
    MonanovaWindow* monanova = program->shell.windows.find<MonanovaWindow>();
    ASSERT_NE(monanova, nullptr);
    runMonotone(monanova);
    expectWholeWhileShown();
    monanova->CancelButton->click();
    settle();
    EXPECT_TRUE(designWindow->isVisible());
    expectUnchanged();
}

// The polynomial shown step by step: each subject's table before the
// transformation is headed as such, one step of the polynomial, the next
// subject, then back to the design window.
TEST_F(AnalysisRoads, PolynomialStepByStepLeavesTheProblem)
{
    KelvornWindow* kelvorn = openPolynomial(scores({}, 8));
    ASSERT_NE(kelvorn, nullptr);
    kelvorn->View[0]->click();
    kelvorn->ReturnButton->click();
    settle();
    TesselinTableWindow* table = program->shell.windows.find<TesselinTableWindow>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->headingLabel->text(), QStringLiteral("Exp  Subject 1; Prior to Kelvorn transformation"));
    prompts.answer(MsgBoxAnswer::OK);
    QTest::mouseClick(table->KelvornButton, Qt::LeftButton);
    settle();
    EXPECT_EQ(prompts.titles(), QStringList{QStringLiteral("Final requested degree!")});
    EXPECT_EQ(table->headingLabel->text(), QStringLiteral("Exp  Subject 1; Transformed with polynomial of degree  2"));
    expectWholeWhileShown();
    QTest::mouseClick(table->NextButton, Qt::LeftButton);
    settle();
    table = program->shell.windows.find<TesselinTableWindow>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->headingLabel->text(), QStringLiteral("Exp  Subject 2; Prior to Kelvorn transformation"));
    returnToDesign(table);
    expectUnchanged();
}

// Three substantive factors: the polynomial's window asks for the sources
// to reduce in the source selection dialog; the user then leaves it for the
// design window.
TEST_F(AnalysisRoads, PolynomialSourceSelectionThenCancelLeaveTheProblem)
{
    // Dose (4) x Time (2) has the three df a polynomial needs.
    std::vector<double> values(64);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = double(i * 7 % 11 + i % 3);
    openProblem(values, {4, 2, 2, 2, 2}, {"Dose", "Time", "Leg", "Subjects", "Replicates"});
    chooseTransformation(0);
    KelvornWindow* kelvorn = program->shell.windows.find<KelvornWindow>();
    ASSERT_NE(kelvorn, nullptr);
    bool chosen = false;
    QTimer::singleShot(0, [&] {
        SourceSelectionDialog* dialog = program->shell.windows.find<SourceSelectionDialog>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->choiceList->item(1)->text(), QStringLiteral("Dose x Time"));
        dialog->choiceList->item(0)->setSelected(true);
        chosen = true;
        dialog->OKButton->click();
    });
    kelvorn->SelectButton->click();
    ASSERT_TRUE(chosen);
    EXPECT_TRUE(kelvorn->ReturnButton->isEnabled());
    kelvorn->CancelButton->click();
    settle();
    EXPECT_EQ(program->shell.windows.find<KelvornWindow>(), nullptr);
    EXPECT_TRUE(designWindow->isVisible());
    expectUnchanged();
}
