#pragma once
// The texts of the coefficient display: one row per comparison or trend
// component, one column per group, and the number forms the display and the
// printed coefficients use.

#include "programs/lisketh/engine/trendcoefficients.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace lisketh {

// The number pattern "#.000": rounded half away from zero at three
// decimals, no digit before the point when the whole part is 0, in the
// decimal separator in force (1 gives 1.000, -0.671 gives -.671, 0 gives
// .000).
QString ThreeDecimalText(double value);

// The number pattern "###.0": one decimal, no zero before the point (1
// gives 1.0, -2 gives -2.0, 0.5 gives .5, 0 gives .0).
QString OneDecimalText(double value);

// The coefficient grid, row 0 first. For trend components row 0 holds
// "Deg." and the abscissa values (Str, with a leading blank when not
// negative) and the coefficients show in ThreeDecimalText; for typed sets
// row 0 holds "Comp." and empty group headings and the coefficients show in
// OneDecimalText. Each further row starts with the set's number (Str).
std::vector<QStringList> CoefficientGridTexts(const CoefficientSets& sets, bool trends,
                                              const std::vector<double>& abscissas);

}  // namespace lisketh
