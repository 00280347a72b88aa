#pragma once
// Coefficients typed by hand for the multiplicative model: the checks of
// each degree's set and of the degrees of a factor against each other, and
// the storing of the accepted sets, at unit length, for every subject and
// for the group.

#include "programs/tesselin/engine/state.h"

#include <optional>
#include <vector>

namespace tesselin {

// Why a set of typed coefficients is refused.
enum class CoefficientSetCheck {
    Accepted,
    SumNotZero,  // |sum| > 0.00001: not a comparison
    AllZero,     // sum of |c| < 0.00001
};

// Checks one degree's set (levels from 1, entry 0 unused). The tolerances
// are absolute, on the scale the values were typed in.
CoefficientSetCheck CheckCoefficientSet(const std::vector<double>& set);

// Two degrees of a factor whose sets are not orthogonal.
struct DegreePair {
    int first = 0;
    int second = 0;
};

// The first pair (i, j), i from 1 and j from i + 1 up to levels - 1, whose
// sets' inner product over levels 1..levels exceeds 0.0001 in absolute
// value; none when every pair passes (always so for two levels).
// sets[degree][level], both from 1.
std::optional<DegreePair> FirstNonorthogonalPair(const std::vector<std::vector<double>>& sets,
                                                 int levels);

// The typed sets of every factor: EnteredCoefficients[factor][degree][level],
// all from 1. A factor of L levels has degrees 1..L-1.
using EnteredCoefficientSets = std::array<std::vector<std::vector<double>>, kFactorSlots>;

// Puts the typed sets of every factor other than the Subjects and
// Replicates factors, each divided by the square root of its sum of
// squares, into SubjectCoefficients for every subject (subject 1 alone
// without a Subjects factor) when IndividualAnalysis is set, and into
// GroupCoefficients when GroupAnalysis is set. The tables must have been
// sized for manual entry (FillCoefficientTables with basis 3). A set that is
// missing, or all zero, is refused with BasicError::SubscriptOutOfRange or
// BasicError::DivisionByZero before any table changes.
void StoreEnteredCoefficients(EngineState& state, const EnteredCoefficientSets& sets);

}  // namespace tesselin
