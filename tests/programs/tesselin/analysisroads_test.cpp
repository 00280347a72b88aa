// Each way an analysis goes from the design window, to its end, a stop at
// a question or a refusal, leaves the problem the grid holds as it was: the
// design's factors, levels, full names and level labels, the scores and the
// working cell array.
//
// Dose (2) x Time (2) x Subjects (3) x Replicates (2), typed into the grid.

#include "tests/programs/tesselin/designtest.h"

#include "common/dataentry/dataentry.h"
#include "common/dataentry/form2.h"
#include "programs/tesselin/form1.h"
#include "programs/tesselin/form3.h"
#include "programs/tesselin/form6.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace tesselin;

namespace {

struct ProblemParts {
    int numFactors = 0;
    std::vector<int> levels;
    QStringList fullNames;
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
    void openProblem(const std::vector<double>& scores)
    {
        enterProblem(QStringLiteral("Exp"), {2, 2, 3, 2}, {"Dose", "Time", "Subjects", "Replicates"}, scores);
        ASSERT_NE(form3, nullptr);
        form3->Designate[2]->click();
        form3->Designate[3]->click();
        before = parts();
    }

    // Scores of no pattern (the first digits of pi), so that every error
    // term has variance; `flat` lists subjects whose two replicates agree,
    // leaving their tables without within variance.
    static std::vector<double> scores(const std::vector<int>& flat = {})
    {
        std::vector<double> values{3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, 3, 2, 3, 8, 4, 6, 2, 6, 4};
        // Grid row d + 2t + 4(s - 1) + 12r holds subject s's cell (d, t).
        for (int s : flat)
            for (int cell = 0; cell < 4; ++cell)
                values[size_t(12 + 4 * (s - 1) + cell)] = values[size_t(4 * (s - 1) + cell)];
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
        }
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
        EXPECT_EQ(after.labels, before.labels);
        EXPECT_EQ(after.numScores, before.numScores);
        EXPECT_EQ(after.scores, before.scores);
        EXPECT_EQ(after.cells, before.cells);
        EXPECT_EQ(after.label, before.label);
        EXPECT_EQ(after.subjects, before.subjects);
        EXPECT_EQ(after.replicates, before.replicates);
        EXPECT_FALSE(program->engine.analysis.SubjectExtracted);
    }

    Form6* calculate()
    {
        form3->Model[0]->click();
        form3->Calculate->click();
        settle();
        return program->shell.windows.find<Form6>();
    }

    // Back from the table to the design window.
    void returnToDesign(Form6* table)
    {
        QTest::mouseClick(table->CancelButton, Qt::LeftButton);
        settle();
        EXPECT_EQ(program->shell.windows.find<Form6>(), nullptr);
    }

    ProblemParts before;
};

}  // namespace

TEST_F(AnalysisRoads, GroupTableAndReturnLeaveTheProblem)
{
    openProblem(scores());
    form3->AnovType[2]->click();
    Form6* table = calculate();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Label1->text(), QStringLiteral("Exp  Group"));
    returnToDesign(table);
    expectUnchanged();
}

TEST_F(AnalysisRoads, EverySubjectThenTheGroupLeaveTheProblem)
{
    openProblem(scores());
    form3->AnovType[1]->click();
    Form6* table = calculate();
    ASSERT_NE(table, nullptr);
    const QStringList headings{"Exp  Subject 2", "Exp  Subject 3", "Exp  Group", "Exp  Subject 1"};
    for (const QString& heading : headings) {
        QTest::mouseClick(table->NextButton, Qt::LeftButton);
        settle();
        EXPECT_EQ(table->Label1->text(), heading);
    }
    returnToDesign(table);
    expectUnchanged();
}

// Subject 1 has no within variance: the user declines to go on and is back
// at the grid.
TEST_F(AnalysisRoads, StopAtTheFirstSubjectsQuestionLeavesTheProblem)
{
    openProblem(scores({1}));
    form3->AnovType[0]->click();
    prompts.answer(MsgBoxAnswer::No);
    EXPECT_EQ(calculate(), nullptr);
    EXPECT_EQ(prompts.titles(), QStringList{QStringLiteral("Undefined F-ratio!")});
    expectUnchanged();
}

// The same stop on the way from subject 1 to subject 2's table.
TEST_F(AnalysisRoads, StopAtALaterStepLeavesTheProblem)
{
    openProblem(scores({2}));
    form3->AnovType[0]->click();
    Form6* table = calculate();
    ASSERT_NE(table, nullptr);
    prompts.answer(MsgBoxAnswer::No);
    QTest::mouseClick(table->NextButton, Qt::LeftButton);
    settle();
    EXPECT_EQ(prompts.titles(), QStringList{QStringLiteral("Undefined F-ratio!")});
    EXPECT_EQ(program->shell.windows.find<Form6>(), nullptr);
    expectUnchanged();
}

// A working cell array that does not match the design is refused with a
// message; the design window comes back with the problem as it was.
TEST_F(AnalysisRoads, RefusedAnalysisLeavesTheProblem)
{
    openProblem(scores());
    form3->AnovType[0]->click();
    program->engine.cells.CellArray4 = CellArray({2, 2, 2, 2});
    before = parts();
    prompts.answer(MsgBoxAnswer::OK);
    EXPECT_EQ(calculate(), nullptr);
    EXPECT_EQ(prompts.titles(), QStringList{QStringLiteral("Analysis not completed!")});
    EXPECT_TRUE(form3->isVisible());
    expectUnchanged();
}
