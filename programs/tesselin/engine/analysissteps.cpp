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
        TakeOutSubject(state, 1);
        return true;
    case AnalysisChoice::Group:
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

void StepToSubject(EngineState& state, int subject)
{
    RestoreSubjectsFactor(state);
    state.analysis.StepLabel = state.design.BaseProblemLabel;
    TakeOutSubject(state, subject);
}

void StepToGroup(EngineState& state)
{
    AnalysisSpec& a = state.analysis;
    RestoreSubjectsFactor(state);
    a.StepLabel = state.design.BaseProblemLabel + QStringLiteral("  Group");
    a.CurrentSubject = 1;
    a.AnalysisMode = ErrorTerm::Subjects;
    a.ErrorFactor = a.SubjectsFactor;
    if (a.IsNested)
        BuildNestingStructure(state);  // the lists for the whole design's factor numbers
}

void StepToFirstSubject(EngineState& state)
{
    AnalysisSpec& a = state.analysis;
    RestoreSubjectsFactor(state);
    a.CurrentSubject = 1;
    a.StepLabel = state.design.BaseProblemLabel;
    a.AnalysisMode = ErrorTerm::Replicates;
    if (state.transform.KelvornActive || state.transform.MonanovaActive)
        RestoreWorkingScores(state);  // the untransformed scores
    TakeOutSubject(state, 1);
}

}  // namespace tesselin
