/*
 * Moves an analysis from one step to the next: sets the error term and error factor, cuts subject
 * slices from the whole problem and runs the table. PrepareAnalysis changes the state it is given,
 * while the three step functions work on the state WholeProblem returns and leave their argument
 * alone. RunAnalysisTable reads the mode these steps leave in the analysis, so it comes after
 * them.
 */
#include "programs/tesselin/engine/analysissteps.h"

#include "programs/tesselin/engine/anova.h"
#include "programs/tesselin/engine/components.h"
#include "programs/tesselin/engine/nesting.h"
#include "programs/tesselin/engine/workingcells.h"

namespace tesselin {

bool PrepareAnalysis(EngineState& state)
{
    AnalysisSpec& a = state.analysis;
    a.StepLabel = state.design.ProblemLabel;
    if (a.AnalysisMode == ErrorTerm::None)
        return true;
    switch (a.AnalysisChoice) {
    case AnalysisChoice::Individual:
    case AnalysisChoice::IndividualAndGroup:
        state = SubjectSlice(state, 1);
        return true;
    case AnalysisChoice::Group:
        // With no Subjects factor the group is tested against the Replicates factor, and the label
        // stays without the "  Group" suffix.
        if (!IsFactor(a.SubjectsFactor)) {
            a.AnalysisMode = ErrorTerm::Replicates;
            a.ErrorFactor = a.ReplicatesFactor;
            return true;
        }
        a.AnalysisMode = ErrorTerm::Subjects;
        a.StepLabel += QStringLiteral("  Group");
        a.ErrorFactor = a.SubjectsFactor;
        if (a.IsNested)
            BuildNestingStructure(state);
        return true;
    case AnalysisChoice::None:
        break;
    }
    return false;
}

void RunAnalysisTable(EngineState& state)
{
    const AnalysisSpec& a = state.analysis;
    if (a.AnalysisMode == ErrorTerm::Subjects && a.IsNested && a.ModelType == ModelKind::Multiplicative)
        RunComponentAnalyses(state);
    else
        ComputeAnova(state);
}

EngineState SubjectStep(const EngineState& current, int subject)
{
    EngineState whole = WholeProblem(current);
    // Starts again from the bare label, so that a subject's suffix is not added to the one from
    // the step before.
    whole.analysis.StepLabel = whole.design.ProblemLabel;
    return SubjectSlice(whole, subject);
}

EngineState GroupStep(const EngineState& current)
{
    EngineState group = WholeProblem(current);
    AnalysisSpec& a = group.analysis;
    a.StepLabel = group.design.ProblemLabel + QStringLiteral("  Group");
    a.CurrentSubject = 1;
    a.AnalysisMode = ErrorTerm::Subjects;
    a.ErrorFactor = a.SubjectsFactor;
    if (a.IsNested)
        BuildNestingStructure(group);  // the lists for the whole design's factor numbers
    return group;
}

EngineState FirstSubjectStep(const EngineState& current)
{
    EngineState whole = WholeProblem(current);
    AnalysisSpec& a = whole.analysis;
    a.CurrentSubject = 1;
    a.StepLabel = whole.design.ProblemLabel;
    a.AnalysisMode = ErrorTerm::Replicates;
    // Has to come before the slice is cut: the slice takes its scores from whole, and restoring
    // later would leave the first subject with transformed ones.
    if (whole.transform.KelvornActive || whole.transform.MonanovaActive)
        RestoreWorkingScores(whole);  // the untransformed scores
    return SubjectSlice(whole, 1);
}

}  // namespace tesselin
