/*
 * Both functions work through log1p and expm1, and each undoes the other for the same tests.
 */
#include "programs/orvandel/engine/familywiseerror.h"

#include <cmath>

namespace orvandel {

double FamilywiseErrorProbability(double alpha, double tests)
{
    return -std::expm1(tests * std::log1p(-alpha));
}

double PerTestLevel(double overall, double tests)
{
    return -std::expm1(std::log1p(-overall) / tests);
}

}  // namespace orvandel
