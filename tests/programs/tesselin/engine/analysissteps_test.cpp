// The steps the design and table windows take: each leaves the working
// design, the error terms and the step label as the analysis of that step
// needs them, and the problem label as the user typed it.

#include "programs/tesselin/engine/analysissteps.h"
#include "programs/tesselin/engine/workingcells.h"

#include "testdesigns.h"

#include <gtest/gtest.h>

using namespace tesselin;

namespace {

// D (2) x S (3) x R (2), scores 0..11 in grid order: the score of grid row
// r is r, so subject s's cells are the rows whose S level is s.
EngineState subjectsDesign(AnalysisChoice choice)
{
    std::vector<double> scores;
    for (int r = 0; r < 12; ++r)
        scores.push_back(r);
    EngineState state = MakeProblem({2, 3, 2}, "DSR", scores);
    AnalysisSpec& a = state.analysis;
    a.SubjectsFactor = 2;
    a.ReplicatesFactor = 3;
    a.NumSubjects = 3;
    a.AnalysisChoice = choice;
    a.AnalysisMode = ErrorTerm::Replicates;
    state.design.ProblemLabel = QStringLiteral("Exp");
    return state;
}

}  // namespace

TEST(AnalysisSteps, GroupPreparationTakesTheSubjectsErrorTerms)
{
    EngineState state = subjectsDesign(AnalysisChoice::Group);
    ASSERT_TRUE(PrepareAnalysis(state));
    EXPECT_EQ(state.analysis.AnalysisMode, ErrorTerm::Subjects);
    EXPECT_EQ(state.analysis.ErrorFactor, 2);
    EXPECT_EQ(state.design.NumFactors, 3);
    EXPECT_EQ(StepHeading(state), QStringLiteral("Exp  Group"));
    EXPECT_EQ(state.design.ProblemLabel, QStringLiteral("Exp"));
}

TEST(AnalysisSteps, GroupWithoutSubjectsFactorTakesTheReplicatesErrorTerms)
{
    EngineState state = subjectsDesign(AnalysisChoice::Group);
    state.analysis.SubjectsFactor = kNoFactor;
    ASSERT_TRUE(PrepareAnalysis(state));
    EXPECT_EQ(state.analysis.AnalysisMode, ErrorTerm::Replicates);
    EXPECT_EQ(state.analysis.ErrorFactor, 3);
    EXPECT_EQ(StepHeading(state), QStringLiteral("Exp"));
}

TEST(AnalysisSteps, NoChoiceMeansNothingToPrepare)
{
    EngineState state = subjectsDesign(AnalysisChoice::None);
    EXPECT_FALSE(PrepareAnalysis(state));
    state.analysis.AnalysisMode = ErrorTerm::None;  // no F ratios: the table runs as it is
    EXPECT_TRUE(PrepareAnalysis(state));
}

TEST(AnalysisSteps, SubjectStepsSliceTheDesignAndTheGroupStepPutsItBack)
{
    EngineState state = subjectsDesign(AnalysisChoice::IndividualAndGroup);
    ASSERT_TRUE(PrepareAnalysis(state));
    EXPECT_EQ(StepHeading(state), QStringLiteral("Exp  Subject 1"));

    state = SubjectStep(state, 2);
    // Subject 2 holds rows 2, 3 (R = 1) and 8, 9 (R = 2): D x R, D fastest.
    EXPECT_EQ(state.design.NumFactors, 2);
    EXPECT_EQ(WorkingCellArray(state).values(), (std::vector<double>{2, 3, 8, 9}));
    EXPECT_EQ(StepHeading(state), QStringLiteral("Exp  Subject 2"));
    EXPECT_EQ(state.analysis.ErrorFactor, 2);  // the Replicates factor, moved down one place

    state = GroupStep(state);
    EXPECT_EQ(state.design.NumFactors, 3);
    EXPECT_EQ(WorkingCellArray(state).values().size(), 12u);
    EXPECT_EQ(WorkingCellArray(state)[11], 11);
    EXPECT_EQ(state.analysis.SubjectsFactor, 2);
    EXPECT_EQ(state.analysis.AnalysisMode, ErrorTerm::Subjects);
    EXPECT_EQ(state.analysis.ErrorFactor, 2);
    EXPECT_EQ(state.analysis.CurrentSubject, 1);
    EXPECT_EQ(StepHeading(state), QStringLiteral("Exp  Group"));

    state = FirstSubjectStep(state);
    EXPECT_EQ(WorkingCellArray(state).values(), (std::vector<double>{0, 1, 6, 7}));
    EXPECT_EQ(state.analysis.AnalysisMode, ErrorTerm::Replicates);
    EXPECT_EQ(StepHeading(state), QStringLiteral("Exp  Subject 1"));
    EXPECT_EQ(state.design.ProblemLabel, QStringLiteral("Exp"));
}

// The windows' route (preparation, then the table) and the plain entry
// point give the same group table for the same design.
TEST(AnalysisSteps, TheWindowsRouteAndTheEntryPointAgree)
{
    EngineState windows = subjectsDesign(AnalysisChoice::Group);
    ASSERT_TRUE(PrepareAnalysis(windows));
    RunAnalysisTable(windows);

    AnalysisRequest request;
    request.levels = {2, 3, 2};
    request.names = Letters("DSR");
    request.subjectsFactor = 2;
    request.replicatesFactor = 3;
    request.errorTerm = ErrorTerm::Subjects;
    std::vector<double> scores;
    for (int r = 0; r < 12; ++r)
        scores.push_back(r);
    const AnalysisTable plain = RunAnalysis(request, scores);

    const std::vector<TableRow> shown = RowsOfTable(windows);
    ASSERT_EQ(shown.size(), plain.rows.size());
    for (size_t r = 0; r < shown.size(); ++r) {
        SCOPED_TRACE(shown[r].source.toStdString());
        EXPECT_EQ(shown[r].source, plain.rows[r].source);
        EXPECT_EQ(shown[r].ss.text, plain.rows[r].ss.text);
        EXPECT_EQ(shown[r].f.text, plain.rows[r].f.text);
    }
}
