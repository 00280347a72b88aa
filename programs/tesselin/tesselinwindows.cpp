/*
 * Copies a problem and replaces only the copy's design, and only when its names are not yet
 * shortened.
 */
#include "programs/tesselin/tesselinwindows.h"

#include "common/problem/factornames.h"

namespace tesselin {

EngineState WithOneLetterNames(const EngineState& problem)
{
    EngineState run = problem;
    if (!problem.design.NamesShortened)
        run.design = WithShortenedNames(problem.design, 1);
    return run;
}

}  // namespace tesselin
