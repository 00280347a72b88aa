#include "programs/tesselin/anovalisting.h"

namespace tesselin {

AnovaListing AnovaListingFrom(const EngineState& state)
{
    AnovaListing t;
    const Design& d = state.design;
    const AnalysisSpec& a = state.analysis;
    const AnovaResults& r = state.results;
    t.ProblemLabel = StepHeading(state);
    t.AnovaTable = r.AnovaTable;
    t.AnovaRowCount = r.AnovaRowCount;
    t.AnovaDecimals = r.AnovaDecimals;
    t.NumFactors = d.NumFactors;
    t.FactorNames = d.FactorNames;
    t.FullFactorNames = d.FullFactorNames;
    t.FactorLevels = d.FactorLevels;
    t.NamesShortened = d.NamesShortened;
    t.ErrorFactor = a.ErrorFactor;
    t.SubjectsFactor = a.SubjectsFactor;
    t.ReplicatesFactor = a.ReplicatesFactor;
    t.SubjectsErrorTerms = a.AnalysisMode == ErrorTerm::Subjects;
    t.IsNested = a.IsNested;
    const NestingState& n = state.nesting;
    for (int l = 1; l <= n.NestingCount; ++l)
        t.NestingStatements << n.NestedFactorNames.value(l) + QStringLiteral(" nested under ")
                + n.NestingFactorNames.value(l);
    return t;
}

}  // namespace tesselin
