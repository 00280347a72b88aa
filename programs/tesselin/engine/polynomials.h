#pragma once
// Orthogonal polynomial contrasts over the levels of a factor, for the
// multiplicative model and the components test, and the coefficient tables
// that hold them per factor, per subject and for the group.

#include "programs/tesselin/engine/state.h"

#include <vector>

namespace tesselin {

// The orthonormal polynomials of degree 0 .. L - 1 evaluated at the level
// values of factor CoefficientFactor (L = its FactorLevels), whatever their
// spacing. Reads LevelValues[CoefficientFactor][1..L]; fills
// OrthoCoefficients[level][column] for levels and columns 1..L, column 1
// the constant 1/sqrt(L) and column c the polynomial of degree c - 1.
//
// Level values closer than 0.00001 to an earlier one are first moved up by
// 0.00001, in place, so that three equal values v become v, v + 0.00001,
// v + 0.00002 (values so large that 0.00001 is lost in rounding move by a
// millionth of a millionth of themselves instead). The values are
// standardised, z = (v - mean) / population standard deviation, and column c
// is the normalised residual of z^(c-1) after projection on the earlier
// columns. The projection is made twice, which keeps the columns orthogonal
// to rounding accuracy for any number of levels (a single classical pass
// loses orthogonality from about 15 levels on). Each column is a polynomial
// with positive leading coefficient: the linear column rises with the level
// value, the quadratic column is positive at both ends for symmetric
// spacings.
//
// Fewer than two levels or missing level values are refused with
// BasicError::SubscriptOutOfRange, values that are not finite with
// BasicError::Overflow; values that cannot be told apart even after the tie
// step end in BasicError::DivisionByZero rather than in a division by zero.
void OrthogonalCoefficients(EngineState& state);

// Level values of each factor, values[factor][level], levels from 1.
using FactorValueTable = std::array<std::vector<double>, kFactorSlots>;

// The functional scale values that the marginal-means basis is computed
// from: the group's values and each subject's (subjects from 1; subject 1
// alone when the design has no Subjects factor).
struct ScaleValueTables {
    FactorValueTable group;
    std::vector<FactorValueTable> subjects;
};

// The coefficient tables for a coefficient basis: the marginal means,
// manual entry or equal spacing; any other basis throws.
//
// SubjectCoefficients is recreated, all zero, for subjects 0 .. NumSubjects
// + 1 (0 .. 2 without a Subjects factor) and every factor slot, each table
// with rows for levels 0 .. MaxLevels + 1 and columns for components 0 ..
// MaxLevels; GroupCoefficients likewise, only when GroupAnalysis is set.
// Manual entry stops there, for the entry window to fill. The computed
// bases then put the components 1 .. L - 1 of OrthogonalCoefficients (its
// columns 2 .. L) into the tables:
// - marginal means: the scale values of every factor other than the
//   Subjects and Replicates factors, for subject 1 when there is no Subjects
//   factor and IndividualAnalysis is set, for each subject when there is one,
//   and from the group's values when GroupAnalysis is set;
// - equal spacing: level values 1, 2, ... L, for subject 1 when there is no
//   Subjects factor, for every subject alike when there is one, and for the
//   group when GroupAnalysis is set.
// Scale values missing for a factor that needs them are refused with
// BasicError::SubscriptOutOfRange before any table changes.
void FillCoefficientTables(EngineState& state, CoefficientBasis basis, const ScaleValueTables& scaleValues = {});

}  // namespace tesselin
