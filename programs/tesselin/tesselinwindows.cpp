#include "programs/tesselin/tesselinwindows.h"

#include "common/problem/factornames.h"
#include "programs/tesselin/engine/workingcells.h"

namespace tesselin {

EngineState WithOneLetterNames(const EngineState& problem)
{
    EngineState run = problem;
    if (!problem.design.NamesShortened)
        run.design = WithShortenedNames(problem.design, 1);
    return run;
}

EngineState DesignAfterAnalysis(const EngineState& step)
{
    EngineState whole = WholeProblem(step);
    whole.design = WithFullNames(whole.design);
    whole.analysis.StepLabel = whole.design.BaseProblemLabel;
    return whole;
}

}  // namespace tesselin
