// Every analysis road leaves the problem it was given as it was, also when
// the user stops at a question or the engine refuses: the slices, the
// component runs and the prepared analyses are computed as new values.

#include "programs/tesselin/engine/analysisrequest.h"
#include "programs/tesselin/engine/analysissteps.h"
#include "programs/tesselin/engine/components.h"
#include "programs/tesselin/engine/workingcells.h"

#include "platform/basicerror.h"
#include "platform/scriptedprompter.h"
#include "tests/support/qstringprint.h"
#include "testdesigns.h"

#include <gtest/gtest.h>

using namespace tesselin;

namespace {

// The parts of the problem no analysis may change.
void expectSameProblem(const EngineState& after, const EngineState& before)
{
    const Design& a = after.design;
    const Design& b = before.design;
    EXPECT_EQ(a.NumFactors, b.NumFactors);
    EXPECT_EQ(a.FactorLevels, b.FactorLevels);
    EXPECT_EQ(a.DesignLevels, b.DesignLevels);
    EXPECT_EQ(a.FactorNames, b.FactorNames);
    EXPECT_EQ(a.FullFactorNames, b.FullFactorNames);
    EXPECT_EQ(a.NamesShortened, b.NamesShortened);
    EXPECT_EQ(a.LevelLabels, b.LevelLabels);
    EXPECT_EQ(a.NumScores, b.NumScores);
    EXPECT_EQ(a.ProblemLabel, b.ProblemLabel);
    EXPECT_EQ(after.scores.Scores, before.scores.Scores);
    EXPECT_EQ(WorkingCellArray(after).levels(), WorkingCellArray(before).levels());
    EXPECT_EQ(WorkingCellArray(after).values(), WorkingCellArray(before).values());
    EXPECT_EQ(after.analysis.SubjectsFactor, before.analysis.SubjectsFactor);
    EXPECT_EQ(after.analysis.ReplicatesFactor, before.analysis.ReplicatesFactor);
    EXPECT_EQ(after.analysis.ModelType, before.analysis.ModelType);
    EXPECT_EQ(after.analysis.ComponentMode, before.analysis.ComponentMode);
    EXPECT_FALSE(after.analysis.SubjectExtracted);
}

// Dose (2) x Subj (3) x Reps (2), level labels in use. Grid row r = d + 2s
// + 6 rep (s from 0); the replicates of subject `flatSubject` (from 1; 0 for
// none) agree, which leaves its table no within variance.
EngineState subjectsProblem(AnalysisChoice choice, int flatSubject = 0)
{
    std::vector<double> scores{3, 8, 4, 9, 6, 15, 5, 10, 6, 11, 8, 19};
    if (flatSubject > 0) {
        const size_t first = size_t(2 * (flatSubject - 1));
        scores[6 + first] = scores[first];
        scores[7 + first] = scores[first + 1];
    }
    EngineState state = MakeProblem({2, 3, 2}, "DSR", scores);
    Design& d = state.design;
    d.FullFactorNames = {QString(), QStringLiteral("Dose"), QStringLiteral("Subj"), QStringLiteral("Reps")};
    d.NamesShortened = true;
    d.FactorLevels[kNoFactor] = 1;  // "no factor" has one level, as the design window sets it
    d.UseLevelLabels = true;
    d.LevelLabels[1] = QStringList{QString(), "lo", "hi"};
    d.LevelLabels[2] = QStringList{QString(), "s1", "s2", "s3"};
    d.LevelLabels[3] = QStringList{QString(), "r1", "r2"};
    d.ProblemLabel = QStringLiteral("Exp");
    AnalysisSpec& a = state.analysis;
    a.SubjectsFactor = 2;
    a.ReplicatesFactor = 3;
    a.NumSubjects = 3;
    a.AnalysisChoice = choice;
    a.AnalysisMode = choice == AnalysisChoice::Group ? ErrorTerm::Subjects : ErrorTerm::Replicates;
    return state;
}

}  // namespace

TEST(ProblemUnchanged, SubjectSliceIsANewValue)
{
    const EngineState whole = subjectsProblem(AnalysisChoice::Individual);
    for (int subject = 1; subject <= 3; ++subject) {
        SCOPED_TRACE(subject);
        const EngineState slice = SubjectSlice(whole, subject);
        EXPECT_EQ(slice.design.NumFactors, 2);
        EXPECT_EQ(slice.design.FactorNames[2], QStringLiteral("R"));
        // Subject s's cells: rows 2(s-1) and 2(s-1) + 1 of each replicate.
        const size_t first = size_t(2 * (subject - 1));
        EXPECT_EQ(WorkingCellArray(slice).values(),
                  (std::vector<double>{whole.scores.Scores[first], whole.scores.Scores[first + 1],
                                       whole.scores.Scores[first + 6], whole.scores.Scores[first + 7]}));
        expectSameProblem(whole, subjectsProblem(AnalysisChoice::Individual));
    }
}

// The group's table and the choices that name no analysis change nothing
// of the problem; an individual analysis shows the first subject's slice.
TEST(ProblemUnchanged, CompletedRoadsLeaveTheDesignWhole)
{
    const struct {
        AnalysisChoice choice;
        bool ran;
        int factorsShown;
    } cases[] = {
        {AnalysisChoice::Group, true, 3},
        {AnalysisChoice::None, false, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.choice));
        const EngineState before = subjectsProblem(c.choice);
        EngineState state = before;
        const AnalysisTable table = RunAnalysis(state);
        EXPECT_EQ(table.ran, c.ran);
        EXPECT_FALSE(table.aborted);
        EXPECT_EQ(state.design.NumFactors, c.factorsShown);
        expectSameProblem(state, before);
    }
    EngineState individual = subjectsProblem(AnalysisChoice::Individual);
    EXPECT_TRUE(RunAnalysis(individual).ran);
    EXPECT_EQ(individual.design.NumFactors, 2);
    EXPECT_EQ(individual.analysis.StepLabel, QStringLiteral("Exp  Subject 1"));
}

TEST(ProblemUnchanged, StopAtTheQuestionLeavesTheProblemAsItWas)
{
    ScriptedPrompter prompter;
    prompter.answer(MsgBoxAnswer::No);
    const EngineState before = subjectsProblem(AnalysisChoice::IndividualAndGroup, 1);
    EngineState state = before;
    const AnalysisTable table = RunAnalysis(state);
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_EQ(prompter.boxes().front().title, "Undefined F-ratio!");
    EXPECT_TRUE(table.aborted);
    EXPECT_TRUE(state.results.AbortAnalysis);
    expectSameProblem(state, before);
}

// The table window's steps, each computed from the step shown and run on
// that value: every subject, the group and the first subject again leave
// the whole problem as it was.
TEST(ProblemUnchanged, SteppedRoadsLeaveTheWholeProblem)
{
    const EngineState before = subjectsProblem(AnalysisChoice::IndividualAndGroup);
    EngineState state = before;
    ASSERT_TRUE(RunAnalysis(state).ran);
    const QStringList headings{"Exp  Subject 2", "Exp  Subject 3", "Exp  Group", "Exp  Subject 1"};
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(step);
        EngineState next = step < 2    ? SubjectStep(state, step + 2)
                           : step == 2 ? GroupStep(state)
                                       : FirstSubjectStep(state);
        const AnalysisTable table = RunAnalysisStep(state, std::move(next));
        EXPECT_FALSE(table.aborted);
        EXPECT_EQ(StepHeading(state), headings[step]);
        expectSameProblem(WholeProblem(state), before);
    }
}

// Subject 2 has no within variance and the user stops at the question: the
// table window still shows subject 1, cut from the problem as it was.
TEST(ProblemUnchanged, StopAtAStepLeavesTheStepShown)
{
    ScriptedPrompter prompter;
    prompter.answer(MsgBoxAnswer::No);
    const EngineState before = subjectsProblem(AnalysisChoice::Individual, 2);
    EngineState state = before;
    ASSERT_TRUE(RunAnalysis(state).ran);
    ASSERT_TRUE(prompter.boxes().isEmpty());
    const AnalysisTable table = RunAnalysisStep(state, SubjectStep(state, 2));
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_EQ(prompter.boxes().front().title, "Undefined F-ratio!");
    EXPECT_TRUE(table.aborted);
    EXPECT_EQ(StepHeading(state), QStringLiteral("Exp  Subject 1"));
    EXPECT_EQ(state.analysis.CurrentSubject, 1);
    expectSameProblem(WholeProblem(state), before);
}

TEST(ProblemUnchanged, RefusedSliceLeavesTheProblemAsItWas)
{
    EngineState before = subjectsProblem(AnalysisChoice::Individual);
    before.cells.CellArray3 = CellArray({2, 3, 3});  // not the design's array
    EngineState state = before;
    EXPECT_THROW(RunAnalysis(state), BasicError);
    EXPECT_EQ(state.cells.CellArray3.levels(), before.cells.CellArray3.levels());
    EXPECT_EQ(state.design.NumFactors, 3);
    EXPECT_EQ(state.design.FactorNames, before.design.FactorNames);
    EXPECT_FALSE(state.analysis.SubjectExtracted);
}

// Drug (2) x Subjects (3, nested in Drug) x Time (3) under the
// multiplicative model: every component run works on a reduced copy.
TEST(ProblemUnchanged, ComponentRunsLeaveTheDesignAndCellsAlone)
{
    const std::vector<double> scores = {3, 6, 4, 5, 2, 7, 5, 7, 7, 9, 5, 8, 8, 12, 9, 11, 6, 14};
    AnalysisRequest request{.levels = {2, 3, 3}, .names = {"D", "S", "T"}, .subjectsFactor = 2,
                            .errorTerm = ErrorTerm::Subjects, .nesting = {{2, 1}},
                            .model = ModelKind::Multiplicative, .componentsTest = true};
    EngineState before;
    LoadAnalysisRequest(before, request, scores);
    EngineState state = before;
    RunComponentAnalyses(state);
    EXPECT_GT(state.nesting.ComponentRun, 0);
    EXPECT_FALSE(state.results.AbortAnalysis);
    expectSameProblem(state, before);
    EXPECT_EQ(state.analysis.GroupCoefficients, before.analysis.GroupCoefficients);
}
